// The fill light: level, mode and the day schedule, loaded at open and written back.

#include <cstdio>

#include "tests/common/SameBytes.h"
#include "tests/configtool/support/MainWindowTest.h"

namespace configtool::test {
namespace {

using camera::protocol::Operation;

// Reads up to the first NUL, or all 16 bytes when there is none.
std::string FieldString(const char (&field)[16]) { return std::string(field, strnlen(field, 16)); }

// Each helper reads one control through Driver().Get, casting it to its UI type. Camera state is
// read and changed through harness.Camera(0).With.
class FillLightTest : public MainWindowTest {
 protected:
  template <typename Change>
  void CameraState(Change change) {
    harness.Camera(0).With([&](camsim::CameraState& state) { change(state.settings); });
  }
  CameraClientLedSchedule CameraSchedule() {
    return harness.Camera(0).With([](camsim::CameraState& state) { return state.settings.ledSchedule; });
  }
  int Value(const char* slider) {
    return Driver().Get<int>([&] { return dynamic_cast<ui::CSliderUI*>(Driver().Control(slider))->GetValue(); });
  }
  POINT ThumbCentre(const char* slider) {
    return Driver().Get<POINT>([&] {
      const RECT thumb = dynamic_cast<ui::CSliderUI*>(Driver().Control(slider))->GetThumbRect();
      // The thumb's midpoint, for example left 100 and right 120 give x 110, is where the drags
      // below start.
      return POINT{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    });
  }
  int Selection(const char* combo) {
    return Driver().Get<int>([&] { return dynamic_cast<ui::CComboUI*>(Driver().Control(combo))->GetCurSel(); });
  }
  int Width(const char* control) {
    return Driver().Get<int>([&] { return Driver().Control(control)->GetFixedWidth(); });
  }
  bool Selected(const char* option) {
    return Driver().Get<bool>([&] { return dynamic_cast<ui::COptionUI*>(Driver().Control(option))->IsSelected(); });
  }
  // Boundaries off the half-hours (08:15 and 16:45), a first period at a level past the bars'
  // items, and fields the panel does not show.
  void QuarterHourScheduleByCamera() {
    CameraState([&](camsim::CameraSettings& settings) {
      CameraClientLedSchedule& schedule = settings.ledSchedule;
      // Mode 3 makes the open-panel option the one selected. Level 9 has no matching bar item, so
      // the first bar shows no selection.
      schedule.mode = 3;
      schedule.reserved4 = 77;
      std::strcpy(schedule.periods[0].end, "08:15:00");
      std::strcpy(schedule.periods[1].start, "08:15:00");
      std::strcpy(schedule.periods[1].end, "16:45:00");
      std::strcpy(schedule.periods[2].start, "16:45:00");
      const int levels[3] = {9, 3, 1};
      for (int i = 0; i < 3; ++i) {
        schedule.periods[i].reserved = 40 + i;
        schedule.periods[i].level = levels[i];
        schedule.periods[i].enabled = 1;
      }
    });
  }
  // Sets boundaries 07:30 and 18:00, level 4 for the first period, the middle period off, and
  // level 1 for the third. The remaining start and end fields keep whatever the camera state held.
  void ScheduleByCamera(int mode) {
    CameraState([&](camsim::CameraSettings& settings) {
      CameraClientLedSchedule& schedule = settings.ledSchedule;
      schedule.mode = mode;
      std::strcpy(schedule.periods[0].end, "07:30:00");
      std::strcpy(schedule.periods[1].end, "18:00:00");
      std::strcpy(schedule.periods[2].start, "18:00:00");
      schedule.periods[0].level = 4;
      schedule.periods[0].enabled = 1;
      schedule.periods[1].enabled = 0;
      schedule.periods[2].level = 1;
      schedule.periods[2].enabled = 1;
    });
  }
};

TEST_F(FillLightTest, OpeningLoadsLevelModeAndSchedule) {
  CameraState([](camsim::CameraSettings& settings) {
    settings.ledLevel = 5;
    settings.ledMaximum = 7;
    settings.ledMode = 2;
  });
  ScheduleByCamera(3);
  OpenCameraOk();
  EXPECT_EQ(Value("intell_slider_LED"), 5);
  // The text is the level plus two, as the drag test also expects.
  EXPECT_EQ(Text("intell_slider_LED"), "7米");
  // The schedule's mode decides the option that stays.
  EXPECT_TRUE(Selected("intell_opt_LED_Open"));
  EXPECT_TRUE(Enabled("intell_pan_led_ctrl"));
  // 07:30 is 15 half-hours, and 18:00 is 12 half-hours after 12:00.
  EXPECT_EQ(Value("intell_slider_time1"), 15);
  EXPECT_EQ(Value("intell_slider_time2"), 12);
  // Selections are level plus one, with 0 for off: level 4 gives 5, off gives 0, and level 1 gives
  // 2.
  EXPECT_EQ(Selection("intell_cmb_dis1"), 5);
  EXPECT_EQ(Selection("intell_cmb_dis2"), 0);
  EXPECT_EQ(Selection("intell_cmb_dis3"), 2);
  // 5 × 15 = 75, and 120 − 5 × 12 = 60. The middle bar takes the rest of 240: 240 − 75 − 60 = 105.
  EXPECT_EQ(Width("intell_cmb_dis1"), 75);
  EXPECT_EQ(Width("intell_cmb_dis2"), 105);
  EXPECT_EQ(Width("intell_cmb_dis3"), 60);
  EXPECT_EQ(Text("intell_txt_mark1"), "07:30");
  EXPECT_EQ(Text("intell_txt_mark2"), "18:00");
  EXPECT_EQ(Width("intell_ctrl_bank1"), 75);
  EXPECT_EQ(Width("intell_ctrl_bank2"), 60);
}

TEST_F(FillLightTest, AScheduleThatIsOffOrAutomaticKeepsThePanelShut) {
  // Mode 2 selects the closed option, while 0 and 7 both select the automatic one. In each case
  // the slider stays at its default of 16.
  const std::pair<int, const char*> cases[] = {{2, "intell_opt_LED_Close"}, {0, "intell_opt_LED_Auto"},
                                               {7, "intell_opt_LED_Auto"}};
  for (const auto& [mode, option] : cases) {
    SCOPED_TRACE(mode);
    ScheduleByCamera(mode);
    OpenCameraOk();
    EXPECT_TRUE(Selected(option));
    EXPECT_FALSE(Enabled("intell_pan_led_ctrl"));
    EXPECT_EQ(Value("intell_slider_time1"), 16);
    // Closing between cases lets OpenCameraOk load the next mode afresh.
    Driver().Click("btn_close");
  }
}

TEST_F(FillLightTest, TheOptionsSetTheMode) {
  OpenCameraOk();
  const std::pair<const char*, int> cases[] = {
      {"intell_opt_LED_Open", 1}, {"intell_opt_LED_Close", 2}, {"intell_opt_LED_Auto", 0}};
  for (const auto& [option, mode] : cases) {
    SCOPED_TRACE(option);
    Driver().Click(option);
    // Each option writes ledMode to the camera at once: open gives 1, closed gives 2, automatic
    // gives 0.
    EXPECT_EQ(harness.Camera(0).With([](camsim::CameraState& s) { return s.settings.ledMode; }), mode);
    EXPECT_EQ(Enabled("intell_pan_led_ctrl"), mode == 1);
  }
}

TEST_F(FillLightTest, DraggingTheLevelSetsItOnTheCamera) {
  OpenCameraOk();
  // Dragging 120 pixels moves the thumb off 0. Whatever value results must reach the camera
  // unchanged.
  ASSERT_TRUE(Driver().Drag("intell_slider_LED", 120, 0));
  const int value = Value("intell_slider_LED");
  EXPECT_GT(value, 0);
  EXPECT_EQ(harness.Camera(0).With([](camsim::CameraState& s) { return s.settings.ledLevel; }), value);
  EXPECT_EQ(Text("intell_slider_LED"), std::to_string(value + 2) + "米");
}

TEST_F(FillLightTest, DraggingABoundaryRedrawsTheBars) {
  OpenCameraOk();
  // Selecting the open option enables the panel so that the slider can be dragged.
  Driver().Click("intell_opt_LED_Open");
  ASSERT_TRUE(Driver().Drag("intell_slider_time1", -40, 0));
  const int slider = Value("intell_slider_time1");
  EXPECT_LT(slider, 16);
  EXPECT_EQ(Width("intell_cmb_dis1"), 5 * slider);
  // 80 is the third bar's width at the default second slider of 8, since 120 − 5 × 8 = 80.
  EXPECT_EQ(Width("intell_cmb_dis2"), 240 - 5 * slider - 80);
}

TEST_F(FillLightTest, SavingWritesThePeriodsOfThePanel) {
  OpenCameraOk();
  Driver().Run([&] {
    dynamic_cast<ui::CSliderUI*>(Driver().Control("intell_slider_time1"))->SetValue(17);
    dynamic_cast<ui::CSliderUI*>(Driver().Control("intell_slider_time2"))->SetValue(9);
    dynamic_cast<ui::CComboUI*>(Driver().Control("intell_cmb_dis1"))->SelectItem(2);
    dynamic_cast<ui::CComboUI*>(Driver().Control("intell_cmb_dis2"))->SelectItem(0);
    dynamic_cast<ui::CComboUI*>(Driver().Control("intell_cmb_dis3"))->SelectItem(8);
  });
  // The panel is enabled directly, without choosing an option, so that the save runs.
  Driver().Run([&] { Driver().Control("intell_pan_led_ctrl")->SetEnabled(true); });
  Driver().Click("btn_save_led_ctrl");
  EXPECT_EQ(harness.DismissMessageBox(), "保存成功！");
  const CameraClientLedSchedule saved = CameraSchedule();
  EXPECT_EQ(saved.mode, 3);
  EXPECT_EQ(FieldString(saved.periods[0].start), "00:00:00");
  EXPECT_EQ(FieldString(saved.periods[0].end), "08:30:00");
  // Selection 2 saves level 1, selection 0 saves the middle period off, and selection 8 saves
  // level 7.
  EXPECT_EQ(saved.periods[0].level, 1);
  EXPECT_EQ(saved.periods[0].enabled, 1);
  EXPECT_EQ(saved.periods[1].enabled, 0);
  EXPECT_EQ(FieldString(saved.periods[2].start), "16:30:00");
  EXPECT_EQ(FieldString(saved.periods[2].end), "23:59:59");
  EXPECT_EQ(saved.periods[2].level, 7);
  EXPECT_EQ(saved.periods[2].enabled, 1);
}

TEST_F(FillLightTest, SavingWhatTheOperatorLeftKeepsTheCamerasScheduleByteForByte) {
  QuarterHourScheduleByCamera();
  // Copied before opening, so the byte comparisons below also cover the reserved fields.
  const CameraClientLedSchedule camera = CameraSchedule();
  OpenCameraOk();
  // The panel shows the half-hours below the boundaries and no level for the first period.
  EXPECT_EQ(Value("intell_slider_time1"), 16);
  EXPECT_EQ(Value("intell_slider_time2"), 9);
  EXPECT_EQ(Selection("intell_cmb_dis1"), -1);
  for (int save = 0; save < 2; ++save) {
    SCOPED_TRACE(save);
    Driver().Click("btn_save_led_ctrl");
    EXPECT_EQ(harness.DismissMessageBox(), "保存成功！");
    EXPECT_TRUE(SameBytes(CameraSchedule(), camera));
  }

  // A slider moved away and back, and a bar chosen and put back, count as left alone.
  const HWND window = harness.Window()->GetHWND();
  const POINT loaded = ThumbCentre("intell_slider_time1");
  // Drags in window coordinates from the loaded thumb centre and back, so the slider really moves
  // before it returns to 16.
  ASSERT_TRUE(Driver().DragAt(window, loaded, POINT{loaded.x + 40, loaded.y}));
  ASSERT_NE(Value("intell_slider_time1"), 16);
  ASSERT_TRUE(Driver().DragAt(window, ThumbCentre("intell_slider_time1"), loaded));
  ASSERT_EQ(Value("intell_slider_time1"), 16);
  ASSERT_TRUE(Driver().Select("intell_cmb_dis2", 2));
  // Selection 4 is level 3 plus one, the bar the camera's middle period showed at load.
  ASSERT_TRUE(Driver().Select("intell_cmb_dis2", 4));
  Driver().Click("btn_save_led_ctrl");
  EXPECT_EQ(harness.DismissMessageBox(), "保存成功！");
  EXPECT_TRUE(SameBytes(CameraSchedule(), camera));
}

TEST_F(FillLightTest, AMovedBoundarySendsItsHalfHourAndTheOtherStaysAsTheCameraGaveIt) {
  QuarterHourScheduleByCamera();
  OpenCameraOk();
  ASSERT_TRUE(Driver().Drag("intell_slider_time2", 40, 0));
  const int slider = Value("intell_slider_time2");
  ASSERT_GT(slider, 9);
  char moved[16];
  // An odd slider adds half an hour. For example, slider 11 gives hour 11 / 2 + 12 = 17, so the
  // text is "17:30:00".
  std::snprintf(moved, sizeof moved, slider % 2 != 0 ? "%02d:30:00" : "%02d:00:00", slider / 2 + 12);
  Driver().Click("btn_save_led_ctrl");
  EXPECT_EQ(harness.DismissMessageBox(), "保存成功！");
  CameraClientLedSchedule saved = CameraSchedule();
  EXPECT_EQ(FieldString(saved.periods[0].end), "08:15:00");
  EXPECT_EQ(FieldString(saved.periods[1].start), "08:15:00");
  EXPECT_EQ(FieldString(saved.periods[1].end), moved);
  EXPECT_EQ(FieldString(saved.periods[2].start), moved);
  // The first period's level 9, which no bar shows, still goes back as the camera gave it.
  EXPECT_EQ(saved.periods[0].level, 9);
  EXPECT_EQ(saved.periods[0].enabled, 1);

  // The camera now holds the moved boundary: back at 16:30, the slider sends 16:30.
  Driver().Run([&] { dynamic_cast<ui::CSliderUI*>(Driver().Control("intell_slider_time2"))->SetValue(9); });
  Driver().Click("btn_save_led_ctrl");
  EXPECT_EQ(harness.DismissMessageBox(), "保存成功！");
  saved = CameraSchedule();
  EXPECT_EQ(FieldString(saved.periods[2].start), "16:30:00");
  EXPECT_EQ(FieldString(saved.periods[0].end), "08:15:00");
}

TEST_F(FillLightTest, AFailedSaveSaysSo) {
  OpenCameraOk();
  // The camera refuses the write, and the save must report failure.
  harness.Camera(0).Faults().Set(Operation::SetLedSchedule, camsim::Fault{camera::protocol::Status::Failed});
  Driver().Run([&] { Driver().Control("intell_pan_led_ctrl")->SetEnabled(true); });
  Driver().Click("btn_save_led_ctrl");
  EXPECT_EQ(harness.DismissMessageBox(), "保存失败，请重试！");
}

TEST_F(FillLightTest, AScheduleThatCannotBeReadLeavesTheLoadedMode) {
  CameraState([](camsim::CameraSettings& settings) { settings.ledMode = 2; });
  ScheduleByCamera(3);
  // With the schedule unreadable at open, the option follows ledMode 2, the panel stays shut, and
  // the sliders keep their defaults of 16 and 8.
  harness.Camera(0).Faults().Set(Operation::GetLedSchedule, camsim::Fault{camera::protocol::Status::Failed});
  OpenCameraOk();
  EXPECT_TRUE(Selected("intell_opt_LED_Close"));
  EXPECT_FALSE(Selected("intell_opt_LED_Auto"));
  EXPECT_FALSE(Enabled("intell_pan_led_ctrl"));
  EXPECT_EQ(Value("intell_slider_time1"), 16);
  EXPECT_EQ(Value("intell_slider_time2"), 8);
}

TEST_F(FillLightTest, ASaveWithoutTheCamerasScheduleSendsNothing) {
  ScheduleByCamera(3);
  OpenCameraOk();
  // Set after opening, so the load succeeded and only the save meets the failing read. The save
  // must then send no schedule at all.
  harness.Camera(0).Faults().Set(Operation::GetLedSchedule, camsim::Fault{camera::protocol::Status::Failed});
  Driver().Click("btn_save_led_ctrl");
  EXPECT_EQ(harness.DismissMessageBox(), "保存失败，请重试！");
  EXPECT_EQ(harness.Camera(0).Calls().CountOf(Operation::SetLedSchedule), 0u);
  const CameraClientLedSchedule kept = CameraSchedule();
  EXPECT_EQ(kept.mode, 3);
  EXPECT_EQ(FieldString(kept.periods[0].end), "07:30:00");
  EXPECT_EQ(kept.periods[0].level, 4);
}

}  // namespace
}  // namespace configtool::test
