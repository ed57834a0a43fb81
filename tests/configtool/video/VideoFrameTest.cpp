// The encoding page against simulated cameras of each family: what it shows, the calls of one OK
// click (families 0 and 2) or the stream record (family 3), the bit-rate checks and the boxes.

#include "configtool/features/video/VideoFrame.h"

#include <array>
#include <cstdio>

#include "tests/common/SameBytes.h"
#include "tests/configtool/video/VideoDialogTest.h"

namespace configtool::test {
namespace {

using camera::protocol::Operation;
using Texts = std::vector<std::string>;

// Packs a resolution as the camera holds it: width in the upper 16 bits, height in the lower. For
// example, 1280 x 720 gives 1280 * 65536 + 720 = 83886800, which is 0x050002D0, the value the
// family 2 cases expect.
constexpr int Resolution(int width, int height) { return width * 65536 + height; }

// Adds to the video dialog fixture the checks the encoding page's tests share. Each test picks a
// camera family with SetCamera and seeds its settings before OpenDialog.
class VideoFrameTest : public VideoDialogTest {
 protected:
  // These three controls are the ones whose enabled state follows the encode type and the rate
  // control. They are checked together so that one call states the whole combination.
  void ExpectEnabled(bool ctrl, bool limit, bool vbr) {
    EXPECT_EQ(Enabled("dlg_cmb_ctrl"), ctrl);
    EXPECT_EQ(Enabled("dlg_limit"), limit);
    EXPECT_EQ(Enabled("dlg_cmb_vbr"), vbr);
  }
  // Only clicks OK; the message box it raises is read afterwards with Box or Boxes.
  void Save() { ASSERT_TRUE(Driver().Click("dlg_btn_frameok")); }
  // The camera's settings of families 0 and 2.
  static std::array<int, 7> Encoding(const camsim::CameraSettings& s) {
    // The seven settings families 0 and 2 keep, compared whole so that a test can show OK changed
    // none of them.
    return {s.frameSize, s.resolution, s.frameRate, s.encodeType, s.rateControl, s.videoQuality, s.bitRate};
  }
};

// Types 0 and 1 must behave alike, so the same seeding, display checks and OK are run for each.
TEST_F(VideoFrameTest, Family0ShowsTheCameraAndSendsEverySettingOnOk) {
  // Hardware type 1 is family 0.
  for (const int type : {0, 1}) {
    SCOPED_TRACE(type);
    SetCamera(type);
    Settings([](camsim::CameraSettings& s) {
      s.frameSize = 2;
      s.frameRate = 10;
      s.encodeType = 2;
      s.rateControl = 1;
      s.videoQuality = 4;
      s.bitRate = 2048;
    });
    // The seeded values map to items: frame size 2 is the third size item, and encode type 2 shows
    // as JPEG, the second item. Quality 4 is the fifth quality item, and rate control 1 is the
    // variable-rate item.
    ASSERT_NE(OpenDialog(), nullptr);
    EXPECT_EQ(Items("dlg_cmb_size_index"), (Texts{"352 x 288", "704 x 576", "1280 x 720", "1920 x 1080"}));
    EXPECT_EQ(Items("dlg_cmb_encodetype"), (Texts{"H264", "JPEG"}));
    EXPECT_EQ(Items("dlg_cmb_ctrl"), (Texts{"定码流", "变码流"}));
    EXPECT_EQ(Items("dlg_cmb_vbr"), (Texts{"最流畅", "较流畅", "流畅", "中等", "清晰", "较清晰", "最清晰"}));
    EXPECT_EQ(ItemCount("dlg_cmb_rate"), 25);
    EXPECT_EQ(Text("dlg_cmb_size_index"), "1280 x 720");
    EXPECT_EQ(Text("dlg_cmb_rate"), "10");
    EXPECT_EQ(Text("dlg_cmb_encodetype"), "JPEG");
    EXPECT_EQ(Text("dlg_cmb_ctrl"), "变码流");
    EXPECT_EQ(Text("dlg_cmb_vbr"), "清晰");
    EXPECT_EQ(Text("dlg_limit"), "2048");
    EXPECT_FALSE(Visible("dlg_hor_stream_type"));
    // With JPEG the rate-control combo and the bit-rate edit are disabled and only the quality
    // combo is enabled.
    ExpectEnabled(false, false, true);

    ClearCalls();
    ASSERT_TRUE(Driver().Select("dlg_cmb_encodetype", 0));
    ASSERT_TRUE(Driver().Select("dlg_cmb_vbr", 6));
    ASSERT_TRUE(Driver().Select("dlg_cmb_ctrl", 0));
    ASSERT_TRUE(Driver().Type("dlg_limit", "100"));
    ASSERT_TRUE(Driver().Select("dlg_cmb_size_index", 0));
    // The rate combo's item i stands for i + 1 frames per second, so item 24 is sent as 25.
    ASSERT_TRUE(Driver().Select("dlg_cmb_rate", 24));
    EXPECT_EQ(VideoSets(), Texts{}) << "nothing goes before OK";
    Save();
    EXPECT_EQ(Box(), "设置主码流成功！");
    // Every setting goes on OK, one call each, in this order, with frame size first and bit rate
    // last.
    EXPECT_EQ(VideoSets(), (Texts{"SetFrameSize(1)", "SetFrameRate(25)", "SetEncodeType(0)", "SetRateControl(0)",
                                  "SetVideoQuality(6)", "SetBitRate(100)"}));
    const camsim::CameraSettings settings = CameraSettings();
    EXPECT_EQ(settings.frameSize, 1);
    EXPECT_EQ(settings.videoQuality, 6);
    EXPECT_EQ(settings.bitRate, 100);
    // A successful save leaves the page open, so it is closed by hand before the next type opens
    // it again.
    EXPECT_TRUE(IsOpen(kVideoDialog));
    Driver().Click("closebtn");
    Driver().Click("btn_close");
  }
}

// A frame size beyond the four-entry table falls back to the first item instead of leaving the
// combo empty.
TEST_F(VideoFrameTest, Family0ShowsTheFirstFrameSizeForAnUnknownOne) {
  SetCamera(0);
  Settings([](camsim::CameraSettings& s) { s.frameSize = 7; });
  ASSERT_NE(OpenDialog(), nullptr);
  EXPECT_EQ(Text("dlg_cmb_size_index"), "352 x 288");
}

// In family 2 the size combo lists resolutions, and an unmatched value or a quality above the last
// item leaves its combo without a selection.
TEST_F(VideoFrameTest, Family2SendsNothingForAComboWithoutSelection) {
  SetCamera(2);
  Settings([](camsim::CameraSettings& s) {
    s.resolution = Resolution(800, 600);  // not in the table
    s.frameRate = 12;
    s.videoQuality = 7;
    s.bitRate = 4000;
  });
  ASSERT_NE(OpenDialog(), nullptr);
  EXPECT_EQ(Items("dlg_cmb_size_index"), (Texts{"640 x 360", "720 x 576", "1280 x 720", "1920 x 1080"}));
  EXPECT_EQ(Items("dlg_cmb_encodetype"), Texts{"H264"});
  EXPECT_EQ(SelectedItem("dlg_cmb_size_index"), -1);
  EXPECT_EQ(SelectedItem("dlg_cmb_vbr"), -1);
  EXPECT_EQ(Text("dlg_cmb_rate"), "12");
  EXPECT_EQ(Text("dlg_limit"), "4000");

  ClearCalls();
  Save();
  // A combo without a selection is left out of the calls, the rest are still sent, and the save
  // reports failure. The camera keeps its unmatched resolution.
  EXPECT_EQ(Box(), "设置主码流失败！");
  EXPECT_EQ(VideoSets(), (Texts{"SetFrameRate(12)", "SetEncodeType(0)", "SetRateControl(0)", "SetBitRate(4000)"}));
  EXPECT_EQ(CameraSettings().resolution, Resolution(800, 600));

  ClearCalls();
  ASSERT_TRUE(Driver().Select("dlg_cmb_size_index", 1));
  ASSERT_TRUE(Driver().Select("dlg_cmb_ctrl", 1));
  ASSERT_TRUE(Driver().Select("dlg_cmb_vbr", 2));
  Save();
  EXPECT_EQ(Box(), "设置主码流成功！");
  // Item 1 is 720 x 576, packed as 720 * 65536 + 576 = 47186496, which is 0x02D00240.
  EXPECT_EQ(VideoSets(), (Texts{"SetResolution(47186496)", "SetFrameRate(12)", "SetEncodeType(0)",
                                "SetRateControl(1)", "SetVideoQuality(2)", "SetBitRate(4000)"}));
  EXPECT_EQ(CameraSettings().resolution, 0x02D00240);
}

// The cases show the bounds as accepted, both inclusive: 512 to 5000 for family 2 and 100 to 4096
// for family 0. The text must be plain digits, so an empty text or a sign is refused.
TEST_F(VideoFrameTest, TheBitRateIsDigitsWithinTheFamilysRange) {
  struct Case {
    int type;
    const char* text;
    bool accepted;
  };
  // 4294967808 is 2^32 + 512; it is refused although it would wrap to 512 in 32 bits.
  const Case cases[] = {
      {2, "511", false}, {2, "512", true},   {2, "5000", true},         {2, "5001", false},
      {2, "", false},    {2, "+600", false}, {2, "4294967808", false}, {0, "99", false},
      {0, "100", true},  {0, "4096", true},  {0, "4097", false},
  };
  // The cases are grouped by family, so the dialog is closed and reopened only when the family
  // changes.
  int openType = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " \"" + c.text + "\"");
    if (c.type != openType) {
      if (openType >= 0) {
        Driver().Click("closebtn");
        Driver().Click("btn_close");
      }
      SetCamera(c.type);
      ASSERT_NE(OpenDialog(), nullptr);
      openType = c.type;
    }
    ClearCalls();
    SetText("dlg_limit", c.text);
    Save();
    if (c.accepted) {
      EXPECT_EQ(Box(), "设置主码流成功！");
      EXPECT_EQ(VideoSets().back(), "SetBitRate(" + std::string(c.text) + ")");
    } else {
      EXPECT_EQ(Box(), c.type == 2 ? "码流上限值范围应该在：[512, 5000)" : "码流上限值范围应该在：[100, 4096)");
      EXPECT_EQ(VideoSets(), Texts{});
      // A refused value sends no call at all, not even the other settings, and stays in the edit
      // for correction.
      EXPECT_EQ(Text("dlg_limit"), c.text) << "the page keeps the input";
    }
  }
}

