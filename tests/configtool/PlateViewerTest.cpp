// The image viewer base, the plate viewer and its glyph layout, the plate-result row built from a
// template, and the tool's control factory.

#include "configtool/controls/PlateViewerUI.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "cameraclient/CameraClient.h"
#include "configtool/DialogBuilderCallbackEx.h"
#include "configtool/controls/PlateGlyphLayout.h"
#include "configtool/controls/PlateListItem.h"
#include "platform/ui/render/Canvas.h"
#include "tests/common/TempFolder.h"

namespace {

// SetPos is called before GetImageRect so the image rect is laid out for the position just given;
// the second argument is passed as false in every call here.
RECT ImageRectFor(CImageViewerBaseUI& viewer, RECT rc) {
  viewer.SetPos(rc, false);
  return viewer.GetImageRect();
}

// Each edge is compared on its own, so a failure names the edge that differs.
void ExpectRect(const RECT& actual, const RECT& expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
}

// With no image_resize_method set, the image rect is the whole control even though 440 by 140 does
// not match its 300 by 300 shape.
TEST(ImageViewerBase, FitUsesTheWholeControl) {
  CImageViewerBaseUI viewer;
  viewer.SetAttribute("image_org_size", "440,140");
  ExpectRect(ImageRectFor(viewer, RECT{10, 20, 310, 320}), RECT{10, 20, 310, 320});
}

TEST(ImageViewerBase, OriginalRatioIsAlignedInTheControl) {
  struct Case {
    const char* name;
    const char* value;
    RECT control;
    RECT image;
  };
  // For the 880 by 140 control the height limits the scale, so the image is 440 wide and centring
  // puts it at (880 - 440) / 2 = 220. Centred vertically, (300 - 95) / 2 = 102.5 is expected as
  // 103. The pos_resize_method case sets an attribute that the viewer does not use for the image
  // rect, so the centred default stays.
  const Case cases[] = {
      // 300 x 140 / 440 = 95.45: 95 high, centred.
      {"image_valign", "center", {0, 0, 300, 300}, {0, 103, 300, 198}},
      {"image_valign", "top", {0, 0, 300, 300}, {0, 0, 300, 95}},
      {"image_valign", "bottom", {0, 0, 300, 300}, {0, 205, 300, 300}},
      {"image_align", "left", {0, 0, 880, 140}, {0, 0, 440, 140}},
      {"image_align", "center", {0, 0, 880, 140}, {220, 0, 660, 140}},
      {"image_align", "right", {0, 0, 880, 140}, {440, 0, 880, 140}},
      // A value of neither table changes nothing: the alignment stays at its start.
      {"image_align", "middle", {0, 0, 880, 140}, {0, 0, 440, 140}},
      {"pos_resize_method", "fit", {0, 0, 300, 300}, {0, 103, 300, 198}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    CImageViewerBaseUI viewer;
    viewer.SetAttribute("image_resize_method", "org");
    viewer.SetAttribute("image_org_size", "440,140");
    viewer.SetAttribute(c.name, c.value);
    ExpectRect(ImageRectFor(viewer, c.control), c.image);
    // The image layout never changes the control's own position.
    ExpectRect(viewer.GetPos(), c.control);
  }
}

// A zero width in the original size gives no ratio to keep, so the image rect falls back to the
// full control.
TEST(ImageViewerBase, APictureWithoutAreaFillsTheControl) {
  CImageViewerBaseUI viewer;
  viewer.SetAttribute("image_resize_method", "org");
  viewer.SetAttribute("image_org_size", "0,140");
  ExpectRect(ImageRectFor(viewer, RECT{0, 0, 50, 60}), RECT{0, 0, 50, 60});
}

TEST(PlateViewer, KeepsPlatesOfSevenOrEightCharacters) {
  struct Case {
    const char* text;
    std::u16string stored;
  };
  const Case cases[] = {
      {"京A12345", u"京A12345"},
      {"粤AD12345", u"粤AD12345"},
      {"WJ京12345", u"武京12345"},
      {"WJ1234", u"武\u7A7A" u"1234"},
      {"WJ123456789", u"武\u7A7A" u"123456789"},
      {"WJ12345678901", u"武\u7A7A" u"123456789"},
  };
  for (const Case& c : cases) {
    CPlateViewerUI viewer;
    viewer.SetPlate(c.text, kPlateBackgroundBlue);
    EXPECT_EQ(viewer.GetPlateText(), c.stored) << c.text;
    EXPECT_EQ(viewer.GetBackgroundIndex(), kPlateBackgroundBlue) << c.text;
  }
}

TEST(PlateViewer, OtherLengthsLeaveTheViewerAsItWas) {
  CPlateViewerUI viewer;
  // "京A1234" has six characters, so it is refused and the background index stays at none. The
  // eleven-character and empty plates below are refused the same way, so the earlier plate and its
  // yellow background stay.
  viewer.SetPlate("京A1234", kPlateBackgroundYellow);
  EXPECT_EQ(viewer.GetBackgroundIndex(), kPlateBackgroundNone);
  viewer.SetPlate("京A12345", kPlateBackgroundYellow);
  viewer.SetPlate("京A123456789", kPlateBackgroundBlue);
  viewer.SetPlate("", kPlateBackgroundBlue);
  EXPECT_EQ(viewer.GetPlateText(), u"京A12345");
  EXPECT_EQ(viewer.GetBackgroundIndex(), kPlateBackgroundYellow);
}

TEST(PlateGlyphLayout, FindsCellsOnTheSheet) {
  const std::tuple<char16_t, bool, int> cases[] = {
      {u'藏', false, 0}, {u'浙', false, 30}, {u'学', false, 31}, {u'0', false, 37}, {u'9', false, 46},
      {u'A', false, 47}, {u'H', false, 54}, {u'J', false, 55}, {u'Z', false, 70}, {u'武', false, 71},
      {u'航', false, 73}, {u'0', true, 74},  {u'5', true, 79},  {u'A', true, 47},  {u'I', false, -1},
      {u'O', false, -1},  {u'\u7A7A', false, -1}};
  for (const auto& [character, last, cell] : cases) EXPECT_EQ(PlateGlyphCell(character, last), cell);
  // The sheet is 8 cells across, each 28 by 50. Cell 79 is row 9, column 7, so it starts at x 196
  // and y 450. Cell 83 is row 10, column 3, so it starts at x 84 and y 500.
  ExpectRect(PlateGlyphSource(0), RECT{0, 0, 28, 50});
  ExpectRect(PlateGlyphSource(79), RECT{196, 450, 224, 500});
  ExpectRect(PlateGlyphSource(83), RECT{84, 500, 112, 550});
}

TEST(PlateGlyphLayout, PlacesCellsByTheStoredLength) {
  // Seven-character plates use cells 44 wide and eight-character ones cells 34 wide. In both
  // layouts the step after the province and letter is 79 pixels instead of 57 or 47. A stored
  // length of 11 reuses the wide layout.
  const int wide[] = {38, 95, 174, 231, 288, 345, 402, 459};
  const int narrow[] = {38, 85, 164, 211, 258, 305, 352, 399};
  for (int i = 0; i < kPlatePositions; ++i) {
    ASSERT_TRUE(PlateDesignCell(i, 7) && PlateDesignCell(i, 8) && PlateDesignCell(i, 11)) << i;
    ExpectRect(*PlateDesignCell(i, 7), RECT{wide[i] - 22, 25, wide[i] + 22, 115});
    ExpectRect(*PlateDesignCell(i, 8), RECT{narrow[i] - 17, 25, narrow[i] + 17, 115});
    ExpectRect(*PlateDesignCell(i, 11), RECT{wide[i] - 22, 25, wide[i] + 22, 115});
  }
}

// A "WJ" plate may be stored with up to 11 characters; the layouts have 8 positions.
TEST(PlateGlyphLayout, HasNoCellBeyondItsPositions) {
  // An index outside 0 to 7 gives no cell, whatever the length, including both extremes of int.
  for (const auto& [index, length] : {std::pair{8, 11}, {10, 11}, {8, 9}, {-1, 7}, {INT_MIN, 8}, {INT_MAX, 7}}) {
    EXPECT_FALSE(PlateDesignCell(index, length)) << index << " of " << length;
  }
}

// Draws a viewer of the design size with synthetic pictures: a red background and a sheet in
// which only the cells given are opaque.
class PlateViewerPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the blue and energy backgrounds are set up; yellow and the others have no picture
    // unless a test adds one.
    auto background = ui::Image::Create(kPlateDesignWidth, kPlateDesignHeight);
    for (int y = 0; y < kPlateDesignHeight; ++y) {
      for (int x = 0; x < kPlateDesignWidth; ++x) background->SetColorAt(x, y, 0xFFFF0000);
    }
    m_pm.AddImage("test_bk.png", background);
    m_viewer.SetManager(&m_pm, nullptr, false);
    m_viewer.SetAttribute("textimage", "test_glyphs.png");
    m_viewer.SetAttribute("bkimage_blue", "test_bk.png");
    m_viewer.SetAttribute("bkimage_energy", "test_bk.png");
    // The control is the design size, so design cells map onto the canvas one to one.
    m_viewer.SetPos(RECT{0, 0, kPlateDesignWidth, kPlateDesignHeight}, false);
  }
  void TearDown() override {
    m_pm.RemoveImage("test_bk.png");
    m_pm.RemoveImage("test_glyphs.png");
  }

