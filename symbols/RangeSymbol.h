#pragma once
// A subrange symbol pairs a Delphi subrange type «low..high» with a model class of the stereotype
// "Range" holding two attributes, "Low" and "High", whose initial values are the bounds (their
// types stay empty). Like the other non-class kinds it holds no members.

#include <memory>
#include <string>

#include "delphi/TypeExpressions.h"
#include "symbols/TypeSymbol.h"

namespace tw::symbols {

class TRangeSymbol : public TTypeSymbol {
 public:
  using TTypeSymbol::TTypeSymbol;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  std::unique_ptr<delphi::TDelphiType> NewTypeDef() override;
  void UpdateDiffers() override;
  void UpdateRoseItem() override;
  // A bound whose attribute or initial value is missing becomes 1 (low) or 2 (high), with a warning.
  void UpdateDelphiItem() override;

  rose::Class GetRoseMemberClass() override { return GetRoseClass(); }
  rose::Module GetRoseModule() override;
  delphi::TDelphiValueName* AddField(const std::string& name, const std::string& typeText,
                                     core::TDelphiVisibility visibility) override;
  core::TDelphiVisibility GetMemberVisibility(delphi::TDelphiDefinition*) override {
    return core::TDelphiVisibility::Public;
  }
  void SetMemberVisibility(TSourceSymbol&, core::TDelphiVisibility) override {}

  // The declaration's subrange type; an internal error when it is of another class.
  delphi::TDelphiSubrangeType* GetSubrangeType() const;

 private:
  // The bound the model gives for the attribute, or the default with its warning.
  std::string BoundFromRose(const std::string& attributeName, const std::string& which, const std::string& fallback);
  // The attribute holds the bound as its initial value: made when missing.
  void WriteBound(const std::string& attributeName, const std::string& bound);
  bool BoundDiffers(const std::string& attributeName, const std::string& bound);
};

}  // namespace tw::symbols
