/*
 * Sets up the core library, the source-file stack and the parser tables in that order and takes
 * them down in reverse, so no later layer outlives an earlier one.
 */
#include "tests/parser/ParserDriverSupport.h"

#include "delphi/SourceFile.h"
#include "parser/DelphiParser.h"

namespace tw::test {

void TParserDriverTest::SetUp() {
  TCoreLibraryTest::SetUp();
  delphi::TDelphiSourceFile::Initialize();
  parser::TDelphiParser::LoadTables(TW_PARSER_TABLES_DIR);
}

void TParserDriverTest::TearDown() {
  parser::TDelphiParser::FreeTables();
  delphi::TDelphiSourceFile::Finalize();
  TCoreLibraryTest::TearDown();
}

std::vector<std::string> TParserDriverTest::Logged(const std::string& level) const {
  return display.Logged(level);
}

}  // namespace tw::test
