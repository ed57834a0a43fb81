#include "common/TextFileCharset.h"

#include <algorithm>

#include "platform/os/Charset.h"

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The number of continuation bytes after a lead byte; -1 for a byte no character starts with.
int ContinuationCount(unsigned char lead) {
  if (lead < 0x80) return 0;
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

// The second byte of a character: a continuation byte, within the range that keeps out overlong
// forms, surrogates and anything above U+10FFFF.
bool FitsAsSecond(unsigned char lead, unsigned char second) {
  if ((second & 0xC0) != 0x80) return false;
  if (lead == 0xE0) return second >= 0xA0;
  if (lead == 0xED) return second <= 0x9F;
  if (lead == 0xF0) return second >= 0x90;
  if (lead == 0xF4) return second <= 0x8F;
  return true;
}

// How much of `text` is whole, well-formed UTF-8 characters; what follows is then the start of a
// character that the text cuts off. nullopt at bytes no well-formed text holds.
std::optional<std::size_t> WholeUtf8Length(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int count = ContinuationCount(lead);
    if (count < 0) return std::nullopt;
    const std::size_t length = static_cast<std::size_t>(count) + 1;
    const std::size_t present = std::min(length, text.size() - at);
    if (present > 1 && !FitsAsSecond(lead, static_cast<unsigned char>(text[at + 1]))) return std::nullopt;
    for (std::size_t k = 2; k < present; ++k) {
      if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return std::nullopt;
    }
    if (present < length) return at;
    at += length;
  }
  return at;
}

bool IsAscii(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
}

}  // namespace

void TextFileCharset::Feed(std::string_view bytes) {
  if (m_head.size() < kUtf8ByteOrderMark.size()) m_head.append(bytes.substr(0, kUtf8ByteOrderMark.size() - m_head.size()));
  if (!m_aboveAscii) m_aboveAscii = !IsAscii(bytes);
  if (!m_wellFormed) return;
  if (!m_pending.empty()) {
    // A character is at most 4 bytes: 3 more finish the one begun, if the piece holds them.
    const std::string joined = m_pending + std::string(bytes.substr(0, 3));
    const std::optional<std::size_t> whole = WholeUtf8Length(joined);
    if (!whole) {
      m_wellFormed = false;
      return;
    }
    if (*whole < m_pending.size()) {
      m_pending = joined;  // the piece was too short to finish it
      return;
    }
    bytes.remove_prefix(*whole - m_pending.size());
    m_pending.clear();
  }
  const std::optional<std::size_t> whole = WholeUtf8Length(bytes);
  if (!whole) {
    m_wellFormed = false;
    return;
  }
  m_pending = bytes.substr(*whole);
}

bool TextFileCharset::IsUtf8() const {
  if (m_head == kUtf8ByteOrderMark) return true;
  return m_wellFormed && m_pending.empty() && m_aboveAscii;
}

std::optional<std::string> Utf8TextAsGbk(std::string_view utf8) {
  if (WholeUtf8Length(utf8) != utf8.size()) return std::nullopt;
  if (IsAscii(utf8)) return std::string(utf8);
  // The conversion puts '?' for what GBK lacks: only a text that converts back unchanged is whole.
  std::string gbk = os::Utf8ToGbk(utf8);
  if (os::GbkToUtf8(gbk) != utf8) return std::nullopt;
  return gbk;
}

std::optional<std::string> TextFileAsGbk(const std::string& bytes) {
  TextFileCharset charset;
  charset.Feed(bytes);
  if (!charset.IsUtf8()) return bytes;
  std::string_view text = bytes;
  if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) text.remove_prefix(kUtf8ByteOrderMark.size());
  return Utf8TextAsGbk(text);
}
