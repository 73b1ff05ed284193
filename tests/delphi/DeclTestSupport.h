#pragma once
// Declarations built from real text: the scanner's token stream turns the text into parsed tokens,
// and a small recursive-descent reader hands them to the parser constructors in the way the grammar
// actions do (merged tokens for values, bounds and index parts; a declaration's tail as a type info).
// It reads sections of constants, variables and types, and parenthesised parameter groups.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "delphi/DeclSection.h"
#include "delphi/SourceFile.h"
#include "delphi/SourceToken.h"
#include "delphi/TypeDecl.h"
#include "delphi/TypeExpressions.h"
#include "delphi/TypeInfo.h"
#include "delphi/ValueBinding.h"
#include "tests/delphi/ScannedTextFixture.h"
#include "tests/support/ExceptionMessage.h"

namespace tw::test {

// A section with a closing token: a parameter list ("(", the groups, ")"), or a declaration part
// followed by "end" and the rest of the text.
class TTestEnclosedSection : public delphi::TDelphiDeclSection {
 public:
  TTestEnclosedSection(std::unique_ptr<delphi::TDelphiSourceToken> open, std::unique_ptr<delphi::TDelphiSourceToken> close);
  const char* ClassName() const override { return "TTestEnclosedSection"; }
  delphi::TDelphiChildren Children() const override;
  delphi::TDelphiSourceItem* FollowingItem() const override { return Close_.get(); }

 private:
  std::unique_ptr<delphi::TDelphiSourceToken> Close_;
};

// A class visibility section: structural, never commented out with its last declaration.
class TTestVisibilitySection : public delphi::TDelphiDeclSection {
 public:
  using delphi::TDelphiDeclSection::TDelphiDeclSection;
  const char* ClassName() const override { return "TTestVisibilitySection"; }
  bool IsStructuralSection() const override { return true; }
};

class TDeclReader {
 public:
  explicit TDeclReader(delphi::TDelphiSourceFile& file);

  // The whole text as a declaration part: a section without keyword holding one section per keyword
  // ("const", "var", "type", "resourcestring", "threadvar", "private", "public"), closed by "end" and
  // whatever follows it as one token, when the text has it.
  std::unique_ptr<TTestEnclosedSection> ReadDeclarationPart();
  // The whole text as one parenthesised list of parameter groups.
  std::unique_ptr<TTestEnclosedSection> ReadParameterList();
  // The whole text as one type expression.
  std::unique_ptr<delphi::TDelphiType> ReadTypeText();

 private:
  bool AtEnd() const { return pos_ >= tokens_.size(); }
  bool At(std::string_view word, std::size_t ahead = 0) const;
  bool AtSectionKeyword() const;
  std::unique_ptr<delphi::TDelphiSourceToken> Take();
  std::unique_ptr<delphi::TDelphiSourceToken> Expect(std::string_view word);
  // Merges the tokens up to (not including) the first of the stop words at bracket depth 0.
  std::unique_ptr<delphi::TDelphiSourceToken> MergeUntil(std::initializer_list<std::string_view> stops);
  // Whether ".." comes before any of the stop words at bracket depth 0.
  bool SubrangeAhead() const;

  std::unique_ptr<delphi::TDelphiDeclSection> ReadSection();
  std::unique_ptr<delphi::TDelphiDefinition> ReadConstant();
  std::unique_ptr<delphi::TDelphiDefinition> ReadVariable();
  std::unique_ptr<delphi::TDelphiDefinition> ReadTypeDecl();
  std::unique_ptr<delphi::TDelphiSimpleNameList> ReadNames();
  std::unique_ptr<delphi::TDelphiQualifiedName> ReadQualifiedName();
  std::unique_ptr<delphi::TDelphiTypeInfo> ReadTypeWithTail();
  std::unique_ptr<delphi::TDelphiType> ReadType();
  std::unique_ptr<delphi::TDelphiType> ReadProcedureType();

  std::vector<std::unique_ptr<delphi::TDelphiSourceToken>> tokens_;
  std::size_t pos_ = 0;
};

// The event log, the lex table, the current-file stack and one current file.
class TDeclTest : public TScannedTextTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the text and reads it as a declaration part.
  delphi::TDelphiDeclSection& Parse(std::string_view text);
  TTestEnclosedSection& ParseParameters(std::string_view text);
  // The source text of what was parsed last.
  std::string Written() const;
  // The n-th section (1-based) of the parsed part and its items.
  delphi::TDelphiDeclSection& Section(int32_t n) const;
  delphi::TDelphiValueBinding& Binding(int32_t section, int32_t n) const;
  delphi::TDelphiValueName& Name(int32_t section, int32_t n, int32_t name) const;
  // The message of the exception the action raises; "(no exception)" when it raises none.

  delphi::TDelphiSourceFile file;
  std::unique_ptr<delphi::TDelphiSourceItem> parsed;
};

}  // namespace tw::test
