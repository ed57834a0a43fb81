#include "configtool/features/whitelist/WlistCsvRecordCount.h"

#include <algorithm>

namespace {

// The first quote, CR or LF; npos when there is none. Searched byte by byte in one pass each, which
// the library does many bytes at a time.
std::size_t FindQuoteOrLineEnd(std::string_view bytes) {
  const std::size_t lineFeed = bytes.find('\n');
  const std::string_view line = bytes.substr(0, lineFeed);
  return std::min({lineFeed, line.find('"'), line.find('\r')});
}

bool HasText(std::string_view bytes) { return bytes.find_first_not_of(" \t") != std::string_view::npos; }

}  // namespace

// The reader drops the first line up to its first LF, quoted or not. Like libcsv, a CR ends a
// line as an LF does, and blanks alone make no record.
void WlistCsvRecordCount::Feed(std::string_view bytes) {
  if (m_inHeader) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return;
    m_inHeader = false;
    bytes.remove_prefix(end + 1);
  }
  while (!bytes.empty()) {
    if (m_quoted) {
      // Inside quotes only the closing quote matters (a doubled one opens again at once).
      const std::size_t quote = bytes.find('"');
      if (quote == std::string_view::npos) return;
      m_quoted = false;
      bytes.remove_prefix(quote + 1);
      continue;
    }
    const std::size_t special = FindQuoteOrLineEnd(bytes);
    if (HasText(bytes.substr(0, special))) m_lineHasText = true;
    if (special == std::string_view::npos) return;
    const char c = bytes[special];
    bytes.remove_prefix(special + 1);
    if (c == '"') {
      m_quoted = true;
      m_lineHasText = true;
    } else {
      if (m_lineHasText) ++m_records;
      m_lineHasText = false;
    }
  }
}
