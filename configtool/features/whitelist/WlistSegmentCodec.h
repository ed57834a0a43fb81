#pragma once
// The time segments of a whitelist record as text. The conversions belong to the time-segment
// functions of the tool's controls (WlistTimeSegmentCodec); the whitelist jobs take them from
// their caller and treat the text as opaque, apart from the "&" that stands for "," in the CSV
// file.

#include <functional>
#include <string>

#include "cameraclient/CameraClient.h"

struct WlistSegmentCodec {
  // Appends the text of the table's schedule (empty without enabled segments).
  std::function<void(const TimeSegmentTable& table, std::string& text)> format;
  // Fills the table from a text the file held: the schedule it reads, the table's enabled word 1.
  // False, and the table as it was, for a text that does not read whole.
  std::function<bool(const std::string& text, TimeSegmentTable& table)> parse;
};

// The tool's own: the schedule's text as the time-period fields show it (FormatTimeSegments of
// PackTimeSegments); a text is read with ParseTimeSegments, which takes all of it or nothing, the
// table's enabled word set to 1, and UnpackTimeSegments.
WlistSegmentCodec WlistTimeSegmentCodec();
