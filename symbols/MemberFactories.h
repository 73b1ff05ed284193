#pragma once
// The factories through which units and classes make the symbols of their members: attributes and
// associations (fields and variables), operations (routine headings and bodies) and properties.
// The member symbol classes are not built yet, so each factory makes no symbol and answers none;
// the namespaces call them where their members are read, and the member classes fill them in.

#include "rose/RoseItems.h"

namespace tw::delphi {
class TDelphiProperty;
class TDelphiRoutineBody;
class TDelphiRoutineHeading;
class TDelphiValueName;
}  // namespace tw::delphi

namespace tw::symbols {

class TSourceSymbol;
class TSymbolSet;

namespace MemberFactories {

// From the model: an attribute, the role of an association at the owner's end, an operation, an
// operation that stands for a property.
inline TSourceSymbol* CreateAttributeFromRose(const rose::Attribute&, TSourceSymbol&, TSymbolSet&) { return nullptr; }
inline TSourceSymbol* CreateAssociationFromRose(const rose::Role&, TSourceSymbol&, TSymbolSet&) { return nullptr; }
inline TSourceSymbol* CreateOperationFromRose(const rose::Operation&, TSourceSymbol&, TSymbolSet&) { return nullptr; }
inline TSourceSymbol* CreatePropertyFromRose(const rose::Operation&, TSourceSymbol&, TSymbolSet&) { return nullptr; }

// From the code: a field or variable (an attribute or an association), a routine heading, a
// routine body paired with its operation, a property.
inline TSourceSymbol* CreateFieldSymbol(delphi::TDelphiValueName*, TSourceSymbol&, TSymbolSet&, TSymbolSet&) {
  return nullptr;
}
inline TSourceSymbol* CreateOperationForRoutine(delphi::TDelphiRoutineHeading*, TSourceSymbol&, TSymbolSet&) {
  return nullptr;
}
inline TSourceSymbol* AttachRoutineBody(delphi::TDelphiRoutineBody*, TSourceSymbol&, TSymbolSet&) { return nullptr; }
inline TSourceSymbol* CreatePropertyFromDelphi(delphi::TDelphiProperty*, TSourceSymbol&, TSymbolSet&) {
  return nullptr;
}
// The operation symbol among the owner's operations that a method body belongs to.
inline TSourceSymbol* FindOperation(const TSymbolSet&, delphi::TDelphiRoutineBody*) { return nullptr; }

}  // namespace MemberFactories
}  // namespace tw::symbols
