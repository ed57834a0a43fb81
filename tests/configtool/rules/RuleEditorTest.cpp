// The rule editor against a simulated camera: the camera's rules on the first frame, saving in
// thousandths, adding and deleting, loads and saves that fail, and the editor's ends.

#include "tests/configtool/rules/RuleEditorTest.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "configtool/features/rules/RuleDefaults.h"
#include "platform/ui/host/Host.h"
#include "platform/ui/render/Canvas.h"

namespace configtool::test {
namespace {

TEST_F(RuleEditorTest, TheMainWindowOpensTheEditorOnTheOpenCamera) {
  OpenCameraOk();
  Driver().Click("btn_rule_cfg");
  const HWND editor = WaitForDialog("ruleCfg");
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(Driver().Exists("lst_rules", editor));
  Driver().Click("closebtn", editor);
  EXPECT_FALSE(IsOpen("ruleCfg"));
}

TEST_F(RuleEditorTest, TheFirstFrameShowsTheCamerasLoopAndRegion) {
  std::filesystem::copy_file(LPR_TEST_PLATE_HINT, harness.AppFolder() / "blue_plate.png");
  OpenEditor();
  EXPECT_FALSE(Editor<bool>([](CRuleCfgDlg& e) { return e.HasLoop() || e.HasRegion(); }));
  FirstFrame();
  // The camera's loop (150, 700) (850, 700) (950, 850) (50, 850) and region (50, 50) (950, 50)
  // (990, 990) (10, 990), in thousandths, on the 800 x 450 picture; the rings are closed.
  EXPECT_EQ(LoopPoints(), (std::vector<GraphPoint>{{120, 315}, {680, 315}, {760, 382}, {40, 382}, {120, 315}}));
  EXPECT_EQ(RegionPoints(), (std::vector<GraphPoint>{{40, 22}, {760, 22}, {792, 445}, {8, 445}, {40, 22}}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"线圈1", "识别区域"}));
  SaveScreenshot(m_hwnd, "rule_editor.png");
  // The plate-size reference (1.05 x 120 x 800 / 1920 pixels wide, centred, 70 % down) until its
  // option is cleared.
  const auto plate = [&] {
    Driver().AdvanceClock(std::chrono::milliseconds(40));
    return Driver().Get<DWORD>([&] {
      const ui::Canvas* picture = ui::HostWindowPicture(m_hwnd);
      const RECT video = Driver().Control("play_control", m_hwnd)->GetPos();
      return picture != nullptr ? picture->ColorAt(video.left + 385, video.top + 322) : 0;
    });
  };
  const DWORD shown = plate();
  Driver().Click("intell_opt_remind", m_hwnd);
  const DWORD hidden = plate();
  int difference = 0;
  for (const int shift : {0, 8, 16})
    difference += std::abs(static_cast<int>((shown >> shift) & 0xFF) - static_cast<int>((hidden >> shift) & 0xFF));
  EXPECT_GT(difference, 60) << std::hex << shown << " " << hidden;
}

TEST_F(RuleEditorTest, OpenAndSaveWithoutAnEditLeaveBothRecordsAsTheyWere) {
  // Thousandths that the pixels of the 800 x 450 picture do not convert back to (187 is pixel 149,
  // which converts to 186), and bytes the editor never writes.
  harness.Camera(0).With([](camsim::CameraState& s) {
    const CameraClientPoint loop[4] = {{187, 666}, {813, 666}, {951, 847}, {49, 847}};
    std::copy(std::begin(loop), std::end(loop), s.settings.polygonRules.rule.points);
    s.settings.polygonRules.reserved156[0] = 0x5A;
    s.settings.region.reserved3[0] = 0x6B;
  });
  const CameraClientPolygonRules loop = CameraLoop();
  const CameraClientRegion region = CameraRegion();
  for (std::size_t cycle = 1; cycle <= 3; ++cycle) {
    SCOPED_TRACE(cycle);
    OpenEditorWithFirstFrame();
    EXPECT_EQ(LoopPoints(), (std::vector<GraphPoint>{{149, 299}, {650, 299}, {760, 381}, {39, 381}, {149, 299}}));
    EXPECT_EQ(RegionPoints(), (std::vector<GraphPoint>{{40, 22}, {760, 22}, {792, 445}, {8, 445}, {40, 22}}));
    EXPECT_EQ(Save(), "保存配置成功！");
    EXPECT_EQ(Calls(Operation::SetPolygonRules), cycle);
    EXPECT_EQ(Calls(Operation::SetRecognitionRegion), cycle);
    EXPECT_TRUE(SameBytes(CameraLoop(), loop));
    EXPECT_TRUE(SameBytes(CameraRegion(), region));
    Driver().Click("closebtn", m_hwnd);
  }
}

TEST_F(RuleEditorTest, EachEditConvertsTheVerticesItMovedAndNoOther) {
  // The camera's loop (150, 700) (850, 700) (950, 850) (50, 850) is (120, 315) (680, 315)
  // (760, 382) (40, 382) on the 800 x 450 picture; its region (50, 50) (950, 50) (990, 990)
  // (10, 990) is (40, 22) (760, 22) (792, 445) (8, 445). A moved vertex goes as x * 1000 / 800 and
  // y * 1000 / 450, truncated.
  const CameraClientPolygonRules cameraLoop = CameraLoop();
  const CameraClientRegion cameraRegion = CameraRegion();
  using Points = std::vector<CameraClientPoint>;
  const Points loop = {{150, 700}, {850, 700}, {950, 850}, {50, 850}};
  const Points region = {{50, 50}, {950, 50}, {990, 990}, {10, 990}};
  struct Case {
    const char* edit;
    std::function<void()> act;
    Points loop;
    Points region;
  };
  const Case cases[] = {
      {"a vertex dragged", [&] { Drag(POINT{680, 315}, POINT{700, 300}); },
       {{150, 700}, {875, 666}, {950, 850}, {50, 850}}, region},
      {"the first vertex, with its closing copy, dragged", [&] { Drag(POINT{120, 315}, POINT{100, 320}); },
       {{125, 711}, {850, 700}, {950, 850}, {50, 850}}, region},
      {"a vertex pressed and let go where it was", [&] { Drag(POINT{760, 382}, POINT{760, 382}); }, loop, region},
      {"a vertex dragged away and back", [&] { DragAwayAndBack(POINT{760, 382}, POINT{700, 400}); }, loop, region},
      {"the whole loop dragged away and back", [&] { DragAwayAndBack(POINT{400, 350}, POINT{420, 340}); }, loop,
       region},
      {"the whole loop dragged", [&] { Drag(POINT{400, 350}, POINT{420, 340}); },
       {{175, 677}, {875, 677}, {975, 826}, {75, 826}}, region},
      {"a drag given up with Escape",
       [&] {
         ASSERT_TRUE(Driver().PressAt(Video(), POINT{400, 350}));
         ASSERT_TRUE(Driver().MoveAt(Video(), POINT{420, 360}));
         Driver().PressKey(VK_ESCAPE);
         ASSERT_TRUE(Driver().ReleaseAt(Video(), POINT{420, 360}));
       },
       loop, region},
      {"a vertex inserted", [&] { ASSERT_TRUE(Driver().DoubleClickAt(Video(), POINT{400, 22})); }, loop,
       {{50, 50}, {500, 48}, {950, 50}, {990, 990}, {10, 990}}},
      {"a vertex inserted and the first one deleted",
       [&] {
         ASSERT_TRUE(Driver().DoubleClickAt(Video(), POINT{400, 22}));
         Drag(POINT{40, 22}, POINT{40, 22});
         Driver().PressKey(VK_DELETE);
       },
       loop, {{500, 48}, {950, 50}, {990, 990}, {10, 990}}},
      {"the region deleted and drawn anew",
       [&] {
         ASSERT_TRUE(Driver().Select("lst_rules", 1, m_hwnd));
         Driver().Click("btn_delete_rule", m_hwnd);
         Driver().Click("btn_add_ploygen", m_hwnd);
       },
       loop, {{75, 133}, {925, 133}, {987, 977}, {12, 977}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    harness.Camera(0).With([&](camsim::CameraState& s) {
      s.settings.polygonRules = cameraLoop;
      s.settings.region = cameraRegion;
    });
    OpenEditorWithFirstFrame();
    c.act();
    EXPECT_EQ(Save(), "保存配置成功！");
    CameraClientPolygonRules expectedLoop = cameraLoop;
    std::copy(c.loop.begin(), c.loop.end(), expectedLoop.rule.points);
    CameraClientRegion expectedRegion = cameraRegion;
    std::copy(c.region.begin(), c.region.end(), expectedRegion.vertices);
    expectedRegion.uNumVertex = static_cast<std::uint32_t>(c.region.size());
    EXPECT_TRUE(SameBytes(CameraLoop(), expectedLoop));
    EXPECT_TRUE(SameBytes(CameraRegion(), expectedRegion));
    Driver().Click("closebtn", m_hwnd);
  }
}

TEST_F(RuleEditorTest, ARegionOfTwelveVerticesAndACrossedLoopComeBackWhole) {
  harness.Camera(0).With([](camsim::CameraState& s) {
    CameraClientRegion& region = s.settings.region;
    region.uNumVertex = 12;
    for (int i = 0; i < 12; ++i) region.vertices[i] = CameraClientPoint{100 + i * 60, i % 2 == 0 ? 100 : 900};
    // A loop whose edges cross: kept, closed and sent back with all four vertices.
    const CameraClientPoint bow[4] = {{100, 100}, {900, 900}, {900, 100}, {100, 900}};
    std::copy(std::begin(bow), std::end(bow), s.settings.polygonRules.rule.points);
  });
  OpenEditorWithFirstFrame();
  EXPECT_EQ(RegionPoints().size(), 13u);
  EXPECT_EQ(LoopPoints().size(), 5u);
  EXPECT_EQ(Save(), "保存配置成功！");
  const CameraClientRegion region = CameraRegion();
  EXPECT_EQ(region.uNumVertex, 12u);
  EXPECT_EQ(region.vertices[11].x, 760);
  EXPECT_EQ(region.vertices[11].y, 900);
  const CameraClientPolygonRules loop = CameraLoop();
  EXPECT_EQ(loop.rule.points[1].x, 900);
  EXPECT_EQ(loop.rule.points[3].y, 900);
}

TEST_F(RuleEditorTest, RulesAddedBeforeTheFirstFrameAreTheOnlyOnesAndGoOverTheCamerasBytes) {
  harness.Camera(0).With([](camsim::CameraState& s) {
    s.settings.polygonRules.rule.id = 7;
    s.settings.polygonRules.reserved156[0] = 0x5A;
    s.settings.region.reserved3[0] = 0x6B;
  });
  OpenEditor();
  Driver().Click("btn_add_rule", m_hwnd);
  Driver().Click("btn_add_ploygen", m_hwnd);
  const auto image = Driver().Get<std::pair<int, int>>([] {
    return std::make_pair(GraphObjectManager::Instance().ImageWidth(), GraphObjectManager::Instance().ImageHeight());
  });
  FirstFrame();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"默认电子线圈", "识别区域"}));
  // The shapes drawn on the picture of before (4000 x 3000 in a fresh program) are rescaled to
  // 800 x 450; the region was placed on the 800 x 450 view in that picture's pixels.
  const auto rescaled = [&](GraphPoint p) {
    return GraphPoint{static_cast<int>(p.x * 800.0 / image.first), static_cast<int>(p.y * 450.0 / image.second)};
  };
  EXPECT_EQ(LoopPoints().size(), 5u);
  EXPECT_EQ(LoopPoints().front(), rescaled(DefaultLoopVertices(image.first, image.second)[0]));
  EXPECT_EQ(RegionPoints().size(), 5u);
  EXPECT_EQ(RegionPoints()[1], rescaled(DefaultRegionVertices(800, 450, image.first, image.second)[1]));

