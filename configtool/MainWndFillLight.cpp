// The fill light: level, mode and the three-period day schedule.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "configtool/LightSchedule.h"
#include "configtool/MainWnd.h"

namespace {

enum LedMode { kLedAuto = 0, kLedOpen = 1, kLedClose = 2 };
// Modes of the schedule record: 1 or 3 by schedule, 2 off, any other automatic.
constexpr int kScheduleOff = 2;

bool IsScheduledMode(int mode) { return mode == 1 || mode == 3; }

int ValueOf(const ui::CSliderUI* slider) { return slider != nullptr ? slider->GetValue() : 0; }
int SelectionOf(const ui::CComboUI* combo) { return combo != nullptr ? combo->GetCurSel() : 0; }

void SetWidth(ui::CControlUI* control, int width) {
  if (control != nullptr) control->SetFixedWidth(width);
}

// Puts a boundary from the camera on its slider, remembering the camera's text behind what the
// slider shows (it moves in half-hours and stops at its ends).
void ShowBoundary(ui::CSliderUI* slider, const std::optional<int>& value, const std::string& text,
                  ShownReading<int, std::string>& reading) {
  if (!value || slider == nullptr) return;
  slider->SetValue(*value);
  reading.Remember(slider->GetValue(), text);
}

}  // namespace

void CMainWnd::ShowLedLevelText(int value) {
  if (m_pSliderLed == nullptr) return;
  char text[32];
  std::snprintf(text, sizeof text, "%d米", value + 2);
  m_pSliderLed->SetText(text);
}

void CMainWnd::LoadLedLevel() {
  int level = 0;
  int maximum = 0;
  if (CameraClient_GetLedLevel(m_device.handle, &level, &maximum) != 0 || m_pSliderLed == nullptr) return;
  if (maximum > 0) {
    m_pSliderLed->SetMinValue(0);
    m_pSliderLed->SetMaxValue(maximum);
  }
  if (level >= 0) {
    m_pSliderLed->SetValue(level);
    ShowLedLevelText(level);
  }
}

void CMainWnd::OnLedLevelChanged() {
  if (m_device.handle != 0 && m_pSliderLed != nullptr) CameraClient_SetLedLevel(m_device.handle, m_pSliderLed->GetValue());
}

void CMainWnd::SelectLedOption(ui::COptionUI* option) {
  if (option != nullptr) option->Selected(true);
}

void CMainWnd::LoadLedMode() {
  int mode = 0;
  if (CameraClient_GetLedMode(m_device.handle, &mode) != 0) return;
  if (mode == kLedAuto) SelectLedOption(m_pOptLedAuto);
  if (mode == kLedOpen) SelectLedOption(m_pOptLedOpen);
  if (mode == kLedClose) SelectLedOption(m_pOptLedClose);
}

void CMainWnd::OnLedOptionClicked() {
  int mode = kLedAuto;
  if (m_pOptLedOpen != nullptr && m_pOptLedOpen->IsSelected()) {
    mode = kLedOpen;
  } else if (m_pOptLedClose != nullptr && m_pOptLedClose->IsSelected()) {
    mode = kLedClose;
  }
  CameraClient_SetLedMode(m_device.handle, mode);
  if (m_pPanLedCtrl != nullptr) m_pPanLedCtrl->SetEnabled(mode == kLedOpen);
}

void CMainWnd::LoadLightSchedule() {
  m_lightScheduleRead = LightScheduleReading{};
  CameraClientLedSchedule schedule;
  std::memset(&schedule, 0, sizeof schedule);
  // A record that was not read says nothing: the mode just loaded and the panel stay.
  if (CameraClient_GetLedSchedule(m_device.handle, &schedule) != 0) return;
  const bool scheduled = IsScheduledMode(schedule.mode);
  if (m_pPanLedCtrl != nullptr) m_pPanLedCtrl->SetEnabled(scheduled);
  if (scheduled) {
    ApplyLightSchedule(schedule);
    SelectLedOption(m_pOptLedOpen);
  } else if (schedule.mode == kScheduleOff) {
    SelectLedOption(m_pOptLedClose);
  } else {
    SelectLedOption(m_pOptLedAuto);
  }
}

void CMainWnd::ApplyLightSchedule(const CameraClientLedSchedule& schedule) {
  const LightScheduleView view = ViewOfLightSchedule(schedule);
  ShowBoundary(m_pSliderTime1, view.slider1, view.boundary1, m_lightScheduleRead.boundaries[0]);
  ShowBoundary(m_pSliderTime2, view.slider2, view.boundary2, m_lightScheduleRead.boundaries[1]);
  const std::optional<int> bars[3] = {view.bar1, view.bar2, view.bar3};
  for (int i = 0; i < 3; ++i) {
    if (!bars[i] || m_pCmbPeriod[i] == nullptr) continue;
    // A level past the bar's items selects none: the camera's level stays behind it.
    m_pCmbPeriod[i]->SelectItem(*bars[i]);
    m_lightScheduleRead.bars[i].Remember(m_pCmbPeriod[i]->GetCurSel(), *bars[i]);
  }
  UpdateLightBars();
}

void CMainWnd::UpdateLightBars() {
  const LightBarLayout layout = LayOutLightBars(ValueOf(m_pSliderTime1), ValueOf(m_pSliderTime2));
  m_barWidths[0] = layout.bar1Width;
  m_barWidths[1] = layout.bar2Width;
  m_barWidths[2] = layout.bar3Width;
  for (int i = 0; i < 3; ++i) SetWidth(m_pCmbPeriod[i], m_barWidths[i]);
  SetWidth(m_pMark1, layout.mark1Width);
  SetWidth(m_pMark2, layout.mark2Width);
  if (m_pMarkText1 != nullptr) m_pMarkText1->SetText(layout.mark1Text.c_str());
  if (m_pMarkText2 != nullptr) m_pMarkText2->SetText(layout.mark2Text.c_str());
}

void CMainWnd::SaveLightSchedule() {
  CameraClientLedSchedule schedule;
  std::memset(&schedule, 0, sizeof schedule);
  // The record keeps fields the panel does not show: without the camera's own, nothing is sent.
  if (CameraClient_GetLedSchedule(m_device.handle, &schedule) != 0) return ShowMessage("保存失败，请重试！");
  LightSchedulePanel panel{ValueOf(m_pSliderTime1), ValueOf(m_pSliderTime2)};
  for (int i = 0; i < 3; ++i) panel.bars[i] = SelectionOf(m_pCmbPeriod[i]);
  // What the operator left untouched goes back as the camera gave it.
  const LightScheduleReading written = FillLightSchedule(schedule, panel, m_lightScheduleRead);
  const bool saved = CameraClient_SetLedSchedule(m_device.handle, &schedule) == 0;
  if (saved) m_lightScheduleRead = written;
  ShowMessage(saved ? "保存成功！" : "保存失败，请重试！");
}
