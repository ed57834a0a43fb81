#pragma once
// Counts the records of a whitelist CSV file, fed in pieces of any size, as WlistCsvReader finds
// them in a well-formed file: after the first line, each line that holds more than blanks is a
// record, and a quoted field's line ends stay inside its record. A byte-level pass, much cheaper
// than reading the records, for the import's progress total.

#include <string_view>

class WlistCsvRecordCount {
 public:
  void Feed(std::string_view bytes);
  // After the last bytes: a last line without line end counts too.
  int Records() const { return m_records + (m_lineHasText ? 1 : 0); }

 private:
  bool m_inHeader = true;
  bool m_quoted = false;
  bool m_lineHasText = false;
  int m_records = 0;
};
