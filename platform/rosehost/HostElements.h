#pragma once
// The elements of the in-memory model: every item (category, subsystem, module, class, attribute,
// operation, parameter, association, role, relation, class diagram) with its fields, ownership and
// the checks a change goes through. An element owns its children through links and knows its parent
// and its model by plain pointers; relation ends, assignments and views refer to other elements by
// links and ask them whether they are still alive.
//
// A deleted (detached) element stays a valid object for whoever holds it: it answers its model as
// none, its kind text as before, and raises "object has been deleted" for every other member.

#include <array>
#include <string>
#include <vector>

#include "platform/rosehost/HostObject.h"

namespace tw::plat::rosehost {

class HostModel;
class HostCategory;
class HostClass;
class HostControlledUnit;
class HostAttribute;
class HostOperation;
class HostParameter;
class HostRelation;
class HostAssociation;
class HostRole;
class HostClassDiagram;
class HostView;
class HostSubsystem;
class HostModule;
class HostFileEntry;

struct PropertyOverride {
  std::string tool;
  std::string name;
  std::string value;
};

// One property as GetAllProperties lists it.
struct PropertyValue {
  std::string tool;
  std::string name;
  std::string value;
};

// The fields every item carries.
struct ItemFields {
  std::string id;
  std::string name;
  std::string stereotype;
  std::string doc;
  std::vector<PropertyOverride> overrides;  // in the order they were first made
};

class HostItem : public HostObject {
 public:
  bool IsAlive() const noexcept { return alive_; }
  // The owning model; none when the item is dead.
  HostModel* Model() const noexcept { return alive_ ? model_ : nullptr; }
  HostItem* Parent() const noexcept { return parent_; }

  const std::string& Name() const;
  void SetName(const std::string& name);
  const std::string& GetUniqueID() const;
  const std::string& Documentation() const;
  void SetDocumentation(const std::string& text);
  const std::string& Stereotype() const;
  void SetStereotype(const std::string& text);

  // The override when there is one, else the tool's default; unknown tools and names raise.
  std::string GetPropertyValue(const std::string& tool, const std::string& name) const;
  bool OverrideProperty(const std::string& tool, const std::string& name, const std::string& value);
  bool IsOverriddenProperty(const std::string& tool, const std::string& name) const;
  std::vector<PropertyValue> GetAllProperties() const;

  virtual std::string GetQualifiedName() const;

  // Raises "object has been deleted" for a dead item.
  void RequireAlive() const;
  // RequireAlive, then the unit whose flags govern a change to this item must be loaded and
  // modifiable.
  void CheckChange() const;
  // The controlled unit that governs changes to this item (none for the model and associations
  // without classes).
  virtual HostControlledUnit* ChangeUnit() const { return nullptr; }

  // Detaches the item and everything it contains: all of them die and drop their links.
  void Detach();

  // The persisted fields, for the model file and the dump (no checks, no journal).
  ItemFields& Raw() noexcept { return item_; }
  const ItemFields& Raw() const noexcept { return item_; }
  // Used when the item is placed under a parent (creation, load, relocation).
  void SetParent(HostItem* parent) noexcept { parent_ = parent; }

  std::string LookupName() const override { return alive_ ? item_.name : std::string(); }
  // The members every item answers.
  static const DispatchTable& ItemTable();

 protected:
  HostItem(HostModel* model, std::string id);
  // A journal entry of the owning model for a mutating call on this item.
  void Record(const std::string& member, std::vector<std::string> args, bool changed) const;
  // A checked, journalled change of one field.
  template <class T>
  void Change(const char* member, T& field, const T& value, std::string arg) {
    CheckChange();
    const bool changed = !(field == value);
    field = value;
    Record(member, {std::move(arg)}, changed);
  }
  static std::string BoolText(bool value) { return value ? "True" : "False"; }
  // Raises when the name is not acceptable here (a sibling rule); the refusal list is checked apart.
  virtual void CheckNewName(const std::string& /*name*/) const {}
  // Detaches the children and drops the links of the item.
  virtual void DetachContents() {}