// Walks the enable rules. With H264 and a constant rate, the bit rate is typed. With a variable
// rate, the quality is chosen. JPEG disables the rate control. Going back to H264 keeps the
// variable rate, so the quality stays in use.
TEST_F(VideoFrameTest, TheEncodeTypeAndRateControlChooseBitRateOrQuality) {
  SetCamera(0);
  Settings([](camsim::CameraSettings& s) {
    s.encodeType = 0;
    s.rateControl = 0;
  });
  ASSERT_NE(OpenDialog(), nullptr);
  ExpectEnabled(true, true, false);
  ASSERT_TRUE(Driver().Select("dlg_cmb_ctrl", 1));
  ExpectEnabled(true, false, true);
  ASSERT_TRUE(Driver().Select("dlg_cmb_encodetype", 1));
  ExpectEnabled(false, false, true);
  ASSERT_TRUE(Driver().Select("dlg_cmb_encodetype", 0));
  ExpectEnabled(true, false, true);
  // Switching combos alone sends nothing to the camera.
  EXPECT_EQ(VideoSets(), Texts{});
}

// An encode type outside the combo's items selects none. The page then enables the controls as it
// would for H264, and OK leaves that call out, sending the other five and reporting failure.
TEST_F(VideoFrameTest, AnUnknownEncodeTypeSelectsNothingAndCountsAsH264) {
  SetCamera(0);
  Settings([](camsim::CameraSettings& s) {
    s.encodeType = 5;
    s.rateControl = 0;
  });
  ASSERT_NE(OpenDialog(), nullptr);
  EXPECT_EQ(SelectedItem("dlg_cmb_encodetype"), -1);
  ExpectEnabled(true, true, false);
  ClearCalls();
  Save();
  EXPECT_EQ(Box(), "设置主码流失败！");
  EXPECT_EQ(harness.Camera(0).Calls().CountOf(Operation::SetEncodeType), 0u);
  EXPECT_EQ(VideoSets().size(), 5u);
}

