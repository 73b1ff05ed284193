/*
 * Turns a text into a section of definitions that tests can edit and write back. ScanTokens
 * collects the tokens, and BuildSection groups them into a header, fields or unknown definitions,
 * and a closing token. The section owns its items and sets their section pointer whenever one is
 * inserted or replaced. The fixture keeps one file current for the whole test, and a newly loaded
 * text replaces the previous section along with its items.
 */
#include "tests/delphi/DefinitionTestSupport.h"
#include "delphi/Documentation.h"

#include "core/FeatureMapping.h"
#include "delphi/SimpleName.h"
#include "delphi/UnknownDef.h"
#include "parser/DelphiTokenStream.h"
#include "tests/support/TempFolder.h"

namespace tw::test {

using namespace tw::delphi;

namespace {

bool IsWord(const TDelphiSourceToken& token, std::string_view word) { return token.ImageIs(word); }

}  // namespace

std::vector<std::unique_ptr<TDelphiSourceToken>> ScanTokens(TDelphiSourceFile& file) {
  parser::TDelphiTokenStream stream(file);
  std::vector<std::unique_ptr<TDelphiSourceToken>> tokens;
  while (std::unique_ptr<TDelphiSourceToken> token = stream.NextToken()) tokens.push_back(std::move(token));
  // White space and comments behind the last token belong to no following token, so the last one
  // carries them and the text can be written back whole. An empty text has no token to take them.
  if (!tokens.empty()) tokens.back()->SetTrailing(stream.RestOfInput());
  return tokens;
}

// ---- TTestField

TTestField::TTestField(std::unique_ptr<TDelphiSimpleName> name, std::unique_ptr<TDelphiSourceToken> rest)
    : TDelphiDesignItem(std::move(name)), Rest_(std::move(rest)) {}

TTestField::TTestField(std::string_view name, std::string_view rest)
    : TDelphiDesignItem("", name), Rest_(std::make_unique<TDelphiSourceToken>(rest)) {}

// The order is that of the source text. Rest_ is null for a declaration that consists of its name
// alone.
TDelphiChildren TTestField::Children() const {
  return MakeChildren({LeadingDocumentationOf(), GetNameToken(), Rest_.get(), TrailingDocumentationOf()});
}

// ---- TTestSection

TTestSection::TTestSection(int32_t level, bool canHaveDocumentation)
    : TDelphiDefinitionSection(level), CanHaveDocumentation_(canHaveDocumentation) {}

TDelphiChildren TTestSection::Children() const {
  return MakeChildren({GetHeader(), static_cast<TDelphiSourceItem*>(&Items_), End_.get()});
}

// Lets the last item find the closing token as its successor; without one the base class decides.
TDelphiSourceItem* TTestSection::FollowingItem() const {
  if (End_) return End_.get();
  return TDelphiDefinitionSection::FollowingItem();
}

// The section pointer is set first, because the move leaves the parameter null.
void TTestSection::Insert(int32_t index, std::unique_ptr<TDelphiDefinition> definition) {
  definition->SetSection(this);
  Items_.InsertAt(index, std::move(definition));
}

namespace {
// The downcast holds because Insert and Replace put nothing but definitions into the collection.
// Calling release passes ownership on, so the item is not deleted twice.
std::unique_ptr<TDelphiDefinition> AsDefinition(std::unique_ptr<TDelphiSourceItem> item) {
  return std::unique_ptr<TDelphiDefinition>(static_cast<TDelphiDefinition*>(item.release()));
}
}  // namespace

std::unique_ptr<TDelphiDefinition> TTestSection::Extract(int32_t index) { return AsDefinition(Items_.Extract(index)); }

std::unique_ptr<TDelphiDefinition> TTestSection::Remove(const TDelphiDefinition* definition) {
  return AsDefinition(Items_.Remove(definition));
}

TDelphiDefinition* TTestSection::GetItem(int32_t index) const {
  return static_cast<TDelphiDefinition*>(Items_.GetItem(index));
}

void TTestSection::Replace(int32_t index, std::unique_ptr<TDelphiDefinition> definition) {
  definition->SetSection(this);
  Items_.Replace(index, std::move(definition));
}

std::unique_ptr<TTestSection> BuildSection(TDelphiSourceFile& file, int32_t level, bool canHaveDocumentation) {
  std::vector<std::unique_ptr<TDelphiSourceToken>> tokens = ScanTokens(file);
  auto section = std::make_unique<TTestSection>(level, canHaveDocumentation);
  std::size_t i = 0;
  if (i < tokens.size()) {
    // At most one keyword becomes the header. The break matters because i has moved on, and the
    // remaining keywords would otherwise be compared with the next token.
    for (const std::string_view keyword : {"var", "const", "type", "private", "public"}) {
      if (IsWord(*tokens[i], keyword)) {
        section->SetHeader(std::move(tokens[i++]));
        break;
      }
    }
  }
  while (i < tokens.size() && !IsWord(*tokens[i], "end")) {
    // Finds the declaration's last token, its semicolon or the end of the text. For "A: Integer;"
    // at i = 0, last becomes 3: token 0 is the name and tokens 1 to 3 form the rest.
    std::size_t last = i;
    while (last + 1 < tokens.size() && !IsWord(*tokens[last], ";")) ++last;
    if (IsWord(*tokens[i], "procedure") || IsWord(*tokens[i], "function")) {
      section->Add(std::make_unique<TDelphiUnknownDef>(TDelphiSourceToken::CreateSpanning(*tokens[i], *tokens[last])));
    } else {
      auto name = std::make_unique<TDelphiSimpleName>(std::move(tokens[i]));
      std::unique_ptr<TDelphiSourceToken> rest;
      // Starts at i + 1 because the name token has been moved away. A declaration of one token has
      // no rest.
      if (last > i) rest = TDelphiSourceToken::CreateSpanning(*tokens[i + 1], *tokens[last]);
      section->Add(std::make_unique<TTestField>(std::move(name), std::move(rest)));
    }
    // Since last is never below i, each round consumes at least one token and the loop ends.
    i = last + 1;
  }
  // Everything from "end" to the last token becomes a single closing token, so "end." with its
  // line break is kept.
  if (i < tokens.size()) section->SetEnd(TDelphiSourceToken::CreateSpanning(*tokens[i], *tokens.back()));
  return section;
}

// ---- TSourceSectionTest

void TSourceSectionTest::SetUp() {
  TScannedTextTest::SetUp();
  file.SetCurrent();
}

void TSourceSectionTest::TearDown() {
  // The parsed tokens refer to the file's text, so the section goes before the file stops being
  // current.
  section.reset();
  if (file.IsCurrent()) file.RestoreCurrent();
  // The switches are global and would otherwise affect the tests that run next.
  core::theFeatureMapping.reset();
  TScannedTextTest::TearDown();
}

TTestSection& TSourceSectionTest::Load(std::string_view text, int32_t level, bool canHaveDocumentation) {
  file.LoadFromText(text);
  section = BuildSection(file, level, canHaveDocumentation);
  return *section;
}

void TSourceSectionTest::SwitchDocumentationOff() {
  // The sandbox covers only the creation of the mapping, which itself stays installed until
  // TearDown.
  RegistrySandbox sandbox;
  core::theFeatureMapping = std::make_unique<core::TFeatureMapping>();
  core::theFeatureMapping->Enabled[static_cast<std::size_t>(core::TFeature::DOCUMENTATION)] = false;
}

std::vector<std::string> TSourceSectionTest::Warnings() const {
  std::vector<std::string> warnings;
  for (const std::string& line : display.lines) {
    if (line.find(" warning: ") != std::string::npos) warnings.push_back(line);
  }
  return warnings;
}

}  // namespace tw::test