 private:
  friend class HostModel;
  ItemFields item_;
  HostModel* model_ = nullptr;
  HostItem* parent_ = nullptr;
  bool alive_ = true;
};

// Categories, subsystems and modules: units that may be unloaded or write-protected.
class HostControlledUnit : public HostItem {
 public:
  bool IsLoaded() const;
  bool IsModifiable() const;
  HostControlledUnit* ChangeUnit() const override { return const_cast<HostControlledUnit*>(this); }
  static const DispatchTable& UnitTable();
  // Raises when a change inside the unit is not allowed.
  void CheckUnitChange() const;

  bool loaded = true;
  bool modifiable = true;

 protected:
  using HostItem::HostItem;
};

// ----- logical view -----

class HostCategory : public HostControlledUnit {
 public:
  HostCategory(HostModel* model, std::string id, std::string name);
  std::string IdentifyClass() const override { return "Category"; }
  const DispatchTable& GetDispatchTable() const override;
  std::string GetQualifiedName() const override;

  HostCategory* ParentCategory() const;
  bool TopLevel() const;
  // The content lists; empty while the category is not loaded.
  std::vector<HostClass*> Classes() const;
  std::vector<HostCategory*> Categories() const;
  std::vector<HostClassDiagram*> ClassDiagrams() const;

  ComPtr<HostClass> AddClass(const std::string& name);
  ComPtr<HostClassDiagram> AddClassDiagram(const std::string& name);
  ComPtr<HostCategory> AddCategory(const std::string& name);
  void RelocateClass(HostClass* cls);
  void RelocateCategory(HostCategory* category);
  void DeleteClassDiagram(HostClassDiagram* diagram);

  // Raw lists (no checks), for the model file and tests.
  std::vector<Link<HostClass>> classes;
  std::vector<Link<HostCategory>> categories;
  std::vector<Link<HostClassDiagram>> diagrams;

 protected:
  void CheckNewName(const std::string& name) const override;
  void DetachContents() override;
};

class HostClass : public HostItem {
 public:
  HostClass(HostModel* model, std::string id, std::string name);
  std::string IdentifyClass() const override { return "Class"; }
  const DispatchTable& GetDispatchTable() const override;
  std::string GetQualifiedName() const override;
  HostControlledUnit* ChangeUnit() const override;

  HostCategory* ParentCategory() const;
  HostClass* ParentClass() const;
  const std::string& ExportControl() const;
  void SetExportControl(const std::string& text);

  std::vector<HostAttribute*> Attributes() const;
  std::vector<HostOperation*> Operations() const;
  std::vector<HostClass*> NestedClasses() const;
  std::vector<HostRelation*> GetInheritRelations() const;
  std::vector<HostRelation*> GetRealizeRelations() const;
  std::vector<HostRelation*> GetClassDependencies() const;
  std::vector<HostClass*> GetSuperclasses() const;
  std::vector<HostAssociation*> GetAssociations() const;
  std::vector<HostModule*> GetAssignedModules() const;

  ComPtr<HostOperation> AddOperation(const std::string& name, const std::string& returnType);
  ComPtr<HostAttribute> AddAttribute(const std::string& name, const std::string& type, const std::string& init);
  ComPtr<HostAssociation> AddAssociation(const std::string& roleName, const std::string& supplier);
  ComPtr<HostRelation> AddInheritRel(const std::string& name, const std::string& supplier);
  ComPtr<HostRelation> AddRealizeRel(const std::string& name, const std::string& supplier);
  ComPtr<HostRelation> AddClassDependency(const std::string& name, const std::string& supplier);
  void DeleteAttribute(HostAttribute* attribute);
  void DeleteOperation(HostOperation* operation);
  void DeleteAssociation(HostAssociation* association);
  void DeleteInheritRel(HostRelation* relation);
  void DeleteRealizeRel(HostRelation* relation);
  void DeleteClassDependency(HostRelation* relation);
  void AddAssignedModule(HostModule* module);
  ComPtr<HostClass> AddNestedClass(const std::string& name);