  EXPECT_EQ(Save(), "保存配置成功！");
  const CameraClientPolygonRules loop = CameraLoop();
  EXPECT_EQ(std::string(loop.rule.name), "默认电子线圈");
  EXPECT_EQ(loop.count, 1u);
  EXPECT_EQ(loop.rule.id, 7);
  EXPECT_EQ(loop.reserved156[0], 0x5A);
  const CameraClientRegion region = CameraRegion();
  EXPECT_EQ(region.uNumVertex, 4u);
  EXPECT_EQ(region.reserved3[0], 0x6B);
}

TEST_F(RuleEditorTest, EscapeAfterTheFirstFrameCameDuringADragPutsTheShapeBackOnThePicture) {
  OpenEditor();
  Driver().Click("btn_add_ploygen", m_hwnd);
  // Before the first frame the view's point is the picture's: the region's first vertex is there.
  const GraphPoint corner = RegionPoints().front();
  ASSERT_TRUE(Driver().PressAt(Video(), POINT{corner.x, corner.y}));
  ASSERT_TRUE(Driver().MoveAt(Video(), POINT{corner.x + 10, corner.y}));
  FirstFrame();
  Driver().PressKey(VK_ESCAPE);
  ASSERT_TRUE(Driver().ReleaseAt(Video(), POINT{corner.x + 10, corner.y}));
  // Back where it was, in the pixels of the 800 x 450 picture.
  EXPECT_EQ(RegionPoints().front(), (GraphPoint{60, 60}));
  for (const GraphPoint& p : RegionPoints()) EXPECT_TRUE(p.x < 800 && p.y < 450) << p.x << "," << p.y;
}