// A failing call does not stop the ones after it: all six are sent and the later ones take effect,
// as the stored frame rate of 15 shows, but the save reports failure.
TEST_F(VideoFrameTest, AFailedCallStopsNoLaterOneAndFailsTheSave) {
  SetCamera(0);
  ASSERT_NE(OpenDialog(), nullptr);
  ASSERT_TRUE(Driver().Select("dlg_cmb_rate", 14));
  Fail(Operation::SetEncodeType);
  ClearCalls();
  Save();
  EXPECT_EQ(Box(), "设置主码流失败！");
  EXPECT_EQ(VideoSets().size(), 6u);
  EXPECT_EQ(harness.Camera(0).Calls().CountOf(Operation::SetBitRate), 1u);
  EXPECT_EQ(CameraSettings().frameRate, 15);
}

TEST_F(VideoFrameTest, ASettingTheCameraDidNotGiveIsLeftOutUntilTheOperatorGivesIt) {
  // The camera holds known values; one Get fails. OK sends the other five in their order and fails;
  // once the operator has chosen the missing setting, OK sends the operator's value with the rest.
  struct Case {
    int type;
    int rateControl;  // the camera's: 0 lets the bit rate be typed, 1 the quality be chosen
    Operation failing;
    const char* control;
    int item;          // the item the operator chooses, or -1 to type
    const char* sent;  // the call with the operator's value
  };
  const Case cases[] = {
      {0, 0, Operation::GetFrameSize, "dlg_cmb_size_index", 3, "SetFrameSize(3)"},
      {2, 0, Operation::GetResolution, "dlg_cmb_size_index", 0, "SetResolution(41943400)"},
      {0, 0, Operation::GetFrameRate, "dlg_cmb_rate", 4, "SetFrameRate(5)"},
      {0, 0, Operation::GetEncodeType, "dlg_cmb_encodetype", 0, "SetEncodeType(0)"},
      {2, 0, Operation::GetRateControl, "dlg_cmb_ctrl", 1, "SetRateControl(1)"},
      {0, 1, Operation::GetVideoQuality, "dlg_cmb_vbr", 2, "SetVideoQuality(2)"},
      {2, 0, Operation::GetBitRate, "dlg_limit", -1, "SetBitRate(600)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(camera::protocol::OperationName(c.failing));
    SetCamera(c.type);
    Settings([&](camsim::CameraSettings& s) {
      s.frameSize = 2;
      s.resolution = 0x050002D0;
      s.frameRate = 10;
      s.encodeType = 0;
      s.rateControl = c.rateControl;
      s.videoQuality = 4;
      s.bitRate = 2048;
    });
    const camsim::CameraSettings before = CameraSettings();
    // The full list OK would send once every setting is known. Family 2 sends its resolution where
    // family 0 sends a frame size.
    Texts all = {c.type == 2 ? "SetResolution(83886800)" : "SetFrameSize(2)",
                 "SetFrameRate(10)",
                 "SetEncodeType(0)",
                 "SetRateControl(" + std::to_string(c.rateControl) + ")",
                 "SetVideoQuality(4)",
                 "SetBitRate(2048)"};
    const std::string sent = c.sent;
    // The call's name up to its opening bracket, for example "SetFrameRate(", is used to find the
    // one call whose value comes from the operator.
    const std::string setCall = sent.substr(0, sent.find('(') + 1);
    Texts others;
    // Builds two lists. In the first, the matching call carries the operator's value. The second
    // has every call except that one, which is what the first OK must send.
    for (std::string& call : all) {
      if (call.rfind(setCall, 0) == 0) {
        call = c.sent;
      } else {
        others.push_back(call);
      }
    }
    // Faults from the previous case are dropped, so only this case's Get fails.
    harness.Camera(0).Faults().ClearAll();
    Fail(c.failing);
    ASSERT_NE(OpenDialog(), nullptr);
    if (c.item >= 0) {
      EXPECT_EQ(SelectedItem(c.control), -1) << "no item for what the camera did not give";
    } else {
      EXPECT_EQ(Text(c.control), "");
    }

    ClearCalls();
    Save();
    EXPECT_EQ(Boxes(), Texts{"设置主码流失败！"});
    EXPECT_EQ(VideoSets(), others);
    // The first OK fails and must leave all seven settings as they were before the dialog opened.
    EXPECT_EQ(Encoding(CameraSettings()), Encoding(before)) << "the camera keeps what it had";

    if (c.item >= 0) {
      ASSERT_TRUE(Driver().Select(c.control, c.item));
    } else {
      // 600 lies within family 2's range, so the typed bit rate is accepted.
      ASSERT_TRUE(Driver().Type(c.control, "600"));
    }
    ClearCalls();
    Save();
    EXPECT_EQ(Boxes(), Texts{"设置主码流成功！"});
    EXPECT_EQ(VideoSets(), all);
    Driver().Click("closebtn");
    Driver().Click("btn_close");
  }
}

// A bit rate that could not be read is still range-checked once typed. 5000 is above family 0's
// 4096, so the range box appears and nothing is sent.
TEST_F(VideoFrameTest, ABitRateTheCameraDidNotGiveIsCheckedOnceTyped) {
  SetCamera(0);
  Fail(Operation::GetBitRate);
  ASSERT_NE(OpenDialog(), nullptr);
  ASSERT_TRUE(Driver().Type("dlg_limit", "5000"));
  ClearCalls();
  Save();
  EXPECT_EQ(Box(), "码流上限值范围应该在：[100, 4096)");
  EXPECT_EQ(VideoSets(), Texts{});
}

// Family 3: 17 resolutions, a main stream whose number field holds 5 and whose quality is 7, and
// a sub stream with a variable rate.
class StreamSettingsTest : public VideoFrameTest {
 protected:
  // Entry i is (320 + 64i) by (240 + 36i); the last, i = 16, is 1344 by 816. Names and values are
  // kept in list order for comparison with the combo.
  void SetUp() override {
    VideoFrameTest::SetUp();
    SetCamera(3);
    Settings([this](camsim::CameraSettings& s) {
      s.capability = CameraClientStreamCapability{};
      for (int i = 0; i < CAMERACLIENT_MAX_RESOLUTIONS; ++i) {
        CameraClientResolutionEntry& entry = s.capability.resolutions[i];
        entry.value = Resolution(320 + 64 * i, 240 + 36 * i);
        std::snprintf(entry.name, sizeof entry.name, "%d*%d", 320 + 64 * i, 240 + 36 * i);
        names.push_back(entry.name);
        values.push_back(entry.value);
      }
      // The camera's limits are in bits per second; the page shows and checks them in thousands.
      s.capability.minBitRate = 256000;
      s.capability.maxBitRate = 8192000;
      // The main record's leading number is 5 and its quality is 7. It also carries nonzero values
      // (77 and 88) in fields the page does not use; later tests show what a save sends for them.
      s.streams[0] = CameraClientStreamConfig{5, 77, values[16], 20, 88, 0, 3000500, 7};
      s.streams[1] = CameraClientStreamConfig{1, 0, values[1], 15, 0, 1, 1024000, 2};
    });
  }

  Texts names;
  std::vector<int> values;
};

TEST_F(StreamSettingsTest, ShowsTheMainStreamWithAllResolutions) {
  const HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Visible("dlg_hor_stream_type"));
  EXPECT_EQ(Items("dlg_cmb_stream_type"), (Texts{"主码流", "子码流"}));
  // A stream number other than 0 or 1 shows the main stream.
  EXPECT_EQ(Text("dlg_cmb_stream_type"), "主码流");
  EXPECT_EQ(Items("dlg_cmb_size_index"), names);
  // A bit rate of 3000500 shows as 3000: the edit holds whole thousands, dropping the rest. A
  // quality of 7 shows as the fourth quality item.
  EXPECT_EQ(Text("dlg_cmb_size_index"), names[16]);
  EXPECT_EQ(Text("dlg_cmb_rate"), "20");
  EXPECT_EQ(Text("dlg_cmb_vbr"), "中等");
  EXPECT_EQ(Text("dlg_cmb_ctrl"), "定码流");
  EXPECT_EQ(Text("dlg_limit"), "3000");
  EXPECT_EQ(Items("dlg_cmb_encodetype"), Texts{"H264"});
  EXPECT_EQ(Text("dlg_cmb_encodetype"), "H264");
  ExpectEnabled(true, true, false);
  SaveScreenshot(dialog, "video_frame_family3.png");
}

