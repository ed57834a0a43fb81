/*
 * Turns whitelist CSV bytes into WlistCsvRow records by feeding them to libcsv, whose OnField and
 * OnRow callbacks drive the rest. Feed cuts the bytes at each LF so that the line counter moves
 * exactly at line ends, and drops everything up to the first LF unparsed. FeedPiece notes where
 * each record starts, TakeField converts a UTF-8 file's field to GBK, StoreField writes it by
 * column, and EndRow hands the row to the handler and resets it. Any fault or a handler refusal
 * sets m_stopped, after which Feed and Finish return false.
 */
#include "configtool/features/whitelist/WlistCsvReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/DecimalText.h"
#include "common/FixedText.h"
#include "common/TextFileCharset.h"
#include "configtool/features/whitelist/WlistCsvFormat.h"
#include "configtool/features/whitelist/WlistDateText.h"
#include "platform/os/Charset.h"

namespace {

// The columns the file has; fields after them are ignored.
enum Column { kId, kPlate, kEnabled, kCreateTime, kExpiryTime, kUseSegments, kSegments, kAlarm, kCode, kNumber };

// No column holds more; a longer field (an unterminated quote that runs on) makes the text malformed.
constexpr std::size_t kMaxFieldBytes = kWlistSegmentTextBytes;

// libcsv grows its field buffer through this; refusing to grow it much beyond the longest column
// makes a runaway field a parse error instead of a read of the rest of the file. libcsv keeps two
// bytes of room past a field.
void* CappedRealloc(void* buffer, std::size_t size) {
  // The cap is the longest column plus libcsv's two bytes of room; returning null makes libcsv
  // fail the parse, which FeedPiece and Finish turn into Fail.
  if (size > kMaxFieldBytes + 2) return nullptr;
  return std::realloc(buffer, size);
}

std::int32_t IdOf(std::string_view text) {
  // The parsed value is clamped into int32 range, so "3000000000" becomes 2147483647 instead of
  // wrapping.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(ParseDecimalText(text),
                                                            std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Only the exact text "是" reads as yes; any other text, empty included, gives 0.
std::int32_t YesOf(std::string_view text) { return text == "是" ? 1 : 0; }

bool IsBlankLine(std::string_view piece) {
  return piece.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

WlistCsvReader::WlistCsvReader(RowHandler onRow, WlistCsvText text) : m_onRow(std::move(onRow)), m_text(text) {
  // If init fails the reader stays unready, and Feed and Finish return false at once.
  m_parserReady = csv_init(&m_parser, CSV_STRICT | CSV_STRICT_FINI) == 0;
  if (m_parserReady) csv_set_realloc_func(&m_parser, CappedRealloc);
  m_row.segmentText.reserve(kWlistSegmentTextBytes);
}

WlistCsvReader::~WlistCsvReader() {
  if (m_parserReady) csv_free(&m_parser);
}

bool WlistCsvReader::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    if (m_stopped || !m_parserReady) return false;
    const std::size_t end = bytes.find('\n');
    // A piece ends at an LF or at the end of the bytes; only an LF moves to the next line, so a
    // line split over two Feed calls keeps its number.
    const std::size_t length = end == std::string_view::npos ? bytes.size() : end + 1;
    const std::string_view piece = bytes.substr(0, length);
    bytes.remove_prefix(length);
    if (!m_inHeader && !FeedPiece(piece)) return false;
    if (piece.back() == '\n') {
      m_inHeader = false;
      ++m_line;
    }
  }
  return !m_stopped && m_parserReady;
}

bool WlistCsvReader::FeedPiece(std::string_view piece) {
  if (m_rowPending && !IsBlankLine(piece)) {
    m_rowLine = m_line;
    m_rowPending = false;
  }
  const std::size_t parsed = csv_parse(&m_parser, piece.data(), piece.size(), OnField, OnRow, this);
  // libcsv stops short of the piece only on an error; a stop asked by the handler is not malformed
  // text, hence the m_stopped check.
  if (parsed < piece.size() && !m_stopped) Fail();
  return !m_stopped;
}

bool WlistCsvReader::Finish() {
  if (m_stopped || !m_parserReady) return false;
  // A file with no LF at all is header only, so there is nothing to complete.
  if (m_inHeader) return true;
  if (csv_fini(&m_parser, OnField, OnRow, this) != 0 && !m_stopped) Fail();
  return !m_stopped;
}

void WlistCsvReader::Fail() {
  m_malformedLine = m_rowPending ? m_line : m_rowLine;
  m_stopped = true;
}

void WlistCsvReader::OnField(void* bytes, std::size_t length, void* self) {
  auto* reader = static_cast<WlistCsvReader*>(self);
  if (reader->m_stopped) return;
  // libcsv keeps parsing the rest of the piece, but the m_stopped checks drop every later
  // callback.
  if (length > kMaxFieldBytes) return reader->Fail();
  // libcsv may pass a null buffer for an empty field; it is then read as empty.
  reader->TakeField(std::string_view(static_cast<const char*>(bytes), bytes != nullptr ? length : 0));
}

void WlistCsvReader::OnRow(int, void* self) {
  auto* reader = static_cast<WlistCsvReader*>(self);
  if (!reader->m_stopped) reader->EndRow();
}

void WlistCsvReader::TakeField(std::string_view field) {
  // Fields past the last column are not converted, as StoreField ignores them.
  if (m_text == WlistCsvText::Gbk || m_column > kNumber) return StoreField(field);
  const std::optional<std::string> gbk = Utf8TextAsGbk(field);
  // A field GBK cannot hold is stored empty and the whole row flagged.
  if (!gbk) m_row.unreadableField = true;
  StoreField(gbk.value_or(std::string()));
}

// An empty field leaves the time unset; one that does not read makes the row unreadable.
void WlistCsvReader::StoreTime(std::string_view field, std::int32_t& isSet, std::int16_t (&time)[6]) {
  isSet = ParseWlistDateTime(field, time) ? 1 : 0;
  if (isSet == 0 && !field.empty()) m_row.unreadableField = true;
}

void WlistCsvReader::StoreField(std::string_view field) {
  CameraClientWhiteListRecord& record = m_row.record;
  // m_column counts fields within the row and is reset by EndRow.
  switch (m_column++) {
    case kId: record.recordId = IdOf(field); break;
    case kPlate:
      // A too-long plate is not cut: record.plate stays empty and the row is marked TooLong.
      if (field.size() > sizeof record.plate - 1) {
        m_row.plate = WlistPlateCheck::TooLong;
      } else {
        CopyTerminatedToField(record.plate, field);
        m_row.plate = record.plate[0] != '\0' ? WlistPlateCheck::Fits : WlistPlateCheck::Empty;
      }
      break;
    case kEnabled: record.enabled = YesOf(field); break;
    case kCreateTime: StoreTime(field, record.createTimeSet, record.createTime); break;
    case kExpiryTime: StoreTime(field, record.expiryTimeSet, record.expiryTime); break;
    case kUseSegments: record.useTimeSegments = YesOf(field); break;
    case kSegments:
      m_row.segmentText.resize(field.size());
      // The file writes the schedule's commas as "&"; they are restored for the segment codec.
      std::replace_copy(field.begin(), field.end(), m_row.segmentText.begin(), '&', ',');
      break;
    case kAlarm: record.alarm = YesOf(field); break;
    case kCode: CopyTerminatedToField(record.customerCode, field); break;
    case kNumber: CopyTerminatedToField(record.customerNumber, field); break;
    default: break;
  }
}

void WlistCsvReader::EndRow() {
  m_row.line = m_rowLine;
  // The handler sees the row before it is cleared; its false stops reading without marking the
  // text malformed.
  if (!m_onRow(m_row)) m_stopped = true;
  m_row.record = CameraClientWhiteListRecord{};
  m_row.segmentText.clear();
  m_row.plate = WlistPlateCheck::Empty;
  m_row.unreadableField = false;
  m_column = 0;
  m_rowPending = true;
}