TEST_F(RuleEditorTest, ALoopDeletedBeforeTheFirstFrameLeavesTheCamerasRecordAlone) {
  // The camera holds no loop, but bytes of its own in the record.
  harness.Camera(0).With([](camsim::CameraState& s) {
    s.settings.polygonRules.count = 0;
    s.settings.polygonRules.reserved156[0] = 0x5A;
  });
  const CameraClientPolygonRules before = CameraLoop();
  OpenEditor();
  Driver().Click("btn_add_rule", m_hwnd);
  ASSERT_TRUE(Driver().Select("lst_rules", 0, m_hwnd));
  Driver().Click("btn_delete_rule", m_hwnd);
  FirstFrame();
  EXPECT_FALSE(Editor<bool>([](CRuleCfgDlg& e) { return e.HasLoop(); }));
  EXPECT_EQ(Save(), "保存配置成功！");
  const CameraClientPolygonRules after = CameraLoop();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0);
}

TEST_F(RuleEditorTest, ARuleWhoseRowCannotBeMadeIsTakenBack) {
  const CameraClientPolygonRules loop = CameraLoop();
  const CameraClientRegion region = CameraRegion();
  OpenEditor();
  // Neither the camera's rules on the first frame nor the operator's new ones can be listed.
  WithoutRowTemplate([&] {
    FirstFrame();
    Driver().Click("btn_add_rule", m_hwnd);
    Driver().Click("btn_add_ploygen", m_hwnd);
  });
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(Editor<bool>([](CRuleCfgDlg& e) {
    return e.HasLoop() || e.HasRegion() || e.Loop().VertexCount() > 0 || e.Region().VertexCount() > 0 ||
           GraphObjectManager::Instance().Count() > 0;
  }));
  // What could not be listed goes back as the camera gave it.
  EXPECT_EQ(Save(), "保存配置成功！");
  EXPECT_EQ(Calls(Operation::SetPolygonRules), 1u);
  EXPECT_EQ(Calls(Operation::SetRecognitionRegion), 1u);
  EXPECT_TRUE(SameBytes(CameraLoop(), loop));
  EXPECT_TRUE(SameBytes(CameraRegion(), region));
  // With rows to be had, each rule can be added once more.
  Driver().Click("btn_add_rule", m_hwnd);
  Driver().Click("btn_add_ploygen", m_hwnd);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"默认电子线圈", "识别区域"}));
}

