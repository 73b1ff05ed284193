/*
 * Brackets a test with the lexer table and the source-file stack, set up after the core library
 * and taken down before it.
 */
#include "tests/delphi/ScannedTextFixture.h"

#include "delphi/SourceFile.h"
#include "parser/DelphiLexTable.h"

namespace tw::test {

void TScannedTextTest::SetUp() {
  TCoreLibraryTest::SetUp();
  parser::TDelphiLexTable::Load(TW_PARSER_TABLES_DIR);
  delphi::TDelphiSourceFile::Initialize();
}

void TScannedTextTest::TearDown() {
  delphi::TDelphiSourceFile::Finalize();
  parser::TDelphiLexTable::Free();
  TCoreLibraryTest::TearDown();
}

}  // namespace tw::test
