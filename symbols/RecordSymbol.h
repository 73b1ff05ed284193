#pragma once
// A record symbol pairs a Delphi record type with a model class of the stereotype "Record". Its
// fields become attribute and association symbols as a class's do; it holds no operations or
// properties, and its members carry no visibility (every field is public).

#include <memory>
#include <string>

#include "delphi/RecordType.h"
#include "symbols/SymbolSet.h"
#include "symbols/TypeSymbol.h"

namespace tw::symbols {

class TRecordSymbol : public TTypeSymbol {
 public:
  explicit TRecordSymbol(std::string name) : TTypeSymbol(std::move(name)) {}
  // The member sets go before the base.
  ~TRecordSymbol() override;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  int32_t ChildCount() const override;
  TSourceSymbol* ChildAt(int32_t index) const override;
  void ClearChildren() override;
  void UpdateDiffers() override;
  void AddRoseChildren() override;
  // The fields of the declaration's record type; none while the declaration is of another kind.
  void AddDelphiChildren() override;
  void RefreshDelphiChildren() override { AddDelphiChildren(); }

  rose::Class GetRoseMemberClass() override { return GetRoseClass(); }
  rose::Module GetRoseModule() override;
  // A new field after the last one (before a variant part); the visibility is not used.
  delphi::TDelphiValueName* AddField(const std::string& name, const std::string& typeText,
                                     core::TDelphiVisibility visibility) override;
  core::TDelphiVisibility GetMemberVisibility(delphi::TDelphiDefinition*) override {
    return core::TDelphiVisibility::Public;
  }
  void SetMemberVisibility(TSourceSymbol&, core::TDelphiVisibility) override {}
  TSymbolSet* GetAttributeSet() override { return &Attributes; }

  std::unique_ptr<delphi::TDelphiType> NewTypeDef() override;

  // The declaration's record type; none when it has another kind.
  delphi::TDelphiRecType* GetRecType() const;

  TSymbolSet Attributes;
  TSymbolSet Associations;
};

}  // namespace tw::symbols