TEST_F(StreamSettingsTest, TheSubStreamOffersThreeResolutionsAndSavesItsRecord) {
  ASSERT_NE(OpenDialog(), nullptr);
  ClearCalls();
  ASSERT_TRUE(Driver().Select("dlg_cmb_stream_type", 1));
  // Choosing the sub stream reads its record and the capability again from the camera.
  EXPECT_EQ(VideoCalls(), (Texts{"GetStreamConfig(1)", "GetStreamCapability()"}));
  // The sub stream offers only the first three resolutions of the capability.
  EXPECT_EQ(Items("dlg_cmb_size_index"), (Texts{names[0], names[1], names[2]}));
  EXPECT_EQ(Text("dlg_cmb_size_index"), names[1]);
  EXPECT_EQ(Text("dlg_cmb_rate"), "15");
  EXPECT_EQ(Text("dlg_cmb_vbr"), "流畅");
  EXPECT_EQ(Text("dlg_cmb_ctrl"), "变码流");
  EXPECT_EQ(Text("dlg_limit"), "1024");
  EXPECT_FALSE(Enabled("dlg_limit"));
  EXPECT_TRUE(Enabled("dlg_cmb_vbr"));

  ASSERT_TRUE(Driver().Select("dlg_cmb_size_index", 2));
  ASSERT_TRUE(Driver().Select("dlg_cmb_rate", 9));
  ASSERT_TRUE(Driver().Select("dlg_cmb_vbr", 5));
  ASSERT_TRUE(Driver().Select("dlg_cmb_ctrl", 0));
  ASSERT_TRUE(Driver().Type("dlg_limit", "2000"));
  ClearCalls();
  Save();
  EXPECT_EQ(Box(), "设置视频参数成功！");
  // One call carries the whole record. Its leading int32 is the stream number, and the stream
  // record itself is read from byte 4.
  EXPECT_EQ(VideoSets(), Texts{"SetStreamConfig[36]"});
  EXPECT_EQ(SentRecord<std::int32_t>(Operation::SetStreamConfig), 1);
  const auto sent = SentRecord<CameraClientStreamConfig>(Operation::SetStreamConfig, 4);
  // The chosen items are sent as values: frame-rate item 9 as 10, quality item 5 as 5, and 2000
  // typed as 2000000.
  const CameraClientStreamConfig expected{1, 0, values[2], 10, 0, 0, 2000000, 5};
  EXPECT_TRUE(SameBytes(sent, expected));
  const camsim::CameraSettings settings = CameraSettings();
  EXPECT_TRUE(SameBytes(settings.streams[1], expected));
  EXPECT_EQ(settings.streams[0].quality, 7) << "the main stream is untouched";
}

