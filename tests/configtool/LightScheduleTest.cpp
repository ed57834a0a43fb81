/*
 * Checks how a camera's three-period fill-light schedule is converted to and from a panel of two
 * half-hour sliders and three level bars. Covered are parsing of hh:mm:ss times, bar and mark
 * widths for slider positions, the view read from a schedule, and the schedule written back from a
 * panel. CameraSchedule is the fixture: boundaries 07:45 and 18:30, levels 0 to 2, the middle
 * period off, and marker values in the reserved fields so a save can be seen to leave them alone.
 * FillLightSchedule takes the reading remembered at load and returns the reading that stands after
 * the write; the last test checks that returned reading through Unchanged.
 */
#include "configtool/LightSchedule.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace {

CameraClientLedSchedule CameraSchedule() {
  CameraClientLedSchedule schedule;
  // Zeroes every byte, including those after each copied time's terminator.
  std::memset(&schedule, 0, sizeof schedule);
  schedule.mode = 1;
  // The markers 77 and 40 to 42 are checked later to survive a save unchanged.
  schedule.reserved4 = 77;
  const char* bounds[4] = {"00:00:00", "07:45:00", "18:30:00", "23:59:59"};
  for (int i = 0; i < 3; ++i) {
    std::strcpy(schedule.periods[i].start, bounds[i]);
    std::strcpy(schedule.periods[i].end, bounds[i + 1]);
    schedule.periods[i].reserved = 40 + i;
    schedule.periods[i].level = i;
    // The middle period is the only one switched off.
    schedule.periods[i].enabled = i != 1;
  }
  return schedule;
}

// Reads up to the first NUL, or all 16 bytes when there is none, so a field without a terminator
// is not read past its end.
std::string Text(const char (&field)[16]) { return std::string(field, strnlen(field, 16)); }

