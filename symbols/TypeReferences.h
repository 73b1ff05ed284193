#pragma once
// Type references between code and model. Declarations name types (a field's type, an ancestor,
// the base of a set or pointer); the model refers to classes by relations and by type texts. These
// operations translate between the two: a Delphi type name to the model class that stands for it
// (reverse engineering), a model class or type text to a Delphi type name valid where it is written,
// with the uses clause of the unit completed so that it compiles (forward engineering), and the
// check of a type text taken from the model. Names are resolved through the symbol tree's scopes.

#include <memory>
#include <string>

#include "core/DelphiUtilities.h"
#include "delphi/Names.h"
#include "delphi/SourceItemVisitor.h"
#include "rose/RoseItems.h"

namespace tw::delphi {
class TDelphiType;
}

namespace tw::symbols {

class TSourceSymbol;

// The type symbol a (dotted) name denotes as seen from the symbol, through its own scopes only.
TSourceSymbol* FindTypeInScope(TSourceSymbol& symbol, const delphi::TDelphiQualifiedName* name);

// The model class of a Delphi type name: a type symbol's class (the type reverse-engineered first
// when it has none yet), else for a name that is no predefined type the class of the name in
// "Unresolved References", made when missing; none for a predefined type. As an interface, the
// class gets the stereotype "Interface".
rose::Class ResolveRoseType(TSourceSymbol& symbol, const delphi::TDelphiQualifiedName* name, bool asInterface);
// ResolveRoseType for every name of the type expression (nothing for none).
void ResolveRoseTypes(TSourceSymbol& symbol, delphi::TDelphiType* typeExpression);
// The model class of a Delphi type name, making nothing.
rose::Class RoseClassForTypeName(TSourceSymbol& symbol, const delphi::TDelphiQualifiedName* name);

// Which part of its unit a symbol's declaration lies in: public for the interface, private for the
// implementation; units and packages answer public.
core::TDelphiVisibility UsesSectionFor(TSourceSymbol& symbol);
// The unit of used goes into the uses clause of the symbol's unit: the implementation clause when
// asked for, else the clause of the part the symbol's declaration lies in. Nothing for none or for
// a symbol of the same unit.
void AddUsesFor(TSourceSymbol& symbol, TSourceSymbol* used, bool inImplementation);

// The Delphi name under which a model class is written in the symbol's scope: the type's own name,
// with its unit's name in front when another type of that name is visible there; the identifier of
// the class's name for a class without a symbol. None for none.
std::unique_ptr<delphi::TDelphiQualifiedName> DelphiNameForRoseClass(TSourceSymbol& symbol, const rose::Class& roseClass);
// None when the supplier does not exist; else DelphiNameForRoseClass, or the identifier of the
// supplier text's last part.
std::unique_ptr<delphi::TDelphiQualifiedName> DelphiTypeForRoseItem(TSourceSymbol& symbol, const rose::Class& roseClass,
                                                                    const std::string& supplierText);
std::unique_ptr<delphi::TDelphiQualifiedName> DelphiTypeForRelation(TSourceSymbol& symbol, const rose::Relation& relation);
std::unique_ptr<delphi::TDelphiQualifiedName> DelphiTypeForRealizeRelation(TSourceSymbol& symbol,
                                                                          const rose::RealizeRelation& relation);
std::unique_ptr<delphi::TDelphiQualifiedName> DelphiTypeForRole(TSourceSymbol& symbol, const rose::Role& role);

// A type text of the model made fit for the code: trimmed; characters not allowed in Delphi
// replaced outside quoted literals (with a warning); the units of the types it names added to the
// uses clause. An empty text gives "UnknownType" with a warning unless allowEmpty.
std::string CheckTypeText(TSourceSymbol& symbol, const std::string& text, bool allowEmpty);
// The replacement of characters not allowed in Delphi, applied outside apostrophe-quoted literals
// (a doubled apostrophe belongs to its literal; an apostrophe without a closing one is replaced).
std::string ReplaceInvalidTypeChars(const std::string& text);

// Resolves every name visited to its model class.
class TRoseResolutionVisitor : public delphi::TDelphiNameVisitor {
 public:
  explicit TRoseResolutionVisitor(TSourceSymbol& symbol) : Symbol(symbol) {}
  void VisitName(delphi::TDelphiQualifiedName* name) override;
  TSourceSymbol& Symbol;
};

// Adds the unit of every type named to the symbol's uses clause.
class TDelphiResolutionVisitor : public delphi::TDelphiNameVisitor {
 public:
  explicit TDelphiResolutionVisitor(TSourceSymbol& symbol) : Symbol(symbol) {}
  void VisitName(delphi::TDelphiQualifiedName* name) override;
  TSourceSymbol& Symbol;
};

}  // namespace tw::symbols
