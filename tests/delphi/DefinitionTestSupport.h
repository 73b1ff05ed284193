#pragma once
// Small declaration sections built from texts for the tests of definitions and documentation
// comments. The scanner's token stream turns the text into parsed tokens (references into the file,
// each with the gap before it as its leading whitespace), which are then grouped: an optional section keyword, declarations up to ";"
// (a "procedure" or "function" one as an unknown definition, any other as a field whose name is its
// first token), and an optional closing "end" with whatever follows it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "delphi/DefinitionSection.h"
#include "delphi/DesignItem.h"
#include "delphi/SourceFile.h"
#include "delphi/SourceItemCollection.h"
#include "tests/delphi/ScannedTextFixture.h"

namespace tw::test {

// The file's text as parsed tokens; the last one carries the rest of the file as trailing whitespace.
std::vector<std::unique_ptr<delphi::TDelphiSourceToken>> ScanTokens(delphi::TDelphiSourceFile& file);

// A field declaration: its name and the rest of the declaration as one token.
class TTestField : public delphi::TDelphiDesignItem {
 public:
  TTestField(std::unique_ptr<delphi::TDelphiSimpleName> name, std::unique_ptr<delphi::TDelphiSourceToken> rest);
  // Fresh code: the name without whitespace and the rest, e.g. ("X", ": Integer;").
  TTestField(std::string_view name, std::string_view rest);

  const char* ClassName() const override { return "TTestField"; }
  delphi::TDelphiChildren Children() const override;

 private:
  std::unique_ptr<delphi::TDelphiSourceToken> Rest_;
};

// A section over an owning collection, with an optional closing token that follows its last item.
class TTestSection : public delphi::TDelphiDefinitionSection {
 public:
  explicit TTestSection(int32_t level, bool canHaveDocumentation = false);

  const char* ClassName() const override { return "TTestSection"; }
  delphi::TDelphiChildren Children() const override;
  bool CanHaveDocumentation() const override { return CanHaveDocumentation_; }
  delphi::TDelphiSourceItem* FollowingItem() const override;

  int32_t Count() const override { return Items_.Count(); }
  void Insert(int32_t index, std::unique_ptr<delphi::TDelphiDefinition> definition) override;
  void DeleteAndFree(int32_t index) override { Items_.DeleteAndFree(index); }
  std::unique_ptr<delphi::TDelphiDefinition> Extract(int32_t index) override;
  std::unique_ptr<delphi::TDelphiDefinition> Remove(const delphi::TDelphiDefinition* definition) override;
  delphi::TDelphiDefinition* GetItem(int32_t index) const override;
  void Replace(int32_t index, std::unique_ptr<delphi::TDelphiDefinition> definition) override;
  int32_t IndexOf(const delphi::TDelphiDefinition* definition) const override { return Items_.IndexOf(definition); }
  void ForEach(delphi::TDelphiSourceItemVisitor& visitor) const override { Items_.ForEach(visitor); }

  void SetEnd(std::unique_ptr<delphi::TDelphiSourceToken> token) { End_ = std::move(token); }

 private:
  bool CanHaveDocumentation_;
  mutable delphi::TDelphiSourceItemCollection Items_;
  std::unique_ptr<delphi::TDelphiSourceToken> End_;
};

// Builds the section of a file's text (see the top of this header).
std::unique_ptr<TTestSection> BuildSection(delphi::TDelphiSourceFile& file, int32_t level = 1,
                                           bool canHaveDocumentation = false);

// The event log with a recording display, the current-file stack and one current file loaded from a
// text. Feature switches are absent unless a test installs them.
class TSourceSectionTest : public TScannedTextTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the text into the current file and builds its section.
  TTestSection& Load(std::string_view text, int32_t level = 1, bool canHaveDocumentation = false);
  // The item at a 1-based index of the loaded section.
  delphi::TDelphiDefinition& Item(int32_t index) { return *section->GetItem(index); }
  // Feature switches with DOCUMENTATION off.
  void SwitchDocumentationOff();
  // The warning lines logged so far.
  std::vector<std::string> Warnings() const;

  delphi::TDelphiSourceFile file;
  std::unique_ptr<TTestSection> section;
};

}  // namespace tw::test
