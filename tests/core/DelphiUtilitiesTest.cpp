/*
 * Pins down the keyword lookups, the making of identifiers, text comparison and the text helpers
 * of TDelphiUtilities. The tests go through the global pointer theDelphiUtilities, so the base
 * fixture must have set it before a test body starts. The expected values are literal, and bytes
 * above 0x7F are written as hex escapes so that the encoding of the source file plays no part.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/DelphiUtilities.h"
#include "tests/support/CoreLibraryFixture.h"
#include "tests/support/ExceptionMessage.h"

namespace tw::test {
namespace {

using core::theDelphiUtilities;

class DelphiUtilitiesTest : public TCoreLibraryTest {};

TEST_F(DelphiUtilitiesTest, KeywordLookups) {
  const auto& u = *theDelphiUtilities;
  using V = core::TDelphiVisibility;
  // Empty and blank are different inputs: "" gives Published, but a word made of blanks gives
  // Private. Trimming the word before the test for empty would make both Published and break the
  // third line.
  EXPECT_EQ(u.StrToVisibility(""), V::Published);
  EXPECT_EQ(u.StrToVisibility("Automated"), V::Published);
  EXPECT_EQ(u.StrToVisibility("   "), V::Private);
  EXPECT_EQ(u.StrToVisibility(" Protected\t"), V::Protected);
  // None stands for the empty string in both directions; BindingToStr below gives "" back.
  EXPECT_EQ(u.StrToBinding(""), core::TDelphiBinding::None);
  EXPECT_EQ(u.StrToBinding("Override"), core::TDelphiBinding::Override);
  EXPECT_EQ(u.StrToRoutineKind("class procedure"), core::TDelphiRoutineKind::ClassProcedure);
  EXPECT_EQ(u.StrToRoutineKind("CLASS FUNCTION"), core::TDelphiRoutineKind::ClassFunction);
  EXPECT_EQ(u.StrToClassKind("dispinterface"), core::TDelphiClassKind::DispInterface);
  EXPECT_EQ(u.StrToCallingConvention("StdCall"), core::TDelphiCallingConvention::Stdcall);
  EXPECT_EQ(u.StrToUnitKind("package"), core::TDelphiUnitKind::Package);
  EXPECT_EQ(u.StrToPropertyDefault("nodefault"), core::TDelphiPropertyDefault::NoDefault);
  EXPECT_EQ(u.RoutineKindToStr(core::TDelphiRoutineKind::ClassFunction), "class function");
  EXPECT_EQ(u.BindingToStr(core::TDelphiBinding::None), "");
  EXPECT_EQ(u.VisibilityToStr(V::Published), "published");
}

TEST_F(DelphiUtilitiesTest, UnknownWordsRaiseWithTheWordAsPassedIn) {
  const auto& u = *theDelphiUtilities;
  // The lookup is wrapped in a function so that MessageOf can run it and hand back the text of
  // what it raised.
  struct Case {
    std::function<void()> lookup;
    const char* message;
  };
  // The message quotes the word exactly as passed in. For " abstract " that leaves two blanks
  // after the colon, one from the message and one from the word. Blanks inside a word are not
  // folded either, so "class  procedure" with two blanks is unknown although "class procedure" is
  // a routine kind.
  const std::vector<Case> cases = {
      {[&] { u.StrToBinding("abstract"); }, "Internal Error: unknown binding: abstract"},
      {[&] { u.StrToBinding(" abstract "); }, "Internal Error: unknown binding:  abstract "},
      {[&] { u.StrToRoutineKind("class  procedure"); }, "Internal Error: unknown routine kind: class  procedure"},
      {[&] { u.StrToVisibility("friend"); }, "Internal Error: unknown visibility: friend"},
      {[&] { u.StrToClassKind("record"); }, "Internal Error: unknown class kind: record"},
      {[&] { u.StrToCallingConvention("fastcall"); }, "Internal Error: unknown calling convention: fastcall"},
      {[&] { u.StrToUnitKind("module"); }, "Internal Error: unknown unit kind: module"},
      {[&] { u.StrToPropertyDefault("stored"); }, "Internal Error: unknown property default: stored"},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageOf(c.lookup), c.message);
}

TEST_F(DelphiUtilitiesTest, LookupNameRejectsEntriesOutsideTheRange) {
  const auto& u = *theDelphiUtilities;
  // Both bounds belong to the range: "public" stands at index 2 and is found with the range 0 to
  // 2. "published" is a visibility too, but lies past the upper bound and so raises like an
  // unknown word.
  EXPECT_EQ(u.LookupName("public", "visibility", core::TDelphiUtilities::VisibilityNames(), 0, 2), 2);
  EXPECT_EQ(MessageOf([&] { u.LookupName("published", "visibility", core::TDelphiUtilities::VisibilityNames(), 0, 2); }),
            "Internal Error: unknown visibility: published");
  // An empty name does not raise here; it gives 1, the lower bound of the range 1 to 3.
  EXPECT_EQ(u.LookupName("", "visibility", core::TDelphiUtilities::VisibilityNames(), 1, 3), 1);
}

TEST_F(DelphiUtilitiesTest, MakeIdentifier) {
  struct Case {
    std::string name;
    bool replacePunctuation;
    bool digitPrefix;
    std::string identifier;
  };
  // In " 2nd Pass" the outer blank goes, the digit gets "_" before it and the inner blank becomes
  // "_", giving "_2nd_Pass"; without digitPrefix "2nd" stays as it is. A reserved word gets "_" at
  // its end and keeps its letter case. The literal for "Gr\xF6\xDFe" is split before the "e"
  // because a hex escape takes in every hex digit that follows, and "e" is one.
  const std::vector<Case> cases = {
      {"   ", true, true, "UnNamedItem"},
      {"", false, false, "UnNamedItem"},
      {" 2nd Pass", true, true, "_2nd_Pass"},
      {"2nd", true, false, "2nd"},
      {"begin", false, false, "begin_"},
      {"Begin", true, true, "Begin_"},
      {"a.b", true, false, "aXb"},
      {"a.b", false, false, "a.b"},
      {"Gr\xF6\xDF" "e", false, false, "GroXe"},
      {"\xC6sop", false, false, "AEsop"},
      {"caf\xE9!", false, false, "cafeX"},
      {"x\ty", false, false, "x_y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(theDelphiUtilities->MakeIdentifier(c.name, c.replacePunctuation, c.digitPrefix), c.identifier)
        << "[" << c.name << "]";
  }
}

TEST_F(DelphiUtilitiesTest, TransliterationOfEveryByteClass) {
  const auto& u = *theDelphiUtilities;
  EXPECT_EQ(u.TransliterateName("Gr\xF6\xDF" "e", false, true), "GroXe");
  // Named letters of the upper half, and the symbols that are not letters.
  EXPECT_EQ(u.TransliterateName("\x8A\x8E\x9A\x9E\x9F\xDD\xFD\xFF", false, true), "SZszYYyy");
  // Nine bytes give nine X. In Windows-1252 the row includes Ø, Þ, ø and þ, so these letters
  // become X and not a plain letter, unlike the accented ones above.
  EXPECT_EQ(u.TransliterateName("\xD7\xD8\xDE\xF7\xF8\xFE\x80\xBF\x7F", false, true), "XXXXXXXXX");
  // These ten marks are replaced even with the second argument false, while the twenty in the next
  // two lines change only when it is true.
  EXPECT_EQ(u.TransliterateName("!%&'?\\`{}~", false, true), "XXXXXXXXXX");
  EXPECT_EQ(u.TransliterateName("\"#$()*+,-./:;<=>@[]^", true, true), std::string(20, 'X'));
  EXPECT_EQ(u.TransliterateName("\"#$()*+,-./:;<=>@[]^", false, true), "\"#$()*+,-./:;<=>@[]^");
  // Blanks, line breaks and brackets survive here; ä becomes its plain letter and "?" becomes X.
  EXPECT_EQ(u.ReplaceInvalidChars("\xE4 b\n(c)?"), "a b\n(c)X");
}

TEST_F(DelphiUtilitiesTest, ComparisonFoldsAsciiOnly) {
  const auto& u = *theDelphiUtilities;
  EXPECT_TRUE(u.SameText("Unit1", "UNIT1"));
  EXPECT_FALSE(u.SameText("\xC4", "\xE4"));  // Ä and ä in Windows-1252
  EXPECT_FALSE(u.SameText("\xC3\x84", "\xC3\xA4"));  // and in UTF-8
  // A byte above 0x7F equals itself, and the ASCII letter beside it is still folded.
  EXPECT_TRUE(u.SameText("\xFF" "a", "\xFF" "A"));
  EXPECT_FALSE(u.SameText("ab", "abc"));
  EXPECT_TRUE(u.SameNameIgnoringExtension("Unit1.pas", "UNIT1"));
  EXPECT_TRUE(u.SameNameIgnoringExtension("dir.x\\Unit1.PAS", "dir.x\\unit1.dcu"));
  EXPECT_FALSE(u.SameNameIgnoringExtension("Unit1.pas", "Unit2.pas"));
  EXPECT_TRUE(u.StartsWithText("sys", "System"));
  // The prefix comes first, and one longer than the text is no match.
  EXPECT_FALSE(u.StartsWithText("Systems", "System"));
  EXPECT_EQ(u.IndexInTable("INTEGER", core::TDelphiUtilities::PredefinedTypeNames()), 12);
  EXPECT_TRUE(u.IsPredefinedType("wordbool"));
  EXPECT_FALSE(u.IsPredefinedType("TObject"));
  EXPECT_TRUE(u.IsReservedWord("Stringresource"));
  // StrToBinding knows override as a binding, but directives like it are not in the table of
  // reserved words.
  EXPECT_FALSE(u.IsReservedWord("override"));
  // The sizes are fixed, so an entry added to or dropped from either table has to be matched here.
  EXPECT_EQ(core::TDelphiUtilities::PredefinedTypeNames().size(), 32u);
  EXPECT_EQ(core::TDelphiUtilities::ReservedWords().size(), 66u);
}

TEST_F(DelphiUtilitiesTest, TextOperations) {
  const auto& u = *theDelphiUtilities;
  // One level is three blanks, so two levels give six; zero and negative levels give an empty
  // string.
  EXPECT_EQ(u.Indentation(2), "      ");
  EXPECT_EQ(u.Indentation(0), "");
  EXPECT_EQ(u.Indentation(-1), "");
  EXPECT_EQ(u.NewLineIndentation(0), "\n");
  EXPECT_EQ(u.NewLineIndentation(1), "\n   ");
  // CR LF and a lone CR each become one LF, but LF CR counts as two breaks, which is why "d" is
  // followed by an empty line.
  EXPECT_EQ(u.NormalizeLineBreaks("a\r\nb\rc\nd\n\re"), "a\nb\nc\nd\n\ne");
  // Counting passes over blanks and tabs and stops at the first other character from that end.
  EXPECT_EQ(u.CountTrailingLineBreaks("x\n \n\t"), 2);
  EXPECT_EQ(u.CountTrailingLineBreaks("x\ny"), 0);
  EXPECT_EQ(u.CountLeadingLineBreaks(" \n\t\nx\n"), 2);
  EXPECT_EQ(u.CountLeadingLineBreaks(""), 0);
  // Positions start at 1 and both ends are included: 2 to 4 of "abcdef" is "bcd". An end past the
  // text is cut back to its length, and a start after the end gives an empty string.
  EXPECT_EQ(u.CopyRange("abcdef", 2, 4), "bcd");
  EXPECT_EQ(u.CopyRange("abcdef", 5, 99), "ef");
  EXPECT_EQ(u.CopyRange("abcdef", 4, 3), "");
  EXPECT_TRUE(u.MatchAt("cd", "abcdef", 3));
  EXPECT_FALSE(u.MatchAt("CD", "abcdef", 3));
  // Only "f" is left at position 6, so a longer pattern fails instead of reading on past the end.
  EXPECT_FALSE(u.MatchAt("ef", "abcdef", 6));
  // A separator at the end adds no empty part, and both kinds of slash split a path.
  EXPECT_EQ(u.SplitPath("sub\\dir\\"), (std::vector<std::string>{"sub", "dir"}));
  EXPECT_EQ(u.SplitPath("a/b\\c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(u.SplitPath("").empty());
}

}  // namespace
}  // namespace tw::test
