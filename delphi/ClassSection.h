#pragma once
// The members of a class type: its content is the ordered list of visibility sections, each a
// declaration section whose keyword is the visibility ("private", "protected", "public",
// "published"), or none for the members before the first keyword, which count as published.

#include <cstdint>
#include <memory>
#include <string>

#include "core/DelphiUtilities.h"
#include "delphi/DeclSection.h"
#include "delphi/SourceToken.h"

namespace tw::delphi {

class TDelphiClassDecl;
class TDelphiClassType;

class TDelphiClassSection : public TDelphiDeclSection {
 public:
  // An empty section at the level with the header "public" (a token without whitespace).
  explicit TDelphiClassSection(int32_t level);
  // Parser: the visibility keyword (none for the members before the first keyword) and the first member
  // (none for a keyword without members).
  TDelphiClassSection(std::unique_ptr<TDelphiSourceToken> keywordToken, std::unique_ptr<TDelphiDefinition> firstMember);
  // Fresh: level 1, header "public".
  static std::unique_ptr<TDelphiClassSection> Create();

  const char* ClassName() const override { return "TDelphiClassSection"; }
  std::unique_ptr<TDelphiDeclSection> NewSection(int32_t level) const override;

  // Never commented out together with its last member.
  bool IsStructuralSection() const override { return true; }
  // The keyword's indentation; the class content's without a keyword.
  std::string GetIndent() override;
  // The section's indentation followed by what stands between the keyword and the first member in
  // the nearest section with members, else by one more level; without a blank line.
  std::string DefaultIndentation() const override;
  // The source text of the first member; empty for an empty section.
  std::string GetDeclarationText() const override;

  // The keyword looked up as a visibility: published without a keyword and for "automated".
  core::TDelphiVisibility GetVisibility() const;
  // The keyword's text becomes the visibility's word.
  void SetVisibility(core::TDelphiVisibility visibility);
};

// The visibility sections of one class type (TDelphiClassSection items).
class TDelphiClassContent : public TDelphiDeclSection {
 public:
  // An empty content at the level, without declaration.
  explicit TDelphiClassContent(int32_t level);
  // Parser: the keyword (usually none) and the first section (none for an empty content).
  TDelphiClassContent(std::unique_ptr<TDelphiSourceToken> keywordToken, std::unique_ptr<TDelphiDefinition> firstSection);

  const char* ClassName() const override { return "TDelphiClassContent"; }
  std::unique_ptr<TDelphiDeclSection> NewSection(int32_t level) const override;

  bool IsStructuralSection() const override { return true; }
  // Its DefaultIndentation.
  std::string GetIndent() override;
  // The blanks and tabs by which the first member of the section nearest to the given one (before
  // it first, then after it) stands deeper than its keyword; empty when no section shows it.
  std::string MemberOffset(TDelphiClassSection* section) const;
  // The declaration's indentation when the declaration begins a line, else that of the section holding
  // the declaration; "\n" without declaration.
  std::string DefaultIndentation() const override;
  // The class type's "end".
  TDelphiSourceItem* FollowingItem() const override;

  TDelphiClassSection* SectionAt(int32_t index) const;

  // The declaration that names the class (not owned); none until a declaration takes the type.
  TDelphiClassDecl* GetClassDecl() const { return ClassDecl_; }
  void SetClassDecl(TDelphiClassDecl* declaration) { ClassDecl_ = declaration; }
  // The class type that owns the content (not owned).
  TDelphiClassType* GetClassType() const { return ClassType_; }
  void SetClassType(TDelphiClassType* classType) { ClassType_ = classType; }

 private:
  TDelphiClassDecl* ClassDecl_ = nullptr;
  TDelphiClassType* ClassType_ = nullptr;
};

}  // namespace tw::delphi
