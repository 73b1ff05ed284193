/*
 * Checks the text helpers on which reading and writing source files rests: splitting into lines,
 * converting between UTF-8 and Windows-1252, telling the two apart, and comparing without regard
 * to ASCII case. Most checks are tables or literal byte strings, and a failing row prints its own
 * input. The tests share no state and may run in any order. Literals are cut in two after some hex
 * escapes, because a following letter such as "e" or "b" would otherwise be read as another hex
 * digit.
 */
#include <gtest/gtest.h>

#include "platform/text/AsciiText.h"
#include "platform/text/LineBreaks.h"
#include "platform/text/Windows1252.h"

namespace tw::test {
namespace {

TEST(LineBreaksTest, OneRuleForEveryKindOfBreak) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
    plat::LineBreakStyle style;
  };
  // CR LF is one break, while LF CR is two and so leaves an empty line between them. A break at
  // the end closes the last line and opens no new one: "a\nb\n" has two lines. A lone CR has no
  // style of its own and counts as Mixed.
  const std::vector<Case> cases = {
      {"", {}, plat::LineBreakStyle::None},
      {"a", {"a"}, plat::LineBreakStyle::None},
      {"a\nb\n", {"a", "b"}, plat::LineBreakStyle::Lf},
      {"a\r\nb", {"a", "b"}, plat::LineBreakStyle::CrLf},
      {"a\rb", {"a", "b"}, plat::LineBreakStyle::Mixed},
      {"a\n\rb", {"a", "", "b"}, plat::LineBreakStyle::Mixed},
      {"a\r\n\nb", {"a", "", "b"}, plat::LineBreakStyle::Mixed},
      {"\n", {""}, plat::LineBreakStyle::Lf},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::SplitLines(c.text), c.lines) << c.text;
    EXPECT_EQ(plat::DetectLineBreakStyle(c.text), c.style) << c.text;
  }
  EXPECT_EQ(plat::ExpandLineFeeds("a\nb\n", "\r\n"), "a\r\nb\r\n");
}

TEST(Windows1252Test, ConvertsBothWaysAndMarksWhatTheCodePageLacks) {
  EXPECT_EQ(plat::Utf8ToWindows1252("Gr\xC3\xB6\xC3\x9F" "e"), "Gr\xF6\xDF" "e");
  EXPECT_EQ(plat::Utf8ToWindows1252("\xE2\x82\xAC \xC5\xA0"), "\x80 \x8A");
  // One question mark stands for a whole character, not for each of its bytes: two bytes for the
  // first, four for the second.
  EXPECT_EQ(plat::Utf8ToWindows1252("\xCE\xA9 \xF0\x9F\x98\x80"), "? ?");   // Omega, an emoji
  EXPECT_EQ(plat::Utf8ToWindows1252("a\xFF" "b"), "a?b");                 // malformed
  EXPECT_EQ(plat::Windows1252ToUtf8("Gr\xF6\xDF" "e \x80\x9F"), "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC\xC5\xB8");
  // The round trip includes the bytes to which the code page assigns no character, such as 0x81,
  // so these too need a reversible mapping or a file would change on saving.
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(plat::Utf8ToWindows1252(plat::Windows1252ToUtf8(one)), one) << b;
  }
  EXPECT_TRUE(plat::IsValidUtf8("Gr\xC3\xB6\xC3\x9F" "e"));
  EXPECT_FALSE(plat::IsValidUtf8("Gr\xF6\xDF" "e"));
  EXPECT_FALSE(plat::IsValidUtf8("\xED\xA0\x80"));  // a surrogate
  // Long ASCII runs are checked eight bytes at a time: a bad byte at any place of such a run, and a
  // sequence split across the runs' boundary, are still found.
  const std::string ascii(20, 'a');
  // The last position, 20, puts the bytes after the run. At 7 the two-byte sequence lies on bytes
  // 7 and 8, across the first boundary of eight.
  for (std::size_t at = 0; at <= ascii.size(); ++at) {
    std::string bad = ascii;
    bad.insert(at, "\xF6");
    EXPECT_FALSE(plat::IsValidUtf8(bad)) << at;
    std::string good = ascii;
    good.insert(at, "\xC3\xB6");
    EXPECT_TRUE(plat::IsValidUtf8(good)) << at;
  }
}

TEST(Windows1252Test, AFileIsUtf8AfterAByteOrderMarkOrWhenAllItsBytesAreValidUtf8) {
  struct Case {
    std::string bytes;
    plat::TextEncoding encoding;
  };
  // Empty and pure ASCII input counts as UTF-8, as its bytes are the same in both encodings.
  const std::vector<Case> cases = {
      {"", plat::TextEncoding::Utf8},
      {"unit A;", plat::TextEncoding::Utf8},
      {"{ Gr\xC3\xB6\xC3\x9F" "e }", plat::TextEncoding::Utf8},
      {"{ Gr\xF6\xDF" "e }", plat::TextEncoding::Windows1252},
      {"\xEF\xBB\xBF{ \xF6 }", plat::TextEncoding::Utf8},   // the mark decides, whatever follows
      {"\xEF\xBB", plat::TextEncoding::Windows1252},         // half a mark is not one
  };
  for (const Case& c : cases) EXPECT_EQ(plat::DetectEncoding(c.bytes), c.encoding) << c.bytes;
}

TEST(Windows1252Test, TextCrossesBetweenAFileEncodingAndUtf8) {
  using plat::TextEncoding;
  const std::string utf8 = "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC";
  EXPECT_EQ(plat::EncodedToUtf8("Gr\xF6\xDF" "e \x80", TextEncoding::Windows1252), utf8);
  EXPECT_EQ(plat::Utf8ToEncoded(utf8, TextEncoding::Windows1252), "Gr\xF6\xDF" "e \x80");
  EXPECT_EQ(plat::EncodedToUtf8(utf8, TextEncoding::Utf8), utf8);
  EXPECT_EQ(plat::Utf8ToEncoded(utf8, TextEncoding::Utf8), utf8);
  EXPECT_EQ(plat::Utf8ToEncoded("\xCE\xA9", TextEncoding::Windows1252), "?");
  // A broken byte in a file taken as UTF-8 (after its mark) reaches the model as U+FFFD.
  EXPECT_EQ(plat::EncodedToUtf8("a\xF6" "b", TextEncoding::Utf8), "a\xEF\xBF\xBD" "b");
}

TEST(AsciiTextTest, FoldsOnlyAsciiLetters) {
  EXPECT_TRUE(plat::AsciiSameText("Tarnwick 3.X", "tarnwick 3.x"));
  EXPECT_FALSE(plat::AsciiSameText("\xC4", "\xE4"));
  // Without folding, "a" (97) against "A" (65) would already decide the order the other way round.
  EXPECT_LT(plat::AsciiCompareText("abc", "ABD"), 0);
  EXPECT_EQ(plat::AsciiCompareText("\xFF", "\xFF"), 0);
  // Bytes compare as unsigned values: as a signed char 0xFF would be -1 and sort before "a".
  EXPECT_GT(plat::AsciiCompareText("\xFF", "a"), 0);
}

}  // namespace
}  // namespace tw::test
