#pragma once
// Text files the programs read from the operator (configuration files, whitelist CSV files) are
// GBK, as the programs write them. Editors and scripts elsewhere save them as UTF-8: a file that
// starts with a UTF-8 byte-order mark, or whose bytes are all well-formed UTF-8 and include some
// above 127, is taken as UTF-8, and its texts are converted to GBK before they are read. Any other
// file is read as GBK, byte for byte.

#include <optional>
#include <string>
#include <string_view>

// Tells a file's charset from its bytes, fed in pieces of any size.
class TextFileCharset {
 public:
  void Feed(std::string_view bytes);
  // After the last bytes.
  bool IsUtf8() const;

 private:
  std::string m_head;     // the first bytes, until a byte-order mark can be told
  std::string m_pending;  // the start of a character the next piece ends
  bool m_wellFormed = true;
  bool m_aboveAscii = false;
};

// The UTF-8 text in GBK; nullopt when it is not well-formed UTF-8 or holds a character GBK does
// not (so one bad text can be left out without losing the rest of the file).
std::optional<std::string> Utf8TextAsGbk(std::string_view utf8);
// A whole file's text in GBK: a GBK file as it is, a UTF-8 one converted without its byte-order
// mark; nullopt for a UTF-8 file that GBK cannot hold.
std::optional<std::string> TextFileAsGbk(const std::string& bytes);
