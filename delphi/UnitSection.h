#pragma once
// The top-level sections of a compilation unit: the interface and the implementation section of a
// unit, and the declaration part of a program, library or package. Each holds its uses clause (an
// empty one when the source has none) and the declarations after it, and knows the compilation unit
// that owns it.

#include <cstdint>
#include <memory>
#include <string_view>

#include "delphi/DeclSection.h"
#include "delphi/UsesClause.h"

namespace tw::delphi {

class TDelphiCompilationUnit;

class TDelphiUnitSection : public TDelphiDeclSection {
 public:
  // Fresh: level 0, the keyword (none for an empty text) after a blank line, an empty uses clause.
  explicit TDelphiUnitSection(std::string_view keyword);
  // Parser: the keyword token (may be none), the declarations of the list (the emptied list is freed)
  // and the uses clause (a fresh empty one for none).
  TDelphiUnitSection(std::unique_ptr<TDelphiSourceToken> keywordToken, std::unique_ptr<TDelphiDeclSection> declarations,
                     std::unique_ptr<TDelphiUsesClause> usesClause);
  ~TDelphiUnitSection() override;

  const char* ClassName() const override { return "TDelphiUnitSection"; }
  TDelphiChildren Children() const override;
  bool IsStructuralSection() const override { return true; }
  // A declaration without leading whitespace starts a new line at the section's indentation, after a
  // blank line when it is the first one or follows a declaration of another class.
  void LayoutInserted(TDelphiDefinition* definition, int32_t index) override;
  // The item after the section in its compilation unit; none without owner.
  TDelphiSourceItem* FollowingItem() const override;

  TDelphiUsesClause* GetUsesClause() const { return UsesClause_.get(); }
  // None makes a fresh empty clause.
  void SetUsesClause(std::unique_ptr<TDelphiUsesClause> usesClause);
  TDelphiCompilationUnit* GetOwner() const { return Owner_; }
  void SetOwner(TDelphiCompilationUnit* owner) { Owner_ = owner; }

 private:
  std::unique_ptr<TDelphiUsesClause> UsesClause_;
  TDelphiCompilationUnit* Owner_ = nullptr;
};

class TDelphiInterfaceSection : public TDelphiUnitSection {
 public:
  // Fresh: "interface".
  TDelphiInterfaceSection();
  using TDelphiUnitSection::TDelphiUnitSection;
  const char* ClassName() const override { return "TDelphiInterfaceSection"; }
};

class TDelphiImplSection : public TDelphiUnitSection {
 public:
  // Fresh: "implementation".
  TDelphiImplSection();
  using TDelphiUnitSection::TDelphiUnitSection;
  const char* ClassName() const override { return "TDelphiImplSection"; }
};

}  // namespace tw::delphi
