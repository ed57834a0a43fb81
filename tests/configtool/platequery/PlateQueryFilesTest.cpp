// The plate query's words, row texts, CSV lines and file names.

#include "configtool/features/platequery/PlateCsvFile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "configtool/features/platequery/PlatePictureFiles.h"
#include "configtool/features/platequery/PlateQueryTexts.h"
#include "configtool/features/platequery/PlateRecordFeed.h"

namespace {

// Builds a record with every field the row texts read set: id 42 and the time 2026-03-07 09:05:04
// are what the expected rows and CSV lines below are written against.
CameraClientPlateResult Record(const char* plate) {
  CameraClientPlateResult record{};
  std::strncpy(record.plate, plate, sizeof record.plate);
  record.recordId = 42;
  record.year = 2026;
  record.month = 3;
  record.day = 7;
  record.hour = 9;
  record.minute = 5;
  record.second = 4;
  record.colorCode = CAMERACLIENT_PLATE_COLOR_BLUE;
  record.plateType = 1;
  return record;
}

// An invalid date has only the text "日期不合法!", which no camera takes as a time: no query is
// made of it, whichever end of the range it is.
TEST(PlateQueryTimes, AreMadeOnlyOfValidDates) {
  DateTimeValue start;
  DateTimeValue end;
  ASSERT_TRUE(start.SetDateTime(2026, 3, 7, 0, 0, 0));
  ASSERT_TRUE(end.SetDateTime(2026, 3, 7, 23, 59, 59));
  // Both ends are valid dates, so a value comes back; each end is formatted as a zero-padded
  // "YYYY-MM-DD hh:mm:ss" text and the plate text passes through unchanged.
  const auto query = MakePlateQueryTexts(start, end, "京A");
  ASSERT_TRUE(query);
  EXPECT_EQ(query->start, "2026-03-07 00:00:00");
  EXPECT_EQ(query->end, "2026-03-07 23:59:59");
  EXPECT_EQ(query->plate, "京A");

  // Copies the valid start and applies one change, so each bad date differs from a valid one in a
  // single field.
  const auto invalid = [&](auto change) {
    DateTimeValue value = start;
    change(value);
    return value;
  };
  const DateTimeValue invalidDates[] = {
      invalid([](DateTimeValue& v) { v.month = 1, v.day = 30; }),  // 30 February
      invalid([](DateTimeValue& v) { v.month = 12; }),             // months count from 0
      invalid([](DateTimeValue& v) { v.hour = 24; }),
      invalid([](DateTimeValue& v) { v.year = 1970; }),
      invalid([](DateTimeValue& v) { v.year = 3000; }),
  };
  for (const DateTimeValue& bad : invalidDates) {
    // Asserted first, so that a case which still formats as a valid date fails here and not in the
    // query check for some other reason.
    ASSERT_EQ(bad.Format().Str(), "日期不合法!");
    // Each bad date is tried as the start and as the end, with the valid date at the other end;
    // the streamed fields name the failing case.
    EXPECT_FALSE(MakePlateQueryTexts(bad, end, "")) << bad.year << "-" << bad.month << "-" << bad.day;
    EXPECT_FALSE(MakePlateQueryTexts(start, bad, "")) << bad.year << "-" << bad.month << "-" << bad.day;
  }
}

TEST(PlateQueryTexts, NamesColoursTriggersAndTypesAsTheQueryDoes) {
  // Codes 0 to 5 are named; 6 and -1 must give an empty text, and EXPECT_STREQ needs a non-null
  // pointer to compare with "".
  const std::pair<int, const char*> colours[] = {{0, "未知"}, {1, "蓝色"}, {2, "黄色"}, {3, "白色"},
                                                 {4, "黑色"}, {5, "绿色"}, {6, ""},     {-1, ""}};
  for (const auto& [code, word] : colours) EXPECT_STREQ(PlateColorWord(code), word) << code;
  const std::pair<int, const char*> triggers[] = {{1, "稳定结果"}, {2, "手动触发"}, {3, "地感触发"},
                                                  {4, "虚拟线圈"}, {5, "多重触发"}, {0, ""}, {6, ""}};
  for (const auto& [trigger, word] : triggers) EXPECT_STREQ(QueryTriggerWord(trigger), word) << trigger;
  // 17 is the last named type; 0, 18, 19 and -3 all fall back to the same unknown-type name.
  const std::pair<int, const char*> types[] = {{1, "蓝牌小汽车"}, {17, "双层武警总队车牌"}, {0, "未知车牌"},
                                               {18, "未知车牌"},  {19, "未知车牌"},         {-3, "未知车牌"}};
  for (const auto& [type, word] : types) EXPECT_STREQ(PlateTypeName(type), word) << type;
}

TEST(PlateQueryTexts, RowsShowAHiddenPlateAsTheLiveResultsDo) {
  EXPECT_EQ(MakePlateQueryRowTexts(Record("京A12345"), 3),
            (PlateQueryRowTexts{"42", "2026-03-07 09:05:04", "京A12345", "蓝色", "地感触发", "蓝牌小汽车"}));
  CameraClientPlateResult hidden = Record("");
  // A plate that fills its buffer with no terminator shows as seven asterisks; colour 6 and
  // trigger 9 give empty texts.
  std::memset(hidden.plate, 'X', sizeof hidden.plate);  // no terminator
  hidden.colorCode = 6;
  hidden.plateType = 18;
  EXPECT_EQ(MakePlateQueryRowTexts(hidden, 9), (PlateQueryRowTexts{"42", "2026-03-07 09:05:04", "*******", "", "", "未知车牌"}));
}

TEST(PlateCsvFile, WritesTheHeaderWithBlanksAndRowsWithout) {
  EXPECT_EQ(PlateCsvHeaderLine(), "ID, 时间, 车牌号码, 车牌颜色, 触发类型, 车牌类型\r\n");
  // The size counts bytes: 14 ASCII bytes (the two letters, five ", " and the CRLF) plus 18
  // Chinese characters at two bytes each.
  EXPECT_EQ(PlateCsvHeaderLine().size(), 50u);  // 49 with a bare line end
  std::string text;
  AppendPlateCsvRow(text, MakePlateQueryRowTexts(Record("京A12345"), 1));
  // A field with a comma is quoted; empty fields stay empty, and rows put no blank after a comma,
  // unlike the header.
  AppendPlateCsvRow(text, PlateQueryRowTexts{"1", "t", "A,1", "", "", ""});
  EXPECT_EQ(text, "42,2026-03-07 09:05:04,京A12345,蓝色,稳定结果,蓝牌小汽车\r\n1,t,\"A,1\",,,\r\n");
}

TEST(PlateCsvFile, NamesTheFileAndThePictures) {
  // Only the date and the time to the second go into the name, zero-padded; the last two fields of
  // the time do not appear.
  EXPECT_EQ(PlateCsvFilePath("/app", os::LocalTime{2026, 3, 7, 9, 5, 4, 0, 6}), "/app/plate_20260307_090504.csv");
  EXPECT_EQ(DownloadedPictureFolders("/app"), (std::vector<std::string>{"/app/PlateImgs", "/app/PlateImgs/DownLoad"}));
  // A downloaded picture is named by its record id, in the DownLoad folder.
  EXPECT_EQ(DownloadedPicturePath("/app", 17), "/app/PlateImgs/DownLoad/17.jpg");
}

}  // namespace
