#pragma once
// The model utilities: the one object through which the symbol layer and the windows read and edit
// the model beyond single property calls. Every operation that needs the current model asks the
// application for it anew; no model reference is kept between calls. Items are found by name
// without regard to case, the first match in collection order winning.

#include <memory>
#include <string>
#include <vector>

#include "core/DelphiUtilities.h"
#include "rose/RoseItems.h"

namespace tw::rose {

// The kinds of model items, in the order of their name table; the names also read the host's kind
// text of an item.
enum class TRoseItemKind {
  Unknown,
  Class,
  Attribute,
  Operation,
  Property,
  Role,
  Module,
  Parameter,
  Category,
  Subsystem,
  Enum,
  EnumValue
};

inline constexpr int kRoseItemKindCount = 12;

// One class of a TClassList: a counted reference to it.
struct TClassItem {
  Class cls;
};

// An owning list of classes, for putting a collection of classes into order.
class TClassList {
 public:
  void AddClass(const Class& cls);
  // 1-based.
  Class ClassAt(int index) const;
  int Count() const { return static_cast<int>(items_.size()); }
  std::vector<std::unique_ptr<TClassItem>>& Items() { return items_; }

 private:
  std::vector<std::unique_ptr<TClassItem>> items_;
};

class TRoseUtilities {
 public:
  static constexpr char kInterfaceStereotype[] = "Interface";
  static constexpr char kUnitStereotype[] = "Unit";
  static constexpr char kPropertyStereotype[] = "Property";
  static constexpr char kDefaultPrefix[] = "the";
  static constexpr char kDefaultParameterName[] = "Arg";
  static constexpr char kDefaultSupplierName[] = "UnknownSupplier";
  static constexpr char kSeparator[] = "::";
  static constexpr char kFolderSeparator[] = "\\";

  // ----- identifiers -----

  // A legal Delphi identifier from a model name (Default when the name is empty), made from the
  // name's Windows-1252 form.
  std::string IdentifierFromName(const std::string& name, const std::string& defaultName,
                                 bool replacePunctuation) const;
  // From the item's name; an unnamed item gives "the" and its kind text ("theClass").
  std::string ItemIdentifier(const Item& item, bool replacePunctuation) const;
  // Unnamed parameters are "Arg"; with a list of names already used, the first of Base, Base2,
  // Base3, ... that the list lacks (without regard to case), which is then added to the list.
  std::string ParameterIdentifier(const Parameter& parameter, std::vector<std::string>* usedNames) const;
  // Gives the item the wanted name when its name differs in any character, and logs a warning
  // saying whether the model took the new name.
  void RepairItemName(Item item, const std::string& wantedName, const Item& contextItem) const;

  // ----- kinds and tests -----

  TRoseItemKind ItemKind(const Item& item) const;
  static std::string ItemKindName(TRoseItemKind kind);
  // An item is live while it still belongs to a model; a host failure counts as not live.
  bool IsLiveItem(const Item& item) const;
  bool IsDeadItem(const Item& item) const;
  bool IsInterfaceClass(const Class& cls) const;
  void SetInterfaceClass(Class cls, bool value) const;
  bool IsNestedClass(const Class& cls) const;
  bool IsUnitClass(const Class& cls) const;
  bool IsUnitCategory(const Category& category) const;
  // Raises "<kind> "<qualified name>" is not loaded|is read only, and so cannot be modified." for a
  // package, subsystem or module that may not be changed; nothing for none.
  void CheckModifiable(const ControlledUnit& unit) const;

  // ----- paths and qualified names -----

  // The folder path of a package below the project root, each package one folder, ending in the
  // folder separator ("A\B\"); empty for the root. Every package name is made a single folder name
  // that cannot lead out of the root.
  std::string CategoryDirectory(const Category& category) const;
  // "A::B" for the package B in A; empty for the root.
  std::string CategoryQualifiedName(const Category& category) const;
  // The class's package path, "::" and its name (for messages).
  std::string ClassQualifiedName(const Class& cls) const;
  // The last "::" part of a qualified text, parentheses removed.
  std::string LastNameComponent(const std::string& text) const;
  // The part from position (1-based) to the next "::" or ")", moving position past it; the empty
  // text, position unchanged, when neither follows (so the last part is never answered).
  std::string NextNameComponent(const std::string& text, int& position) const;
  // The identifier of a relation's supplier: the item's name, or the qualified text's last part.
  std::string SupplierIdentifier(const Item& item, const std::string& qualifiedText) const;
  // Whether the package path of a qualified text exists in the model: true when a class is given,
  // when a class or an unloaded package is met on the way, or when the path's packages all exist.
  bool SupplierExists(const Class& cls, const std::string& qualifiedText) const;

