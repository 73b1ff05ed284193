#pragma once
// An enumeration symbol pairs a Delphi enumerated type «(Red, Green)» with a model class of the
// stereotype "Enum". Each value is a child symbol paired with one attribute of that class; the
// members carry no visibility (every value is public).

#include <memory>
#include <string>

#include "delphi/EnumType.h"
#include "symbols/SymbolSet.h"
#include "symbols/TypeSymbol.h"

namespace tw::symbols {

class TEnumSymbol : public TTypeSymbol {
 public:
  explicit TEnumSymbol(std::string name) : TTypeSymbol(std::move(name)) {}
  // The values go before the base.
  ~TEnumSymbol() override;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  int32_t ChildCount() const override { return Values.Count(); }
  TSourceSymbol* ChildAt(int32_t index) const override { return Values.GetItem(index); }
  void ClearChildren() override { Values.Clear(); }
  void UpdateDiffers() override;
  void AddRoseChildren() override;
  // The values of the declaration's enumerated type; none while the declaration is of another kind.
  void AddDelphiChildren() override;
  void RefreshDelphiChildren() override { AddDelphiChildren(); }

  rose::Class GetRoseMemberClass() override { return GetRoseClass(); }
  rose::Module GetRoseModule() override;
  // Values are no fields: asking for one is an internal error.
  delphi::TDelphiValueName* AddField(const std::string& name, const std::string& typeText,
                                     core::TDelphiVisibility visibility) override;
  core::TDelphiVisibility GetMemberVisibility(delphi::TDelphiDefinition*) override {
    return core::TDelphiVisibility::Public;
  }
  void SetMemberVisibility(TSourceSymbol&, core::TDelphiVisibility) override {}

  std::unique_ptr<delphi::TDelphiType> NewTypeDef() override;

  // The declaration's enumerated type; none when it has another kind.
  delphi::TDelphiEnumType* GetEnumType() const;
  // A new value appended after the existing ones.
  delphi::TDelphiEnumValue* AddEnumValue(const std::string& name);

  TSymbolSet Values;
};

}  // namespace tw::symbols
