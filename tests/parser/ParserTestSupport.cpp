/*
 * Loads the scanner's table around each test, scans texts into plain token records and picks the
 * warnings out of the recorded log.
 */
#include "tests/parser/ParserTestSupport.h"

#include "parser/DelphiLexTable.h"
#include "parser/DelphiTokenizer.h"

namespace tw::test {

void TParserTest::SetUp() {
  TCoreLibraryTest::SetUp();
  parser::TDelphiLexTable::Load(TW_PARSER_TABLES_DIR);
}

void TParserTest::TearDown() {
  parser::TDelphiLexTable::Free();
  TCoreLibraryTest::TearDown();
}

std::vector<TScanned> TParserTest::Scan(std::string_view text) {
  parser::TDelphiParserConsumer consumer(text);
  parser::TDelphiTokenizer tokenizer(consumer);
  std::vector<TScanned> tokens;
  for (;;) {
    const parser::TDelphiLexeme lexeme = tokenizer.Next();
    if (lexeme.Token == parser::token::Eof) break;
    tokens.push_back({lexeme.Token, std::string(lexeme.Text), lexeme.Start.Line, lexeme.Start.Column});
  }
  return tokens;
}

std::vector<std::string> TParserTest::Warnings() const {
  // A logged line begins with "hh:nn:ss warning: "; its continuation lines begin with blanks.
  std::vector<std::string> warnings;
  for (const std::string& line : display.lines) {
    // Eight characters of time, a blank and the nine of "warning: " make 18, so the message starts
    // at index 18.
    if (line.size() > 18 && line.compare(9, 9, "warning: ") == 0) {
      warnings.push_back(line.substr(18));
    } else if (!warnings.empty() && !line.empty() && line[0] == ' ') {
      // Continuation text starts at the same index; substr throws on a shorter line, so the indent
      // must reach that far.
      warnings.back() += "|" + line.substr(18);
    }
  }
  return warnings;
}

}  // namespace tw::test
