#include "common/TextFileCharset.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/os/Charset.h"

namespace {

const std::string kGbk = "出口B";  // GBK: the sources are compiled to it
const std::string kUtf8 = os::GbkToUtf8(kGbk);

// The file's charset, its bytes fed in pieces of `piece` bytes.
bool IsUtf8(const std::string& bytes, std::size_t piece) {
  TextFileCharset charset;
  for (std::size_t at = 0; at < bytes.size(); at += piece) charset.Feed(std::string_view(bytes).substr(at, piece));
  return charset.IsUtf8();
}

TEST(TextFileCharset, TellsUtf8FromGbkInPiecesOfAnySize) {
  struct Case {
    const char* name;
    std::string bytes;
    bool utf8;
  };
  const Case cases[] = {
      {"GBK, as the programs write", "ID," + kGbk + "\r\n", false},
      {"ASCII", "ID,A1\r\n", false},
      {"empty", "", false},
      {"UTF-8", "ID," + kUtf8 + "\r\n", true},
      {"UTF-8 ending in a character", kUtf8 + "\xE4\xB8\xAD", true},
      {"a byte-order mark before ASCII", "\xEF\xBB\xBFID,A1", true},
      {"a byte-order mark before what is no UTF-8", "\xEF\xBB\xBF" + kGbk, true},
      {"UTF-8 cut inside its last character", kUtf8 + "\xE4\xB8", false},
      {"UTF-8 with one GBK character", kUtf8 + kGbk, false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"an overlong form", "\xC0\xAF", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
  };
  for (const Case& c : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{4096}}) {
      EXPECT_EQ(IsUtf8(c.bytes, piece), c.utf8) << c.name << ", pieces of " << piece;
    }
  }
}

TEST(TextFileCharset, ConvertsOneTextOrRefusesIt) {
  EXPECT_EQ(Utf8TextAsGbk(kUtf8), kGbk);
  EXPECT_EQ(Utf8TextAsGbk("A1 ,x"), "A1 ,x");
  EXPECT_EQ(Utf8TextAsGbk(""), "");
  EXPECT_EQ(Utf8TextAsGbk(kUtf8 + "\xF0\x9F\x98\x80"), std::nullopt);  // GBK has no emoji
  EXPECT_EQ(Utf8TextAsGbk(kGbk), std::nullopt);                       // no UTF-8
  EXPECT_EQ(Utf8TextAsGbk(kUtf8.substr(0, 2)), std::nullopt);          // cut inside a character
}

TEST(TextFileCharset, AWholeFileIsReadAsGbk) {
  struct Case {
    std::string bytes;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {kGbk, kGbk},                                       // what the programs write
      {"{\"a\":1}", "{\"a\":1}"},                         // ASCII
      {kUtf8, kGbk},                                      // an editor's UTF-8
      {"\xEF\xBB\xBF" + kUtf8, kGbk},                     // with a byte-order mark
      {"\xEF\xBB\xBF{}", "{}"},                           // a mark before ASCII
      {"\xEF\xBB\xBF\xB3\xF6", std::nullopt},             // a mark before what is no UTF-8
      {kUtf8 + "\xF0\x9F\x98\x80", std::nullopt},         // a character GBK does not hold
      {"\xED\xA0\x80", "\xED\xA0\x80"},                   // a surrogate is no UTF-8: read as GBK
  };
  for (const Case& c : cases) EXPECT_EQ(TextFileAsGbk(c.bytes), c.text) << os::GbkToUtf8(c.bytes);
}

}  // namespace
