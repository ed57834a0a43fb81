/*
 * Converts a weekly schedule between packed entries, text and the camera client's table. Parsing
 * runs through TextScanner: ReadEntry reads the week prefix, ReadDays the day words and ReadHms
 * both times. Formatting appends everything into one string. IsEntryValid keeps the two directions
 * in step, so only entries the parser would read back unchanged are written. Pack and Unpack map
 * day bits, Monday at bit 0, to the table's days array, where index 0 is Sunday and 1..6 are
 * Monday to Saturday.
 */
#include "configtool/controls/TimeSegments.h"

#include <optional>
#include <tuple>
#include <utility>

#include "configtool/controls/TextScanner.h"

namespace {

// Views, so that reading a text never measures a word again.
constexpr std::string_view kWeekPrefix = "星期";
constexpr std::string_view kUntil = "至";

struct Hms {
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;

  // Tuples compare hour first, then minute, then second, which is chronological order for in-range
  // fields.
  auto Key() const { return std::tie(hour, minute, second); }
  bool IsClockTime() const { return hour <= 23 && minute <= 59 && second <= 59; }
  bool IsEndOfDay() const { return hour == 24 && minute == 0 && second == 0; }
};

// A camera's time as the packed form holds it: a time of day (24:00:00 included), never wrapped
// into a byte.
std::optional<Hms> HmsOf(std::int16_t hour, std::int16_t minute, std::int16_t second) {
  // Ranges are checked on the signed 16-bit values before the byte cast, so 280 or -1 is refused
  // instead of becoming 24 or 255.
  const auto fits = [](std::int16_t value) { return value >= 0 && value <= 59; };
  if (hour < 0 || hour > 24 || !fits(minute) || !fits(second)) return std::nullopt;
  const Hms hms{static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute), static_cast<std::uint8_t>(second)};
  // Hour 24 passes the range check above, but only 24:00:00 is kept; 24:30:00 is refused.
  if (!hms.IsClockTime() && !hms.IsEndOfDay()) return std::nullopt;
  return hms;
}

Hms StartOf(const TimeSegmentEntry& entry) { return Hms{entry.startHour, entry.startMinute, entry.startSecond}; }
Hms EndOf(const TimeSegmentEntry& entry) { return Hms{entry.endHour, entry.endMinute, entry.endSecond}; }

bool ReadNumber(TextScanner& scanner, int low, int high, std::uint8_t& out) {
  std::int32_t value = 0;
  // The bound check runs on the 32-bit value before narrowing, so 256 fails instead of reading as
  // 0.
  if (scanner.ReadInt(value) != TextScanner::Number::kRead || value < low || value > high) return false;
  out = static_cast<std::uint8_t>(value);
  return true;
}

// A clock time, or 24:00:00.
bool ReadHms(TextScanner& scanner, Hms& hms) {
  // ReadNumber lets hour 24 through with any minutes and seconds; the final test keeps only
  // 24:00:00.
  return ReadNumber(scanner, 0, 24, hms.hour) && scanner.Consume(":") && ReadNumber(scanner, 0, 59, hms.minute) &&
         scanner.Consume(":") && ReadNumber(scanner, 0, 59, hms.second) && (hms.IsClockTime() || hms.IsEndOfDay());
}

// Day words in table order, each at most once, with "," and blanks after each.
std::uint8_t ReadDays(TextScanner& scanner) {
  // One pass in table order: "一, 三" sets bits 0 and 2, while "三, 一" stops after 三, so the 一 left
  // behind then fails the time read. Comma and blanks are optional.
  std::uint8_t days = 0;
  for (int bit = 0; bit < kTimeSegmentDays; ++bit) {
    if (!scanner.Consume(TimeSegmentDayWords[bit])) continue;
    days |= static_cast<std::uint8_t>(1u << bit);
    scanner.SkipBlanks();
    scanner.Consume(",");
    scanner.SkipBlanks();
  }
  return days;
}

