// The model utilities' special places "Deleted Items" and "Unresolved References": the membership
// tests, the mirrors, and the moves of classes, packages, modules and members.

#include "core/EventLogger.h"
#include "rose/RoseUtilities.h"

namespace tw::rose {

// ----- tests -----

bool TRoseUtilities::IsTopLevelCategoryNamed(const Category& category, const std::string& name) const {
  if (!category) return false;
  const Category parent = category.ParentCategory();
  // The parent is tested before it is asked for TopLevel, so a package without one answers false.
  // A package of this name deeper in the model does not count.
  return parent && parent.TopLevel() && category.Name() == name;
}

bool TRoseUtilities::IsUnresolvedReferences(const Category& category) const {
  return IsTopLevelCategoryNamed(category, kUnresolvedReferences);
}

bool TRoseUtilities::IsDeletedItems(const Category& category) const {
  return IsTopLevelCategoryNamed(category, kDeletedItems);
}

bool TRoseUtilities::IsDeletedItemsSubsystem(const Subsystem& subsystem) const {
  if (!subsystem) return false;
  const Subsystem parent = subsystem.ParentSubsystem();
  return parent && parent.TopLevel() && subsystem.Name() == kDeletedItems;
}

bool TRoseUtilities::IsInDeletedItems(const Category& category) const {
  // An empty package counts as inside, which makes the class and member moves return early. For
  // "Sales" in "Deleted Items" the recursion goes up one step and answers true; from a package
  // elsewhere it climbs to the root and answers false.
  if (!category || IsDeletedItems(category)) return true;
  if (category.TopLevel()) return false;
  return IsInDeletedItems(category.ParentCategory());
}

bool TRoseUtilities::IsClassInDeletedItems(const Class& cls) const {
  return !cls || IsInDeletedItems(cls.ParentCategory());
}

bool TRoseUtilities::IsRoleInDeletedItems(const Role& role) const {
  // The empty test must come first, since RoleOwnerClass raises when it finds no class.
  return !role || IsClassInDeletedItems(RoleOwnerClass(role));
}

// ----- the special places -----

Category TRoseUtilities::TopLevelCategory(const std::string& name) const {
  return FindOrCreateCategory(CurrentModel().RootCategory(), name);
}

// Only looks for the package, whereas UnresolvedReferences creates it when it is missing.
bool TRoseUtilities::FindUnresolvedReferences() const {
  return CategoryExists(CurrentModel().RootCategory(), kUnresolvedReferences);
}

Category TRoseUtilities::UnresolvedReferences() const { return TopLevelCategory(kUnresolvedReferences); }

Class TRoseUtilities::UnresolvedClass(const std::string& name) const {
  return FindOrAddClass(UnresolvedReferences(), name);
}

Category TRoseUtilities::DeletedItems() const { return TopLevelCategory(kDeletedItems); }

Subsystem TRoseUtilities::DeletedItemsSubsystem() const {
  return FindOrAddSubsystem(CurrentModel().RootSubsystem(), kDeletedItems);
}

// Builds the mirror from the top down: for "EU" in "Sales" the recursion reaches the root, answers
// "Deleted Items", then finds or creates "Sales" and "EU" below it. The package must not be empty
// or already inside, or the path would be mirrored a second time; the moves test for this first.
Category TRoseUtilities::DeletedItemsCategoryFor(const Category& category) const {
  if (category.TopLevel()) return DeletedItems();
  return FindOrCreateCategory(DeletedItemsCategoryFor(category.ParentCategory()), category.Name());
}

Class TRoseUtilities::DeletedItemsClassFor(const Class& cls) const {
  return FindOrAddClass(DeletedItemsCategoryFor(cls.ParentCategory()), cls.Name());
}

// ----- moves -----

void TRoseUtilities::MoveClass(const Class& cls) const {
  if (IsClassInDeletedItems(cls)) return;
  Category target = DeletedItemsCategoryFor(cls.ParentCategory());
  const std::string name = cls.Name();
  // The older class must give up the name before the move, or the package would hold two of that
  // name and FindClass would answer the first. An older "Order" becomes "Order_backup", or
  // "Order_backup2" if that is taken. It may be a mirror that earlier member moves created.
  if (Class older = FindClass(target, name)) older.SetName(UniqueNameInCategory(name + kBackupSuffix, target));
  ReportMoved(cls, DeletedItems());
  target.RelocateClass(cls);
}

void TRoseUtilities::MoveCategory(const Category& category) const {
  // The root cannot be moved, and "Deleted Items" itself counts as inside, so it is not moved into
  // its own mirror.
  if (category.TopLevel() || IsInDeletedItems(category)) return;
  Category target = DeletedItemsCategoryFor(category.ParentCategory());
  const std::string name = category.Name();
  if (Category older = FindCategory(target, name))
    older.SetName(UniqueNameInCategory(name + kBackupSuffix, target));
  ReportMoved(category, DeletedItems());
  target.RelocateCategory(category);
}

void TRoseUtilities::MoveModule(const Module& module) const {
  Subsystem target = DeletedItemsSubsystem();
  const std::string name = module.Name();
  // Because modules lie flat here, equal names from different subsystems meet: when a third "Main"
  // arrives, the first is already "Main_backup" and the second becomes "Main_backup2".
  if (Module older = FindModule(target, name)) older.SetName(UniqueNameInSubsystem(name + kBackupSuffix, target));
  ReportMoved(module, target);
  target.RelocateModule(module);
}

void TRoseUtilities::MoveAttribute(const Attribute& attribute) const {
  Class owner = attribute.ParentClass();
  if (IsClassInDeletedItems(owner)) return;
  const Class mirror = DeletedItemsClassFor(owner);
  // The order matters: the report and the copy both read the attribute, so the deletion from its
  // owner comes last.
  ReportMoved(attribute, DeletedItems());
  CopyAttribute(attribute, mirror);
  owner.DeleteAttribute(attribute);
}

void TRoseUtilities::MoveOperation(const Operation& operation) const {
  Class owner = operation.ParentClass();
  if (IsClassInDeletedItems(owner)) return;
  const Class mirror = DeletedItemsClassFor(owner);
  ReportMoved(operation, DeletedItems());
  CopyOperation(operation, mirror);
  // Deleted only after the copy, which still reads the parameters and other fields from the
  // original.
  owner.DeleteOperation(operation);
}

namespace {

// The role's end of its association emptied; the association itself goes when neither end is
// navigable any more.
void ClearInPlace(const TRoseUtilities& utilities, Role role, Class owner) {
  role.SetName("");
  role.SetNavigable(false);
  role.SetStereotype("");
  role.SetCardinality("");
  // This end is already non-navigable here, so the other end decides. If it is still navigable,
  // the association stays, because the class there still has its field through it.
  if (!utilities.OtherRole(role).Navigable()) owner.DeleteAssociation(role.GetAssociation());
}

}  // namespace

void TRoseUtilities::MoveRole(Role role) const {
  const Class owner = RoleOwnerClass(role);
  if (IsClassInDeletedItems(owner)) return;
  const Class mirror = DeletedItemsClassFor(owner);
  ReportMoved(role, DeletedItems());
  // The copy must precede the clearing, which empties the name, stereotype and cardinality that
  // CopyRole reads. The report comes earlier still because it quotes the name.
  CopyRole(role, mirror);
  ClearInPlace(*this, role, owner);
}

// The owner is found before anything is cleared, and RoleOwnerClass raises when there is none, so
// a failure leaves the role unchanged. Roles in "Deleted Items" are cleared as well.
void TRoseUtilities::ClearRole(Role role) const { ClearInPlace(*this, role, RoleOwnerClass(role)); }

void TRoseUtilities::ReportMoved(const Item& item, const Item& target) const {
  core::theEventLog->Warning(item.IdentifyClass() + " \"" + item.Name() + "\" moved to " + target.Name() + " " +
                             target.IdentifyClass());
}

}  // namespace tw::rose
