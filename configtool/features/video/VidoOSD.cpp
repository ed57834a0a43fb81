/*
 * Reads the camera's on-screen display record once, at construction, and shows its switches,
 * formats, free text and positions, the positions turned from pixels into percent of the picture.
 * The zoom model reads and writes through the overlay calls, which also carry four extra switches;
 * every other model uses the plain record calls. On OK, Save checks the six position edits,
 * rebuilds the record from the page and sends it with the same call family it was read with. A
 * position whose edit text still matches what was last shown goes back as the remembered pixels,
 * so that pairing is refreshed after each show and each successful send.
 */
#include "configtool/features/video/VidoOSD.h"

#include <cstring>
#include <string>

#include "common/StringUtil.h"
#include "configtool/dialogs/DialogControls.h"
#include "common/DecimalText.h"
#include "common/FixedText.h"
#include "configtool/features/video/OsdPosition.h"
#include "configtool/features/video/VideoOptionTables.h"
#include "platform/os/Charset.h"

namespace {

// The model id IsZoomModel compares against; it picks the overlay calls and shows the layout with
// the extra switches.
constexpr int kZoomModelId = 0x2004;
// Only the upper bound is checked here; ReadPercents parses only text that IsAllDigits accepted.
constexpr int kMaxPercent = 100;

// The record's positions in the order of their edits: whether each runs across the picture, and
// the box shown when its edit does not hold a number.
struct PositionField {
  // A member pointer, so one loop can read and write each position field of the record by index.
  std::int32_t CameraClientOsdParam::*pixels;
  bool horizontal;
  const char* notANumber;
};
// The order must match PositionEdits and m_positionsRead, because all three are walked with the
// same index.
constexpr PositionField kPositionFields[] = {
    {&CameraClientOsdParam::datePosX, true, "日期-坐标-X不是数值！"},
    {&CameraClientOsdParam::datePosY, false, "日期-坐标-Y不是数值！"},
    {&CameraClientOsdParam::timePosX, true, "时间-坐标-X不是数值！"},
    {&CameraClientOsdParam::timePosY, false, "时间-坐标-Y不是数值！"},
    {&CameraClientOsdParam::nTextPositionX, true, "文字-坐标-X不是数值！"},
    {&CameraClientOsdParam::nTextPositionY, false, "文字-坐标-Y不是数值！"},
};

// 1 only for an option that exists and is checked; a missing control sends 0.
std::uint8_t SwitchOf(const ui::COptionUI* option) { return option != nullptr && option->IsSelected() ? 1 : 0; }

// Only ever checks an option: 0, or any value but 1, leaves it as it was.
void CheckWhenOn(ui::COptionUI* option, int value) {
  if (option != nullptr && value == 1) option->Selected(true);
}

// The free text with its terminating NUL: at most 15 bytes, never cutting a double-byte character
// (a field without NUL is refused by the camera).
void CopyOverlayText(CameraClientOsdParam& osd, const std::string& text) {
  // Zeroing first leaves a NUL after the copied bytes, whatever their length.
  std::memset(osd.overlaytext, 0, sizeof osd.overlaytext);
  // The limit is the field size minus one, so the last byte stays the NUL from the memset.
  std::memcpy(osd.overlaytext, text.data(), os::GbkPrefixLength(text, sizeof osd.overlaytext - 1));
}

}  // namespace

CVidoOSD::CVidoOSD(ui::CPaintManagerUI* pm, CameraClientHandle handle, CVideoCfg* dialog)
    : CTabBase(pm, handle, dialog) {
  // Controls are bound first because ReadCamera shows the zoom layout and checks the overlay
  // options.
  BindControls();
  ReadCamera();
  // Without the camera's record the page shows nothing of it (and OK sends nothing).
  if (m_bRecordRead) ShowRecord();
}

CVidoOSD::~CVidoOSD() = default;

int CVidoOSD::Notify(ui::TNotifyUI& msg) {
  if (msg.sType == "click" && msg.pSender == m_pBtnOsdOk) return Save();
  return kNotMine;
}