bool ReadEntry(TextScanner& scanner, TimeSegmentEntry& entry) {
  if (!scanner.Consume(kWeekPrefix)) return false;
  scanner.SkipBlanks();
  const std::uint8_t days = ReadDays(scanner);
  Hms start;
  Hms end;
  if (days == 0 || !ReadHms(scanner, start)) return false;
  scanner.SkipBlanks();
  // Both separators are optional, so two times with only blanks between them also read.
  scanner.Consume("-");
  scanner.Consume(kUntil);
  scanner.SkipBlanks();
  if (!ReadHms(scanner, end)) return false;
  // Reversed times are exchanged: 18:00:00 至 08:00:00 is stored as 08:00:00 to 18:00:00.
  if (end.Key() < start.Key()) std::swap(start, end);
  // After the exchange, a start of 24:00:00 means both ends were 24:00:00.
  if (start.IsEndOfDay()) return false;
  entry = TimeSegmentEntry{1, days, start.hour, start.minute, start.second, 0, end.hour, end.minute, end.second, 0};
  return true;
}

// "%02d" of a byte, without the cost of printf: the whitelist export writes eight entries a record.
void AppendTwoDigits(std::string& text, std::uint8_t value) {
  // Values from 100 up get a third digit rather than being cut to two; 7 gives "07".
  if (value >= 100) text += static_cast<char>('0' + value / 100);
  text += static_cast<char>('0' + value / 10 % 10);
  text += static_cast<char>('0' + value % 10);
}

void AppendHms(std::string& text, std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
  AppendTwoDigits(text, hour);
  text += ':';
  AppendTwoDigits(text, minute);
  text += ':';
  AppendTwoDigits(text, second);
}

void AppendTimeSegment(std::string& text, const TimeSegmentEntry& entry) {
  text += kWeekPrefix;
  bool first = true;
  for (int bit = 0; bit < kTimeSegmentDays; ++bit) {
    // Bit 7 is never written, because the loop covers only the seven day bits.
    if ((entry.days & (1u << bit)) == 0) continue;
    if (!first) text += ", ";
    text += TimeSegmentDayWords[bit];
    first = false;
  }
  text += ' ';
  AppendHms(text, entry.startHour, entry.startMinute, entry.startSecond);
  text += ' ';
  text += kUntil;
  text += ' ';
  AppendHms(text, entry.endHour, entry.endMinute, entry.endSecond);
}

bool IsEntryValid(const TimeSegmentEntry& entry) {
  const Hms start = StartOf(entry);
  const Hms end = EndOf(entry);
  // Equal start and end pass; a 24:00:00 start fails because it is no clock time.
  return (entry.days & kTimeSegmentDayMask) != 0 && start.IsClockTime() && (end.IsClockTime() || end.IsEndOfDay()) &&
         start.Key() <= end.Key();
}

}  // namespace


std::string FormatHms(std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
  std::string text;
  AppendHms(text, hour, minute, second);
  return text;
}

std::string FormatTimeSegment(const TimeSegmentEntry& entry) {
  std::string text;
  AppendTimeSegment(text, entry);
  return text;
}

std::string FormatTimeSegments(const TimeSegmentsPacked& segments) {
  std::string text;
  for (const TimeSegmentEntry& entry : segments.entries) {
    // An entry the text cannot hold would make the whole text unreadable.
    if (entry.enable == 0 || !IsEntryValid(entry)) continue;
    // Room for eight entries of every day, the longest, so that the text grows once.
    if (text.empty()) text.reserve(kTimeSegmentCount * 56);
    // An entry is never preceded by ";"; every later one is.
    if (!text.empty()) text += ';';
    AppendTimeSegment(text, entry);
  }
  return text;
}

bool ParseHms(std::string_view& text, std::uint8_t& hour, std::uint8_t& minute, std::uint8_t& second) {
  // The scanner works on a copy of the view, and `text` advances only on success.
  TextScanner scanner(text);
  Hms hms;
  if (!ReadHms(scanner, hms)) return false;
  hour = hms.hour;
  minute = hms.minute;
  second = hms.second;
  text = scanner.Rest();
  return true;
}

