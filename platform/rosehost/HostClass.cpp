/*
 * Implements classes with their attributes, operations, parameters and relations. A class keeps
 * its members, relations and nested classes in its own lists, while associations lie in the
 * model's list and are found through their roles, and modules are linked from both sides. Parent
 * pointers lead from an item up to its qualified name and to the category whose unit a change
 * falls under. Property setters go through Change; methods that edit a list check first, edit,
 * then call Record.
 */
#include <algorithm>

#include "platform/rosehost/HostModel.h"
#include "platform/text/AsciiText.h"

namespace tw::plat::rosehost {
namespace {

// A fixture may have the host refuse members of some names, as it refuses a change it cannot make.
void CheckCreation(const HostClass& owner, const std::string& kind, const std::string& name) {
  // An owner without a model is not checked. Names are compared exactly, so refusing "Load" still
  // lets "load" through.
  if (HostModel* m = owner.Model()) {
    const auto& refused = m->Options().refuseCreations;
    if (std::find(refused.begin(), refused.end(), name) != refused.end())
      throw HostError("the " + kind + " \"" + name + "\" cannot be added to " + owner.GetQualifiedName());
  }
}

void RequireExportControl(const std::string& text) {
  // Shared by the class, attribute and operation setters; it throws before Change is reached, so
  // the old value stays.
  if (!IsExportControlText(text)) throw HostError("\"" + text + "\" is not an export control");
}

void RequireContainment(const std::string& text) {
  if (!IsContainmentText(text)) throw HostError("\"" + text + "\" is not a containment");
}

}  // namespace

// ----- class -----

HostClass::HostClass(HostModel* model, std::string id, std::string name) : HostItem(model, std::move(id)) {
  Raw().name = std::move(name);
}

std::string HostClass::GetQualifiedName() const {
  RequireAlive();
  const HostItem* parent = Parent();
  // The parent may be a category or an enclosing class: Line nested in Order in "Root::Sales"
  // gives "Root::Sales::Order::Line".
  return parent ? parent->GetQualifiedName() + "::" + Raw().name : Raw().name;
}

// A class has no unit of its own; changes count against the nearest category above it.
HostControlledUnit* HostClass::ChangeUnit() const { return ParentCategory(); }

HostCategory* HostClass::ParentCategory() const {
  RequireAlive();
  // Climbs past enclosing classes: for a class nested two levels deep the loop passes two classes
  // before it meets the category.
  for (HostItem* p = Parent(); p; p = p->Parent())
    if (auto* c = dynamic_cast<HostCategory*>(p)) return c;
  return nullptr;
}

HostClass* HostClass::ParentClass() const {
  RequireAlive();
  // Null for a class that lies directly in a category, as the cast fails.
  return dynamic_cast<HostClass*>(Parent());
}

const std::string& HostClass::ExportControl() const {
  RequireAlive();
  return exportControl;
}

void HostClass::SetExportControl(const std::string& text) {
  // The change check runs before the text test, so a class that may not be changed reports that
  // even when the text is bad as well.
  CheckChange();
  RequireExportControl(text);
  Change("ExportControl", exportControl, text, text);
}

std::vector<HostAttribute*> HostClass::Attributes() const {
  RequireAlive();
  return Pointers(attributes);
}

std::vector<HostOperation*> HostClass::Operations() const {
  RequireAlive();
  return Pointers(operations);
}

std::vector<HostClass*> HostClass::NestedClasses() const {
  RequireAlive();
  return Pointers(nested);
}

std::vector<HostRelation*> HostClass::GetInheritRelations() const {
  RequireAlive();
  return Pointers(inherits);
}

std::vector<HostRelation*> HostClass::GetRealizeRelations() const {
  RequireAlive();
  return Pointers(realizes);
}

std::vector<HostRelation*> HostClass::GetClassDependencies() const {
  RequireAlive();
  return Pointers(dependencies);
}

std::vector<HostClass*> HostClass::GetSuperclasses() const {
  RequireAlive();
  std::vector<HostClass*> out;
  // Relations without a live supplier class are left out, so the result can be shorter than
  // GetInheritRelations: three relations, one with only a supplier text, give two classes.
  for (const auto& r : inherits)
    if (HostClass* s = r->SupplierClass()) out.push_back(s);
  return out;
}

std::vector<HostAssociation*> HostClass::GetAssociations() const {
  RequireAlive();
  std::vector<HostAssociation*> out;
  // Scans every association of the model, since the class keeps no list of its own. An association
  // with this class at both ends is added once.
  for (HostAssociation* a : Model()->Associations())
    if (a->HasClass(this)) out.push_back(a);
  return out;
}

std::vector<HostModule*> HostClass::GetAssignedModules() const {
  RequireAlive();
  std::vector<HostModule*> out;
  // The links to modules may outlast the modules, so dead ones are skipped here and stay in the
  // list.
  for (const auto& m : modules)
    if (m->IsAlive()) out.push_back(m.Get());
  return out;
}

ComPtr<HostOperation> HostClass::AddOperation(const std::string& name, const std::string& returnType) {
  // Both checks come before the operation is made, so a refusal leaves the class as it was.
  CheckChange();
  CheckCreation(*this, "operation", name);
  ComPtr<HostOperation> op(new HostOperation(Model(), std::string(), name));
  // The field is set directly instead of through SetReturnType, so that the creation is recorded
  // as one AddOperation with both texts.
  op->returnType = returnType;
  op->SetParent(this);
  operations.emplace_back(op);
  Record("AddOperation", {name, returnType}, true);
  return op;
}

ComPtr<HostAttribute> HostClass::AddAttribute(const std::string& name, const std::string& type, const std::string& init) {
  CheckChange();
  CheckCreation(*this, "attribute", name);
  ComPtr<HostAttribute> a(new HostAttribute(Model(), std::string(), name));
  // Set directly for the same reason as in AddOperation: one record covers name, type and initial
  // value.
  a->type = type;
  a->init = init;
  a->SetParent(this);
  attributes.emplace_back(a);
  Record("AddAttribute", {name, type, init}, true);
  return a;
}

ComPtr<HostAssociation> HostClass::AddAssociation(const std::string& roleName, const std::string& supplier) {
  CheckChange();
  HostModel* model = Model();
  ComPtr<HostAssociation> a(new HostAssociation(model, std::string()));
  // role1 is the supplier's end and carries the role name; role2 is this class's end and has no
  // name. Called on Order with "items" and "Item", role1 links the class found for "Item" and
  // role2 links Order.
  a->role1 = Link<HostRole>(new HostRole(model, std::string(), roleName));
  a->role2 = Link<HostRole>(new HostRole(model, std::string(), std::string()));
  a->role1->SetParent(a.Get());
  a->role2->SetParent(a.Get());
  a->role1->cls = Link<HostClass>(model->ResolveSupplier(supplier));
  // The text is kept as given beside the link, because SupplierName answers it when there is no
  // live class.
  a->role1->supplierText = supplier;
  a->role2->cls = Link<HostClass>(this);
  a->role2->supplierText = GetQualifiedName();
  // The model's list holds the association, which is why GetAssociations and DeleteAssociation
  // work from the class at either end.
  model->associations.emplace_back(a);
  Record("AddAssociation", {roleName, supplier}, true);
  return a;
}

// kind must be 0, 1 or 2, as it indexes kMembers without a check. It picks three things at once:
// the RelationKind, the list and the recorded member. So 1 stores in realizes and records
// "AddRealizeRel", and the values of RelationKind have to follow the same order for IdentifyClass
// to agree with the list.
ComPtr<HostRelation> HostClass::AddRelation(int kind, const std::string& name, const std::string& supplier) {
  CheckChange();
  ComPtr<HostRelation> r(new HostRelation(Model(), std::string(), static_cast<RelationKind>(kind), name));
  r->supplier = Link<HostClass>(Model()->ResolveSupplier(supplier));
  r->supplierText = supplier;
  // The client is not stored separately: ClientClass reads it back from this parent pointer.
  r->SetParent(this);
  static const char* const kMembers[] = {"AddInheritRel", "AddRealizeRel", "AddClassDependency"};
  (kind == 0 ? inherits : kind == 1 ? realizes : dependencies).emplace_back(r);
  Record(kMembers[kind], {name, supplier}, true);
  return r;
}

ComPtr<HostRelation> HostClass::AddInheritRel(const std::string& name, const std::string& supplier) {
  return AddRelation(0, name, supplier);
}

ComPtr<HostRelation> HostClass::AddRealizeRel(const std::string& name, const std::string& supplier) {
  return AddRelation(1, name, supplier);
}

ComPtr<HostRelation> HostClass::AddClassDependency(const std::string& name, const std::string& supplier) {
  return AddRelation(2, name, supplier);
}

void HostClass::DeleteAttribute(HostAttribute* attribute) {
  CheckChange();
  // The link in the list may be the last one; this reference keeps the attribute usable for the
  // record and for Detach after RemoveFrom.
  ComPtr<HostAttribute> keep(attribute);
  if (!attribute || !RemoveFrom(attributes, attribute)) throw HostError("the attribute does not belong to the class");
  Record("DeleteAttribute", {attribute->Raw().name}, true);
  attribute->Detach();
}

void HostClass::DeleteOperation(HostOperation* operation) {
  CheckChange();
  ComPtr<HostOperation> keep(operation);
  if (!operation || !RemoveFrom(operations, operation)) throw HostError("the operation does not belong to the class");
  Record("DeleteOperation", {operation->Raw().name}, true);
  operation->Detach();
}

void HostClass::DeleteAssociation(HostAssociation* association) {
  CheckChange();
  ComPtr<HostAssociation> keep(association);
  // The order matters: HasClass is asked before RemoveFrom, so an association between two other
  // classes is refused while still in the model's list. Either end may delete it.
  if (!association || !association->HasClass(this) || !RemoveFrom(Model()->associations, association))
    throw HostError("the association does not belong to the class");
  Record("DeleteAssociation", {association->Raw().name}, true);
  association->Detach();
}

// The list decides what can be deleted: an inherit relation passed to DeleteRealizeRel is not
// found in realizes and raises HostError.
void HostClass::DeleteRelation(std::vector<Link<HostRelation>>& list, HostRelation* relation, const char* member) {
  CheckChange();
  ComPtr<HostRelation> keep(relation);
  if (!relation || !RemoveFrom(list, relation)) throw HostError("the relation does not belong to the class");
  Record(member, {relation->Raw().name}, true);
  relation->Detach();
}

void HostClass::DeleteInheritRel(HostRelation* relation) { DeleteRelation(inherits, relation, "DeleteInheritRel"); }
void HostClass::DeleteRealizeRel(HostRelation* relation) { DeleteRelation(realizes, relation, "DeleteRealizeRel"); }
void HostClass::DeleteClassDependency(HostRelation* relation) {
  DeleteRelation(dependencies, relation, "DeleteClassDependency");
}

void HostClass::AddAssignedModule(HostModule* module) {
  CheckChange();
  if (!module) throw HostError("no module to assign");
  // The module's own class list is edited too, so its unit must also allow the change.
  module->CheckUnitChange();
  // Each side is tested separately, so a link present on one side only is completed without a
  // duplicate. If the class already has the module but the module lacks the class, only
  // module->classes grows and the record counts as a change; with both present, Record gets false.
  const bool onClass = std::none_of(modules.begin(), modules.end(), [&](const Link<HostModule>& m) { return m.Get() == module; });
  const bool onModule = std::none_of(module->classes.begin(), module->classes.end(),
                                     [&](const Link<HostClass>& c) { return c.Get() == this; });
  if (onClass) modules.emplace_back(module);
  if (onModule) module->classes.emplace_back(this);
  Record("AddAssignedModule", {module->GetQualifiedName()}, onClass || onModule);
}

// No category name is compared here, in line with CheckNewName, which lets a class pass when its
// parent is not a category.
ComPtr<HostClass> HostClass::AddNestedClass(const std::string& name) {
  CheckChange();
  ComPtr<HostClass> cls(new HostClass(Model(), std::string(), name));
  cls->SetParent(this);
  nested.emplace_back(cls);
  Record("AddNestedClass", {name}, true);
  return cls;
}

void HostClass::CheckNewName(const std::string& name) const {
  // The rule concerns siblings in a category only; for a nested class or one without a parent the
  // cast gives null and any name passes.
  const auto* category = dynamic_cast<const HostCategory*>(Parent());
  if (!category) return;
  for (const auto& c : category->categories)
    if (AsciiSameText(c->Raw().name, name))
      throw HostError("Category \"" + category->GetQualifiedName() + "\" already holds a category named \"" + name +
                      "\"");
}

void HostClass::DetachContents() {
  // Relations, members and nested classes belong to the class and are detached with it, before
  // their links are dropped.
  for (auto* list : {&inherits, &realizes, &dependencies})
    for (auto& r : *list) r->Detach();
  for (auto& a : attributes) a->Detach();
  for (auto& o : operations) o->Detach();
  for (auto& n : nested) n->Detach();
  attributes.clear();
  operations.clear();
  inherits.clear();
  realizes.clear();
  dependencies.clear();
  nested.clear();
  // Modules are only unlinked, not detached, as they exist independently of the class.
  // Associations are not touched either; their roles find this class through LiveClass.
  modules.clear();
}

// ----- class members -----

HostClass* HostClassMember::ParentClass() const {
  RequireAlive();
  return dynamic_cast<HostClass*>(Parent());
}

std::string HostClassMember::GetQualifiedName() const {
  RequireAlive();
  const HostItem* parent = Parent();
  // For members the parent is the class, so Total in "Sales::Order" gives "Sales::Order::Total".
  return parent ? parent->GetQualifiedName() + "::" + Raw().name : Raw().name;
}

HostControlledUnit* HostClassMember::ChangeUnit() const {
  // The way goes from the member to its class and from there to the nearest category.
  const HostClass* c = ParentClass();
  return c ? c->ChangeUnit() : nullptr;
}

HostAttribute::HostAttribute(HostModel* model, std::string id, std::string name) : HostClassMember(model, std::move(id)) {
  Raw().name = std::move(name);
}

// The comma operator checks that the attribute is alive before its text is returned by reference.
const std::string& HostAttribute::Type() const { return RequireAlive(), type; }
// Any text is accepted as a type; no format is tested here.
void HostAttribute::SetType(const std::string& text) { Change("Type", type, text, text); }
const std::string& HostAttribute::InitValue() const { return RequireAlive(), init; }
void HostAttribute::SetInitValue(const std::string& text) { Change("InitValue", init, text, text); }
bool HostAttribute::Static() const { return RequireAlive(), isStatic; }
void HostAttribute::SetStatic(bool value) { Change("Static", isStatic, value, BoolText(value)); }
bool HostAttribute::Derived() const { return RequireAlive(), derived; }
void HostAttribute::SetDerived(bool value) { Change("Derived", derived, value, BoolText(value)); }
const std::string& HostAttribute::ExportControl() const { return RequireAlive(), exportControl; }
void HostAttribute::SetExportControl(const std::string& text) {
  CheckChange();
  RequireExportControl(text);
  Change("ExportControl", exportControl, text, text);
}
const std::string& HostAttribute::Containment() const { return RequireAlive(), containment; }
void HostAttribute::SetContainment(const std::string& text) {
  CheckChange();
  RequireContainment(text);
  Change("Containment", containment, text, text);
}

HostOperation::HostOperation(HostModel* model, std::string id, std::string name) : HostClassMember(model, std::move(id)) {
  Raw().name = std::move(name);
}

const std::string& HostOperation::ReturnType() const { return RequireAlive(), returnType; }
void HostOperation::SetReturnType(const std::string& text) { Change("ReturnType", returnType, text, text); }
const std::string& HostOperation::ExportControl() const { return RequireAlive(), exportControl; }
void HostOperation::SetExportControl(const std::string& text) {
  CheckChange();
  RequireExportControl(text);
  Change("ExportControl", exportControl, text, text);
}
const std::string& HostOperation::Concurrency() const { return RequireAlive(), concurrency; }
// Unlike the export control, the text is not tested here before it goes to Change.
void HostOperation::SetConcurrency(const std::string& text) { Change("Concurrency", concurrency, text, text); }

const std::string& HostOperation::OpaqueText(int dispid) const {
  RequireAlive();
  // Valid ids run from kFirstOpaqueText up to, but not including, kFirstOpaqueText + kOpaqueTexts.
  // The offset is the index: the first id reads texts[0], the third texts[2].
  if (dispid < kFirstOpaqueText || dispid >= kFirstOpaqueText + kOpaqueTexts) throw HostError("no such member");
  return texts[static_cast<std::size_t>(dispid - kFirstOpaqueText)];
}

void HostOperation::SetOpaqueText(int dispid, const std::string& text) {
  RequireAlive();
  if (dispid < kFirstOpaqueText || dispid >= kFirstOpaqueText + kOpaqueTexts) throw HostError("no such member");
  // The property name is "Text" followed by the id. The temporary string lives until the whole
  // call ends, so its c_str() is valid inside Change but must not be kept beyond it.
  Change(("Text" + std::to_string(dispid)).c_str(), texts[static_cast<std::size_t>(dispid - kFirstOpaqueText)], text,
         text);
}

bool HostOperation::OpaqueFlag() const { return RequireAlive(), flag; }
void HostOperation::SetOpaqueFlag(bool value) { Change("Flag427", flag, value, BoolText(value)); }

std::vector<HostParameter*> HostOperation::Parameters() const {
  RequireAlive();
  return Pointers(params);
}

ComPtr<HostParameter> HostOperation::AddParameter(const std::string& name, const std::string& type, const std::string& def,
                                               int position) {
  CheckChange();
  ComPtr<HostParameter> p(new HostParameter(Model(), std::string(), name));
  p->type = type;
  p->defaultValue = def;
  p->SetParent(this);
  // Positions count from 1. With parameters a, b, c, position 2 inserts at begin() + 1 and gives
  // a, new, b, c; position 0, a negative one or 4 appends at the end.
  if (position >= 1 && position <= static_cast<int>(params.size()))
    params.emplace(params.begin() + (position - 1), p);
  else
    params.emplace_back(p);
  // The position is recorded as it was passed, even when the parameter was appended: 0 stays "0".
  Record("AddParameter", {name, type, def, std::to_string(position)}, true);
  return p;
}

void HostOperation::RemoveAllParameters() {
  CheckChange();
  // Must be read before clear(), after which the list is empty in any case. Without parameters,
  // Record is still called, with false.
  const bool changed = !params.empty();
  for (auto& p : params) p->Detach();
  params.clear();
  Record("RemoveAllParameters", {}, changed);
}

void HostOperation::DetachContents() {
  // The same clearing as in RemoveAllParameters, but with no change check and no record.
  for (auto& p : params) p->Detach();
  params.clear();
}

HostParameter::HostParameter(HostModel* model, std::string id, std::string name) : HostItem(model, std::move(id)) {
  Raw().name = std::move(name);
}

std::string HostParameter::GetQualifiedName() const {
  RequireAlive();
  const HostItem* parent = Parent();
  return parent ? parent->GetQualifiedName() + "::" + Raw().name : Raw().name;
}

HostControlledUnit* HostParameter::ChangeUnit() const {
  const HostItem* parent = Parent();
  // Passes the question up step by step: parameter, operation, class, nearest category. Null when
  // there is no parent.
  return parent ? parent->ChangeUnit() : nullptr;
}

const std::string& HostParameter::Type() const { return RequireAlive(), type; }
void HostParameter::SetType(const std::string& text) { Change("Type", type, text, text); }
const std::string& HostParameter::DefaultValue() const { return RequireAlive(), defaultValue; }
void HostParameter::SetDefaultValue(const std::string& text) { Change("InitValue", defaultValue, text, text); }
bool HostParameter::Const() const { return RequireAlive(), flag; }
void HostParameter::SetConst(bool value) { Change("Const", flag, value, BoolText(value)); }

// ----- relations -----

HostRelation::HostRelation(HostModel* model, std::string id, RelationKind kind, std::string name)
    : HostItem(model, std::move(id)), kind(kind) {
  Raw().name = std::move(name);
}

std::string HostRelation::IdentifyClass() const {
  switch (kind) {
    case RelationKind::Inherit: return "InheritRelation";
    case RelationKind::Realize: return "RealizeRelation";
    case RelationKind::Dependency: return "ClassDependency";
  }
  // Reached only when kind holds none of the three values, which is possible because AddRelation
  // casts it from an int.
  return "Relation";
}

std::string HostRelation::GetQualifiedName() const {
  RequireAlive();
  const HostItem* parent = Parent();
  // A relation is named from the class that holds it, its client, and not from the supplier.
  return parent ? parent->GetQualifiedName() + "::" + Raw().name : Raw().name;
}

HostControlledUnit* HostRelation::ChangeUnit() const {
  const HostItem* parent = Parent();
  return parent ? parent->ChangeUnit() : nullptr;
}

HostClass* HostRelation::SupplierClass() const {
  RequireAlive();
  // A supplier that has been deleted counts as none, although the link still holds the object.
  return supplier && supplier->IsAlive() ? supplier.Get() : nullptr;
}

std::string HostRelation::SupplierName() const {
  const HostClass* c = SupplierClass();
  // A live class answers its present qualified name, so a later rename or move shows up; otherwise
  // the text given on creation is returned.
  return c ? c->GetQualifiedName() : supplierText;
}

HostClass* HostRelation::ClientClass() const {
  RequireAlive();
  // AddRelation makes the client the parent, so a relation without a parent has no client and
  // answers null.
  return dynamic_cast<HostClass*>(Parent());
}

}  // namespace tw::plat::rosehost