void CVidoOSD::BindControls() {
  m_pOptDate = FindDialogControl<ui::COptionUI>(*m_pm, "dlg_opt_date");
  m_pOptTime = FindDialogControl<ui::COptionUI>(*m_pm, "dlg_opt_time");
  m_pOptContent = FindDialogControl<ui::COptionUI>(*m_pm, "dlg_opt_content");
  m_pCmbDateFormat = FindDialogControl<ui::CComboUI>(*m_pm, "dlg_cmb_dateformat");
  m_pCmbTimeFormat = FindDialogControl<ui::CComboUI>(*m_pm, "dlg_cmb_timeformat");
  m_pEditDateX = FindDialogControl<ui::CEditUI>(*m_pm, "dlg_datex");
  m_pEditDateY = FindDialogControl<ui::CEditUI>(*m_pm, "dlg_datey");
  m_pEditTimeX = FindDialogControl<ui::CEditUI>(*m_pm, "dlg_timex");
  m_pEditTimeY = FindDialogControl<ui::CEditUI>(*m_pm, "dlg_timey");
  m_pEditContentX = FindDialogControl<ui::CEditUI>(*m_pm, "dlg_contentx");
  m_pEditContentY = FindDialogControl<ui::CEditUI>(*m_pm, "dlg_contenty");
  m_pEditContent = FindDialogControl<ui::CEditUI>(*m_pm, "dlg_content");
  m_pLblDateXPer = FindDialogControl<ui::CLabelUI>(*m_pm, "dlg_lbl_date_x_per");
  m_pLblDateYPer = FindDialogControl<ui::CLabelUI>(*m_pm, "dlg_lbl_date_y_per");
  m_pLblTimeXPer = FindDialogControl<ui::CLabelUI>(*m_pm, "dlg_lbl_time_x_per");
  m_pLblTimeYPer = FindDialogControl<ui::CLabelUI>(*m_pm, "dlg_lbl_time_y_per");
  m_pLblTextXPer = FindDialogControl<ui::CLabelUI>(*m_pm, "dlg_lbl_text_x_per");
  m_pLblTextYPer = FindDialogControl<ui::CLabelUI>(*m_pm, "dlg_lbl_text_y_per");
  m_pBtnOsdOk = FindDialogControl<ui::CButtonUI>(*m_pm, "dlg_btn_osdok");
  m_pOptRealtime = FindDialogControl<ui::COptionUI>(*m_pm, "opt_realtime");
  m_pOptRule = FindDialogControl<ui::COptionUI>(*m_pm, "opt_rule");
  m_pOptPos = FindDialogControl<ui::COptionUI>(*m_pm, "opt_pos");
  m_pOptDistance = FindDialogControl<ui::COptionUI>(*m_pm, "opt_distance");
  m_pLayoutXShow = m_pm->FindControl("dlg_layout_xshow");
  // The combos are filled here, before ShowRecord selects the camera's formats in them.
  FillOptionCombo(m_pCmbDateFormat, DateFormatOptions(), nullptr);
  FillOptionCombo(m_pCmbTimeFormat, TimeFormatOptions(), nullptr);
}

void CVidoOSD::ReadCamera() {
  int unused = 0;
  // The result is not checked; IsZoomModel tests whatever m_nModelId holds afterwards.
  CameraClient_GetModelId(m_handle, &m_nModelId, &unused);
  // Cleared before the read so fields the camera does not give are zero rather than left from an
  // earlier read.
  m_osd = CameraClientOsdParam{};
  m_overlay = CameraClientOsdOverlay{};
  if (IsZoomModel()) {
    if (m_pLayoutXShow != nullptr) m_pLayoutXShow->SetVisible(true);
    m_bRecordRead = CameraClient_GetOsdOverlay(m_handle, &m_osd, &m_overlay) == 0;
    // These run whether or not the read succeeded; an all-zero overlay checks none of them.
    CheckWhenOn(m_pOptRealtime, m_overlay.realTime);
    CheckWhenOn(m_pOptRule, m_overlay.rule);
    CheckWhenOn(m_pOptPos, m_overlay.position);
    CheckWhenOn(m_pOptDistance, m_overlay.distance);
  } else {
    m_bRecordRead = CameraClient_GetOsdParam(m_handle, &m_osd) == 0;
  }
  int hardwareType = 0;
  CameraClient_GetHardwareType(m_handle, &hardwareType);
  // The picture class sets the width used for X positions; the height is the same for every class.
  m_nPictureClass = OsdPictureClass(hardwareType);
}

void CVidoOSD::ShowRecord() {
  CheckWhenOn(m_pOptDate, m_osd.dstampenable);
  CheckWhenOn(m_pOptTime, m_osd.tstampenable);
  CheckWhenOn(m_pOptContent, m_osd.nTextEnable);
  SelectOption(m_pCmbDateFormat, m_osd.dateFormat);
  SelectOption(m_pCmbTimeFormat, m_osd.timeFormat);
  SetDialogControlText(m_pEditContent, FieldText(m_osd.overlaytext));
  const std::array<ui::CEditUI*, 6> edits = PositionEdits();
  for (std::size_t i = 0; i < edits.size(); ++i) {
    const PositionField& field = kPositionFields[i];
    // For example, an X of 352 pixels on a 704 pixel wide picture shows as 50.
    ShowNumber(edits[i], OsdPercentOfPixels(m_osd.*field.pixels, PositionExtent(field.horizontal)));
  }
  RememberPositions();
}

