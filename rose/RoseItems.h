/*
 * Gives C++ types to the host's late-bound objects, so that callers walk from Application through
 * Model to categories, classes and their members without handling dispatch ids. The wrappers add
 * no data: the one reference in Object is the whole state, so a copied wrapper is a second handle
 * on the same host object, and passing a Class as an Item loses no state. Wrapping checks no
 * interface; As and TryAs do, by the target's kIid. A null reference can be wrapped too and then
 * tests false.
 */
#pragma once
// Typed wrappers of the modelling host's objects, named after the host's members. Each member is
// one call by dispatch id; the ids stand in RoseItems.cpp, once each.

#include <cstdint>
#include <string>

#include "rose/RoseObject.h"

namespace tw::rose {

namespace ids = plat::rose_ids;

// Declared ahead because the types name each other in both directions: Item answers a Model, and
// Model is itself an Item. A return type may be incomplete in a declaration, also inside
// Collection, but not where the member is defined or called.
class Model;
class Category;
class Subsystem;
class Module;
class Class;
class Attribute;
class Operation;
class Parameter;
class Association;
class Role;
class Relation;
class InheritRelation;
class RealizeRelation;
class ClassDependency;
class ClassDiagram;
class PropertyEntry;

// One tool property as GetAllProperties lists it.
class PropertyEntry : public Object {
 public:
  // TryAs queries for T::kIid, so each wrapper names its own interface. A type that left this out
  // would inherit its base's id, and the cast would accept objects that have only the base
  // interface.
  static constexpr plat::IID kIid = ids::IID_IRoseProperty;
  using Object::Object;
  std::string Name() const;
  std::string Value() const;
  std::string ToolName() const;
};

// A rich-type value (export control, containment): an object whose name is the value's text.
class RichType : public Object {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseRichType;
  using Object::Object;
  std::string Name() const;
  // ExportControl, Containment and Concurrency have getters only, so their value is changed by
  // writing the text here, on the object the getter answers.
  void SetName(const std::string& text);
};

class Item : public Object {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseItem;
  using Object::Object;

  std::string Name() const;
  void SetName(const std::string& name);
  std::string GetUniqueID() const;
  std::string Documentation() const;
  void SetDocumentation(const std::string& text);
  std::string Stereotype() const;
  void SetStereotype(const std::string& text);
  // A property is addressed by tool and name together. The entries of GetAllProperties carry the
  // same pair as ToolName and Name, so it can be fed back here.
  std::string GetPropertyValue(const std::string& tool, const std::string& name) const;
  bool OverrideProperty(const std::string& tool, const std::string& name, const std::string& value);
  bool IsOverriddenProperty(const std::string& tool, const std::string& name) const;
  Collection<PropertyEntry> GetAllProperties() const;
  std::string GetQualifiedName() const;
  std::string IdentifyClass() const;
  Model GetModel() const;