  // ----- lookups -----

  // The first item of the name (without regard to case) in collection order; none when none.
  Class FindClass(const Category& category, const std::string& name) const;
  Class FindOrAddClass(Category category, const std::string& name) const;
  Category FindCategory(const Category& category, const std::string& name) const;
  bool CategoryExists(const Category& category, const std::string& name) const;
  Category FindOrCreateCategory(const Category& category, const std::string& name) const;
  // A new sub-package without diagrams; raises "Category <parent>::<name> could not be created; it
  // conflicts with class <name>" when the parent holds a class of the name.
  Category CreateCategory(Category parent, const std::string& name) const;
  Module FindModule(const Subsystem& subsystem, const std::string& name) const;
  Module FindOrAddModule(Subsystem subsystem, const std::string& name) const;
  Subsystem FindSubsystem(const Subsystem& subsystem, const std::string& name) const;
  Subsystem FindOrAddSubsystem(Subsystem subsystem, const std::string& name) const;
  // The first of Base, Base2, Base3, ... that names neither a sub-package nor a class of the
  // package (a sub-subsystem nor a module of the subsystem).
  std::string UniqueNameInCategory(const std::string& base, const Category& category) const;
  std::string UniqueNameInSubsystem(const std::string& base, const Subsystem& subsystem) const;

  // ----- the logical and the component view -----

  // The package of the logical view that stands for the subsystem (found or created on the way).
  Category GetAssociatedCategory(const Subsystem& subsystem) const;
  // The unit package of the module: named after it, in the package of its subsystem.
  Category GetAssociatedCategory(const Module& module) const;
  // The subsystem of the component view that stands for the package (found or added on the way).
  Subsystem GetAssociatedSubsystem(const Category& category) const;
  // The module of a unit package: named after it, in the subsystem of the package's parent.
  Module GetAssociatedModule(const Category& category) const;
  // The class's first module; a class without one is given its unit package's module, or else a
  // module named after it with "Unit" appended.
  Module ModuleOfClass(Class cls) const;

  // ----- modules and their source files -----

  Module CreateModuleForFile(core::TDelphiUnitKind kind, const std::string& name, const Subsystem& subsystem,
                             const std::string& path) const;
  // The path of the module's first Delphi source file (".dpr", ".pas", ".dpk"); empty when none.
  std::string GetModuleSourceFile(const Module& module) const;
  // Replaces the module's Delphi source files by the path (none for a blank path).
  void SetModuleSourceFile(Module module, const std::string& path) const;
  core::TDelphiUnitKind ModuleUnitKind(const Module& module) const;
  // Where a module without a source file would keep it: the default project folder, the module's
  // name and the extension of its kind.
  std::string DefaultModuleFileName(const Module& module) const;

  // ----- ordering classes -----

  // Classes of one package by their place in it, else by their packages' qualified names.
  int CompareClasses(const TClassItem& a, const TClassItem& b) const;
  // A new collection (the caller's) of the classes in that order.
  Collection<Class> SortedClasses(const Collection<Class>& classes) const;
  // The same collection, or the same class objects at every position.
  bool SameClasses(const Collection<Class>& a, const Collection<Class>& b) const;

  // ----- associations and roles -----

  // A new association from the class to the supplier; answers the navigable role at the supplier's
  // end, which carries the field's name.
  Role AddAssociation(const std::string& roleName, Class cls, const Class& supplier) const;
  Role OtherRole(const Role& role) const;
  // The class that holds the role's field (the class at the other end); raises when none.
  Class RoleOwnerClass(const Role& role) const;
  // A role name "Field : Type" gives the field name and the type name.
  std::string RoleFieldName(const Role& role) const;
  std::string RoleTypeName(const Role& role) const;
  void SetRoleFieldAndType(Role role, const std::string& typeName) const;

  // ----- cardinality and array ranges -----