int CVidoOSD::Save() {
  // A record built without the camera's would overwrite all of its on-screen settings.
  if (!m_bRecordRead) {
    ShowMessage("设置OSD失败！");
    return kFailed;
  }
  // ReadPercents shows its own boxes, so no further message is shown when it fails.
  const std::optional<std::array<int, 6>> percents = ReadPercents();
  if (!percents) return kFailed;
  // BuildRecord fails only when a format combo has no selection.
  if (!BuildRecord(*percents)) {
    ShowMessage("设置OSD失败！");
    return kFailed;
  }
  int result = 0;
  if (IsZoomModel()) {
    // The four overlay options are read only on the zoom model; on other models they are not sent.
    m_overlay = CameraClientOsdOverlay{SwitchOf(m_pOptRealtime), SwitchOf(m_pOptRule), SwitchOf(m_pOptPos),
                                       SwitchOf(m_pOptDistance)};
    result = CameraClient_SetOsdOverlay(m_handle, &m_osd, &m_overlay);
  } else {
    result = CameraClient_SetOsdParam(m_handle, &m_osd);
  }
  // The camera now holds what was sent.
  if (result == 0) RememberPositions();
  ShowMessage(result == 0 ? "设置OSD成功！" : "设置OSD失败！");
  return ResultOf(result == 0);
}

std::optional<std::array<int, 6>> CVidoOSD::ReadPercents() {
  const std::array<ui::CEditUI*, 6> edits = PositionEdits();
  // Every edit that is not a number gets its own box.
  bool numbers = true;
  // The loop does not stop at the first bad edit, so one save can show several boxes.
  for (std::size_t i = 0; i < edits.size(); ++i) {
    if (IsAllDigits(DialogControlText(edits[i]))) continue;
    ShowMessage(kPositionFields[i].notANumber);
    numbers = false;
  }
  if (!numbers) return std::nullopt;

  std::array<int, 6> percents{};
  for (std::size_t i = 0; i < percents.size(); ++i) {
    // Parsed as 64 bits and narrowed to int only after it passes the range check, so a long run of
    // digits is refused rather than wrapped.
    const std::int64_t percent = ParseDecimalText(DialogControlText(edits[i]));
    // The first percent above 100, such as 150, stops the save with one range box.
    if (percent > kMaxPercent) {
      ShowMessage("坐标百分比在0-100之间，请重新输入!");
      return std::nullopt;
    }
    percents[i] = static_cast<int>(percent);
  }
  return percents;
}

bool CVidoOSD::BuildRecord(const std::array<int, 6>& percents) {
  const std::optional<int> dateFormat = SelectedIndex(m_pCmbDateFormat);
  const std::optional<int> timeFormat = SelectedIndex(m_pCmbTimeFormat);
  if (!dateFormat || !timeFormat) return false;
  // The logo is always sent switched off at 0, 0.
  m_osd = CameraClientOsdParam{};
  m_osd.dstampenable = SwitchOf(m_pOptDate);
  m_osd.dateFormat = *dateFormat;
  m_osd.tstampenable = SwitchOf(m_pOptTime);
  m_osd.timeFormat = *timeFormat;
  m_osd.nTextEnable = SwitchOf(m_pOptContent);
  const std::array<ui::CEditUI*, 6> edits = PositionEdits();
  for (std::size_t i = 0; i < edits.size(); ++i) {
    const PositionField& field = kPositionFields[i];
    // Unchanged compares the edit's text, so text retyped the same still counts as unchanged. A
    // camera X of 355 on a 704 pixel picture shows as a percent near 50; left as shown, 355 goes
    // back, while any other text is turned back into pixels from its percent.
    m_osd.*field.pixels = m_positionsRead[i]
                              .Unchanged(DialogControlText(edits[i]))
                              .value_or(OsdPixelsOfPercent(percents[i], PositionExtent(field.horizontal)));
  }
  // The free text is sent whether or not its switch is on.
  CopyOverlayText(m_osd, DialogControlText(m_pEditContent));
  return true;
}

std::array<ui::CEditUI*, 6> CVidoOSD::PositionEdits() const {
  return {m_pEditDateX, m_pEditDateY, m_pEditTimeX, m_pEditTimeY, m_pEditContentX, m_pEditContentY};
}

int CVidoOSD::PositionExtent(bool horizontal) const {
  // X positions scale by the class's width, and Y positions by one height for every class.
  return horizontal ? OsdPictureWidth(m_nPictureClass) : kOsdPictureHeight;
}

void CVidoOSD::RememberPositions() {
  const std::array<ui::CEditUI*, 6> edits = PositionEdits();
  for (std::size_t i = 0; i < edits.size(); ++i) {
    // Pairs each edit's current text with the pixels the record now holds.
    m_positionsRead[i].Remember(DialogControlText(edits[i]), m_osd.*kPositionFields[i].pixels);
  }
}

bool CVidoOSD::IsZoomModel() const { return m_nModelId == kZoomModelId; }