  // Opaque fields, for copying items member by member.
  std::string Text(int dispid) const { return GetText(dispid); }
  // The id is passed on unchecked and must belong to a text member of this object. A copy reads
  // with Text and writes with SetText under the same id, so both items need to know that id.
  void SetText(int dispid, const std::string& text) { PutText(dispid, text); }
  bool Flag(int dispid) const { return GetBool(dispid); }
  void SetFlag(int dispid, bool value) { PutBool(dispid, value); }
};

// Category, Subsystem and Module answer these two questions by deriving from here. Class is a
// plain Item, so for a class they are put to the category that ParentCategory answers.
class ControlledUnit : public Item {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseControlledUnit;
  using Item::Item;
  bool IsLoaded() const;
  bool IsModifiable() const;
};

class ClassDiagram : public Item {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseClassDiagram;
  using Item::Item;
  bool AddClass(const Class& cls);
  bool AddCategory(const Category& category);
  // The view has no typed wrapper, hence the plain Object; its members are reached through the
  // public Get, Put and Call or their by-name forms.
  Object AddAssociation(const Association& association);
  // Added by member name, the relation passed by reference.
  Object AddRelationView(const Relation& relation);
  Object GetViewFrom(const Item& item) const;
  bool Exists(const Item& item) const;
  void Layout();
  Category ParentCategory() const;
};

class Category : public ControlledUnit {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseCategory;
  using ControlledUnit::ControlledUnit;
  Collection<Class> Classes() const;
  Collection<Category> Categories() const;
  Category ParentCategory() const;
  Collection<ClassDiagram> ClassDiagrams() const;
  Class AddClass(const std::string& name);
  ClassDiagram AddClassDiagram(const std::string& name);
  Category AddCategory(const std::string& name);
  // Range-for over a Collection reads Count once and then fetches by index, so moving or deleting
  // items inside the loop goes wrong if the collection shrinks with the change. With three
  // classes, relocating the first at index 1 leaves two: index 2 then fetches the former third,
  // and index 3 is past the end. Gathering the items first, or counting down from Count() to 1,
  // avoids this.
  void RelocateClass(const Class& cls);
  void RelocateCategory(const Category& category);
  void DeleteClassDiagram(const ClassDiagram& diagram);
  bool TopLevel() const;
};

class FileEntry : public Object {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseExternalDocument;
  using Object::Object;
  std::string Path() const;
  bool Flag4() const;
};

class Subsystem : public ControlledUnit {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseSubsystem;
  using ControlledUnit::ControlledUnit;
  Collection<Module> Modules() const;
  Collection<Subsystem> Subsystems() const;
  Subsystem ParentSubsystem() const;
  Module AddModule(const std::string& name);
  Subsystem AddSubsystem(const std::string& name);
  void RelocateModule(const Module& module);
  bool TopLevel() const;
};

class Module : public ControlledUnit {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseModule;
  using ControlledUnit::ControlledUnit;
  Subsystem ParentSubsystem() const;
  Collection<FileEntry> Files() const;
  FileEntry AttachFile(const std::string& path, int kind);
  // Takes the entry, not a path: the caller finds it by walking Files() and comparing Path().
  void RemoveFile(const FileEntry& entry);
  // Reads the assignment from the module's side; it is made from the class's side, with
  // Class::AddAssignedModule.
  Collection<Class> GetAssignedClasses() const;
  std::string Language() const;
  void SetLanguage(const std::string& text);
};

class Class : public Item {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseClass;
  using Item::Item;
  Category ParentCategory() const;
  Class ParentClass() const;
  RichType ExportControl() const;
  Collection<Attribute> Attributes() const;
  Collection<Operation> Operations() const;
  Collection<InheritRelation> GetInheritRelations() const;
  Collection<Class> GetSuperclasses() const;
  Collection<Association> GetAssociations() const;
  Collection<RealizeRelation> GetRealizeRelations() const;
  Collection<ClassDependency> GetClassDependencies() const;
  Operation AddOperation(const std::string& name, const std::string& returnType);
  Attribute AddAttribute(const std::string& name, const std::string& type, const std::string& initValue);
  // The supplier is given by name, here and in the relation adders below, not as a Class. The
  // object at the far end is then read from the result, through GetOtherRole here and
  // GetSupplierClass for a relation.
  Association AddAssociation(const std::string& roleName, const std::string& supplier);
  void DeleteAssociation(const Association& association);
  void DeleteOperation(const Operation& operation);
  void DeleteAttribute(const Attribute& attribute);
  InheritRelation AddInheritRel(const std::string& name, const std::string& supplier);
  // Each kind of relation has its own delete, and the wrapper type picks it. A plain Relation does
  // not convert implicitly; it first needs As<InheritRelation>(), which raises HostError for
  // another kind.
  void DeleteInheritRel(const InheritRelation& relation);
  RealizeRelation AddRealizeRel(const std::string& name, const std::string& supplier);
  void DeleteRealizeRel(const RealizeRelation& relation);
  ClassDependency AddClassDependency(const std::string& name, const std::string& supplier);
  void DeleteClassDependency(const ClassDependency& dependency);
  Collection<Module> GetAssignedModules() const;
  void AddAssignedModule(const Module& module);
};

class Attribute : public Item {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseAttribute;
  using Item::Item;
  std::string InitValue() const;
  void SetInitValue(const std::string& text);
  std::string Type() const;
  void SetType(const std::string& text);
  bool Static() const;
  void SetStatic(bool value);
  RichType ExportControl() const;
  RichType Containment() const;
  bool Derived() const;
  void SetDerived(bool value);
  Class ParentClass() const;
};

class Parameter : public Item {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseParameter;
  using Item::Item;
  bool Const() const;
  void SetConst(bool value);
  std::string Type() const;
  void SetType(const std::string& text);
  std::string InitValue() const;
  void SetInitValue(const std::string& text);
};

class Operation : public Item {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseOperation;
  using Item::Item;
  std::string ReturnType() const;
  void SetReturnType(const std::string& text);
  Collection<Parameter> Parameters() const;
  RichType ExportControl() const;
  RichType Concurrency() const;
  // Inserted at the 1-based position.
  Parameter AddParameter(const std::string& name, const std::string& type, const std::string& defaultValue,
                         int position);
  // Parameters are cleared together, so changing the list means reading what must be kept,
  // clearing, and adding again in order: for (a, b), a at position 1 and b at position 2.
  void RemoveAllParameters();
  Class ParentClass() const;
};

class Role : public Item {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseRole;
  using Item::Item;
  std::string SupplierName() const;
  bool Aggregate() const;
  void SetAggregate(bool value);
  bool Static() const;
  void SetStatic(bool value);
  bool Navigable() const;
  void SetNavigable(bool value);
  std::string Cardinality() const;
  void SetCardinality(const std::string& text);
  RichType ExportControl() const;
  RichType Containment() const;
  Association GetAssociation() const;
  Class GetClass() const;
};

class Association : public Item {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseAssociation;
  using Item::Item;
  Role Role1() const;
  Role Role2() const;
  // The role at the class's own end / at the far end from it.
  Role GetCorrespondingRole(const Class& cls) const;
  // When a class is associated with itself, both ends have the same class and it cannot tell them
  // apart; Role1 and Role2 can.
  Role GetOtherRole(const Class& cls) const;
  bool Derived() const;
  void SetDerived(bool value);
};

class Relation : public Item {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseRelation;
  using Item::Item;
  std::string SupplierName() const;
  Class GetSupplierClass() const;
  Class GetClientClass() const;
};

class InheritRelation : public Relation {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseInheritRelation;
  using Relation::Relation;
};

class RealizeRelation : public Relation {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseRealizeRelation;
  using Relation::Relation;
  // Hides the base member and does not override it, as neither is virtual. The static type
  // therefore decides which id is called: through a Relation reference or copy the base's id is
  // used, so code handling realize relations must keep the RealizeRelation type.
  Class GetSupplierClass() const;  // the realize relation's own id for it
};

class ClassDependency : public Relation {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseClassDependency;
  using Relation::Relation;
};

class Model : public Item {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseModel;
  using Item::Item;
  Category RootCategory() const;
  Subsystem RootSubsystem() const;
  std::string GetFileName() const;
  // The selection can mix kinds of item. TryAs<Class>() and the like sort them, answering null
  // where the interface is lacking, while As would raise.
  Collection<Item> GetSelectedItems() const;
  // The selection through the fallback path (an object answering the items).
  Collection<Item> GetSelectionFallback() const;
  Collection<Module> GetAllModules() const;
  Collection<Class> FindClasses(const std::string& text) const;
  Collection<Category> FindCategories(const std::string& text) const;
};

class ContextMenuItem : public Object {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseContextMenuItem;
  using Object::Object;
  std::int16_t MenuState() const;
  void SetMenuState(std::int16_t state);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  std::string InternalName() const;
};

class AddIn : public Object {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseAddIn;
  using Object::Object;
  // Entry 1 of the add-in's names.
  std::string Name() const;
  ContextMenuItem AddContextMenuItem(std::int16_t menuType, const std::string& caption,
                                     const std::string& internalName);
};

class AddInManager : public Object {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseAddInManager;
  using Object::Object;
  Collection<AddIn> AddIns() const;
};

class Application : public Object {
 public:
  static constexpr plat::IID kIid = ids::IID_IRoseApplication;
  using Object::Object;
  Model CurrentModel() const;
  void SetAddInStarted(bool value);
  std::int32_t GetMainWnd() const;
  AddInManager GetAddInManager() const;
};

// Objects made by class.
Model NewModel();
// The element type exists in C++ only: the Collection types share one kIid, so a cast cannot tell
// a collection of classes from one of modules.
Collection<Class> NewClassCollection();
Collection<Module> NewModuleCollection();
Collection<InheritRelation> NewInheritRelationCollection();

}  // namespace tw::rose
