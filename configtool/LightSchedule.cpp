/*
 * Converts between the camera's fill-light schedule record and the panel. ViewOfLightSchedule
 * reads the three periods into slider and bar values, LayOutLightBars turns the slider values into
 * widths and mark texts at 5 pixels per half-hour, and FillLightSchedule writes the panel back
 * into the record. The reading FillLightSchedule returns is what its next call needs as `reading`.
 */
#include "configtool/LightSchedule.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "common/DecimalText.h"
#include "common/FixedText.h"
#include "common/StringUtil.h"

namespace {

constexpr int kDayWidth = 240;
constexpr int kHalfDayWidth = 120;
constexpr int kPixelsPerHalfHour = 5;
constexpr int kScheduledMode = 3;
constexpr std::int64_t kHalfHoursPerDay = 48;

// A mark is 5 pixels per half-hour, 1 at zero and 90 once that reaches 100: slider 16 gives 80,
// slider 20 gives 90.
int MarkWidth(int slider) {
  const int width = kPixelsPerHalfHour * slider;
  if (slider == 0) return 1;
  return width >= 100 ? 90 : width;
}

// "hh:00" or "hh:30" (with `seconds`, "hh:00:00" or "hh:30:00") of a half-hour count.
std::string HalfHourText(int halfHours, int hourOffset, bool seconds) {
  char text[32];
  const int hour = halfHours / 2 + hourOffset;
  const bool half = halfHours % 2 != 0;
  std::snprintf(text, sizeof text, seconds ? (half ? "%02d:30:00" : "%02d:00:00") : (half ? "%02d:30" : "%02d:00"),
                hour);
  return text;
}

// The "hh:mm:ss" a boundary slider saves: the camera's own text while the slider shows what it
// showed after the read, else its half-hour.
std::string BoundaryText(const ShownReading<int, std::string>& reading, int slider, int hourOffset) {
  return reading.Unchanged(slider).value_or(HalfHourText(slider, hourOffset, true));
}

// The numbers come from the camera: a time past the day's ends stops at them (where the sliders
// stop too), and no number overflows.
int HalfHoursOf(const HourMinute& time) {
  // Minutes are cut down to the half-hour, so 08:15 gives 16 and shows as 08:00. Counting in 64
  // bits keeps a large hour from overflowing before the clamp to 0..48.
  const std::int64_t halfHours = 2 * std::int64_t{time.hour} + time.minute / 30;
  return static_cast<int>(std::clamp<std::int64_t>(halfHours, 0, kHalfHoursPerDay));
}

int BarSelection(const CameraClientLedPeriod& period) {
  if (period.enabled == 0) return 0;
  // Computed in 64 bits and capped, so the largest level cannot overflow.
  return static_cast<int>(std::min<std::int64_t>(std::int64_t{period.level} + 1, std::numeric_limits<int>::max()));
}

// A time that is present and not midnight.
std::optional<HourMinute> SetTime(const char (&field)[16]) {
  const std::optional<HourMinute> time = ParseHourMinute(FieldText(field));
  if (!time || (time->hour == 0 && time->minute == 0)) return std::nullopt;
  return time;
}

// A bar without a level (no item selected) counts as off.
void FillPeriod(CameraClientLedPeriod& period, int bar, const std::string& start, const std::string& end, bool enabled) {
  // An off bar changes only the enabled flag: the record's times and level stay as the camera gave
  // them.
  if (bar <= 0) {
    period.enabled = 0;
    return;
  }
  CopyToField(period.start, start);
  CopyToField(period.end, end);
  period.level = bar - 1;
  period.enabled = enabled ? 1 : 0;
}

}  // namespace

std::optional<HourMinute> ParseHourMinute(const std::string& text) {
  std::vector<std::string> parts;
  SplitString(text, ":", parts);
  if (parts.size() != 3) return std::nullopt;
  return HourMinute{static_cast<int>(ParseDecimalText(parts[0])), static_cast<int>(ParseDecimalText(parts[1]))};
}

LightBarLayout LayOutLightBars(int slider1, int slider2) {
  LightBarLayout layout;
  layout.bar1Width = kPixelsPerHalfHour * slider1;
  // The third bar runs from 120 + 5 * slider2 to the day's end, and the second fills what lies
  // between: sliders 16 and 12 give 80, 100 and 60 pixels.
  layout.bar3Width = kHalfDayWidth - kPixelsPerHalfHour * slider2;
  layout.bar2Width = kDayWidth - layout.bar1Width - layout.bar3Width;
  layout.mark1Width = MarkWidth(slider1);
  layout.mark2Width = MarkWidth(slider2);
  layout.mark1Text = HalfHourText(slider1, 0, false);
  layout.mark2Text = HalfHourText(slider2, 12, false);
  return layout;
}

LightScheduleView ViewOfLightSchedule(const CameraClientLedSchedule& schedule) {
  LightScheduleView view;
  const CameraClientLedPeriod* periods = schedule.periods;
  if (const auto end = SetTime(periods[0].end)) {
    view.slider1 = HalfHoursOf(*end);
    view.boundary1 = FieldText(periods[0].end);
    view.bar1 = BarSelection(periods[0]);
  }
  if (SetTime(periods[1].end)) view.bar2 = BarSelection(periods[1]);
  if (const auto start = SetTime(periods[2].start)) {
    // The second slider counts from 12:00, so a start of 18:00 (36 half-hours) shows as 12.
    view.slider2 = HalfHoursOf(*start) - 24;
    view.boundary2 = FieldText(periods[2].start);
    view.bar3 = BarSelection(periods[2]);
  }
  return view;
}

LightScheduleReading FillLightSchedule(CameraClientLedSchedule& schedule, const LightSchedulePanel& panel,
                                       const LightScheduleReading& reading) {
  schedule.mode = kScheduledMode;
  const std::string first = BoundaryText(reading.boundaries[0], panel.slider1, 0);
  const std::string second = BoundaryText(reading.boundaries[1], panel.slider2, 12);
  int bars[3];
  // A bar still showing its remembered selection sends the camera's level; a combo left at no item
  // would otherwise go out as off.
  for (int i = 0; i < 3; ++i) bars[i] = reading.bars[i].Unchanged(panel.bars[i]).value_or(panel.bars[i]);
  FillPeriod(schedule.periods[0], bars[0], "00:00:00", first, true);
  // With equal boundaries the middle period would start where it ends, so it is sent off.
  FillPeriod(schedule.periods[1], bars[1], first, second, first != second);
  FillPeriod(schedule.periods[2], bars[2], second, "23:59:59", true);

  LightScheduleReading written;
  // Pairs what the panel shows with what was just written, so a second save without changes sends
  // the same.
  written.boundaries[0].Remember(panel.slider1, first);
  written.boundaries[1].Remember(panel.slider2, second);
  for (int i = 0; i < 3; ++i) written.bars[i].Remember(panel.bars[i], bars[i]);
  return written;
}
