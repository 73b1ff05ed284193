/*
 * Builds the children of an enumeration symbol from two sides into the one set Values: from the
 * attributes of the model class, and from the values of the Delphi enumerated type, which a
 * visitor collects. In the other direction, a value symbol that needs a Delphi item calls
 * AddEnumValue, which requires that the declaration already holds an enumerated type.
 */
#include "symbols/EnumSymbol.h"

#include "core/EventLogger.h"
#include "delphi/DefinitionVisitor.h"
#include "symbols/EnumValueSymbol.h"
#include "symbols/TypeExportDiffers.h"

namespace tw::symbols {

namespace {

// The value symbols of an enumeration from its code.
class TChildrenVisitor : public delphi::TDelphiDesignItemVisitor {
 public:
  explicit TChildrenVisitor(TEnumSymbol& owner) : Owner(owner) {}
  void VisitDesignItem(delphi::TDelphiDesignItem* item) override {
    if (auto* value = dynamic_cast<delphi::TDelphiEnumValue*>(item)) {
      TEnumValueSymbol::Class().AddDelphiChild(value, Owner, Owner.Values, &TEnumValueSymbol::Class());
    }
  }
  TEnumSymbol& Owner;
};

}  // namespace

const TSymbolClass& TEnumSymbol::Class() {
  // Built on the first call, and its argument builds the base's descriptor first, so the order of
  // static initialization across files does not matter.
  static const TSymbolClass cls = TSymbolClass::Of<TEnumSymbol>("TEnumSymbol", &TTypeSymbol::Class());
  return cls;
}

TEnumSymbol::~TEnumSymbol() { Values.Clear(); }

void TEnumSymbol::UpdateDiffers() {
  TTypeSymbol::UpdateDiffers();
  // The export comparison runs only when the base found no difference, so it cannot clear one that
  // the base has set.
  if (!GetDiffers()) SetDiffers(TypeExportDiffers(*this));
}

void TEnumSymbol::AddRoseChildren() {
  for (const rose::Attribute& attribute : GetRoseClass().Attributes()) {
    TEnumValueSymbol::CreateValueFromRose(attribute, *this, Values);
  }
}

void TEnumSymbol::AddDelphiChildren() {
  delphi::TDelphiEnumType* type = GetEnumType();
  if (type == nullptr) return;
  TChildrenVisitor visitor(*this);
  type->ForEachValue(visitor);
}

rose::Module TEnumSymbol::GetRoseModule() { return GetUnitSymbol()->GetModule(); }

delphi::TDelphiValueName* TEnumSymbol::AddField(const std::string&, const std::string&, core::TDelphiVisibility) {
  SymbolCheck(this, false, "AddField: an enumeration holds values, not fields");
  return nullptr;
}

std::unique_ptr<delphi::TDelphiType> TEnumSymbol::NewTypeDef() { return delphi::TDelphiEnumType::Create(); }

delphi::TDelphiEnumType* TEnumSymbol::GetEnumType() const {
  delphi::TDelphiTypeDecl* decl = GetTypeDecl();
  // None also when there is no declaration; AddDelphiChildren then adds nothing, while
  // AddEnumValue fails its check.
  return decl != nullptr ? dynamic_cast<delphi::TDelphiEnumType*>(decl->GetTypeDef()) : nullptr;
}

delphi::TDelphiEnumValue* TEnumSymbol::AddEnumValue(const std::string& name) {
  delphi::TDelphiEnumType* type = GetEnumType();
  SymbolCheck(this, type != nullptr, "AddEnumValue: no enumerated type");
  return type->AddValue(name);
}

}  // namespace tw::symbols