TEST_F(RuleEditorTest, ASaveBeforeTheFirstFrameSendsBothRecordsAndWhatFollowsItStands) {
  const CameraClientRegion region = CameraRegion();
  OpenEditor();
  Driver().Click("btn_add_rule", m_hwnd);
  // The region, neither read nor drawn yet, is read and goes back as the camera holds it.
  EXPECT_EQ(Save(), "保存配置成功！");
  EXPECT_EQ(Calls(Operation::SetRecognitionRegion), 1u);
  EXPECT_TRUE(SameBytes(CameraRegion(), region));
  EXPECT_EQ(std::string(CameraLoop().rule.name), "默认电子线圈");
  // The loop the camera now holds is deleted before the first frame: the frame does not bring it back.
  ASSERT_TRUE(Driver().Select("lst_rules", 0, m_hwnd));
  Driver().Click("btn_delete_rule", m_hwnd);
  FirstFrame();
  EXPECT_EQ(Rows(), std::vector<std::string>{"识别区域"});
  EXPECT_EQ(Save(), "保存配置成功！");
  EXPECT_TRUE(SameBytes(CameraLoop(), CameraClientPolygonRules{}));
  EXPECT_TRUE(SameBytes(CameraRegion(), region));
}

TEST_F(RuleEditorTest, ShapesSavedOnThePictureOfBeforeGoAgainAsSentOnTheFirstFramesPicture) {
  // The picture an editor starts on is the one the last left; 4000 x 3000 in a fresh program.
  Driver().Run([] { GraphObjectManager::Instance().SetSizes(4000, 3000, 4000, 3000); });
  OpenEditor();
  Driver().Click("btn_add_rule", m_hwnd);
  Driver().Click("btn_add_ploygen", m_hwnd);
  EXPECT_EQ(Save(), "保存配置成功！");
  const CameraClientPolygonRules loop = CameraLoop();
  const CameraClientRegion region = CameraRegion();
  // On the 800 x 450 picture the vertices lie on other pixels, but none of them moved.
  FirstFrame();
  EXPECT_EQ(Save(), "保存配置成功！");
  EXPECT_TRUE(SameBytes(CameraLoop(), loop));
  EXPECT_TRUE(SameBytes(CameraRegion(), region));
}