  // Listed cells are painted opaque white. Every other pixel is left as Create makes it, which the
  // tests treat as empty. This must run before Paint, because it registers the glyph sheet.
  void OpaqueCells(std::initializer_list<int> cells) {
    auto sheet = ui::Image::Create(224, 550);
    for (int cell : cells) {
      const RECT source = PlateGlyphSource(cell);
      for (long y = source.top; y < source.bottom; ++y) {
        for (long x = source.left; x < source.right; ++x) sheet->SetColorAt(x, y, 0xFFFFFFFF);
      }
    }
    m_pm.AddImage("test_glyphs.png", sheet);
  }

  DWORD Paint(POINT at) {
    ui::Canvas canvas(kPlateDesignWidth, kPlateDesignHeight);
    // The canvas starts green, so any pixel the viewer leaves undrawn reads 0xFF00FF00.
    canvas.Clear(0xFF00FF00);
    ui::DrawContext dc(canvas);
    m_viewer.DoPaint(&dc, RECT{0, 0, kPlateDesignWidth, kPlateDesignHeight});
    return canvas.ColorAt(static_cast<int>(at.x), static_cast<int>(at.y));
  }

  ui::CPaintManagerUI m_pm;
  CPlateViewerUI m_viewer;
};

TEST_F(PlateViewerPaintTest, NewEnergyDigitsComeFromTheSecondSet) {
  OpaqueCells({79});  // the second "5"
  // On an eight-character plate the narrow layout puts the last position's centre at x 399.
  const POINT lastCell{399, 70};
  m_viewer.SetPlate("粤AD12345", kPlateBackgroundEnergy);
  EXPECT_EQ(Paint(lastCell), 0xFF000000u);  // black glyphs on the energy plate
  m_viewer.SetPlate("粤AD12345", kPlateBackgroundBlue);
  EXPECT_EQ(Paint(lastCell), 0xFFFF0000u);  // the first "5" is empty on this sheet
}