// Both limits are refused, along with empty, non-digit, signed and overflowing text. Only values
// strictly inside, such as 257 and 8191, are stored, times 1000.
TEST_F(StreamSettingsTest, TheBitRateLiesStrictlyBetweenTheLimits) {
  ASSERT_NE(OpenDialog(), nullptr);
  for (const char* text : {"256", "8192", "", "abc", "+300", "99999999999999999999"}) {
    SCOPED_TRACE(text);
    ClearCalls();
    SetText("dlg_limit", text);
    Save();
    EXPECT_EQ(Box(), "码流范围为256-8192，请重新输入！");
    EXPECT_EQ(VideoSets(), Texts{});
  }
  for (const char* text : {"257", "8191"}) {
    SCOPED_TRACE(text);
    SetText("dlg_limit", text);
    Save();
    EXPECT_EQ(Box(), "设置视频参数成功！");
    EXPECT_EQ(CameraSettings().streams[0].bitRate, std::stoi(text) * 1000);
  }
  // The main stream goes as stream 0, whatever its number field held, and the fields the page
  // does not use go as 0.
  EXPECT_EQ(SentRecord<std::int32_t>(Operation::SetStreamConfig), 0);
  const auto sent = SentRecord<CameraClientStreamConfig>(Operation::SetStreamConfig, 4);
  // The quality of 7 goes back as 3, the value of the item it was shown as, and the bit rate is
  // the last one accepted.
  const CameraClientStreamConfig expected{0, 0, values[16], 20, 0, 0, 8191000, 3};
  EXPECT_TRUE(SameBytes(sent, expected));
}

