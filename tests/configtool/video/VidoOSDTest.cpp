// The on-screen text page against simulated cameras: the zoom model with its overlay switches and
// another model, both picture widths, the position checks and the free text's field.

#include "configtool/features/video/VidoOSD.h"

#include "common/FixedText.h"

#include "tests/common/SameBytes.h"
#include "tests/configtool/video/VideoDialogTest.h"

namespace configtool::test {
namespace {

using camera::protocol::Operation;
using Texts = std::vector<std::string>;

// Drives the video dialog's OSD page through a simulated camera and checks what the page shows and
// the exact bytes it sends back. CameraOsd seeds the camera with a record pre-filled with 0x5A,
// while SentOsd builds the expected outgoing record from zero, so a byte comparison catches any
// padding or field the page copies instead of clearing. Positions are pixels on the camera and
// whole percents on the page: the picture is 576 high, and 704 wide on hardware type 0 but 720 on
// type 2. The zoom model's save carries the record plus four overlay switches in one 88-byte call,
// while other models send the 72-byte record alone. These six edit names fix the order in which
// Positions() reads them.
const char* const kPositionEdits[] = {"dlg_datex", "dlg_datey", "dlg_timex", "dlg_timey", "dlg_contentx",
                                      "dlg_contenty"};

// What the camera holds: date on at the picture's middle, time off at its far corner, text on at
// the origin, a logo, and bytes between the fields that are not zero.
CameraClientOsdParam CameraOsd(int width) {
  CameraClientOsdParam osd{};
  // The 0x5A fill leaves every byte not set below non-zero, including padding, so a save that
  // carried any of it over would fail SameBytes.
  std::memset(&osd, 0x5A, sizeof osd);
  osd.dstampenable = 1;
  osd.dateFormat = 2;
  // Half the width shows as 50: 352 of 704, 360 of 720.
  osd.datePosX = width / 2;
  osd.datePosY = 288;
  osd.tstampenable = 0;
  osd.timeFormat = 0;
  osd.timePosX = width;
  osd.timePosY = 576;
  // The logo is on at 5, 6 here, but every expected record has it off at 0, 0, so copying it would
  // break the byte comparison.
  osd.nLogoEnable = 1;
  osd.nLogoPositionX = 5;
  osd.nLogoPositionY = 6;
  osd.nTextEnable = 1;
  osd.nTextPositionX = 0;
  osd.nTextPositionY = 0;
  // Cleared first so that only NULs follow the three letters instead of the 0x5A fill.
  std::memset(osd.overlaytext, 0, sizeof osd.overlaytext);
  std::memcpy(osd.overlaytext, "ABC", 3);
  return osd;
}

// The record the page sends: everything not set cleared, the logo off at 0, 0.
CameraClientOsdParam SentOsd(std::uint8_t date, int dateFormat, int dateX, int dateY, std::uint8_t time,
                             int timeFormat, int timeX, int timeY, std::uint8_t text, int textX, int textY,
                             const std::string& overlay) {
  // Zero-initialised: the logo, the padding and every byte after the text are expected to be zero.
  CameraClientOsdParam osd{};
  osd.dstampenable = date;
  osd.dateFormat = dateFormat;
  osd.datePosX = dateX;
  osd.datePosY = dateY;
  osd.tstampenable = time;
  osd.timeFormat = timeFormat;
  osd.timePosX = timeX;
  osd.timePosY = timeY;
  osd.nTextEnable = text;
  osd.nTextPositionX = textX;
  osd.nTextPositionY = textY;
  std::memcpy(osd.overlaytext, overlay.data(), overlay.size());
  return osd;
}

class VidoOSDTest : public VideoDialogTest {
 protected:
  HWND OpenPage() { return OpenDialogOnTab("tab_videoosd"); }
  void Save() { ASSERT_TRUE(Driver().Click("dlg_btn_osdok")); }
  // Reads date X, date Y, time X, time Y, text X and text Y, in that order.
  std::vector<std::string> Positions() {
    std::vector<std::string> texts;
    for (const char* edit : kPositionEdits) texts.push_back(Text(edit));
    return texts;
  }
};

TEST_F(VidoOSDTest, TheZoomModelShowsItsOverlaySwitchesAndSendsThemWithTheRecord) {
  SetCamera(0);
  Settings([](camsim::CameraSettings& s) {
    s.osd = CameraOsd(704);
    // Overlay switches, in the order realTime, rule, position, distance.
    s.overlay = CameraClientOsdOverlay{1, 0, 1, 0};
  });
  const HWND dialog = OpenPage();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(IsSelected("dlg_opt_date"));
  EXPECT_FALSE(IsSelected("dlg_opt_time"));
  EXPECT_TRUE(IsSelected("dlg_opt_content"));
  EXPECT_EQ(Items("dlg_cmb_dateformat"), (Texts{"YYYY/MM/DD", "MM/DD/YYYY", "DD/MM/YYYY"}));
  EXPECT_EQ(Items("dlg_cmb_timeformat"), (Texts{"12 Hours", "24 Hours"}));
  // The stored format is the item's index: dateFormat 2 picks the third item, timeFormat 0 the
  // first.
  EXPECT_EQ(Text("dlg_cmb_dateformat"), "DD/MM/YYYY");
  EXPECT_EQ(Text("dlg_cmb_timeformat"), "12 Hours");
  // 352 of 704 and 288 of 576 are 50 %, 704 and 576 are 100 %, and the text's 0, 0 is 0 %.
  EXPECT_EQ(Positions(), (Texts{"50", "50", "100", "100", "0", "0"}));
  EXPECT_EQ(Text("dlg_content"), "ABC");
  EXPECT_TRUE(Visible("dlg_layout_xshow"));
  EXPECT_TRUE(IsSelected("opt_realtime"));
  EXPECT_FALSE(IsSelected("opt_rule"));
  EXPECT_TRUE(IsSelected("opt_pos"));
  EXPECT_FALSE(IsSelected("opt_distance"));
  SaveScreenshot(dialog, "video_osd_zoom_model.png");

  // Saved as shown: the positions come back as they were, the logo is cleared.
  Save();
  EXPECT_EQ(Box(), "设置OSD成功！");
  // One write of 88 bytes: the OSD record followed by the overlay switches.
  EXPECT_EQ(VideoSets(), Texts{"SetOsdOverlay[88]"});
  const CameraClientOsdParam unchanged = SentOsd(1, 2, 352, 288, 0, 0, 704, 576, 1, 0, 0, "ABC");
  EXPECT_TRUE(SameBytes(SentRecord<CameraClientOsdParam>(Operation::SetOsdOverlay), unchanged));
  // The switches are read from just past the record, inside the same payload.
  const auto overlay = SentRecord<CameraClientOsdOverlay>(Operation::SetOsdOverlay, sizeof(CameraClientOsdParam));
  EXPECT_EQ((std::array<int, 4>{overlay.realTime, overlay.rule, overlay.position, overlay.distance}),
            (std::array<int, 4>{1, 0, 1, 0}));
  EXPECT_TRUE(SameBytes(CameraSettings().osd, unchanged));

  // Every setting changed.
  for (const char* option : {"dlg_opt_date", "dlg_opt_time", "opt_realtime", "opt_rule", "opt_distance"}) {
    ASSERT_TRUE(Driver().Click(option)) << option;
  }
  ASSERT_TRUE(Driver().Select("dlg_cmb_dateformat", 0));
  ASSERT_TRUE(Driver().Select("dlg_cmb_timeformat", 1));
  const char* const typed[] = {"25", "10", "75", "90", "33", "100"};
  // Percents round to the nearest pixel: 25 % of 704 is 176, 10 % of 576 is 57.6 and becomes 58,
  // 90 % of 576 is 518.4 and becomes 518, and 33 % of 704 is 232.32 and becomes 232.
  for (std::size_t i = 0; i < std::size(kPositionEdits); ++i) ASSERT_TRUE(Driver().Type(kPositionEdits[i], typed[i]));
  ASSERT_TRUE(Driver().Type("dlg_content", "Gate 1"));
  // Clearing the recorded calls makes VideoSets and SentRecord see only the second save.
  ClearCalls();
  Save();
  EXPECT_EQ(Box(), "设置OSD成功！");
  EXPECT_EQ(VideoSets(), Texts{"SetOsdOverlay[88]"});
  const CameraClientOsdParam changed = SentOsd(0, 0, 176, 58, 1, 1, 528, 518, 1, 232, 576, "Gate 1");
  EXPECT_TRUE(SameBytes(SentRecord<CameraClientOsdParam>(Operation::SetOsdOverlay), changed));
  const auto changedOverlay =
      SentRecord<CameraClientOsdOverlay>(Operation::SetOsdOverlay, sizeof(CameraClientOsdParam));
  EXPECT_EQ((std::array<int, 4>{changedOverlay.realTime, changedOverlay.rule, changedOverlay.position,
                                changedOverlay.distance}),
            (std::array<int, 4>{0, 1, 1, 1}));
}

TEST_F(VidoOSDTest, AnotherModelOnType2UsesTheWiderPictureAndTheRecordAlone) {
  SetCamera(2, kOtherModelId);
  Settings([](camsim::CameraSettings& s) { s.osd = CameraOsd(720); });
  ASSERT_NE(OpenPage(), nullptr);
  EXPECT_FALSE(Visible("dlg_layout_xshow"));
  EXPECT_EQ(Positions(), (Texts{"50", "50", "100", "100", "0", "0"}));
  Save();
  EXPECT_EQ(Box(), "设置OSD成功！");
  // 72 bytes: the record alone, with no overlay switches after it.
  EXPECT_EQ(VideoSets(), Texts{"SetOsdParam[72]"});
  EXPECT_TRUE(SameBytes(SentRecord<CameraClientOsdParam>(Operation::SetOsdParam),
                         SentOsd(1, 2, 360, 288, 0, 0, 720, 576, 1, 0, 0, "ABC")));
}

TEST_F(VidoOSDTest, OkWithoutEditsLeavesTheCamerasRecordByteForByte) {
  // The camera's own positions (date at 16, 16, time at 240, 16, text at 16, 540) lie between
  // percent steps; the logo is off at 0, 0, as the page always sends it.
  struct Case {
    int hardwareType;
    int model;
  };
  for (const Case c : {Case{0, camsim::kZoomModelId}, Case{2, kOtherModelId}}) {
    SCOPED_TRACE(c.hardwareType);
    SetCamera(c.hardwareType, c.model);
    // The camera's state before either save; both saves must leave it byte for byte the same.
    const camsim::CameraSettings camera = CameraSettings();
    ASSERT_NE(OpenPage(), nullptr);
    // A second save checks that the first one did not move the positions the page starts from.
    for (int save = 0; save < 2; ++save) {
      Save();
      EXPECT_EQ(Box(), "设置OSD成功！");
      const camsim::CameraSettings saved = CameraSettings();
      EXPECT_TRUE(SameBytes(saved.osd, camera.osd)) << save;
      EXPECT_TRUE(SameBytes(saved.overlay, camera.overlay)) << save;
    }
    Driver().Click("closebtn");
    Driver().Click("btn_close");
  }
}

TEST_F(VidoOSDTest, ATypedPositionIsConvertedAndTheOthersStayAsRead) {
  SetCamera(0, kOtherModelId);
  const CameraClientOsdParam camera = CameraSettings().osd;
  ASSERT_NE(OpenPage(), nullptr);
  // The camera's pixels as rounded percents: 16 of 704 is 2.27, shown as 2; 16 of 576 is 2.78,
  // shown as 3; 240 of 704 is 34.09, shown as 34; and 540 of 576 is 93.75, shown as 94.
  EXPECT_EQ(Positions(), (Texts{"2", "3", "34", "3", "2", "94"}));
  // The same text typed again leaves the position as the camera gave it.
  ASSERT_TRUE(Driver().Type("dlg_datex", "2"));
  // A changed percent is converted: 50 % of 704 is 352.
  ASSERT_TRUE(Driver().Type("dlg_timex", "50"));
  Save();
  EXPECT_EQ(Box(), "设置OSD成功！");
  CameraClientOsdParam expected = camera;
  expected.timePosX = 352;
  EXPECT_TRUE(SameBytes(CameraSettings().osd, expected));

  // The camera now holds 352: typed back to 34 %, the time goes to 34 % of the picture.
  ASSERT_TRUE(Driver().Type("dlg_timex", "34"));
  Save();
  EXPECT_EQ(Box(), "设置OSD成功！");
  // 34 % of 704 is 239.36, which becomes 239 rather than the 240 the camera first held.
  EXPECT_EQ(CameraSettings().osd.timePosX, 239);
  // The date X, retyped with the same 2, still holds 16 instead of 2 % of 704, which would be 14.
  EXPECT_EQ(CameraSettings().osd.datePosX, 16);
}

TEST_F(VidoOSDTest, TheFreeTextKeepsItsNulAndWholeCharacters) {
  struct Case {
    std::string typed;  // GBK
    std::string sent;
  };
  // At most 15 bytes of text are sent, so a NUL always follows. Sixteen letters lose the last one,
  // ten two-byte characters keep seven (14 bytes), and a two-byte character that would end at byte
  // 16 is dropped whole rather than split.
  const Case cases[] = {
      {"abcdefghijklmno", "abcdefghijklmno"},
      {"abcdefghijklmnop", "abcdefghijklmno"},
      {"一二三四五六七八九十", "一二三四五六七"},
      {"abcdefghijklmn一", "abcdefghijklmn"},
      {"", ""},
  };
  SetCamera(0, kOtherModelId);
  ASSERT_NE(OpenPage(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    SetText("dlg_content", c.typed);
    ClearCalls();
    Save();
    EXPECT_EQ(Box(), "设置OSD成功！");
    const auto sent = SentRecord<CameraClientOsdParam>(Operation::SetOsdParam);
    // The whole field is compared, so every byte after the text must be NUL.
    EXPECT_EQ(std::string(sent.overlaytext, sizeof sent.overlaytext),
              c.sent + std::string(sizeof sent.overlaytext - c.sent.size(), '\0'));
    EXPECT_EQ(FieldText(CameraSettings().osd.overlaytext), c.sent);
  }
}

TEST_F(VidoOSDTest, EachPositionThatIsNotANumberHasItsBoxAndNothingIsSent) {
  SetCamera(0);
  ASSERT_NE(OpenPage(), nullptr);
  // An empty text, a trailing letter and a leading sign all count as not a number.
  SetText("dlg_datex", "");
  SetText("dlg_timey", "1a");
  SetText("dlg_contentx", "+5");
  Save();
  // Each bad edit gets its own box, in page order, and nothing is written.
  EXPECT_EQ(Boxes(), (Texts{"日期-坐标-X不是数值！", "时间-坐标-Y不是数值！", "文字-坐标-X不是数值！"}));
  EXPECT_EQ(VideoSets(), Texts{});

  for (const char* edit : kPositionEdits) SetText(edit, "100");
  // Both above 100 and a number too large even for a 64-bit integer get the range box, not the
  // not-a-number box.
  for (const char* tooLarge : {"101", "99999999999999999999999"}) {
    SCOPED_TRACE(tooLarge);
    SetText("dlg_datey", tooLarge);
    Save();
    EXPECT_EQ(Box(), "坐标百分比在0-100之间，请重新输入!");
    EXPECT_EQ(VideoSets(), Texts{});
    EXPECT_EQ(Text("dlg_datey"), tooLarge) << "the page keeps the input";
  }
  SetText("dlg_datey", "0");
  Save();
  EXPECT_EQ(Box(), "设置OSD成功！");
}

TEST_F(VidoOSDTest, AFormatOutsideTheListSendsNothing) {
  SetCamera(0);
  Settings([](camsim::CameraSettings& s) { s.osd.dateFormat = 5; });
  ASSERT_NE(OpenPage(), nullptr);
  EXPECT_EQ(SelectedItem("dlg_cmb_dateformat"), -1);
  Save();
  // With no format selected the save fails before any write.
  EXPECT_EQ(Box(), "设置OSD失败！");
  EXPECT_EQ(VideoSets(), Texts{});
  ASSERT_TRUE(Driver().Select("dlg_cmb_dateformat", 1));
  Save();
  EXPECT_EQ(Box(), "设置OSD成功！");
  EXPECT_EQ(CameraSettings().osd.dateFormat, 1);
}

TEST_F(VidoOSDTest, AFailedWriteIsReportedAndThePageKeepsItsInput) {
  SetCamera(0);
  ASSERT_NE(OpenPage(), nullptr);
  Fail(Operation::SetOsdOverlay);
  ASSERT_TRUE(Driver().Type("dlg_timex", "42"));
  Save();
  EXPECT_EQ(Box(), "设置OSD失败！");
  EXPECT_EQ(Text("dlg_timex"), "42");
  // Only the failed write reaches the camera; no read follows it.
  EXPECT_EQ(VideoCalls(), Texts{"SetOsdOverlay[88]"}) << "nothing is read again";
}

TEST_F(VidoOSDTest, WithoutTheCameraRecordNothingIsSent) {
  // Whatever the operator fills in, a record the camera did not give never goes back.
  struct Case {
    int model;
    Operation failing;
  };
  // For the zoom model the overlay read fails, and for the other model the record read fails.
  for (const Case c : {Case{camsim::kZoomModelId, Operation::GetOsdOverlay}, Case{kOtherModelId, Operation::GetOsdParam}}) {
    SCOPED_TRACE(camera::protocol::OperationName(c.failing));
    SetCamera(0, c.model);
    Settings([](camsim::CameraSettings& s) {
      s.osd = CameraOsd(704);
      s.overlay = CameraClientOsdOverlay{1, 0, 1, 0};
    });
    // Clears the fault the previous case set, so that only this case's read fails.
    harness.Camera(0).Faults().ClearAll();
    Fail(c.failing);
    const HWND dialog = OpenPage();
    ASSERT_NE(dialog, nullptr);
    // Nothing of the camera's shows.
    EXPECT_EQ(Positions(), (Texts{"", "", "", "", "", ""}));
    EXPECT_EQ(Text("dlg_content"), "");
    EXPECT_EQ(SelectedItem("dlg_cmb_dateformat"), -1);
    EXPECT_EQ(SelectedItem("dlg_cmb_timeformat"), -1);
    for (const char* option : {"dlg_opt_date", "dlg_opt_content", "opt_realtime", "opt_pos"}) {
      EXPECT_FALSE(IsSelected(option)) << option;
    }
    if (c.model == camsim::kZoomModelId) SaveScreenshot(dialog, "video_osd_unread.png");

    for (const char* edit : kPositionEdits) ASSERT_TRUE(Driver().Type(edit, "10"));
    ASSERT_TRUE(Driver().Select("dlg_cmb_dateformat", 0));
    ASSERT_TRUE(Driver().Select("dlg_cmb_timeformat", 1));
    ASSERT_TRUE(Driver().Type("dlg_content", "Gate"));
    ASSERT_TRUE(Driver().Click("dlg_opt_time"));
    ClearCalls();
    Save();
    // There is one failure box and no write, even though every field now holds a valid value.
    EXPECT_EQ(Boxes(), Texts{"设置OSD失败！"});
    EXPECT_EQ(VideoSets(), Texts{});
    EXPECT_TRUE(SameBytes(CameraSettings().osd, CameraOsd(704)));
    Driver().Click("closebtn");
    Driver().Click("btn_close");
  }
}

TEST_F(VidoOSDTest, AFailedModelReadMeansAnotherModel) {
  SetCamera(0);
  Fail(Operation::GetModelId);
  ASSERT_NE(OpenDialog(), nullptr);
  // A failed model read is handled as the other model: opening the dialog reads the record once
  // and never the overlay switches.
  EXPECT_EQ(harness.Camera(0).Calls().CountOf(Operation::GetOsdParam), 1u);
  EXPECT_EQ(harness.Camera(0).Calls().CountOf(Operation::GetOsdOverlay), 0u);
  ShowTab("tab_videoosd");
  EXPECT_FALSE(Visible("dlg_layout_xshow"));
  ClearCalls();
  Save();
  EXPECT_EQ(Box(), "设置OSD成功！");
  // The save sends the other model's 72-byte record alone.
  EXPECT_EQ(VideoSets(), Texts{"SetOsdParam[72]"});
}

}  // namespace
}  // namespace configtool::test
