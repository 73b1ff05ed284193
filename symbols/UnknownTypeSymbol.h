#pragma once
// The symbol of a type whose kind the system cannot edit (a type held as raw text, or a kind whose
// symbol class does not exist): its model class is made and kept up to date by name and header,
// but forward engineering leaves the code alone and says so.

#include <memory>
#include <string>

#include "symbols/TypeSymbol.h"

namespace tw::symbols {

class TUnknownTypeSymbol : public TTypeSymbol {
 public:
  using TTypeSymbol::TTypeSymbol;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // The declaration's kind, else the model class's, else unknown type.
  TTypeSymbolKind TypeKind() const override;
  // The declaration's source text; without one «type Name = <Unknown Kind Type>».
  std::string PreviewText() override;
  // The name-and-documentation comparison only, without the kinds.
  void UpdateDiffers() override;
  // The header only: a kind this symbol cannot edit is never changed.
  void UpdateRoseItem() override;
  // Both log "type updates not implemented" and change nothing.
  void CreateDelphiItem() override;
  void UpdateDelphiItem() override;
  // Never called: the internal error.
  std::unique_ptr<delphi::TDelphiType> NewTypeDef() override;

  // A type of unknown kind holds no members.
  rose::Class GetRoseMemberClass() override;
  rose::Module GetRoseModule() override;
  delphi::TDelphiValueName* AddField(const std::string& name, const std::string& typeText,
                                     core::TDelphiVisibility visibility) override;
  core::TDelphiVisibility GetMemberVisibility(delphi::TDelphiDefinition* item) override;
  void SetMemberVisibility(TSourceSymbol& member, core::TDelphiVisibility visibility) override;

 private:
  void ReportNotImplemented();
  [[noreturn]] void NoMembers(const char* operation) const;
};

}  // namespace tw::symbols