  std::string exportControl = "PublicAccess";
  std::vector<Link<HostAttribute>> attributes;
  std::vector<Link<HostOperation>> operations;
  std::vector<Link<HostRelation>> inherits;
  std::vector<Link<HostRelation>> realizes;
  std::vector<Link<HostRelation>> dependencies;
  std::vector<Link<HostClass>> nested;
  std::vector<Link<HostModule>> modules;  // assignment order

 protected:
  void CheckNewName(const std::string& name) const override;
  void DetachContents() override;

 private:
  ComPtr<HostRelation> AddRelation(int kind, const std::string& name, const std::string& supplier);
  void DeleteRelation(std::vector<Link<HostRelation>>& list, HostRelation* relation, const char* member);
};

// Members of a class share the class's unit and qualified-name prefix.
class HostClassMember : public HostItem {
 public:
  HostClass* ParentClass() const;
  std::string GetQualifiedName() const override;
  HostControlledUnit* ChangeUnit() const override;

 protected:
  using HostItem::HostItem;
};

class HostAttribute : public HostClassMember {
 public:
  HostAttribute(HostModel* model, std::string id, std::string name);
  std::string IdentifyClass() const override { return "Attribute"; }
  const DispatchTable& GetDispatchTable() const override;

  const std::string& Type() const;
  void SetType(const std::string& text);
  const std::string& InitValue() const;
  void SetInitValue(const std::string& text);
  bool Static() const;
  void SetStatic(bool value);
  bool Derived() const;
  void SetDerived(bool value);
  const std::string& ExportControl() const;
  void SetExportControl(const std::string& text);
  const std::string& Containment() const;
  void SetContainment(const std::string& text);

  std::string type, init;
  std::string exportControl = "PrivateAccess";
  std::string containment = "Unspecified";
  bool isStatic = false;
  bool derived = false;
};

class HostOperation : public HostClassMember {
 public:
  static constexpr int kFirstOpaqueText = 418;  // 418 .. 425
  static constexpr int kOpaqueTexts = 8;

  HostOperation(HostModel* model, std::string id, std::string name);
  std::string IdentifyClass() const override { return "Operation"; }
  const DispatchTable& GetDispatchTable() const override;

  const std::string& ReturnType() const;
  void SetReturnType(const std::string& text);
  const std::string& ExportControl() const;
  void SetExportControl(const std::string& text);
  // The text of the rich object 415.
  const std::string& Concurrency() const;
  void SetConcurrency(const std::string& text);
  const std::string& OpaqueText(int dispid) const;
  void SetOpaqueText(int dispid, const std::string& text);
  bool OpaqueFlag() const;
  void SetOpaqueFlag(bool value);
  std::vector<HostParameter*> Parameters() const;
  // Inserted at the 1-based position; a position outside 1..count+1 appends.
  ComPtr<HostParameter> AddParameter(const std::string& name, const std::string& type, const std::string& def,
                                  int position);
  void RemoveAllParameters();

  std::string returnType;
  std::string exportControl = "PublicAccess";
  std::string concurrency;  // 415
  std::array<std::string, kOpaqueTexts> texts;
  bool flag = false;  // 427
  std::vector<Link<HostParameter>> params;

 protected:
  void DetachContents() override;
};

class HostParameter : public HostItem {
 public:
  HostParameter(HostModel* model, std::string id, std::string name);
  std::string IdentifyClass() const override { return "Parameter"; }
  const DispatchTable& GetDispatchTable() const override;
  std::string GetQualifiedName() const override;
  HostControlledUnit* ChangeUnit() const override;

