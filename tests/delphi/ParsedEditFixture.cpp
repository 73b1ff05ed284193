/*
 * Runs source text through temporary files and the real parser, and keeps the resulting tree for
 * the test. Parse must come first: it replaces the tree, makes it current and refills nodes_, the
 * flat list that the typed lookups search. That list is a snapshot of plain pointers, so it does
 * not follow later edits, and references from one Parse end with the next. Checking written text
 * parses it into a separate tree that is dropped at once.
 */
#include "tests/delphi/ParsedEditFixture.h"

#include "delphi/SourceItemCollection.h"
#include "delphi/SourceToken.h"
#include "parser/DelphiParser.h"

namespace tw::test {

using namespace tw::delphi;
using parser::TDelphiParser;

void TParsedEditTest::SetUp() {
  TCoreLibraryTest::SetUp();
  TDelphiSourceFile::Initialize();
  TDelphiParser::LoadTables(TW_PARSER_TABLES_DIR);
}

void TParsedEditTest::TearDown() {
  // Made from the unit, so it goes first; both go before the parser tables and the source file
  // support are shut down.
  current_.reset();
  unit_.reset();
  TDelphiParser::FreeTables();
  TDelphiSourceFile::Finalize();
  TCoreLibraryTest::TearDown();
}

TDelphiCompilationUnit& TParsedEditTest::Parse(const std::string& text, const std::string& name) {
  current_.reset();
  unit_ = TDelphiParser::ParseFile(folder.Write(name, text).string());
  if (!unit_) throw std::runtime_error("the text does not parse");
  current_ = std::make_unique<TCurrentSourceFile>(*unit_);
  nodes_.clear();
  Collect(unit_.get());
  return *unit_;
}

std::string TParsedEditTest::Written() {
  const std::filesystem::path path = folder.Path() / "written.pas";
  unit_->OpenOutputAs(path.string());
  unit_->WriteSource();
  unit_->CloseOutput();
  return TempFolder::Read(path);
}

bool TParsedEditTest::Parses(const std::string& text) {
  return TDelphiParser::ParseFile(folder.Write("Again.pas", text).string()) != nullptr;
}

std::string TParsedEditTest::WrittenAndParsed() {
  const std::string text = Written();
  return Parses(text) ? text : "(does not parse)\n" + text;
}

int TParsedEditTest::DirectiveCount(std::string_view text) {
  // Directives inside strings and "//" comments are text, not directives.
  int count = 0;
  std::size_t at = 0;
  auto skipTo = [&text, &at](std::string_view end) {
    const std::size_t found = text.find(end, at);
    at = found == std::string_view::npos ? text.size() : found + end.size();
  };
  while (at < text.size()) {
    if (text.compare(at, 2, "//") == 0) {
      skipTo("\n");
    } else if (text[at] == '\'') {
      // Steps over the opening quote, which skipTo would otherwise find as the closing one. A
      // doubled quote inside a string reads as two adjacent strings, which gives the same count.
      ++at;
      skipTo("'");
    } else if (text[at] == '{') {
      if (text.compare(at, 2, "{$") == 0) ++count;
      skipTo("}");
    } else if (text.compare(at, 2, "(*") == 0) {
      if (text.compare(at, 3, "(*$") == 0) ++count;
      // Without this step "(*)" would count as closed, its star serving both delimiters.
      at += 2;
      skipTo("*)");
    } else {
      ++at;
    }
  }
  return count;
}

void TParsedEditTest::Collect(TDelphiSourceItem* item) {
  if (item == nullptr || dynamic_cast<TDelphiRawToken*>(item) != nullptr) return;
  // A node is listed before its children, which gives source order.
  nodes_.push_back(item);
  if (auto* collection = dynamic_cast<TDelphiSourceItemCollection*>(item)) {
    for (TDelphiSourceItem* entry : *collection) Collect(entry);
    return;
  }
  for (TDelphiSourceItem* child : item->Children()) Collect(child);
}

}  // namespace tw::test
