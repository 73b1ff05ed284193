/*
 * Forwards each request to a static method of the attribute, association, operation or property
 * symbol class and passes back the symbol it returns. Nothing is decided or kept here, and the
 * sets are handed on by reference, so those classes work on the caller's own sets. Callers need
 * only the forward declarations in the header, not the headers of the symbol classes.
 */
#include "symbols/MemberFactories.h"

#include "delphi/Names.h"
#include "delphi/RoutineBody.h"
#include "delphi/SourceItemVisitor.h"
#include "delphi/ValueName.h"
#include "symbols/AssociationSymbol.h"
#include "symbols/AttributeSymbol.h"
#include "symbols/ClassSymbol.h"
#include "symbols/OperationSymbol.h"
#include "symbols/PropertySymbol.h"
#include "symbols/TypeReferences.h"

namespace tw::symbols::MemberFactories {

TSourceSymbol* CreateAttributeFromRose(const rose::Attribute& attribute, TSourceSymbol& parent, TSymbolSet& set) {
  return TAttributeSymbol::CreateAttributeFromRose(attribute, parent, set);
}

// Takes the same argument types as CreateOperationFromRose, so the caller must already know that
// the operation stands for a property; the wrong choice would still compile.
TSourceSymbol* CreatePropertyFromRose(const rose::Operation& operation, TSourceSymbol& parent, TSymbolSet& set) {
  return TPropertySymbol::CreatePropertyFromRose(operation, parent, set);
}

TSourceSymbol* CreatePropertyFromDelphi(delphi::TDelphiProperty* property, TSourceSymbol& parent, TSymbolSet& set) {
  return TPropertySymbol::CreatePropertyFromDelphi(property, parent, set);
}

TSourceSymbol* CreateAssociationFromRose(const rose::Role& role, TSourceSymbol& parent, TSymbolSet& set) {
  return TAssociationSymbol::CreateAssociationFromRose(role, parent, set);
}

TSourceSymbol* CreateOperationFromRose(const rose::Operation& operation, TSourceSymbol& parent, TSymbolSet& set) {
  return TOperationSymbol::CreateOperationFromRose(operation, parent, set);
}

TSourceSymbol* CreateOperationForRoutine(delphi::TDelphiRoutineHeading* heading, TSourceSymbol& parent, TSymbolSet& set) {
  return TOperationSymbol::CreateOperationForRoutine(heading, parent, set);
}

TSourceSymbol* AttachRoutineBody(delphi::TDelphiRoutineBody* body, TSourceSymbol& unitSymbol, TSymbolSet& set) {
  return TOperationSymbol::AttachRoutineBody(body, unitSymbol, set);
}

TSourceSymbol* FindOperation(delphi::TDelphiRoutineBody* body, TSourceSymbol& scope) {
  return TOperationSymbol::FindOperation(body, scope, TOperationSymbol::TFindMode::Declared);
}

TSourceSymbol* CreateFieldSymbol(delphi::TDelphiValueName* field, TSourceSymbol& parent, TSymbolSet& attributes,
                                 TSymbolSet& associations) {
  // The two sets change places here, because the called method takes the associations first. Both
  // have the same type, so the compiler would not notice a mix-up.
  return TAssociationSymbol::CreateFieldSymbol(field, parent, associations, attributes);
}

}  // namespace tw::symbols::MemberFactories