  const std::string& Type() const;
  void SetType(const std::string& text);
  const std::string& DefaultValue() const;
  void SetDefaultValue(const std::string& text);
  bool Const() const;
  void SetConst(bool value);

  std::string type, defaultValue;
  bool flag = false;  // 412
};

enum class RelationKind { Inherit, Realize, Dependency };

class HostRelation : public HostItem {
 public:
  HostRelation(HostModel* model, std::string id, RelationKind kind, std::string name);
  std::string IdentifyClass() const override;
  const DispatchTable& GetDispatchTable() const override;
  std::string GetQualifiedName() const override;
  HostControlledUnit* ChangeUnit() const override;

  // The resolved class's current qualified name, else the stored text.
  std::string SupplierName() const;
  HostClass* SupplierClass() const;  // none when unresolved or dead
  HostClass* ClientClass() const;

  RelationKind kind;
  Link<HostClass> supplier;
  std::string supplierText;

 protected:
  void DetachContents() override { supplier.reset(); }
};

// ----- associations -----

class HostAssociation : public HostItem {
 public:
  HostAssociation(HostModel* model, std::string id);
  std::string IdentifyClass() const override { return "Association"; }
  const DispatchTable& GetDispatchTable() const override;
  std::string GetQualifiedName() const override;
  HostControlledUnit* ChangeUnit() const override;

  HostRole* Role1() const;
  HostRole* Role2() const;
  // Role2 when its class is c, else Role1 when its class is c, else none.
  HostRole* GetCorrespondingRole(const HostClass* c) const;
  // The other role of GetCorrespondingRole's answer; none when c is at neither end.
  HostRole* GetOtherRole(const HostClass* c) const;
  bool Derived() const;
  void SetDerived(bool value);
  bool HasClass(const HostClass* c) const;

  bool derived = false;
  Link<HostRole> role1;  // the supplier end made by AddAssociation
  Link<HostRole> role2;  // the client end

 protected:
  void DetachContents() override;
};

class HostRole : public HostItem {
 public:
  HostRole(HostModel* model, std::string id, std::string name);
  std::string IdentifyClass() const override { return "Role"; }
  const DispatchTable& GetDispatchTable() const override;
  std::string GetQualifiedName() const override;
  HostControlledUnit* ChangeUnit() const override;

  HostAssociation* Association() const;
  HostClass* Class() const;  // none when unresolved or dead
  std::string SupplierName() const;
  bool Aggregate() const;
  void SetAggregate(bool value);
  bool Static() const;
  void SetStatic(bool value);
  bool Navigable() const;
  void SetNavigable(bool value);
  const std::string& Cardinality() const;
  void SetCardinality(const std::string& text);
  const std::string& ExportControl() const;
  void SetExportControl(const std::string& text);
  const std::string& Containment() const;
  void SetContainment(const std::string& text);
  const std::string& Constraints() const;  // opaque text 629
  void SetConstraints(const std::string& text);
  // The role at the other end of the association.
  HostRole* OtherEnd() const;

  Link<HostClass> cls;
  std::string supplierText;
  bool navigable = true;
  bool aggregate = false;
  bool isStatic = false;
  std::string cardinality;
  std::string exportControl = "PublicAccess";
  std::string containment = "Unspecified";
  std::string constraints;

 protected:
  void DetachContents() override { cls.reset(); }
};

// ----- class diagrams -----

class HostView : public HostObject {
 public:
  explicit HostView(HostItem* item) : item(item) {}
  std::string IdentifyClass() const override { return "ItemView"; }
  const DispatchTable& GetDispatchTable() const override;
  HostItem* Item() const { return item.Get(); }
  Link<HostItem> item;
};

class HostClassDiagram : public HostItem {
 public:
  HostClassDiagram(HostModel* model, std::string id, std::string name);
  std::string IdentifyClass() const override { return "ClassDiagram"; }
  const DispatchTable& GetDispatchTable() const override;
  std::string GetQualifiedName() const override;
  HostControlledUnit* ChangeUnit() const override;

