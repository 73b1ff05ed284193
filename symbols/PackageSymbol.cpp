/*
 * Joins the folder levels of a Delphi project to the subsystems and categories of the model. The
 * subsystem is the package's model item, while the category sits in Context_ and is found by name
 * through the parents, so a lookup on one package may fill in the packages above it. Model reading
 * enters through AddRoseChildren for subsystems and AddCategoryClasses for categories; source
 * files enter through AddSourceFileByPath. CreateRoseItem needs a parent that already has its
 * subsystem. The category methods need a live Context_, which FreeContents takes away.
 */
#include "symbols/PackageSymbol.h"

#include "delphi/Names.h"
#include "delphi/Project.h"
#include "delphi/Unit.h"
#include "rose/RoseUtilities.h"
#include "symbols/ClassSymbol.h"
#include "symbols/NamespaceSymbol.h"
#include "symbols/TypeSymbol.h"
#include "symbols/UnitSymbol.h"

namespace tw::symbols {

const TSymbolClass& TPackageSymbol::Class() {
  // One object per process, built on the first call. Its address is the identity of the class,
  // which FindChild relies on when it compares class references by address.
  static const TSymbolClass cls = TSymbolClass::Of<TPackageSymbol>("TPackageSymbol", &TSourceSymbol::Class(), false);
  return cls;
}

TPackageSymbol::TPackageSymbol(std::string name)
    : TSourceSymbol(std::move(name)), Context_(std::make_unique<rose::TDesignContext>(this)) {}

// Member destruction alone would drop Context_ first, because it is declared last. The explicit
// call lets the children go while the context still exists.
TPackageSymbol::~TPackageSymbol() { FreeContents(); }

void TPackageSymbol::ResetContext() {
  // The old context must be gone before the new one is built. A plain assignment from make_unique
  // would construct the second while the first still held its category.
  Context_.reset();
  Context_ = std::make_unique<rose::TDesignContext>(this);
}

void TPackageSymbol::FreeContents() {
  Units.Clear();
  SubPackages.Clear();
  Types.Clear();
  // Context_ is null from here on, so GetCategory, EnsureCategory and the others that dereference
  // it must not be called until a new context is made.
  Context_.reset();
}

// The list of sets must have the same order here and in ChildAt. With two units, one sub-package
// and three types the count is 6, and the sub-package comes right after both units.
int32_t TPackageSymbol::ChildCount() const { return TSymbolSet::TotalCount({&Units, &SubPackages, &Types}); }

TSourceSymbol* TPackageSymbol::ChildAt(int32_t index) const {
  return TSymbolSet::GetNthItem(index, {&Units, &SubPackages, &Types});
}

std::unique_ptr<delphi::TDelphiQualifiedName> TPackageSymbol::QualifiedName() const {
  auto name = std::make_unique<delphi::TDelphiQualifiedName>();
  name->AddPart(Name());
  return name;
}

std::string TPackageSymbol::PreviewText() {
  const rose::Item& subsystem = PeekRoseItem();
  // A package that has no subsystem yet is not reported as deleted; it falls through to the path
  // text.
  if (subsystem && !rose::theRoseUtilities->IsLiveItem(subsystem)) return "This subsystem has been deleted.";
  return "Subsystem " + RosePathName();
}

std::string TPackageSymbol::Description() const { return const_cast<TPackageSymbol*>(this)->PreviewText(); }

TSourceSymbol* TPackageSymbol::FindChild(std::string_view name, const TSymbolClass& symbolClass) const {
  const bool packageClass =
      &symbolClass == &TPackageSymbol::Class() || &symbolClass == &TNamespaceSymbol::Class();
  // The package itself is tried before its contents, so a namespace lookup for a name shared by
  // this package and one of its units gives the package.
  if (packageClass && NameIs(name)) return const_cast<TPackageSymbol*>(this);
  TSourceSymbol* found = nullptr;
  if (&symbolClass == &TUnitSymbol::Class() || &symbolClass == &TNamespaceSymbol::Class()) {
    found = Units.FindByName(name, TUnitSymbol::Class());
  } else if (&symbolClass == &TTypeSymbol::Class()) {
    found = Types.FindByName(name, TTypeSymbol::Class());
  }
  // Depth first, and the first hit ends the search: a direct unit or type wins over one of the
  // same name further down. For the package class nothing was sought above, so the result comes
  // from the sub-packages' own name tests.
  for (TSourceSymbol* sub : SubPackages) {
    if (found != nullptr) break;
    if (sub->GetState() != TSymbolState::Obsolete) found = sub->FindChild(name, symbolClass);
  }
  return found;
}

void TPackageSymbol::TakeDelphiItem(TSourceSymbol& other) {
  TSourceSymbol::TakeDelphiItem(other);
  // The category is found by name, so it has to follow the name of the symbol whose item is taken
  // over, in the same model spelling that FindCategory looks for.
  Context_->RenameCategory(ToModelText(other.Name()));
}

void TPackageSymbol::AddRoseChildren() {
  const rose::Subsystem subsystem = GetSubsystem();
  const rose::Collection<rose::Module> modules = subsystem.Modules();
  // Model collections count from 1, so the last index is Count() itself.
  for (int i = 1; i <= modules.Count(); ++i) TUnitSymbol::CreateUnitForModule(modules.GetAt(i), *this, Units);
  const rose::Collection<rose::Subsystem> subsystems = subsystem.Subsystems();
  for (int i = 1; i <= subsystems.Count(); ++i) {
    const rose::Subsystem sub = subsystems.GetAt(i);
    if (rose::theRoseUtilities->IsDeletedItemsSubsystem(sub)) continue;
    Class().AddRoseChild(sub, *this, SubPackages, "");
  }
  FindCategory();
}

void TPackageSymbol::ClearChildren() {
  // Unlike FreeContents, this keeps the context, so the package still knows its category when the
  // children are read again.
  Units.Clear();
  SubPackages.Clear();
  Types.Clear();
}

void TPackageSymbol::CreateRoseItem() {
  TPackageSymbol* parent = ParentPackage();
  SymbolCheck(this, parent != nullptr, "CreateRoseItem: no parent package");
  // The subsystem has to be set before the category is asked for: FindCategory gives up while the
  // package has no model item, and an existing category would then not be looked up.
  SetSubsystem(rose::theRoseUtilities->FindOrAddSubsystem(parent->GetSubsystem(), ToModelText(Name())));
  const rose::Category category = GetOrCreateCategory();
  parent->AddCategoryToDiagram(category);
}

void TPackageSymbol::CreateDelphiItem() { SetDelphiItem(OwningProject()); }

void TPackageSymbol::CheckRoseModifiable() {
  rose::theRoseUtilities->CheckModifiable(GetSubsystem());
  rose::theRoseUtilities->CheckModifiable(Context_->GetCategory());
}

void TPackageSymbol::ReverseEngineerTree() {
  TSourceSymbol::ReverseEngineerTree();
  // The layout comes last because sub-packages created during the walk put their categories on
  // this package's diagram.
  Context_->LayoutIfCreated();
}

rose::Subsystem TPackageSymbol::GetSubsystem() const { return GetRoseItem().As<rose::Subsystem>(); }

rose::Category TPackageSymbol::GetCategory() {
  FindCategory();
  return Context_->GetCategory();
}

void TPackageSymbol::FindCategory() {
  // A category already held is kept, so the search by name runs only while there is none.
  if (Context_->GetCategory() || !PeekRoseItem()) return;
  TPackageSymbol* parent = ParentPackage();
  if (parent == nullptr) return;
  // This climbs the tree: for A, B in A and C in B, C asks B and B asks A, and each stores its own
  // category on the way back. If one level finds none, the levels below it stay without one too.
  const rose::Category parentCategory = parent->GetCategory();
  if (!parentCategory) return;
  SetCategory(rose::theRoseUtilities->FindCategory(parentCategory, ToModelText(Name())));
}

void TPackageSymbol::EnsureCategory() {
  if (GetCategory()) return;
  TPackageSymbol* parent = ParentPackage();
  if (parent == nullptr) return;
  const rose::Category parentCategory = parent->GetOrCreateCategory();
  Context_->EnsureCategory(parentCategory, ToModelText(Name()), "");
}

rose::Category TPackageSymbol::GetOrCreateCategory() {
  EnsureCategory();
  return GetCategory();
}

void TPackageSymbol::SetDelphiProject(delphi::TDelphiProject* project) { SetDelphiItem(project); }

TPackageSymbol* TPackageSymbol::ParentPackage() const { return dynamic_cast<TPackageSymbol*>(GetParent()); }

std::string TPackageSymbol::PackageDirectory() {
  std::string path;
  delphi::TDelphiProject* project = OwningProject();
  if (project != nullptr) path = project->GetRootFolder();
  std::vector<const TPackageSymbol*> chain;
  // The topmost package has no parent and is left out, since the root folder stands for it. With
  // Dialogs inside Forms inside the tree, the chain is Dialogs, Forms, and the reverse walk
  // appends "Forms\Dialogs\" to the root folder.
  for (const TPackageSymbol* package = this; package != nullptr && package->GetParent() != nullptr;
       package = package->ParentPackage()) {
    chain.push_back(package);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += (*it)->Name() + "\\";
  return path;
}

void TPackageSymbol::AddSourceFileByPath(const std::vector<std::string>& folders, std::size_t level,
                                         delphi::TDelphiUnit* unit) {
  // With the folders Forms and Dialogs, level 1 goes to Forms, level 2 to Dialogs, and level 3
  // exceeds the size of 2, so the unit is made in Dialogs. An empty list places the unit right
  // here. The level must start at 1 because it is used less one as an index.
  if (level <= folders.size()) {
    auto* sub = SymbolAs<TPackageSymbol>(Class().FindOrCreateChild(folders[level - 1], *this, SubPackages));
    SymbolCheck(this, sub != nullptr, "AddSourceFileByPath: a sub-package of another class");
    sub->AddSourceFileByPath(folders, level + 1, unit);
    // Set after the recursion, so the project travels upwards from the folder that received the
    // unit to each package on its path.
    if (delphi::TDelphiProject* project = sub->OwningProject()) SetDelphiProject(project);
    return;
  }
  TUnitSymbol::CreateUnitForSourceFile(unit, *this, Units);
}

TPackageSymbol* TPackageSymbol::CreateForCategory(const rose::Category& category, TSourceSymbol& parent,
                                                  TSymbolSet& set) {
  auto* package = SymbolAs<TPackageSymbol>(Class().CreateForRoseItem(category, parent, set));
  if (package != nullptr) package->SetCategory(category);
  return package;
}

void TPackageSymbol::AddCategoryClasses(const rose::Category& category) {
  if (!category) return;
  const rose::Collection<rose::Class> classes = category.Classes();
  for (int i = 1; i <= classes.Count(); ++i) TClassSymbol::CreateForPackageClass(classes.GetAt(i), *this, Types);
  const rose::Collection<rose::Category> categories = category.Categories();
  for (int i = 1; i <= categories.Count(); ++i) {
    const rose::Category sub = categories.GetAt(i);
    if (rose::theRoseUtilities->IsUnresolvedReferences(sub) || rose::theRoseUtilities->IsDeletedItems(sub)) continue;
    // A null result also stops the descent: this call does not visit the categories below one that
    // is already claimed.
    if (TPackageSymbol* package = CreateForCategory(sub, *this, SubPackages)) package->AddCategoryClasses(sub);
  }
}

}  // namespace tw::symbols