TEST(LightSchedule, ReadsHourAndMinuteOfThreePartTimes) {
  // Only the three-part form is accepted. "8:5:" passes with empty seconds, while "08:30" with two
  // parts and "1:2:3:4" with four are refused.
  const std::pair<const char*, std::optional<std::pair<int, int>>> cases[] = {
      {"08:30:00", std::pair{8, 30}}, {"23:59:59", std::pair{23, 59}}, {"8:5:", std::pair{8, 5}},
      {"08:30", std::nullopt},        {"", std::nullopt},              {"1:2:3:4", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    const auto parsed = ParseHourMinute(text);
    ASSERT_EQ(parsed.has_value(), expected.has_value()) << text;
    if (parsed) {
      EXPECT_EQ(std::pair(parsed->hour, parsed->minute), *expected) << text;
    }
  }
}

// slider1 counts half-hours from 00:00 and slider2 counts half-hours from 12:00. In these rows
// bar1 is 5 × slider1, bar3 is 120 − 5 × slider2, and bar2 is what remains of 240. For example, 17
// and 9 give 85, 75 and 240 − 85 − 75 = 80. At slider 0 the marks are 1 wide, not 0.
TEST(LightSchedule, LaysOutBarsAndMarks) {
  struct Case {
    int slider1, slider2;
    int bar1, bar2, bar3;
    int mark1, mark2;
    const char* text1;
    const char* text2;
  };
  const Case cases[] = {
      {16, 8, 80, 80, 80, 80, 40, "08:00", "16:00"},
      {17, 9, 85, 80, 75, 85, 45, "08:30", "16:30"},
      {0, 0, 0, 120, 120, 1, 1, "00:00", "12:00"},
      {20, 24, 100, 140, 0, 90, 90, "10:00", "24:00"},
      {19, 19, 95, 120, 25, 95, 95, "09:30", "21:30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slider1) + "/" + std::to_string(c.slider2));
    const LightBarLayout layout = LayOutLightBars(c.slider1, c.slider2);
    EXPECT_EQ(layout.bar1Width, c.bar1);
    EXPECT_EQ(layout.bar2Width, c.bar2);
    EXPECT_EQ(layout.bar3Width, c.bar3);
    EXPECT_EQ(layout.mark1Width, c.mark1);
    EXPECT_EQ(layout.mark2Width, c.mark2);
    EXPECT_EQ(layout.mark1Text, c.text1);
    EXPECT_EQ(layout.mark2Text, c.text2);
  }
}

TEST(LightSchedule, ShowsTheCamerasSchedule) {
  const LightScheduleView view = ViewOfLightSchedule(CameraSchedule());
  EXPECT_EQ(view.slider1, 15);  // 07:45 is 15 half-hours
  EXPECT_EQ(view.slider2, 13);  // 18:30 counted from 12:00
  EXPECT_EQ(view.bar1, 1);
  EXPECT_EQ(view.bar2, 0);
  // Bars select level plus one, with 0 meaning off: level 0 selects 1, the middle period is off
  // and gives 0, and level 2 selects 3.
  EXPECT_EQ(view.bar3, 3);
}

TEST(LightSchedule, MidnightTimesLeaveThePanelAlone) {
  CameraClientLedSchedule schedule = CameraSchedule();
  std::strcpy(schedule.periods[0].end, "00:00:00");
  std::strcpy(schedule.periods[1].end, "bad");
  std::strcpy(schedule.periods[2].start, "00:10:00");
  const LightScheduleView view = ViewOfLightSchedule(schedule);
  EXPECT_FALSE(view.slider1);
  EXPECT_FALSE(view.bar1);
  EXPECT_FALSE(view.bar2);
  // The start 00:10:00 is twelve hours, or 24 half-hours, before 12:00. The ten minutes do not
  // count.
  EXPECT_EQ(view.slider2, -24);
  EXPECT_EQ(view.bar3, 3);
}

TEST(LightSchedule, TimesPastTheDayStopAtItsEnds) {
  CameraClientLedSchedule schedule = CameraSchedule();
  // Hour counts beyond the range of int are expected to clamp to the day's ends: 48 half-hours for
  // slider1 and −24 for slider2.
  std::strcpy(schedule.periods[0].end, "99999999999:00:00");
  std::strcpy(schedule.periods[2].start, "-99999999999:00:00");
  schedule.periods[0].level = std::numeric_limits<int>::max();
  const LightScheduleView view = ViewOfLightSchedule(schedule);
  EXPECT_EQ(view.slider1, 48);
  EXPECT_EQ(view.slider2, -24);
  EXPECT_EQ(view.bar1, std::numeric_limits<int>::max()) << "a level no bar has selects nothing";
}

TEST(LightSchedule, SavesThreePeriodsFromTheSliders) {
  CameraClientLedSchedule schedule = CameraSchedule();
  // Selections 2, 3 and 4 save levels 1, 2 and 3. Slider 17 gives 08:30:00 and slider 9 gives
  // 16:30:00, between fixed starts and ends of 00:00:00 and 23:59:59. The mode becomes 3, while
  // the fixture had 1.
  FillLightSchedule(schedule, {17, 9, {2, 3, 4}}, {});
  EXPECT_EQ(schedule.mode, 3);
  EXPECT_EQ(schedule.reserved4, 77);
  const char* expected[3][2] = {{"00:00:00", "08:30:00"}, {"08:30:00", "16:30:00"}, {"16:30:00", "23:59:59"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Text(schedule.periods[i].start), expected[i][0]) << i;
    EXPECT_EQ(Text(schedule.periods[i].end), expected[i][1]) << i;
    EXPECT_EQ(schedule.periods[i].level, i + 1) << i;
    EXPECT_EQ(schedule.periods[i].enabled, 1) << i;
    EXPECT_EQ(schedule.periods[i].reserved, 40 + i) << i;
  }
}

TEST(LightSchedule, APeriodSwitchedOffKeepsWhatTheCameraGave) {
  CameraClientLedSchedule schedule = CameraSchedule();
  // A bar at 0 clears enabled but keeps the camera's end time and level.
  FillLightSchedule(schedule, {16, 8, {0, 1, 1}}, {});
  EXPECT_EQ(schedule.periods[0].enabled, 0);
  EXPECT_EQ(Text(schedule.periods[0].end), "07:45:00");
  EXPECT_EQ(schedule.periods[0].level, 0);
  // The middle period still starts at the first boundary.
  EXPECT_EQ(Text(schedule.periods[1].start), "08:00:00");
  EXPECT_EQ(schedule.periods[1].enabled, 1);
}

TEST(LightSchedule, EqualBoundariesDisableTheMiddlePeriod) {
  CameraClientLedSchedule schedule = CameraSchedule();
  // Slider 24 and slider 0 both give 12:00, so the middle period is empty and is saved off, while
  // the others stay on.
  FillLightSchedule(schedule, {24, 0, {1, 1, 1}}, {});
  EXPECT_EQ(Text(schedule.periods[1].start), "12:00:00");
  EXPECT_EQ(Text(schedule.periods[1].end), "12:00:00");
  EXPECT_EQ(schedule.periods[1].enabled, 0);
  EXPECT_EQ(schedule.periods[0].enabled, 1);
  EXPECT_EQ(schedule.periods[2].enabled, 1);
}

TEST(LightSchedule, ABarWithoutASelectedLevelIsOff) {
  CameraClientLedSchedule schedule = CameraSchedule();
  // A bar with no selection (−1) counts as off, just like 0.
  FillLightSchedule(schedule, {16, 8, {-1, 1, 1}}, {});
  EXPECT_EQ(schedule.periods[0].enabled, 0);
  EXPECT_EQ(schedule.periods[0].level, 0);
}

TEST(LightSchedule, ShowsTheCamerasBoundaryTextsBehindTheSliders) {
  CameraClientLedSchedule schedule = CameraSchedule();
  std::strcpy(schedule.periods[0].end, "08:15:27");
  std::strcpy(schedule.periods[2].start, "16:45:00");
  const LightScheduleView view = ViewOfLightSchedule(schedule);
  // 08:15:27 rounds down to slider 16 (08:00), and its text is kept verbatim as boundary1. 16:45
  // gives slider2 9, which is 16:30.
  EXPECT_EQ(view.slider1, 16);
  EXPECT_EQ(view.boundary1, "08:15:27");
  EXPECT_EQ(view.slider2, 9);
  EXPECT_EQ(view.boundary2, "16:45:00");
}

// The camera's schedule behind a panel that shows sliders 16 and 9 (08:00 and 16:30) for the
// boundaries 08:15 and 16:45, no level for the first period's level 9, off for the second and
// level 2 for the third.
LightScheduleReading ReadingOfCamera() {
  LightScheduleReading reading;
  // Each boundary pairs the slider position shown with the camera's text. Each bar pairs the
  // selection shown with a second number that the expectations below treat as level plus one, or 0
  // when off.
  reading.boundaries[0].Remember(16, "08:15:00");
  reading.boundaries[1].Remember(9, "16:45:00");
  reading.bars[0].Remember(-1, 10);
  reading.bars[1].Remember(0, 0);
  reading.bars[2].Remember(3, 3);
  return reading;
}

TEST(LightSchedule, WhatTheOperatorLeftGoesBackAsTheCameraGaveIt) {
  struct Case {
    const char* name;
    LightSchedulePanel panel;
    const char* first;  // the first boundary as saved
    const char* second;
    int levels[3];  // -1: the period is saved off
  };
  // Untouched, the camera's texts and levels go back. A moved slider sends its own half-hour (17
  // gives 08:30:00, 10 gives 17:00:00), while the other keeps the camera's text. Chosen bars 2, 4
  // and 5 save levels 1, 3 and 4.
  const Case cases[] = {
      {"untouched", {16, 9, {-1, 0, 3}}, "08:15:00", "16:45:00", {9, -1, 2}},
      {"first slider moved", {17, 9, {-1, 0, 3}}, "08:30:00", "16:45:00", {9, -1, 2}},
      {"second slider moved", {16, 10, {-1, 0, 3}}, "08:15:00", "17:00:00", {9, -1, 2}},
      {"levels chosen", {16, 9, {2, 4, 5}}, "08:15:00", "16:45:00", {1, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraClientLedSchedule schedule = CameraSchedule();
    const LightScheduleReading written = FillLightSchedule(schedule, c.panel, ReadingOfCamera());
    const CameraClientLedPeriod* periods = schedule.periods;
    EXPECT_EQ(Text(periods[0].end), c.first);
    EXPECT_EQ(Text(periods[2].start), c.second);
    // The middle period's times are checked only when it is saved on.
    if (c.levels[1] >= 0) {
      EXPECT_EQ(Text(periods[1].start), c.first);
      EXPECT_EQ(Text(periods[1].end), c.second);
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(periods[i].enabled, c.levels[i] >= 0 ? 1 : 0) << i;
      if (c.levels[i] >= 0) {
        EXPECT_EQ(periods[i].level, c.levels[i]) << i;
      }
    }
    // What was written stands behind the panel from now on.
    EXPECT_EQ(written.boundaries[0].Unchanged(c.panel.slider1), c.first);
    EXPECT_EQ(written.boundaries[1].Unchanged(c.panel.slider2), c.second);
    for (int i = 0; i < 3; ++i) {
      // An enabled period stands behind the panel with level plus one, so the level that was
      // written survives. An off period is expected to give back the bar shown.
      EXPECT_EQ(written.bars[i].Unchanged(c.panel.bars[i]), c.levels[i] >= 0 ? c.levels[i] + 1 : c.panel.bars[i]) << i;
    }
  }
}

}  // namespace