// An untouched bit rate keeps the part below a thousand that the edit cannot show, so a save
// writes both records back unchanged.
TEST_F(StreamSettingsTest, OkWithoutEditsLeavesTheStreamByteForByte) {
  // Bit rates between thousands, which the edit cannot show.
  const CameraClientStreamConfig main{0, 0, values[16], 20, 0, 0, 3333500, 3};
  const CameraClientStreamConfig sub{1, 0, values[1], 15, 0, 1, 1024999, 2};
  Settings([&](camsim::CameraSettings& s) {
    s.streams[0] = main;
    s.streams[1] = sub;
  });
  ASSERT_NE(OpenDialog(), nullptr);
  EXPECT_EQ(Text("dlg_limit"), "3333");
  Save();
  EXPECT_EQ(Box(), "设置视频参数成功！");
  ASSERT_TRUE(Driver().Select("dlg_cmb_stream_type", 1));
  EXPECT_EQ(Text("dlg_limit"), "1024");
  Save();
  EXPECT_EQ(Box(), "设置视频参数成功！");
  camsim::CameraSettings saved = CameraSettings();
  EXPECT_TRUE(SameBytes(saved.streams[0], main));
  EXPECT_TRUE(SameBytes(saved.streams[1], sub));

  // Back on the main stream: the same number typed again is left alone, another is sent in
  // thousands, and once the camera holds that, the first number typed back is sent in thousands.
  ASSERT_TRUE(Driver().Select("dlg_cmb_stream_type", 0));
  // 3333 matches what the edit showed, so 3333500 stays. 3334 differs and is sent as 3334000. The
  // camera then holds 3334000, so 3333 typed again no longer matches and goes as 3333000.
  const std::pair<const char*, int> typed[] = {{"3333", 3333500}, {"3334", 3334000}, {"3333", 3333000}};
  for (const auto& [text, bitRate] : typed) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(Driver().Type("dlg_limit", text));
    Save();
    EXPECT_EQ(Box(), "设置视频参数成功！");
    EXPECT_EQ(CameraSettings().streams[0].bitRate, bitRate);
  }
}

