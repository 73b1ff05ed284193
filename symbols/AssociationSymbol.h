#pragma once
// An association symbol pairs a field whose type names a class-like type (or is an array of one)
// with the navigable role of a model association: the role at the supplier's end, whose class is
// the field's type (or its element type) and whose name carries the field's name. It stands beside
// the attribute symbols in class, record and unit symbols, which keep the two kinds in two sets; the
// factory here decides which kind a field becomes.
//
// A role name is the field name alone, or the field name, " : " and a type text. A role with a type
// part fixes the field's type text; a role without one leaves the type to be derived from the
// role's class and cardinality ("array of T", "array [range] of T").

#include <string>

#include "rose/RoseItems.h"
#include "symbols/SourceSymbol.h"

namespace tw::delphi {
class TDelphiQualifiedName;
class TDelphiType;
class TDelphiValueName;
}  // namespace tw::delphi

namespace tw::symbols {

class TNamespaceSymbol;

class TAssociationSymbol : public TSourceSymbol {
 public:
  using TSourceSymbol::TSourceSymbol;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // The symbol for one field or variable name: an attribute symbol of the name takes it whatever
  // its type; else a field of an association type becomes an association symbol (one of the name
  // made from the model takes it), any other an attribute symbol.
  static TSourceSymbol* CreateFieldSymbol(delphi::TDelphiValueName* field, TSourceSymbol& parent,
                                          TSymbolSet& associationSet, TSymbolSet& attributeSet);
  // The symbol for a role at the supplier's end, or none when its supplier is gone, it is not
  // navigable or it lies in "Deleted Items". The symbol's name is unique among the parent's
  // children and the role is renamed to it (its type part kept).
  static TSourceSymbol* CreateAssociationFromRose(const rose::Role& role, TSourceSymbol& parent,
                                                  TSymbolSet& parentSet);

  rose::Role GetRole() const;
  delphi::TDelphiValueName* GetValueName() const;
  TNamespaceSymbol& Namespace() const;

  void RefreshNameFromRose() override;
  void UpdateDiffers() override;
  // Reverse engineering started on the symbol itself shows the owner class on its unit's diagram
  // again, so that the new association is seen there.
  void ReverseEngineerSymbol() override;
  void DeleteRoseItem() override;
  void CommentOutDelphiItem() override;
  void CreateRoseItem() override;
  // A field retyped to another class replaces the role by a new association; a field retyped to a
  // plain type becomes an attribute symbol and the role leaves the model.
  void UpdateRoseItem() override;
  void CreateDelphiItem() override;
  void UpdateDelphiItem() override;

 private:
  // The field's type is no association type any more: an attribute symbol takes the field over.
  void TurnIntoAttribute();
  // Documentation, visibility and navigability of the role from the field.
  void UpdateRoleFromField(rose::Role role, delphi::TDelphiValueName* field);
};

namespace AssociationSymbol {

// A type name that is no predefined type, or an array of one ("array of TFoo", "array [1..5] of
// TFoo"). Pointers, sets, class references, arrays of arrays and raw text are not.
bool IsAssociationType(delphi::TDelphiType* type);
// The name of the class-like type of an association type: the type name, or the array's element
// type name; none for another type.
delphi::TDelphiQualifiedName* AssociationTypeName(delphi::TDelphiType* type);
// "the" + the identifier of the role's supplier ("theUnknownSupplier" when it has none); empty for
// no role.
std::string DefaultFieldName(const rose::Role& role);
// The field type for a role without type part: the supplier's Delphi name as seen from the
// symbol, "UnknownSupplier" with a warning when there is no supplier, made an array type for a role
// of multiple cardinality or with an array range.
std::string TypeForRole(TSourceSymbol& symbol, const rose::Role& role);

}  // namespace AssociationSymbol

}  // namespace tw::symbols