TEST_F(PlateViewerPaintTest, BlueGlyphsAreWhite) {
  OpaqueCells({42});  // the first "5"
  m_viewer.SetPlate("京A12345", kPlateBackgroundBlue);
  // Position 7 in the wide layout is centred at x 402. Since "5" is not the last character there,
  // it comes from cell 42.
  EXPECT_EQ(Paint(POINT{402, 70}), 0xFFFFFFFFu);
  EXPECT_EQ(Paint(POINT{134, 70}), 0xFFFF0000u);  // between the province and the rest
}

TEST_F(PlateViewerPaintTest, APaintCopiesThePictureMadeForThePlateAndItsSize) {
  OpaqueCells({42});
  m_viewer.SetPlate("京A12345", kPlateBackgroundBlue);
  // The first paint builds the picture; replacing the background afterwards does not show until
  // the size or the plate changes.
  EXPECT_EQ(Paint(POINT{10, 10}), 0xFFFF0000u);
  auto blue = ui::Image::Create(kPlateDesignWidth, kPlateDesignHeight);
  for (int y = 0; y < kPlateDesignHeight; ++y) {
    for (int x = 0; x < kPlateDesignWidth; ++x) blue->SetColorAt(x, y, 0xFF0000FF);
  }
  m_pm.AddImage("test_bk.png", blue);
  EXPECT_EQ(Paint(POINT{10, 10}), 0xFFFF0000u) << "kept from the first paint";
  m_viewer.SetPos(RECT{0, 0, kPlateDesignWidth / 2, kPlateDesignHeight / 2}, false);
  EXPECT_EQ(Paint(POINT{10, 10}), 0xFF0000FFu) << "made again for the new size";
  // A background fresh from Create draws nothing, so the green canvas shows through once the
  // picture is rebuilt.
  m_pm.AddImage("test_bk.png", ui::Image::Create(kPlateDesignWidth, kPlateDesignHeight));
  m_viewer.SetPlate("京A12346", kPlateBackgroundBlue);
  EXPECT_EQ(Paint(POINT{10, 10}), 0xFF00FF00u) << "made again for the new plate";
}