TEST_F(RuleEditorTest, ARegionStoredDisabledIsShownAndKept) {
  harness.Camera(0).With([](camsim::CameraState& s) { s.settings.region.byEnable = 0; });
  OpenEditorWithFirstFrame();
  EXPECT_TRUE(Editor<bool>([](CRuleCfgDlg& e) { return e.HasRegion(); }));
  Driver().Click("btn_add_ploygen", m_hwnd);
  EXPECT_EQ(harness.DismissMessageBox(), "只允许配置一个识别区域！");
  Driver().Click("btn_add_rule", m_hwnd);
  EXPECT_EQ(harness.DismissMessageBox(), "只允许配置一个虚拟线圈！");
  EXPECT_EQ(Save(), "保存配置成功！");
  EXPECT_EQ(CameraRegion().byEnable, 0);
  EXPECT_EQ(CameraRegion().uNumVertex, 4u);
}

TEST_F(RuleEditorTest, ARecordThatCouldNotBeReadIsNeverSent) {
  Fail(Operation::GetPolygonRules);
  const CameraClientPolygonRules before = CameraLoop();
  OpenEditorWithFirstFrame();
  EXPECT_FALSE(Editor<bool>([](CRuleCfgDlg& e) { return e.HasLoop(); }));
  EXPECT_TRUE(Editor<bool>([](CRuleCfgDlg& e) { return e.HasRegion(); }));
  EXPECT_EQ(Rows(), std::vector<std::string>{"识别区域"});
  // The region goes; the loop does not, and the save says so.
  EXPECT_EQ(Save(), "保存失败，请重试！");
  EXPECT_EQ(Calls(Operation::SetPolygonRules), 0u);
  EXPECT_EQ(Calls(Operation::SetRecognitionRegion), 1u);

  // A loop the operator adds cannot go while the camera's loop cannot be read...
  Driver().Click("btn_add_rule", m_hwnd);
  EXPECT_EQ(Save(), "保存失败，请重试！");
  EXPECT_EQ(Calls(Operation::SetPolygonRules), 0u);
  const CameraClientPolygonRules unchanged = CameraLoop();
  EXPECT_EQ(std::memcmp(&before, &unchanged, sizeof(before)), 0);
  // ...and goes over the camera's bytes once it can.
  harness.Camera(0).Faults().Clear(Operation::GetPolygonRules);
  EXPECT_EQ(Save(), "保存配置成功！");
  const CameraClientPolygonRules after = CameraLoop();
  EXPECT_EQ(std::string(after.rule.name), "默认电子线圈");
  EXPECT_EQ(after.rule.id, before.rule.id);
}