  HostCategory* ParentCategory() const;
  bool AddClass(HostClass* cls);
  bool AddCategory(HostCategory* category);
  ComPtr<HostView> AddAssociation(HostAssociation* association);
  ComPtr<HostView> AddRelationView(HostRelation* relation);
  HostView* GetViewFrom(const HostItem* item) const;
  bool Exists(const HostItem* item) const;
  void Layout();

  std::vector<Link<HostView>> views;
  int layouts = 0;  // not persisted

 protected:
  void DetachContents() override;

 private:
  ComPtr<HostView> AddView(HostItem* item, const char* member);
};

// ----- component view -----

class HostSubsystem : public HostControlledUnit {
 public:
  HostSubsystem(HostModel* model, std::string id, std::string name);
  std::string IdentifyClass() const override { return "Subsystem"; }
  const DispatchTable& GetDispatchTable() const override;
  std::string GetQualifiedName() const override;

  HostSubsystem* ParentSubsystem() const;
  bool TopLevel() const;
  std::vector<HostModule*> Modules() const;
  std::vector<HostSubsystem*> Subsystems() const;
  ComPtr<HostModule> AddModule(const std::string& name);
  ComPtr<HostSubsystem> AddSubsystem(const std::string& name);
  void RelocateModule(HostModule* module);

  std::vector<Link<HostModule>> modules;
  std::vector<Link<HostSubsystem>> subsystems;

 protected:
  void DetachContents() override;
};

class HostFileEntry : public HostObject {
 public:
  HostFileEntry(std::string path, bool flag) : path(std::move(path)), flag(flag) {}
  std::string IdentifyClass() const override { return "ExternalDocument"; }
  const DispatchTable& GetDispatchTable() const override;
  std::string LookupName() const override { return path; }
  std::string path;
  bool flag = false;
};

class HostModule : public HostControlledUnit {
 public:
  HostModule(HostModel* model, std::string id, std::string name);
  std::string IdentifyClass() const override { return "Module"; }
  const DispatchTable& GetDispatchTable() const override;
  std::string GetQualifiedName() const override;

  HostSubsystem* ParentSubsystem() const;
  std::vector<HostFileEntry*> Files() const;
  ComPtr<HostFileEntry> AttachFile(const std::string& path, int kind);
  void RemoveFile(HostFileEntry* entry);
  std::vector<HostClass*> GetAssignedClasses() const;
  const std::string& Language() const;
  void SetLanguage(const std::string& text);

  std::string language;
  std::vector<Link<HostFileEntry>> files;
  std::vector<Link<HostClass>> classes;  // assignment order

 protected:
  void DetachContents() override;
};

// A rich-type field of an item (export control, containment, an operation's concurrency) as the
// object whose name is the field's text.
enum class RichField { ClassExport, AttributeExport, AttributeContainment, OperationExport, OperationConcurrency,
                       RoleExport, RoleContainment };

class HostRichType : public HostObject {
 public:
  HostRichType(HostItem* owner, RichField field) : owner(owner), field(field) {}
  std::string IdentifyClass() const override { return "RichType"; }
  const DispatchTable& GetDispatchTable() const override;
  std::string Name() const;
  void SetName(const std::string& text);
  Link<HostItem> owner;
  RichField field;
};

// One tool property of an item, as GetAllProperties lists it.
class HostPropertyEntry : public HostObject {
 public:
  explicit HostPropertyEntry(PropertyValue value) : value(std::move(value)) {}
  std::string IdentifyClass() const override { return "ToolProperty"; }
  std::string LookupName() const override { return value.name; }
  const DispatchTable& GetDispatchTable() const override;
  PropertyValue value;
};

// The accepted texts of the refusal rules, compared without case.
bool IsExportControlText(const std::string& text);
bool IsContainmentText(const std::string& text);
bool IsCardinalityText(const std::string& text);

}  // namespace tw::plat::rosehost