TEST_F(PlateViewerPaintTest, ALongArmedPolicePlateDrawsItsFirstPositions) {
  OpaqueCells({42, 71});  // "5" and 武
  m_viewer.SetPlate("WJ123456789", kPlateBackgroundBlue);
  ASSERT_EQ(m_viewer.GetPlateText().size(), CPlateViewerUI::kStoredCharacters);
  EXPECT_EQ(Paint(POINT{38, 70}), 0xFFFFFFFFu);   // 武
  EXPECT_EQ(Paint(POINT{95, 70}), 0xFFFF0000u);   // the empty cell
  EXPECT_EQ(Paint(POINT{402, 70}), 0xFFFFFFFFu);  // "5", the seventh position
}

// SetPlate keeps whatever index it is given; one that names no background draws nothing, even
// with every background there.
TEST_F(PlateViewerPaintTest, AnIndexOfNoBackgroundDrawsNothing) {
  OpaqueCells({42});
  for (const char* name : {"bkimage_yellow", "bkimage_white", "bkimage_black", "bkimage_aviation"}) {
    m_viewer.SetAttribute(name, "test_bk.png");
  }
  // Each of these lies outside the named backgrounds, so neither the background nor the glyphs are
  // drawn.
  for (int index : {6, 7, 100, INT_MAX, -2, INT_MIN}) {
    m_viewer.SetPlate("京A12345", index);
    EXPECT_EQ(m_viewer.GetBackgroundIndex(), index);
    EXPECT_EQ(Paint(POINT{10, 10}), 0xFF00FF00u) << index;
    EXPECT_EQ(Paint(POINT{402, 70}), 0xFF00FF00u) << index;
  }
  m_viewer.SetPlate("京A12345", kPlateBackgroundAviation);
  // Aviation is one of the backgrounds given above, so the same plate now draws red.
  EXPECT_EQ(Paint(POINT{10, 10}), 0xFFFF0000u);
}

TEST_F(PlateViewerPaintTest, AMissingBackgroundDrawsNothing) {
  OpaqueCells({42});
  // No yellow background was set, so even the glyph at x 402 is left undrawn.
  m_viewer.SetPlate("京A12345", kPlateBackgroundYellow);
  EXPECT_EQ(Paint(POINT{402, 70}), 0xFF00FF00u);
  EXPECT_EQ(Paint(POINT{10, 10}), 0xFF00FF00u);
}