// 8192000 shows as 8192, which equals the upper limit and is refused even without an edit.
TEST_F(StreamSettingsTest, ABitRateLeftAloneIsCheckedAgainstTheLimits) {
  // The camera's own bit rate at its upper limit is refused, as a typed one would be.
  Settings([&](camsim::CameraSettings& s) { s.streams[0].bitRate = 8192000; });
  ASSERT_NE(OpenDialog(), nullptr);
  ClearCalls();
  Save();
  EXPECT_EQ(Box(), "码流范围为256-8192，请重新输入！");
  EXPECT_EQ(VideoSets(), Texts{});
}

// A resolution outside the capability's list leaves the size combo empty. OK then sends nothing
// and shows the general failure box.
TEST_F(StreamSettingsTest, AStreamWithoutAResolutionOfTheListSendsNothing) {
  Settings([](camsim::CameraSettings& s) { s.streams[0].resolution = Resolution(999, 999); });
  ASSERT_NE(OpenDialog(), nullptr);
  EXPECT_EQ(SelectedItem("dlg_cmb_size_index"), -1);
  ClearCalls();
  Save();
  EXPECT_EQ(Box(), "设置视频参数失败，请重试！");
  EXPECT_EQ(VideoSets(), Texts{});
}

// Each failing read gets its own pass, with the faults cleared first so only one read fails.
TEST_F(StreamSettingsTest, AStreamTheCameraDidNotGiveSendsNothing) {
  // Without the stream's record or its capability, OK sends nothing whatever the operator chose;
  // a stream read afterwards saves as usual.
  for (const Operation failing : {Operation::GetStreamConfig, Operation::GetStreamCapability}) {
    SCOPED_TRACE(camera::protocol::OperationName(failing));
    harness.Camera(0).Faults().ClearAll();
    Fail(failing);
    const HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    if (failing == Operation::GetStreamConfig) {
      SaveScreenshot(dialog, "video_frame_unread.png");
      EXPECT_EQ(Items("dlg_cmb_size_index"), names);
      for (const char* combo : {"dlg_cmb_size_index", "dlg_cmb_rate", "dlg_cmb_ctrl", "dlg_cmb_vbr"}) {
        EXPECT_EQ(SelectedItem(combo), -1) << combo;
      }
      EXPECT_EQ(Text("dlg_limit"), "");
      ASSERT_TRUE(Driver().Select("dlg_cmb_size_index", 4));
      ASSERT_TRUE(Driver().Select("dlg_cmb_rate", 9));
      ASSERT_TRUE(Driver().Select("dlg_cmb_vbr", 1));
      ASSERT_TRUE(Driver().Select("dlg_cmb_ctrl", 0));
    } else {
      // Neither resolutions nor limits: the failure box, not a range of 0-0.
      EXPECT_EQ(ItemCount("dlg_cmb_size_index"), 0);
    }
    // 2000 is inside the range, so the failure comes from the missing read, not from the bit-rate
    // check.
    SetText("dlg_limit", "2000");
    ClearCalls();
    Save();
    EXPECT_EQ(Boxes(), Texts{"设置视频参数失败，请重试！"});
    EXPECT_EQ(VideoSets(), Texts{});
    // The main stream's quality of 7 is still there, showing nothing was written.
    EXPECT_EQ(CameraSettings().streams[0].quality, 7);

    // The fault is lifted before switching, so the sub stream's record and capability read
    // normally and its save goes through.
    harness.Camera(0).Faults().ClearAll();
    ASSERT_TRUE(Driver().Select("dlg_cmb_stream_type", 1));
    ClearCalls();
    Save();
    EXPECT_EQ(Boxes(), Texts{"设置视频参数成功！"});
    EXPECT_EQ(VideoSets(), Texts{"SetStreamConfig[36]"});
    EXPECT_EQ(SentRecord<std::int32_t>(Operation::SetStreamConfig), 1);
    Driver().Click("closebtn");
    Driver().Click("btn_close");
  }
}

// A failed write is sent once, not retried, and ends in the failure box.
TEST_F(StreamSettingsTest, AFailedWriteShowsTheFailureBox) {
  ASSERT_NE(OpenDialog(), nullptr);
  Fail(Operation::SetStreamConfig);
  Save();
  EXPECT_EQ(Box(), "设置视频参数失败，请重试！");
  EXPECT_EQ(harness.Camera(0).Calls().CountOf(Operation::SetStreamConfig), 1u);
}

}  // namespace
}  // namespace configtool::test
