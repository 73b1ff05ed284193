/*
 * Supplies what differs between the kinds of dependent type: the empty type definition that a new
 * declaration starts from, and the model relation that holds the referenced type. The definitions
 * are made without a referenced type, which the update from the model in TDependentTypeSymbol
 * fills in afterwards. Aliases and distinct types replace the three relation methods so that the
 * shared code works on inherit relations; the other kinds keep the class dependency of the base.
 */
#include "symbols/DependentTypeKinds.h"

#include "core/EventLogger.h"
#include "delphi/CompoundTypes.h"

namespace tw::symbols {

const TSymbolClass& TClassRefSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TClassRefSymbol>("TClassRefSymbol", &TDependentTypeSymbol::Class());
  return cls;
}

std::unique_ptr<delphi::TDelphiType> TClassRefSymbol::NewTypeDef() { return delphi::TDelphiClassRefType::Create(nullptr); }

const TSymbolClass& TSetTypeSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TSetTypeSymbol>("TSetTypeSymbol", &TDependentTypeSymbol::Class());
  return cls;
}

std::unique_ptr<delphi::TDelphiType> TSetTypeSymbol::NewTypeDef() { return delphi::TDelphiSetType::Create(""); }

const TSymbolClass& TArraySymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TArraySymbol>("TArraySymbol", &TDependentTypeSymbol::Class());
  return cls;
}

// Both parts start empty: the index and the element type. The shared update sets only the element
// type.
std::unique_ptr<delphi::TDelphiType> TArraySymbol::NewTypeDef() { return delphi::TDelphiArrayType::Create("", ""); }

const TSymbolClass& TFileTypeSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TFileTypeSymbol>("TFileTypeSymbol", &TDependentTypeSymbol::Class());
  return cls;
}

std::unique_ptr<delphi::TDelphiType> TFileTypeSymbol::NewTypeDef() { return delphi::TDelphiFileType::Create(""); }

const TSymbolClass& TPointerSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TPointerSymbol>("TPointerSymbol", &TDependentTypeSymbol::Class());
  return cls;
}

std::unique_ptr<delphi::TDelphiType> TPointerSymbol::NewTypeDef() { return delphi::TDelphiPointerType::Create(""); }

const TSymbolClass& TTypeIdSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TTypeIdSymbol>("TTypeIdSymbol", &TDependentTypeSymbol::Class());
  return cls;
}

std::unique_ptr<delphi::TDelphiType> TTypeIdSymbol::NewTypeDef() { return delphi::TDelphiTypeId::Create(nullptr); }

rose::Relation TTypeIdSymbol::GetRelation() {
  const rose::Collection<rose::InheritRelation> relations = GetRoseClass().GetInheritRelations();
  // A model may hold several inherit relations, but an alias can name one type only. With two, a
  // warning is logged and the first is used; with none, an empty relation tells the caller to look
  // for the attribute instead.
  if (relations.Count() > 1) {
    core::theEventLog->Warning("Delphi type \"" + Name() + "\" should only have one inheritance relationship");
  }
  if (relations.Count() == 0) return rose::Relation();
  return relations.GetAt(1);
}

rose::Relation TTypeIdSymbol::AddRelation(const std::string& name, const std::string& supplierName) {
  return GetRoseClass().AddInheritRel(name, supplierName);
}

void TTypeIdSymbol::DeleteRelation(const rose::Relation& relation) {
  // The relation must be an inherit relation. The shared code keeps to this by passing only what
  // GetRelation returned.
  GetRoseClass().DeleteInheritRel(relation.As<rose::InheritRelation>());
}

const TSymbolClass& TNewTypeIdSymbol::Class() {
  // The parent descriptor is that of the alias, matching the C++ base, from which the three
  // inherit relation methods come unchanged.
  static const TSymbolClass cls = TSymbolClass::Of<TNewTypeIdSymbol>("TNewTypeIdSymbol", &TTypeIdSymbol::Class());
  return cls;
}

std::unique_ptr<delphi::TDelphiType> TNewTypeIdSymbol::NewTypeDef() {
  return delphi::TDelphiDistinctType::Create(nullptr);
}

}  // namespace tw::symbols
