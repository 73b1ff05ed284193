#pragma once
// The factories through which units and classes make the symbols of their members: attributes and
// associations (fields and variables), operations (routine headings and bodies) and properties.
// The namespaces call them where their members are read. Attributes, associations, operations and
// properties are built.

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

// From the model: an attribute, the role of an association at the supplier's end, an operation, an
// operation that stands for a property.
TSourceSymbol* CreateAttributeFromRose(const rose::Attribute& attribute, TSourceSymbol& parent, TSymbolSet& set);
TSourceSymbol* CreateAssociationFromRose(const rose::Role& role, TSourceSymbol& parent, TSymbolSet& set);
TSourceSymbol* CreateOperationFromRose(const rose::Operation& operation, TSourceSymbol& parent, TSymbolSet& set);
TSourceSymbol* CreatePropertyFromRose(const rose::Operation& operation, TSourceSymbol& parent, TSymbolSet& set);

// From the code: a field or variable (an attribute or an association), a routine heading, a
// routine body paired with its operation, a property.
// A field named like an attribute symbol of the parent is attached to it whatever its type; else a
// field whose type names a type that is not predefined (or is an array of one) becomes an
// association, any other an attribute.
TSourceSymbol* CreateFieldSymbol(delphi::TDelphiValueName* field, TSourceSymbol& parent, TSymbolSet& attributes,
                                 TSymbolSet& associations);
TSourceSymbol* CreateOperationForRoutine(delphi::TDelphiRoutineHeading* heading, TSourceSymbol& parent, TSymbolSet& set);
TSourceSymbol* AttachRoutineBody(delphi::TDelphiRoutineBody* body, TSourceSymbol& unitSymbol, TSymbolSet& set);
TSourceSymbol* CreatePropertyFromDelphi(delphi::TDelphiProperty* property, TSourceSymbol& parent, TSymbolSet& set);
// The operation symbol of the scope (a class or unit symbol) that holds a declaration that the
// body implements; none when there is none or the body's name fits several.
TSourceSymbol* FindOperation(delphi::TDelphiRoutineBody* body, TSourceSymbol& scope);

}  // namespace MemberFactories
}  // namespace tw::symbols
