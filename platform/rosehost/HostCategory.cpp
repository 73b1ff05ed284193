/*
 * Keeps a category's classes, sub-categories and diagrams, and creates, moves and deletes them.
 * The adding, relocating and deleting methods check first that the unit may change, then edit the
 * lists and parent pointers, and then record the change. A new class may not take the name of a
 * sibling category, nor a new category that of a sibling class.
 */
#include <algorithm>

#include "platform/rosehost/HostModel.h"
#include "platform/text/AsciiText.h"

namespace tw::plat::rosehost {
namespace {

bool HasClassNamed(const HostCategory& c, const std::string& name) {
  return std::any_of(c.classes.begin(), c.classes.end(),
                     [&](const Link<HostClass>& k) { return AsciiSameText(k->Raw().name, name); });
}

bool HasCategoryNamed(const HostCategory& c, const std::string& name) {
  return std::any_of(c.categories.begin(), c.categories.end(),
                     [&](const Link<HostCategory>& k) { return AsciiSameText(k->Raw().name, name); });
}

}  // namespace

HostCategory::HostCategory(HostModel* model, std::string id, std::string name) : HostControlledUnit(model, std::move(id)) {
  Raw().name = std::move(name);
}

std::string HostCategory::GetQualifiedName() const {
  RequireAlive();
  const HostCategory* parent = ParentCategory();
  // Recurses up to the category without a parent category: "Orders" in "Sales" in "Root" gives
  // "Root::Sales::Orders".
  return parent ? parent->GetQualifiedName() + "::" + Raw().name : Raw().name;
}

HostCategory* HostCategory::ParentCategory() const {
  RequireAlive();
  return dynamic_cast<HostCategory*>(Parent());
}

bool HostCategory::TopLevel() const {
  RequireAlive();
  return Parent() == nullptr;
}

std::vector<HostClass*> HostCategory::Classes() const {
  RequireAlive();
  // A category that is not loaded answers an empty list even when the vector has entries.
  // HasClassNamed and HasCategoryNamed read the vectors directly and do not depend on loaded.
  return loaded ? Pointers(classes) : std::vector<HostClass*>();
}

std::vector<HostCategory*> HostCategory::Categories() const {
  RequireAlive();
  return loaded ? Pointers(categories) : std::vector<HostCategory*>();
}

std::vector<HostClassDiagram*> HostCategory::ClassDiagrams() const {
  RequireAlive();
  return loaded ? Pointers(diagrams) : std::vector<HostClassDiagram*>();
}

ComPtr<HostClass> HostCategory::AddClass(const std::string& name) {
  CheckUnitChange();
  // Only sub-categories are compared here; a class of the same name does not stop the call.
  if (HasCategoryNamed(*this, name))
    throw HostError("Category \"" + GetQualifiedName() + "\" already holds a category named \"" + name + "\"");
  ComPtr<HostClass> cls(new HostClass(Model(), std::string(), name));
  cls->SetParent(this);
  classes.emplace_back(cls);
  Record("AddClass", {name}, true);
  return cls;
}

ComPtr<HostClassDiagram> HostCategory::AddClassDiagram(const std::string& name) {
  CheckUnitChange();
  ComPtr<HostClassDiagram> d(new HostClassDiagram(Model(), std::string(), name));
  d->SetParent(this);
  diagrams.emplace_back(d);
  Record("AddClassDiagram", {name}, true);
  return d;
}

ComPtr<HostCategory> HostCategory::AddCategory(const std::string& name) {
  CheckUnitChange();
  if (HasClassNamed(*this, name))
    throw HostError("Category \"" + GetQualifiedName() + "\" already holds a class named \"" + name + "\"");
  ComPtr<HostCategory> c(new HostCategory(Model(), std::string(), name));
  c->SetParent(this);
  // A new category starts with the diagram "Main". It goes straight into the list, so the only
  // record made here is that of AddCategory.
  ComPtr<HostClassDiagram> main(new HostClassDiagram(Model(), std::string(), "Main"));
  main->SetParent(c.Get());
  c->diagrams.emplace_back(main);
  categories.emplace_back(c);
  Record("AddCategory", {name}, true);
  return c;
}

void HostCategory::RelocateClass(HostClass* cls) {
  CheckUnitChange();
  if (!cls) throw HostError("no class to relocate");
  // The class itself is checked as well, because it also leaves its present place.
  cls->CheckChange();
  HostItem* from = cls->Parent();
  bool removed = false;
  // The class may sit directly in a category or be nested in another class, and it has to leave
  // the list that holds it.
  if (auto* category = dynamic_cast<HostCategory*>(from)) removed = RemoveFrom(category->classes, cls);
  else if (auto* outer = dynamic_cast<HostClass*>(from)) removed = RemoveFrom(outer->nested, cls);
  if (!removed) throw HostError("the class has no place to move from");
  ComPtr<HostClass> keep(cls);
  classes.emplace_back(cls);
  cls->SetParent(this);
  // Recorded after SetParent, so the name is the new one: a class moved from "Root::Old" to
  // "Root::New" is recorded as "Root::New::Order".
  Record("RelocateClass", {cls->GetQualifiedName()}, true);
}

void HostCategory::RelocateCategory(HostCategory* category) {
  CheckUnitChange();
  if (!category) throw HostError("no category to relocate");
  category->RequireAlive();
  HostCategory* from = category->ParentCategory();
  if (!from) throw HostError("the root category cannot be moved");
  // Both units are edited, so the one that loses the category must allow the change too.
  from->CheckUnitChange();
  // Walks from this category up to the root. Were the moved category met on the way, it would
  // become its own ancestor, and walks along the parents such as GetQualifiedName would not end.
  for (const HostCategory* c = this; c; c = c->ParentCategory())
    if (c == category) throw HostError("a category cannot be moved into itself");
  // Holds the category while it is in neither list; the link removed next may be the last one.
  ComPtr<HostCategory> keep(category);
  RemoveFrom(from->categories, category);
  categories.emplace_back(category);
  category->SetParent(this);
  Record("RelocateCategory", {category->GetQualifiedName()}, true);
}

void HostCategory::DeleteClassDiagram(HostClassDiagram* diagram) {
  CheckUnitChange();
  // Keeps the diagram alive after its removal from the list, as its name is still recorded and
  // Detach called.
  ComPtr<HostClassDiagram> keep(diagram);
  if (!diagram || !RemoveFrom(diagrams, diagram)) throw HostError("the diagram does not belong to the category");
  Record("DeleteClassDiagram", {diagram->Raw().name}, true);
  diagram->Detach();
}

void HostCategory::CheckNewName(const std::string& name) const {
  // Applies only below another category; a root category has no siblings and takes any name here.
  if (const HostCategory* parent = dynamic_cast<const HostCategory*>(Parent()); parent && HasClassNamed(*parent, name))
    throw HostError("Category \"" + parent->GetQualifiedName() + "\" already holds a class named \"" + name + "\"");
}

void HostCategory::DetachContents() {
  // Children are detached before the links go, so that pointers kept elsewhere refer to detached
  // objects.
  for (auto& l : classes) l->Detach();
  for (auto& l : categories) l->Detach();
  for (auto& l : diagrams) l->Detach();
  classes.clear();
  categories.clear();
  diagrams.clear();
}

}  // namespace tw::plat::rosehost
