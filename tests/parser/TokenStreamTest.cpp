/*
 * Checks that the token stream loses no byte of a source file. Each fixture is rewritten with one
 * form of line break, read through the stream token by token, and written out again from the
 * tokens alone. Whatever lies between two tokens has to turn up as the leading whitespace of the
 * second, and whatever follows the last token comes from RestOfInput once the tokens are used up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "delphi/SourceFile.h"
#include "parser/DelphiTokenStream.h"
#include "platform/text/LineBreaks.h"
#include "tests/parser/ParserTestSupport.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

using delphi::TDelphiSourceFile;
using delphi::TDelphiSourceToken;

class TTokenStreamTest : public TParserTest {
 protected:
  // The source-file stack is built on top of the core library, so it comes up after the base
  // fixture and goes down before it.
  void SetUp() override {
    TParserTest::SetUp();
    TDelphiSourceFile::Initialize();
  }
  void TearDown() override {
    TDelphiSourceFile::Finalize();
    TParserTest::TearDown();
  }
};

// A fixture file in one form of line break.
struct TRoundTripCase {
  std::string Fixture;
  std::string Breaks;  // "Lf", "CrLf", "LfCr", "Cr", and "Lf" or "CrLf" + "NoFinalBreak"
  // Number of warnings the scan logs; it depends on the fixture alone, not on the form of line
  // break.
  std::size_t Warnings;
};

void PrintTo(const TRoundTripCase& c, std::ostream* os) { *os << c.Fixture << " with " << c.Breaks << " breaks"; }

// Expects text with bare line feeds. The "CrLf" test looks at the prefix, so it also covers
// "CrLfNoFinalBreak"; "Lf" and "LfNoFinalBreak" match no expansion and keep their line feeds.
// "NoFinalBreak" strips every trailing break, not just one.
std::string WithBreaks(const std::string& lfText, const std::string& breaks) {
  std::string text = lfText;
  if (breaks.rfind("CrLf", 0) == 0) text = plat::ExpandLineFeeds(lfText, "\r\n");
  if (breaks == "LfCr") text = plat::ExpandLineFeeds(lfText, "\n\r");
  if (breaks == "Cr") text = plat::ExpandLineFeeds(lfText, "\r");
  if (breaks.ends_with("NoFinalBreak")) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  }
  return text;
}

// A token that touches its predecessor has no leading object, which counts as "" here.
std::string LeadingText(const TDelphiSourceToken& token) {
  return token.Leading() != nullptr ? token.Leading()->GetSourceText() : "";
}

class TokenStreamRoundTrip : public TTokenStreamTest, public ::testing::WithParamInterface<TRoundTripCase> {};

// Every token holds exactly its scanned text, its leading whitespace exactly the gap before it, the
// last one the rest of the file; written back, the file is byte for byte what was read.
TEST_P(TokenStreamRoundTrip, WritesTheTokensBackByteForByte) {
  const TRoundTripCase& c = GetParam();
  const std::string bytes =
      WithBreaks(TempFolder::Read(std::filesystem::path(TW_PARSER_FIXTURES_DIR) / c.Fixture), c.Breaks);
  TempFolder folder;
  const std::filesystem::path path = folder.Write(c.Fixture, bytes);
  const std::filesystem::path written = folder.Path() / ("written-" + c.Fixture);

  TDelphiSourceFile file;
  file.SetFileName(path.string());
  {
    delphi::TCurrentSourceFile current(file);
    const std::string& text = file.Text();
    parser::TDelphiTokenStream stream(file);
    std::vector<std::unique_ptr<TDelphiSourceToken>> tokens;
    // Offset just past the previous token. The gap from here to the next lexeme includes comments
    // and dropped directives, so their text must be in that lexeme's leading whitespace.
    std::size_t previousEnd = 0;
    for (;;) {
      const parser::TDelphiLexeme lexeme = stream.NextLexeme();
      if (lexeme.Token == parser::token::Eof) break;
      // The position tracked while scanning must agree with the one the file computes from the
      // offset.
      EXPECT_EQ(lexeme.Start, file.PositionAt(lexeme.Offset, static_cast<int32_t>(lexeme.Length)));
      tokens.push_back(stream.ReduceTerminal(lexeme));
      const TDelphiSourceToken& token = *tokens.back();
      EXPECT_EQ(token.GetImage(), lexeme.Text);
      EXPECT_EQ(LeadingText(token), text.substr(previousEnd, lexeme.Offset - previousEnd)) << lexeme.Text;
      // Compared inside the loop because the global moves on with each reduced token.
      EXPECT_EQ(parser::theLastTokenProcessed, token.GetEndPosition());
      previousEnd = lexeme.Offset + lexeme.Length;
    }
    std::unique_ptr<delphi::TDelphiWhiteSpace> rest = stream.RestOfInput();
    EXPECT_EQ(rest ? rest->GetSourceText() : "", text.substr(previousEnd));

    file.OpenOutputAs(written.string());
    // The rest normally hangs on the last token as trailing text and is written with it. With no
    // tokens there is nothing to carry it, so it is written directly; it may also be null.
    if (tokens.empty()) {
      if (rest) rest->WriteSource();
    } else {
      tokens.back()->SetTrailing(std::move(rest));
      for (const auto& token : tokens) token->WriteSource();
    }
    file.CloseOutput();
  }
  // Read only after CloseOutput, when the whole output is in the file.
  EXPECT_TRUE(TempFolder::Read(written) == bytes) << c.Fixture << " with " << c.Breaks << " breaks";
  EXPECT_EQ(Warnings().size(), c.Warnings);
}

// Four fixtures in six forms of break give 24 cases.
std::vector<TRoundTripCase> RoundTripCases() {
  const std::vector<std::pair<std::string, std::size_t>> fixtures = {
      {"Shapes.pas", 7}, {"Conditions.dpr", 3}, {"Settings.inc", 1}, {"Tiny.pas", 0}};
  std::vector<TRoundTripCase> cases;
  for (const auto& [fixture, warnings] : fixtures) {
    for (const char* breaks : {"Lf", "CrLf", "LfCr", "Cr", "LfNoFinalBreak", "CrLfNoFinalBreak"}) {
      cases.push_back({fixture, breaks, warnings});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TokenStreamRoundTrip, ::testing::ValuesIn(RoundTripCases()),
                         [](const ::testing::TestParamInfo<TRoundTripCase>& info) {
                           std::string name = info.param.Fixture + "_" + info.param.Breaks;
                           // Test names may not contain a dot: "Shapes.pas" with "Lf" becomes
                           // "Shapes_pas_Lf".
                           for (char& ch : name) {
                             if (ch == '.') ch = '_';
                           }
                           return name;
                         });

TEST_F(TTokenStreamTest, TouchingTokensHaveNoLeadingWhitespaceAndTheGapAfterAnAsmBlockStartsAfterIt) {
  TDelphiSourceFile file;
  file.LoadFromText("a:=b;asm\n mov eax, 1\nend ;\n");
  delphi::TCurrentSourceFile current(file);
  parser::TDelphiTokenStream stream(file);
  std::vector<std::pair<std::string, std::string>> got;  // leading text, token text
  while (std::unique_ptr<TDelphiSourceToken> token = stream.NextToken()) {
    got.emplace_back(LeadingText(*token), token->GetImage());
    // A missing gap must be a null pointer, not an object with empty text.
    EXPECT_EQ(token->Leading() != nullptr, !got.back().first.empty()) << token->GetImage();
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"", "a"}, {"", ":="}, {"", "b"}, {"", ";"}, {"", "asm\n mov eax, 1\nend"}, {" ", ";"}};
  EXPECT_EQ(got, expected);
  // The final line feed belongs to no token, so it is left for RestOfInput.
  std::unique_ptr<delphi::TDelphiWhiteSpace> rest = stream.RestOfInput();
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->GetSourceText(), "\n");
}

}  // namespace
}  // namespace tw::test
