#pragma once
// An enumeration-value symbol pairs one value of an enumerated type with one attribute of the
// enumeration's model class: the value's name and documentation, no type.

#include "rose/RoseItems.h"
#include "symbols/SourceSymbol.h"

namespace tw::delphi {
class TDelphiEnumValue;
}

namespace tw::symbols {

class TEnumSymbol;
class TNamespaceSymbol;

class TEnumValueSymbol : public TSourceSymbol {
 public:
  using TSourceSymbol::TSourceSymbol;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // The child of the parent for a model attribute, found or made, named "theValue" (then
  // "theValue2", ...) when the attribute has no usable name.
  static TSourceSymbol* CreateValueFromRose(const rose::Attribute& attribute, TSourceSymbol& parent,
                                            TSymbolSet& parentSet);

  rose::Attribute GetRoseAttribute() const;
  void SetRoseAttribute(const rose::Attribute& attribute) { SetRoseItem(attribute); }
  delphi::TDelphiEnumValue* GetEnumValue() const;
  void SetEnumValue(delphi::TDelphiEnumValue* value);
  TNamespaceSymbol& GetNamespace() const;

  void DeleteRoseItem() override;
  // The last value still in the code takes the whole declaration with it; any other value is
  // wrapped with one comma.
  void CommentOutDelphiItem() override;
  void CreateRoseItem() override;
  void UpdateRoseItem() override;
  void CreateDelphiItem() override;
  void UpdateDelphiItem() override;

 private:
  TEnumSymbol& Enumeration() const;
};

}  // namespace tw::symbols
