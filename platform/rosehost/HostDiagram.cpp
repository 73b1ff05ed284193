/*
 * Keeps a diagram's list of views, where a view shows one model item and is found by that item's
 * identity. The Add methods check the change, the argument and its liveness first, then look for
 * an existing view, so an item is not shown twice. Associations and relations also need the
 * classes at both ends to be on the diagram already, so classes must be added before the lines
 * between them.
 */
#include "platform/rosehost/HostModel.h"

namespace tw::plat::rosehost {

HostClassDiagram::HostClassDiagram(HostModel* model, std::string id, std::string name) : HostItem(model, std::move(id)) {
  Raw().name = std::move(name);
}

std::string HostClassDiagram::GetQualifiedName() const {
  RequireAlive();
  const HostItem* parent = Parent();
  return parent ? parent->GetQualifiedName() + "::" + Raw().name : Raw().name;
}

// Changes to a diagram count as changes to its category's unit; null when it has no category.
HostControlledUnit* HostClassDiagram::ChangeUnit() const { return ParentCategory(); }

HostCategory* HostClassDiagram::ParentCategory() const {
  RequireAlive();
  return dynamic_cast<HostCategory*>(Parent());
}

HostView* HostClassDiagram::GetViewFrom(const HostItem* item) const {
  RequireAlive();
  // Compares pointers, not names. A null item finds nothing, even if a view has lost its item.
  for (const auto& v : views)
    if (item && v->Item() == item) return v.Get();
  return nullptr;
}

bool HostClassDiagram::Exists(const HostItem* item) const { return GetViewFrom(item) != nullptr; }

// Makes no checks of its own: callers have already ruled out null and a second view. The member
// text is the name under which the addition is recorded.
ComPtr<HostView> HostClassDiagram::AddView(HostItem* item, const char* member) {
  ComPtr<HostView> view(new HostView(item));
  views.emplace_back(view);
  Record(member, {item->GetQualifiedName()}, true);
  return view;
}

bool HostClassDiagram::AddClass(HostClass* cls) {
  CheckChange();
  if (!cls) throw HostError("no class to show");
  cls->RequireAlive();
  // Already shown is an answer, not an error, and nothing is recorded.
  if (Exists(cls)) return false;
  AddView(cls, "AddClass");
  return true;
}

bool HostClassDiagram::AddCategory(HostCategory* category) {
  CheckChange();
  if (!category) throw HostError("no category to show");
  category->RequireAlive();
  if (Exists(category)) return false;
  AddView(category, "AddCategory");
  return true;
}

ComPtr<HostView> HostClassDiagram::AddAssociation(HostAssociation* association) {
  CheckChange();
  if (!association) throw HostError("no association to show");
  association->RequireAlive();
  if (Model() && Model()->Options().refuseRelationViews) throw HostError("the view could not be added");
  const HostClass* a = association->role1 ? association->role1->Class() : nullptr;
  const HostClass* b = association->role2 ? association->role2->Class() : nullptr;
  // A missing role, a role without a class and a class that is not shown are refused alike.
  if (!a || !b || !Exists(a) || !Exists(b)) throw HostError("the classes of the association are not shown");
  // A repeated call hands back the first view, after the same checks as a new one.
  if (HostView* v = GetViewFrom(association)) return ComPtr<HostView>(v);
  return AddView(association, "AddAssociation");
}

ComPtr<HostView> HostClassDiagram::AddRelationView(HostRelation* relation) {
  CheckChange();
  if (!relation) throw HostError("no relation to show");
  relation->RequireAlive();
  if (Model() && Model()->Options().refuseRelationViews) throw HostError("the view could not be added");
  const HostClass* client = relation->ClientClass();
  const HostClass* supplier = relation->SupplierClass();
  if (!client || !supplier || !Exists(client) || !Exists(supplier))
    throw HostError("the classes of the relation are not shown");
  if (HostView* v = GetViewFrom(relation)) return ComPtr<HostView>(v);
  return AddView(relation, "AddRelationView");
}

void HostClassDiagram::Layout() {
  RequireAlive();
  // Counts the requests; no view is moved.
  ++layouts;
}

void HostClassDiagram::DetachContents() { views.clear(); }

}  // namespace tw::plat::rosehost
