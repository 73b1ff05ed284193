#pragma once
// A property symbol pairs a Delphi property declaration of a class with a model operation of the
// class's model class that carries the stereotype "Property". The property's type is the
// operation's return type, the index parameters of an array property are the operation's
// parameters (the symbol's parameter children), and the specifiers travel through the "Property_"
// model properties of the tool "Delphi" (PropertyAccessClauses.h). The parent is a class symbol,
// which keeps the symbol in its property set; the name is the property's name.

#include <string>

#include "rose/RoseItems.h"
#include "symbols/SourceSymbol.h"
#include "symbols/SymbolSet.h"

namespace tw::delphi {
class TDelphiProperty;
}

namespace tw::symbols {

class TNamespaceSymbol;

class TPropertySymbol : public TSourceSymbol {
 public:
  explicit TPropertySymbol(std::string name) : TSourceSymbol(std::move(name)) {}
  // The parameters go before the base.
  ~TPropertySymbol() override;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // The child of the parent for a model operation, found or made, named "theProperty" when the
  // operation has no name; the operation's parameters then get legal names unique among them.
  static TSourceSymbol* CreatePropertyFromRose(const rose::Operation& operation, TSourceSymbol& parent,
                                               TSymbolSet& parentSet);
  // The child of the parent for a property declaration.
  static TSourceSymbol* CreatePropertyFromDelphi(delphi::TDelphiProperty* property, TSourceSymbol& parent,
                                                 TSymbolSet& parentSet);

  // The operation's return type names the type: equal texts, or, when neither is a predefined type,
  // texts that name the same symbol (a qualified and a short name of one class).
  bool HasType(const std::string& typeName);

  rose::Operation GetRoseOperation() const;
  delphi::TDelphiProperty* GetDelphiProperty() const;

  int32_t ChildCount() const override;
  TSourceSymbol* ChildAt(int32_t index) const override;
  void UpdateDiffers() override;
  void AddRoseChildren() override;
  void AddDelphiChildren() override;
  void ClearChildren() override;
  void DeleteRoseItem() override;
  void CreateRoseItem() override;
  void UpdateRoseItem() override;
  void CreateDelphiItem() override;
  void UpdateDelphiItem() override;

  // The index parameters.
  TSymbolSet Parameters;

 private:
  TNamespaceSymbol& Namespace() const;
  // The property, or the internal error naming the operation.
  delphi::TDelphiProperty& RequireProperty(const char* operation) const;
};

}  // namespace tw::symbols