TEST_F(RuleEditorTest, AfterTheCameraWentAwayASaveSendsNothingAndSaysItFailed) {
  // The camera stops answering after the tool opened it: refusing or hanging up.
  camsim::Fault refused;
  refused.status = camera::protocol::Status::Failed;
  camsim::Fault hungUp;
  hungUp.disconnect = true;
  for (const camsim::Fault& fault : {refused, hungUp}) {
    SCOPED_TRACE(fault.disconnect ? "hung up" : "refused");
    const CameraClientPolygonRules loop = CameraLoop();
    const CameraClientRegion region = CameraRegion();
    for (const Operation operation : {Operation::GetPolygonRules, Operation::GetRecognitionRegion,
                                      Operation::SetPolygonRules, Operation::SetRecognitionRegion}) {
      harness.Camera(0).Faults().Set(operation, fault);
    }
    OpenEditorWithFirstFrame();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Save(), "保存失败，请重试！");
    EXPECT_EQ(Calls(Operation::SetPolygonRules), 0u);
    EXPECT_EQ(Calls(Operation::SetRecognitionRegion), 0u);
    EXPECT_TRUE(SameBytes(CameraLoop(), loop));
    EXPECT_TRUE(SameBytes(CameraRegion(), region));
    Driver().Click("closebtn", m_hwnd);
    harness.Camera(0).Faults().ClearAll();
  }
}

TEST_F(RuleEditorTest, AFailedSendSaysSoAndTheOtherRecordStillGoes) {
  OpenEditorWithFirstFrame();
  Fail(Operation::SetRecognitionRegion);
  EXPECT_EQ(Save(), "保存失败，请重试！");
  EXPECT_EQ(Calls(Operation::SetPolygonRules), 1u);
  EXPECT_EQ(Calls(Operation::SetRecognitionRegion), 1u);
  harness.Camera(0).Faults().Clear(Operation::SetRecognitionRegion);
  Fail(Operation::SetPolygonRules);
  EXPECT_EQ(Save(), "保存失败，请重试！");
  EXPECT_EQ(Calls(Operation::SetRecognitionRegion), 2u);
}

TEST_F(RuleEditorTest, ADeletedRuleGoesEmptyAndCanBeAddedAgain) {
  OpenEditorWithFirstFrame();
  ASSERT_TRUE(Driver().Select("lst_rules", 1, m_hwnd));
  EXPECT_EQ(Editor<bool>([](CRuleCfgDlg& e) { return e.SelectedShape() == &e.Region(); }), true);
  Driver().Click("btn_delete_rule", m_hwnd);
  EXPECT_FALSE(Editor<bool>([](CRuleCfgDlg& e) { return e.HasRegion(); }));
  EXPECT_EQ(Rows(), std::vector<std::string>{"线圈1"});
  EXPECT_EQ(Save(), "保存配置成功！");
  const CameraClientRegion empty{};
  const CameraClientRegion sent = CameraRegion();
  EXPECT_EQ(std::memcmp(&empty, &sent, sizeof(empty)), 0);

  // Placed on the 800 x 450 view, nearly all of it.
  Driver().Click("btn_add_ploygen", m_hwnd);
  EXPECT_EQ(RegionPoints(), (std::vector<GraphPoint>{{60, 60}, {740, 60}, {790, 440}, {10, 440}, {60, 60}}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"线圈1", "识别区域"}));
  EXPECT_EQ(Save(), "保存配置成功！");
  EXPECT_EQ(CameraRegion().uNumVertex, 4u);
  EXPECT_EQ(CameraRegion().byEnable, 1);
  EXPECT_EQ(CameraRegion().vertices[1].x, 925);
}

TEST_F(RuleEditorTest, EveryWayOfClosingStopsTheVideo) {
  for (const char* way : {"closebtn", "frame", "destroy"}) {
    SCOPED_TRACE(way);
    OpenEditorWithFirstFrame();
    const CameraClientPlayHandle stream = EditorStream();
    ASSERT_NE(stream, 0);
    const std::string name = way;
    if (name == "closebtn") Driver().Click("closebtn", m_hwnd);
    if (name == "frame") Driver().Run([&] { ui::HostCloseRequest(m_hwnd); });
    if (name == "destroy") Driver().Run([&] { ui::DestroyWindow(m_hwnd); });
    Driver().WaitUntilIdle();
    EXPECT_FALSE(IsOpen("ruleCfg"));
    ExpectStreamStopped(stream);
    Driver().Click("btn_close");
  }
}

}  // namespace
}  // namespace configtool::test
