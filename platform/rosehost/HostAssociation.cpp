/*
 * Implements associations and their two roles: which role belongs to a class, which class gives
 * the qualified name, and which controlled unit a change falls under. Roles hold their classes by
 * link, and a class that is no longer alive is treated as absent in these lookups. Setters of
 * restricted texts test the text first and then pass it to Change, as the other setters do
 * directly.
 */
#include "platform/rosehost/HostModel.h"

namespace tw::plat::rosehost {
namespace {
// A link may outlast its class, so an empty link and a dead class both come out as null here.
HostClass* LiveClass(const Link<HostClass>& c) { return c && c->IsAlive() ? c.Get() : nullptr; }
}  // namespace

HostAssociation::HostAssociation(HostModel* model, std::string id) : HostItem(model, std::move(id)) {}

// The comma operator runs the alive check before the role is read.
HostRole* HostAssociation::Role1() const { return RequireAlive(), role1.Get(); }
HostRole* HostAssociation::Role2() const { return RequireAlive(), role2.Get(); }

bool HostAssociation::HasClass(const HostClass* c) const {
  return c && ((role1 && LiveClass(role1->cls) == c) || (role2 && LiveClass(role2->cls) == c));
}

HostRole* HostAssociation::GetCorrespondingRole(const HostClass* c) const {
  RequireAlive();
  if (!c) return nullptr;
  // role2 is tried first. When a class is associated with itself, both roles match, and role2 is
  // the answer.
  if (role2 && LiveClass(role2->cls) == c) return role2.Get();
  if (role1 && LiveClass(role1->cls) == c) return role1.Get();
  return nullptr;
}

HostRole* HostAssociation::GetOtherRole(const HostClass* c) const {
  const HostRole* r = GetCorrespondingRole(c);
  if (!r) return nullptr;
  // Follows from the order above: for a class associated with itself this gives role1.
  return r == role2.Get() ? role1.Get() : role2.Get();
}

bool HostAssociation::Derived() const { return RequireAlive(), derived; }
void HostAssociation::SetDerived(bool value) { Change("Derived", derived, value, BoolText(value)); }

std::string HostAssociation::GetQualifiedName() const {
  RequireAlive();
  // The class of role2 owns the name, then that of role1. With owner "Sales::Order" and name
  // "places" the result is "Sales::Order::places"; with no live class it is the bare name.
  const HostClass* owner = role2 ? LiveClass(role2->cls) : nullptr;
  if (!owner && role1) owner = LiveClass(role1->cls);
  return owner ? owner->GetQualifiedName() + "::" + Raw().name : Raw().name;
}

HostControlledUnit* HostAssociation::ChangeUnit() const {
  // role2 holds the class on which AddAssociation was called, so a change to the association
  // counts as a change to that class's unit.
  const HostClass* owner = role2 ? LiveClass(role2->cls) : nullptr;
  return owner ? owner->ChangeUnit() : nullptr;
}

void HostAssociation::DetachContents() {
  // Roles are detached while the links still hold them; a role pointer kept elsewhere then refers
  // to a detached object.
  if (role1) role1->Detach();
  if (role2) role2->Detach();
  role1.reset();
  role2.reset();
}

// ----- roles -----

HostRole::HostRole(HostModel* model, std::string id, std::string name) : HostItem(model, std::move(id)) {
  Raw().name = std::move(name);
}

HostAssociation* HostRole::Association() const {
  RequireAlive();
  return dynamic_cast<HostAssociation*>(Parent());
}

HostRole* HostRole::OtherEnd() const {
  const HostAssociation* a = Association();
  if (!a) return nullptr;
  // Ends are told apart by address, since both roles may link the same class.
  return a->role1.Get() == this ? a->role2.Get() : a->role1.Get();
}

HostClass* HostRole::Class() const { return RequireAlive(), LiveClass(cls); }

std::string HostRole::SupplierName() const {
  const HostClass* c = Class();
  // Without a live class, the supplier text stored with the role stands in for the name.
  return c ? c->GetQualifiedName() : supplierText;
}

std::string HostRole::GetQualifiedName() const {
  RequireAlive();
  // A role is named from the class at the opposite end. If Order adds an association with role
  // "items" to Item, role1 links Item, yet its qualified name starts with Order's and ends in
  // "::items".
  const HostRole* other = OtherEnd();
  const HostClass* owner = other ? LiveClass(other->cls) : nullptr;
  if (!owner) owner = LiveClass(cls);
  return owner ? owner->GetQualifiedName() + "::" + Raw().name : Raw().name;
}

HostControlledUnit* HostRole::ChangeUnit() const {
  // Same owner as in GetQualifiedName: the opposite class first, then the role's own.
  const HostRole* other = OtherEnd();
  const HostClass* owner = other ? LiveClass(other->cls) : nullptr;
  if (!owner) owner = LiveClass(cls);
  return owner ? owner->ChangeUnit() : nullptr;
}

bool HostRole::Aggregate() const { return RequireAlive(), aggregate; }
void HostRole::SetAggregate(bool value) { Change("Aggregate", aggregate, value, BoolText(value)); }
bool HostRole::Static() const { return RequireAlive(), isStatic; }
void HostRole::SetStatic(bool value) { Change("Static", isStatic, value, BoolText(value)); }
bool HostRole::Navigable() const { return RequireAlive(), navigable; }
void HostRole::SetNavigable(bool value) { Change("Navigable", navigable, value, BoolText(value)); }
const std::string& HostRole::Cardinality() const { return RequireAlive(), cardinality; }
void HostRole::SetCardinality(const std::string& text) {
  // The change check comes before the text test, so a role that may not be changed reports that
  // first; a refused text leaves the old value in place.
  CheckChange();
  if (!IsCardinalityText(text)) throw HostError("\"" + text + "\" is not a cardinality");
  Change("Cardinality", cardinality, text, text);
}
const std::string& HostRole::ExportControl() const { return RequireAlive(), exportControl; }
void HostRole::SetExportControl(const std::string& text) {
  CheckChange();
  if (!IsExportControlText(text)) throw HostError("\"" + text + "\" is not an export control");
  Change("ExportControl", exportControl, text, text);
}
const std::string& HostRole::Containment() const { return RequireAlive(), containment; }
void HostRole::SetContainment(const std::string& text) {
  CheckChange();
  if (!IsContainmentText(text)) throw HostError("\"" + text + "\" is not a containment");
  Change("Containment", containment, text, text);
}
const std::string& HostRole::Constraints() const { return RequireAlive(), constraints; }
void HostRole::SetConstraints(const std::string& text) { Change("Constraints", constraints, text, text); }

}  // namespace tw::plat::rosehost
