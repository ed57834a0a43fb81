/*
 * Binds the whitelist codec to the controls' time-segment functions, converting both ways through
 * the packed form.
 */
#include "configtool/features/whitelist/WlistSegmentCodec.h"

#include "configtool/controls/TimeSegments.h"

namespace {

void FormatSegments(const TimeSegmentTable& table, std::string& text) {
  TimeSegmentsPacked packed;
  PackTimeSegments(packed, table);
  text += FormatTimeSegments(packed);
}

bool ParseSegments(const std::string& text, TimeSegmentTable& table) {
  TimeSegmentsPacked packed{};
  if (!ParseTimeSegments(packed, text)) return false;
  // Reached only after a whole parse, so a text that fails leaves the table untouched.
  table.enabled = 1;
  UnpackTimeSegments(packed, table);
  return true;
}

}  // namespace

WlistSegmentCodec WlistTimeSegmentCodec() { return WlistSegmentCodec{FormatSegments, ParseSegments}; }