// Rows from templates that lack some or all of the row's named sub-controls (or hold another kind
// of control under the viewer's name): what is there is filled, the rest is passed over.
class PlateListItemTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An 8 by 6 PNG is written for the row's picture path; a failed save stops the test.
    ui::Canvas picture(8, 6);
    picture.Clear(0xFF336699);
    ASSERT_TRUE(picture.SavePng(m_picture));
  }

  std::unique_ptr<CPlateListItem> Row(const char* xml) {
    // The template may fail to build a row; the manager is set only when one comes back.
    std::unique_ptr<CPlateListItem> row(CreateRowFromTemplate<CPlateListItem>(xml, &m_pm));
    if (row != nullptr) row->SetManager(&m_pm, nullptr, false);
    return row;
  }
  void Fill(CPlateListItem& row) {
    // The plate text "京A12345" is the second argument; it is what the label and the viewer are
    // checked against.
    row.SetRecord("2026-03-07 09:05:04", "京A12345", "蓝", "稳定结果", "小型汽车", m_picture.c_str(),
                  CAMERACLIENT_PLATE_COLOR_BLUE, false, 1, "120像素");
  }
  std::string TextOf(CPlateListItem& row, const char* name) {
    ui::CControlUI* control = m_pm.FindSubControlByName(&row, name);
    // "(missing)" marks a name that has no sub-control, which differs from an empty text.
    return control != nullptr ? control->GetText().Str() : "(missing)";
  }

  TempFolder m_folder;
  // m_folder is declared before m_picture, so the folder exists when the path is made from it.
  const std::string m_picture = m_folder.File("clip.png");
  ui::CPaintManagerUI m_pm;
};

TEST_F(PlateListItemTemplateTest, ARowWithoutSubControlsTakesARecord) {
  auto row = Row("<PlateListItem/>");
  ASSERT_NE(row, nullptr);
  Fill(*row);
  EXPECT_EQ(row->PicturePath(), m_picture);
}

TEST_F(PlateListItemTemplateTest, FillsTheSubControlsThatAreThere) {
  struct Case {
    const char* xml;
    const char* plateLabel;  // what "lbl_PlateNumber" then reads
    bool viewer;             // whether "virtual_plate_view" is a viewer that shows the plate
  };
  // A Container named lbl_PlateNumber still takes the text. A Label named virtual_plate_view is
  // not a viewer and is passed over. With no label at all, only the viewer is filled.
  const Case cases[] = {
      {"<PlateListItem><Label name=\"lbl_PlateNumber\"/><Label name=\"lbl_plate_width\"/></PlateListItem>",
       "京A12345", false},
      {"<PlateListItem><Label name=\"virtual_plate_view\"/><Container name=\"lbl_PlateNumber\"/></PlateListItem>",
       "京A12345", false},
      {"<PlateListItem><PlateViewer name=\"virtual_plate_view\"/></PlateListItem>", "(missing)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    auto row = Row(c.xml);
    ASSERT_NE(row, nullptr);
    Fill(*row);
    EXPECT_EQ(TextOf(*row, "lbl_PlateNumber"), c.plateLabel);
    auto* viewer = dynamic_cast<CPlateViewerUI*>(m_pm.FindSubControlByName(row.get(), "virtual_plate_view"));
    EXPECT_EQ(viewer != nullptr, c.viewer);
    if (viewer != nullptr) {
      EXPECT_EQ(viewer->GetPlateText(), u"京A12345");
    }
  }
}

TEST(DialogBuilderCallbackEx, CreatesTheToolsControlsAndChainsTheRest) {
  CDialogBuilderCallbackEx factory;
  ui::CPaintManagerUI pm;
  // Each created control is owned by a unique_ptr and freed at the end of its expression.
  auto create = [&](const char* name) { return std::unique_ptr<ui::CControlUI>(factory.CreateControl(name, &pm)); };
  EXPECT_NE(dynamic_cast<CPlateListItem*>(create("PlateListItem").get()), nullptr);
  EXPECT_NE(dynamic_cast<CPlateViewerUI*>(create("PlateViewer").get()), nullptr);
  // PlayControl comes back as the platform's ui::CPlayControlUI. Names match only exactly, so a
  // lower-case or extended name gives null.
  EXPECT_NE(dynamic_cast<ui::CPlayControlUI*>(create("PlayControl").get()), nullptr);
  EXPECT_EQ(create("plateviewer"), nullptr);
  EXPECT_EQ(create("PlateViewerX"), nullptr);
  EXPECT_EQ(create("Unknown"), nullptr);
}

}  // namespace
