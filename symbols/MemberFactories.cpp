#include "symbols/MemberFactories.h"

#include "delphi/Names.h"
#include "delphi/SourceItemVisitor.h"
#include "delphi/ValueName.h"
#include "symbols/AttributeSymbol.h"
#include "symbols/ClassSymbol.h"
#include "symbols/PropertySymbol.h"
#include "symbols/TypeReferences.h"

namespace tw::symbols::MemberFactories {

namespace {

// Finds whether a name of a type expression stands for a class or for a type nobody declares.
class TClassNameVisitor : public delphi::TDelphiNameVisitor {
 public:
  explicit TClassNameVisitor(TSourceSymbol& scope) : Scope(scope) {}
  void VisitName(delphi::TDelphiQualifiedName* name) override {
    TSourceSymbol* type = FindTypeInScope(Scope, name);
    if (type != nullptr ? TClassSymbol::Class().IsInstance(type) : !name->IsPredefinedType()) {
      Found = true;
      Done = true;
    }
  }
  TSourceSymbol& Scope;
  bool Found = false;
};

}  // namespace

TSourceSymbol* CreateAttributeFromRose(const rose::Attribute& attribute, TSourceSymbol& parent, TSymbolSet& set) {
  return TAttributeSymbol::CreateAttributeFromRose(attribute, parent, set);
}

TSourceSymbol* CreatePropertyFromRose(const rose::Operation& operation, TSourceSymbol& parent, TSymbolSet& set) {
  return TPropertySymbol::CreatePropertyFromRose(operation, parent, set);
}

TSourceSymbol* CreatePropertyFromDelphi(delphi::TDelphiProperty* property, TSourceSymbol& parent, TSymbolSet& set) {
  return TPropertySymbol::CreatePropertyFromDelphi(property, parent, set);
}

bool NamesClassType(delphi::TDelphiValueName* field, TSourceSymbol& parent) {
  delphi::TDelphiType* type = field->GetType();
  if (type == nullptr) return false;
  TClassNameVisitor visitor(parent);
  type->VisitNames(visitor);
  return visitor.Found;
}

TSourceSymbol* CreateFieldSymbol(delphi::TDelphiValueName* field, TSourceSymbol& parent, TSymbolSet& attributes,
                                 TSymbolSet& /*associations*/) {
  if (field == nullptr) return nullptr;
  // The name first: a model attribute keeps its field even when the field's type is a class.
  const bool named = parent.FindChild(field->GetName(), TAttributeSymbol::Class()) != nullptr;
  if (!named && NamesClassType(field, parent)) return nullptr;
  return TAttributeSymbol::Class().AddDelphiChild(field, parent, attributes);
}

}  // namespace tw::symbols::MemberFactories
