#include "symbols/MemberFactories.h"

#include "delphi/Names.h"
#include "delphi/SourceItemVisitor.h"
#include "delphi/ValueName.h"
#include "symbols/AssociationSymbol.h"
#include "symbols/AttributeSymbol.h"
#include "symbols/ClassSymbol.h"
#include "symbols/PropertySymbol.h"
#include "symbols/TypeReferences.h"

namespace tw::symbols::MemberFactories {

TSourceSymbol* CreateAttributeFromRose(const rose::Attribute& attribute, TSourceSymbol& parent, TSymbolSet& set) {
  return TAttributeSymbol::CreateAttributeFromRose(attribute, parent, set);
}

TSourceSymbol* CreatePropertyFromRose(const rose::Operation& operation, TSourceSymbol& parent, TSymbolSet& set) {
  return TPropertySymbol::CreatePropertyFromRose(operation, parent, set);
}

TSourceSymbol* CreatePropertyFromDelphi(delphi::TDelphiProperty* property, TSourceSymbol& parent, TSymbolSet& set) {
  return TPropertySymbol::CreatePropertyFromDelphi(property, parent, set);
}

TSourceSymbol* CreateAssociationFromRose(const rose::Role& role, TSourceSymbol& parent, TSymbolSet& set) {
  return TAssociationSymbol::CreateAssociationFromRose(role, parent, set);
}

TSourceSymbol* CreateFieldSymbol(delphi::TDelphiValueName* field, TSourceSymbol& parent, TSymbolSet& attributes,
                                 TSymbolSet& associations) {
  return TAssociationSymbol::CreateFieldSymbol(field, parent, associations, attributes);
}

}  // namespace tw::symbols::MemberFactories
