/*
 * Each test gets the core library, the source-file stack and the parser tables, started in that
 * order and released in reverse. A text goes through a file in the temporary folder to the parser,
 * and the resulting tree is edited and written out while its unit is the current source file. Edit
 * runs this whole path and then parses its own output again as a check. Searches flatten the tree
 * into source order first and count the matches.
 */
#include "tests/delphi/ParsedUnitFixture.h"

#include <gtest/gtest.h>

#include "platform/text/AsciiText.h"
#include "delphi/SourceItemCollection.h"
#include "parser/DelphiParser.h"

namespace tw::test {

namespace {

// Lists the item before what it holds, which gives source order. A collection is walked through
// its entries and returns before Children is asked; null items and raw tokens are dropped here, so
// callers need not check for them.
void Collect(delphi::TDelphiSourceItem* item, std::vector<delphi::TDelphiSourceItem*>& items) {
  if (item == nullptr || dynamic_cast<delphi::TDelphiRawToken*>(item) != nullptr) return;
  items.push_back(item);
  if (auto* collection = dynamic_cast<delphi::TDelphiSourceItemCollection*>(item)) {
    for (delphi::TDelphiSourceItem* entry : *collection) Collect(entry, items);
    return;
  }
  for (delphi::TDelphiSourceItem* child : item->Children()) Collect(child, items);
}

}  // namespace

// Counts n down on matches only: with n = 2 the first match leaves 1, the second reaches 0 and is
// returned. An n of 0 finds nothing.
delphi::TDelphiDesignItem* FindDesignItem(delphi::TDelphiSourceItem* root, std::string_view name,
                                          const std::function<bool(delphi::TDelphiDesignItem*)>& wanted, int n) {
  std::vector<delphi::TDelphiSourceItem*> items;
  Collect(root, items);
  for (delphi::TDelphiSourceItem* item : items) {
    auto* design = dynamic_cast<delphi::TDelphiDesignItem*>(item);
    if (design == nullptr || !wanted(design) || !plat::AsciiSameText(design->GetName(), name)) continue;
    if (--n == 0) return design;
  }
  return nullptr;
}

void TParsedUnitTest::SetUp() {
  TCoreLibraryTest::SetUp();
  delphi::TDelphiSourceFile::Initialize();
  parser::TDelphiParser::LoadTables(TW_PARSER_TABLES_DIR);
}

void TParsedUnitTest::TearDown() {
  parser::TDelphiParser::FreeTables();
  delphi::TDelphiSourceFile::Finalize();
  TCoreLibraryTest::TearDown();
}

// A failed parse is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The null unit still reaches the caller, which has to check it.
std::unique_ptr<delphi::TDelphiCompilationUnit> TParsedUnitTest::Parse(std::string_view text,
                                                                       const std::string& fileName) {
  const std::filesystem::path file = folder.Write(fileName, std::string(text));
  std::unique_ptr<delphi::TDelphiCompilationUnit> unit = parser::TDelphiParser::ParseFile(file.string());
  EXPECT_NE(unit, nullptr) << "does not parse:\n" << text << "\n" << ::testing::PrintToString(Logged("error"));
  return unit;
}

std::string TParsedUnitTest::Written(delphi::TDelphiCompilationUnit& unit) {
  delphi::TCurrentSourceFile current(unit);
  return unit.GetSourceText();
}

std::string TParsedUnitTest::Edit(std::string_view text,
                                  const std::function<void(delphi::TDelphiCompilationUnit&)>& edit,
                                  const std::string& fileName) {
  std::unique_ptr<delphi::TDelphiCompilationUnit> unit = Parse(text, fileName);
  if (unit == nullptr) return {};
  std::string written;
  {
    // The unit is current for both the edit and the writing; the block ends that before the result
    // is parsed again.
    delphi::TCurrentSourceFile current(*unit);
    edit(*unit);
    written = unit->GetSourceText();
  }
  // The second file keeps the extension, so "P.dpr" is checked as "Reparsed.dpr".
  const std::string extension = std::filesystem::path(fileName).extension().string();
  EXPECT_TRUE(Parses(written, "Reparsed" + extension)) << "the edited text does not parse:\n" << written;
  return written;
}

bool TParsedUnitTest::Parses(std::string_view text, const std::string& fileName) {
  const std::filesystem::path file = folder.Write(fileName, std::string(text));
  return parser::TDelphiParser::ParseFile(file.string()) != nullptr;
}

std::vector<std::string> TParsedUnitTest::Logged(const std::string& level) const {
  return display.Logged(level);
}

}  // namespace tw::test