  bool IsMultipleCardinality(const std::string& cardinality) const;
  bool IsUnboundedCardinality(const std::string& cardinality) const;
  bool IsArrayRole(const Role& role) const;
  // The index range of an array field: "Array_Range", else read from the cardinality.
  std::string ArrayRange(const Role& role) const;
  std::string ArrayRangeOrCardinality(const Role& role) const;
  // Stores a field's index range as cardinality and, where the cardinality cannot hold it, as
  // "Array_Range"; a cardinality the model refuses becomes "n".
  void SetArrayRange(Role role, const std::string& range, bool isArray) const;

  // ----- visibility, kinds and selection -----

  void SetVisibility(Item item, RichType exportControl, core::TDelphiVisibility visibility) const;
  core::TDelphiVisibility GetVisibility(const Item& item, const RichType& exportControl) const;
  core::TDelphiVisibility VisibilityFromText(const std::string& text) const;
  core::TDelphiRoutineKind OperationRoutineKind(const Operation& operation) const;
  // A class without a type-kind stereotype.
  bool IsPlainClass(const Class& cls) const;
  // The items selected in the current model.
  Collection<Item> Selection() const;

  // ----- "Deleted Items" and "Unresolved References" -----
  //
  // Reverse engineering never destroys a class, package or module whose code is gone: it moves it
  // into the top-level package (or subsystem) "Deleted Items", below which the package path is
  // mirrored; members are copied to the mirror class and removed from their own. An older item of
  // the same name at the target takes a backup name. "Unresolved References" holds the classes that
  // code names as types but the model lacks. Membership tests compare the names exactly; finding or
  // making the places ignores case.

  static constexpr char kDeletedItems[] = "Deleted Items";
  static constexpr char kUnresolvedReferences[] = "Unresolved References";
  static constexpr char kBackupSuffix[] = "_backup";

  // A package directly under the root with exactly this name.
  bool IsTopLevelCategoryNamed(const Category& category, const std::string& name) const;
  // The package of the name directly under the root, found without regard to case or created.
  Category TopLevelCategory(const std::string& name) const;
  bool IsUnresolvedReferences(const Category& category) const;
  bool FindUnresolvedReferences() const;
  Category UnresolvedReferences() const;
  Class UnresolvedClass(const std::string& name) const;
  bool IsDeletedItems(const Category& category) const;
  Category DeletedItems() const;
  bool IsDeletedItemsSubsystem(const Subsystem& subsystem) const;
  Subsystem DeletedItemsSubsystem() const;
  // Whether the package (none counts as inside) lies in "Deleted Items" at any depth.
  bool IsInDeletedItems(const Category& category) const;
  bool IsClassInDeletedItems(const Class& cls) const;
  bool IsRoleInDeletedItems(const Role& role) const;
  // The mirror of the package (of the class) below "Deleted Items", made on the way when missing.
  Category DeletedItemsCategoryFor(const Category& category) const;
  Class DeletedItemsClassFor(const Class& cls) const;

  void MoveClass(const Class& cls) const;
  void MoveCategory(const Category& category) const;
  // Modules lie flat in the "Deleted Items" subsystem.
  void MoveModule(const Module& module) const;
  void MoveAttribute(const Attribute& attribute) const;
  void MoveOperation(const Operation& operation) const;
  // Copies the role to the mirror class and clears it in place; the association goes when its
  // other end is not navigable either.
  void MoveRole(Role role) const;
  // Clears the role in place as a move does, without copying or reporting it.
  void ClearRole(Role role) const;
  // Logs «<kind> "<name>" moved to <target name> <target kind>».
  void ReportMoved(const Item& item, const Item& target) const;

  // ----- copying -----

  // Name, documentation, stereotype and every overridden tool property (of any tool).
  void CopyItem(const Item& source, Item target) const;
  // Into the target's attribute of the same name, or a new one.
  void CopyAttribute(const Attribute& source, Class target) const;
  // Always into a new operation, with the parameters in order.
  void CopyOperation(const Operation& source, Class target) const;
  // Into the far-end role of the target's association to the same supplier with the same supplier
  // text and name, or of a new association.
  void CopyRole(const Role& source, Class target) const;

 private:
  Model CurrentModel() const;
};

// The one instance, from library load to unload (made and freed by TRoseLibrary).
extern TRoseUtilities* theRoseUtilities;
// The host's application object; set when the add-in starts, released at unload.
extern Application theRoseApplication;

}  // namespace tw::rose
