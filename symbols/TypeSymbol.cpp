/*
 * Pairs a Delphi type declaration with a model class and carries changes from either side to the
 * other. The kind read from a class or declaration selects the symbol class through the global
 * tables, which must be loaded first. In both directions a create step makes the missing side and
 * an update step fills it. An update first compares the kinds: when they match it refreshes the
 * header, otherwise this symbol becomes obsolete and a replacement of the fitting class carries
 * on. These steps rely on the parent being a unit symbol.
 */
#include "symbols/TypeSymbol.h"

#include "core/EventLogger.h"
#include "delphi/SourceFile.h"
#include "delphi/Unit.h"
#include "rose/RoseUtilities.h"
#include "symbols/SymbolSet.h"
#include "symbols/TypeSymbolClasses.h"
#include "symbols/UnknownTypeSymbol.h"

namespace tw::symbols {

namespace {

constexpr char kPublicAccess[] = "PublicAccess";
constexpr char kImplementationAccess[] = "ImplementationAccess";

// Read and checked at each call instead of being cached, because the pointer is set and cleared
// with the library, which may be loaded more than once in a process.
const TTypeSymbolClasses& Tables() {
  core::InternalCheck(theTypeSymbolClasses != nullptr, "type symbol classes not loaded");
  return *theTypeSymbolClasses;
}

}  // namespace

const TSymbolClass& TTypeSymbol::Class() {
  static const TSymbolClass cls("TTypeSymbol", &TNamespaceSymbol::Class(), true, nullptr);
  return cls;
}

// ---- class operations

TTypeSymbol* TTypeSymbol::CreateForRoseClass(const TSymbolClass& symbolClass, const rose::Class& roseClass,
                                             TSourceSymbol& parent, TSymbolSet& parentSet) {
  return AddTypeForRoseClass(symbolClass, roseClass, parent, parentSet, "TUnknownType");
}

TTypeSymbol* TTypeSymbol::CreateForTypeDecl(const TSymbolClass& symbolClass, delphi::TDelphiTypeDecl* typeDecl,
                                            TSourceSymbol& parent, TSymbolSet& parentSet) {
  return AddTypeForDecl(symbolClass, typeDecl, parent, parentSet);
}

TTypeSymbol* TTypeSymbol::AddTypeForRoseClass(const TSymbolClass& symbolClass, const rose::Class& roseClass,
                                              TSourceSymbol& parent, TSymbolSet& parentSet,
                                              const std::string& defaultName) {
  return SymbolAs<TTypeSymbol>(symbolClass.AddRoseChild(roseClass, parent, parentSet, defaultName, &Class()));
}

TTypeSymbol* TTypeSymbol::AddTypeForDecl(const TSymbolClass& symbolClass, delphi::TDelphiTypeDecl* typeDecl,
                                         TSourceSymbol& parent, TSymbolSet& parentSet) {
  return SymbolAs<TTypeSymbol>(symbolClass.AddDelphiChild(typeDecl, parent, parentSet, &Class()));
}

TTypeSymbolKind TTypeSymbol::KindFromRoseClass(const rose::Class& roseClass) {
  return rose::TypeKindOfRoseClass(roseClass);
}

TTypeSymbolKind TTypeSymbol::KindFromDelphiType(const delphi::TDelphiTypeDecl* typeDecl) {
  // A missing declaration is passed on as a null type, so the tables decide which kind stands for
  // "no code".
  return Tables().KindOfDelphiType(typeDecl != nullptr ? typeDecl->GetTypeDef() : nullptr);
}

const TSymbolClass& TTypeSymbol::SymbolClassForKind(TTypeSymbolKind kind) {
  const TSymbolClass* symbolClass = Tables().SymbolClass(kind);
  // The fallback means callers can take the address of the result or create from it without a null
  // test, even for a kind that has no symbol class.
  return symbolClass != nullptr ? *symbolClass : TUnknownTypeSymbol::Class();
}

std::string TTypeSymbol::KindName(TTypeSymbolKind kind) { return rose::TypeKindName(kind); }

TTypeSymbol* TTypeSymbol::NewSymbolForRoseClass(const rose::Class& roseClass, TSourceSymbol& parent,
                                                TSymbolSet& parentSet) {
  // Without this test a type already deleted from the code would get a symbol again and could be
  // written back. Callers must expect none.
  if (rose::theRoseUtilities->IsClassInDeletedItems(roseClass)) return nullptr;
  return CreateForRoseClass(SymbolClassForKind(KindFromRoseClass(roseClass)), roseClass, parent, parentSet);
}

TTypeSymbol* TTypeSymbol::NewSymbolForDelphiType(delphi::TDelphiTypeDecl* typeDecl, TSourceSymbol& parent,
                                                 TSymbolSet& parentSet) {
  return CreateForTypeDecl(SymbolClassForKind(KindFromDelphiType(typeDecl)), typeDecl, parent, parentSet);
}

// ---- virtual operations

std::unique_ptr<delphi::TDelphiTypeDecl> TTypeSymbol::NewTypeDecl() {
  return delphi::TDelphiTypeDecl::Create(ToDelphiText(Name()), NewTypeDef());
}

// Taken from the symbol's class and not from the model class or declaration, so it holds even
// before either exists.
TTypeSymbolKind TTypeSymbol::TypeKind() const { return Tables().KindOfSymbolClass(SymbolClass()); }

// ---- accessors

rose::Class TTypeSymbol::GetRoseClass() const { return GetRoseItem().As<rose::Class>(); }

// None when the symbol has no declaration or its item is of another type; the header updates check
// for that before they use it.
delphi::TDelphiTypeDecl* TTypeSymbol::GetTypeDecl() const {
  return dynamic_cast<delphi::TDelphiTypeDecl*>(GetDelphiItem());
}

TTypeSymbolUnit* TTypeSymbol::GetUnitSymbol() const {
  auto* unit = dynamic_cast<TTypeSymbolUnit*>(GetParent());
  SymbolCheck(this, unit != nullptr, "the parent is no unit symbol");
  return unit;
}

// The same parent as in GetUnitSymbol, seen from its other base: visibility of members is asked of
// TNamespaceSymbol, category and module of TTypeSymbolUnit. Both casts must succeed.
TNamespaceSymbol& TTypeSymbol::UnitNamespace() const {
  auto* unit = dynamic_cast<TNamespaceSymbol*>(GetParent());
  SymbolCheck(this, unit != nullptr && dynamic_cast<TTypeSymbolUnit*>(unit) != nullptr,
              "the parent is no unit symbol");
  return *unit;
}

// ---- code to model

void TTypeSymbol::CreateRoseItem() {
  TTypeSymbolUnit* unit = GetUnitSymbol();
  // The category has to exist before GetCategory is used. FindOrAddClass then takes a class of
  // that name already in it, so repeated runs do not pile up duplicates.
  unit->EnsureUnitCategory();
  rose::Class roseClass = rose::theRoseUtilities->FindOrAddClass(unit->GetCategory(), ToModelText(Name()));
  SetRoseClass(roseClass);
  // The kind comes from the symbol, since a class just added says nothing about its kind yet.
  roseClass.SetStereotype(rose::TypeKindStereotype(TypeKind()));
  roseClass.AddAssignedModule(unit->GetModule());
}

void TTypeSymbol::UpdateRoseItem() {
  const TTypeSymbolKind roseKind = KindFromRoseClass(GetRoseClass());
  delphi::TDelphiTypeDecl* decl = GetTypeDecl();
  const TTypeSymbolKind delphiKind = KindFromDelphiType(decl);
  const TSymbolClass& delphiClass = SymbolClassForKind(delphiKind);
  // Symbol classes are single objects, so comparing addresses is enough. Kinds that share a symbol
  // class, such as two that both fall back to TUnknownTypeSymbol, count as equal and lead to a
  // header update only.
  if (&SymbolClassForKind(roseKind) == &delphiClass) {
    UpdateRoseClassHeader();
    return;
  }
  // The kind was changed in the code: the old class goes to "Deleted Items" with this symbol, and a
  // symbol of the new kind makes a class of its own for the declaration.
  core::theEventLog->Warning(Description() + ": " + KindName(roseKind) + " type being changed to a type of " +
                             KindName(delphiKind));
  // Parent and set are fetched while this symbol is still in normal use; the replacement goes into
  // the same set beside it.
  TSourceSymbol& unitSymbol = *GetParent();
  TSymbolSet& types = GetUnitSymbol()->TypeSet();
  // Only the declaration is released, as the replacement takes it over; the model class stays with
  // this symbol. The local decl remains usable because the Delphi unit owns the declaration, not
  // the symbol.
  SetTypeDecl(nullptr);
  // TSymbolSet::FindByName passes over obsolete symbols, so a search for the shared name can reach
  // the replacement.
  MarkObsolete();
  TTypeSymbol* replacement = CreateForTypeDecl(delphiClass, decl, unitSymbol, types);
  if (replacement == nullptr) return;
  replacement->CreateRoseItem();
  replacement->UpdateRoseItem();
}

void TTypeSymbol::UpdateRoseClassHeader() {
  rose::Class roseClass = GetRoseClass();
  delphi::TDelphiTypeDecl* decl = GetTypeDecl();
  SymbolCheck(this, decl != nullptr, "UpdateRoseClassHeader: no declaration");
  roseClass.SetName(ToModelText(decl->GetName()));
  roseClass.SetDocumentation(ToModelText(decl->GetDocumentationText()));
  // A type of the interface section is public, one of the implementation section private.
  const core::TDelphiVisibility visibility = UnitNamespace().GetMemberVisibility(decl);
  // Published counts as exported too; any other visibility becomes ImplementationAccess.
  // CreateDelphiItem and UpdateDelphiHeader read this text back through VisibilityFromText, so the
  // two spellings must stay ones it understands.
  const bool exported =
      visibility == core::TDelphiVisibility::Public || visibility == core::TDelphiVisibility::Published;
  roseClass.ExportControl().SetName(exported ? kPublicAccess : kImplementationAccess);
  roseClass.AddAssignedModule(GetUnitSymbol()->GetModule());
}

void TTypeSymbol::ReverseEngineerTree() {
  TNamespaceSymbol::ReverseEngineerTree();
  // The inherited pass may have ended in a kind change that made this symbol obsolete, and its
  // class must then stay off the diagram. The second test keeps GetRoseClass from being used
  // without an item.
  if (GetState() != TSymbolState::Normal || !PeekRoseItem()) return;
  GetUnitSymbol()->AddClassToDiagram(GetRoseClass());
}

// The class is moved, not destroyed, which is why NewSymbolForRoseClass has to recognise deleted
// classes.
void TTypeSymbol::DeleteRoseItem() { rose::theRoseUtilities->MoveClass(GetRoseClass()); }

// ---- model to code

void TTypeSymbol::CreateDelphiItem() {
  std::unique_ptr<delphi::TDelphiTypeDecl> decl = NewTypeDecl();
  // Taken before the move below, after which decl is empty. The unit owns the declaration and the
  // symbol only refers to it.
  delphi::TDelphiTypeDecl* added = decl.get();
  const core::TDelphiVisibility visibility =
      rose::theRoseUtilities->VisibilityFromText(GetRoseClass().ExportControl().Name());
  delphi::TDelphiUnit* unit = GetUnitSymbol()->GetDelphiUnit();
  SymbolCheck(this, unit != nullptr, "CreateDelphiItem: the unit has no Delphi unit");
  unit->AddTypeDecl(std::move(decl), visibility);
  SetTypeDecl(added);
}

void TTypeSymbol::UpdateDelphiItem() {
  const rose::Class roseClass = GetRoseClass();
  const TTypeSymbolKind roseKind = KindFromRoseClass(roseClass);
  delphi::TDelphiTypeDecl* decl = GetTypeDecl();
  const TTypeSymbolKind delphiKind = KindFromDelphiType(decl);
  const TSymbolClass& roseSymbolClass = SymbolClassForKind(roseKind);
  if (&roseSymbolClass == &SymbolClassForKind(delphiKind)) {
    UpdateDelphiHeader();
    return;
  }
  // The kind was changed in the model: a symbol of the new kind takes the class, and its new
  // declaration is put after the old one, which is wrapped as deleted code.
  core::theEventLog->Warning(Description() + ": " + KindName(delphiKind) + " type being changed to a type of " +
                             KindName(roseKind));
  TSourceSymbol& unitSymbol = *GetParent();
  TTypeSymbolUnit* unit = GetUnitSymbol();
  // Both sides are released, unlike in UpdateRoseItem: the class passes to the replacement, and
  // the old declaration stays behind as deleted code. The locals roseClass and decl still reach
  // them.
  SetRoseClass(rose::Class());
  SetTypeDecl(nullptr);
  MarkObsolete();
  TTypeSymbol* replacement = CreateForRoseClass(roseSymbolClass, roseClass, unitSymbol, unit->TypeSet());
  SymbolCheck(this, replacement != nullptr, "UpdateDelphiItem: no symbol for the changed kind");
  // CreateDelphiItem is not used here because it adds by visibility, while ReplaceTypeDecl needs
  // the old declaration to find the place.
  std::unique_ptr<delphi::TDelphiTypeDecl> newDecl = replacement->NewTypeDecl();
  delphi::TDelphiTypeDecl* added = newDecl.get();
  delphi::TDelphiUnit* delphiUnit = unit->GetDelphiUnit();
  SymbolCheck(this, delphiUnit != nullptr, "UpdateDelphiItem: the unit has no Delphi unit");
  delphiUnit->ReplaceTypeDecl(decl, std::move(newDecl));
  // Must come before the update, which reads the kind from the declaration; without one the kinds
  // could differ again and start another replacement.
  replacement->SetTypeDecl(added);
  replacement->UpdateDelphiItem();
}

void TTypeSymbol::UpdateDelphiHeader() {
  const rose::Class roseClass = GetRoseClass();
  delphi::TDelphiTypeDecl* decl = GetTypeDecl();
  SymbolCheck(this, decl != nullptr, "UpdateDelphiHeader: no declaration");
  decl->SetName(ToDelphiText(Name()));
  decl->SetDocumentationText(ToDelphiText(roseClass.Documentation()));
  UnitNamespace().SetMemberVisibility(*this,
                                      rose::theRoseUtilities->VisibilityFromText(roseClass.ExportControl().Name()));
  AddDependencyUses();
}

void TTypeSymbol::AddDependencyUses() {
  const rose::Collection<rose::ClassDependency> dependencies = GetRoseClass().GetClassDependencies();
  // Model collections count from 1 with Count() included. A dependency without a supplier class or
  // symbol is skipped, so it does not hold up the others.
  for (int index = 1; index <= dependencies.Count(); ++index) {
    const rose::Class supplier = dependencies.GetAt(index).GetSupplierClass();
    if (!supplier) continue;
    TSourceSymbol* used = FindSymbolForRoseItem(supplier);
    if (used == nullptr) continue;
    // The supplier's unit, asked for in the implementation uses clause; nothing for this unit.
    TSourceSymbol* ownUnit = EnclosingUnit();
    TSourceSymbol* usedUnit = used->EnclosingUnit();
    if (usedUnit == ownUnit) continue;
    TTypeSymbolUnit* unit = GetUnitSymbol();
    delphi::TDelphiUnit* delphiUnit = unit->GetDelphiUnit();
    if (delphiUnit == nullptr) continue;
    delphi::TCurrentSourceFile current(*delphiUnit);
    // True even for a type of the interface section, whereas AddUsesFor picks the clause by the
    // section the symbol lies in.
    unit->AddUsedUnit(usedUnit, true);
  }
}

void TTypeSymbol::CommentOutDelphiItem() {
  delphi::TDelphiTypeDecl* decl = GetTypeDecl();
  delphi::TDelphiDefinitionSection* section = decl != nullptr ? decl->GetSection() : nullptr;
  // A section that holds no other declaration still in the code goes with its "type" keyword;
  // declarations wrapped earlier in the same run do not count.
  if (section != nullptr && !section->IsStructuralSection() && section->UnmarkedCount(decl) == 0) {
    // With three types in a section and two wrapped earlier, the count for the third is 0, so the
    // section is wrapped whole and no empty "type" keyword is left.
    delphi::TDelphiSourceItem::WrapDeletedBlock(section);
    // The wrap was applied to the section, so the declaration needs its own mark to be left out of
    // later counts.
    decl->SetDeletedMark();
  } else {
    delphi::TDelphiSourceItem::WrapDeletedBlock(decl);
  }
  ReportCommentedOut();
}

void TTypeSymbol::UpdateDiffers() {
  TNamespaceSymbol::UpdateDiffers();
  // A difference found by the base stays; the assignment below could otherwise reset it to false
  // when the kinds agree.
  if (GetDiffers()) return;
  // Kinds are compared here; the updates compare the kinds' symbol classes.
  SetDiffers(KindFromRoseClass(GetRoseClass()) != KindFromDelphiType(GetTypeDecl()));
}

}  // namespace tw::symbols