bool ParseTimeSegment(TimeSegmentEntry& entry, std::string_view& text) {
  TextScanner scanner(text);
  // A temporary takes the parse, so a failure leaves `entry` untouched.
  TimeSegmentEntry parsed{};
  if (!ReadEntry(scanner, parsed)) return false;
  entry = parsed;
  text = scanner.Rest();
  return true;
}

bool ParseTimeSegments(TimeSegmentsPacked& segments, std::string_view text) {
  // A cleared copy receives the entries, so slots after the last one read are zero and a failure
  // changes nothing.
  TimeSegmentsPacked parsed{};
  TextScanner scanner(text);
  scanner.SkipBlanks();
  int count = 0;
  while (!scanner.AtEnd()) {
    // A ninth entry, or leftover text that does not start an entry, fails the whole parse.
    if (count == kTimeSegmentCount || !ReadEntry(scanner, parsed.entries[count])) return false;
    ++count;
    scanner.SkipBlanks();
    scanner.Consume(";");
    scanner.SkipBlanks();
  }
  // Empty or blank text has no entry and counts as a failure.
  if (count == 0) return false;
  segments = parsed;
  return true;
}

bool AreTimeSegmentsValid(const TimeSegmentsPacked& segments) {
  for (const TimeSegmentEntry& entry : segments.entries) {
    if (entry.enable != 0 && !IsEntryValid(entry)) return false;
  }
  return true;
}

void PackTimeSegments(TimeSegmentsPacked& packed, const TimeSegmentTable& table) {
  packed = TimeSegmentsPacked{};
  // A disabled table yields all-empty entries, whatever its entries hold.
  if (table.enabled == 0) return;
  for (int k = 0; k < kTimeSegmentCount; ++k) {
    const CameraClientTimeSegment& source = table.entries[k];
    // Any non-zero enable is in use; its low byte alone could be 0 (256).
    if (source.enable == 0) continue;
    const auto start = HmsOf(source.startHour, source.startMinute, source.startSecond);
    const auto end = HmsOf(source.endHour, source.endMinute, source.endSecond);
    // If either time is out of range, the slot stays wholly empty rather than half filled.
    if (!start || !end) continue;
    TimeSegmentEntry& entry = packed.entries[k];
    entry.enable = 1;
    // Table indices 1..6 go to bits 0..5 and index 0 to bit 6, so index 1 is Monday and index 0 is
    // Sunday.
    for (int weekday = 1; weekday <= 6; ++weekday) {
      if (source.days[weekday] != 0) entry.days |= static_cast<std::uint8_t>(1u << (weekday - 1));
    }
    if (source.days[0] != 0) entry.days |= 1u << 6;
    entry.startHour = start->hour;
    entry.startMinute = start->minute;
    entry.startSecond = start->second;
    entry.endHour = end->hour;
    entry.endMinute = end->minute;
    entry.endSecond = end->second;
  }
}

void UnpackTimeSegments(const TimeSegmentsPacked& packed, TimeSegmentTable& table) {
  for (int k = 0; k < kTimeSegmentCount; ++k) {
    const TimeSegmentEntry& entry = packed.entries[k];
    CameraClientTimeSegment& target = table.entries[k];
    // Every slot's enable is copied, but an empty slot's days and times keep whatever the table
    // held.
    target.enable = entry.enable;
    if (entry.enable == 0) continue;
    for (int weekday = 1; weekday <= 6; ++weekday) target.days[weekday] = (entry.days >> (weekday - 1)) & 1u;
    target.days[0] = (entry.days >> 6) & 1u;
    target.startHour = entry.startHour;
    target.startMinute = entry.startMinute;
    target.startSecond = entry.startSecond;
    target.endHour = entry.endHour;
    target.endMinute = entry.endMinute;
    target.endSecond = entry.endSecond;
  }
}
