/*
 * Keeps the tree of subsystems and modules, with the files attached to a module and the classes
 * assigned to it. Readers first require the object to be alive, and the list readers answer an
 * empty list while the unit is not loaded. Changes first pass CheckUnitChange(), then edit the
 * list and the parent link, and are noted through Record().
 */
#include <algorithm>

#include "platform/rosehost/HostModel.h"

namespace tw::plat::rosehost {

HostSubsystem::HostSubsystem(HostModel* model, std::string id, std::string name)
    : HostControlledUnit(model, std::move(id)) {
  Raw().name = std::move(name);
}

std::string HostSubsystem::GetQualifiedName() const {
  RequireAlive();
  const HostItem* parent = Parent();
  // Recurses up to the item without a parent: module M in subsystem B under A reads "A::B::M".
  return parent ? parent->GetQualifiedName() + "::" + Raw().name : Raw().name;
}

HostSubsystem* HostSubsystem::ParentSubsystem() const {
  RequireAlive();
  // Null both for an item without a parent and for a parent that is not a subsystem.
  return dynamic_cast<HostSubsystem*>(Parent());
}

bool HostSubsystem::TopLevel() const {
  RequireAlive();
  return Parent() == nullptr;
}

std::vector<HostModule*> HostSubsystem::Modules() const {
  RequireAlive();
  return loaded ? Pointers(modules) : std::vector<HostModule*>();
}

std::vector<HostSubsystem*> HostSubsystem::Subsystems() const {
  RequireAlive();
  return loaded ? Pointers(subsystems) : std::vector<HostSubsystem*>();
}

ComPtr<HostModule> HostSubsystem::AddModule(const std::string& name) {
  CheckUnitChange();
  // Made after the check, so a refused change leaves no half-added module. The parent is set
  // before Record() notes the addition.
  ComPtr<HostModule> m(new HostModule(Model(), std::string(), name));
  m->SetParent(this);
  modules.emplace_back(m);
  Record("AddModule", {name}, true);
  return m;
}

ComPtr<HostSubsystem> HostSubsystem::AddSubsystem(const std::string& name) {
  CheckUnitChange();
  ComPtr<HostSubsystem> s(new HostSubsystem(Model(), std::string(), name));
  s->SetParent(this);
  subsystems.emplace_back(s);
  Record("AddSubsystem", {name}, true);
  return s;
}

// Moves a module between two units, so both must accept the change before either list is touched.
// A module already here moves to the end of the list.
void HostSubsystem::RelocateModule(HostModule* module) {
  CheckUnitChange();
  if (!module) throw HostError("no module to relocate");
  module->RequireAlive();
  HostSubsystem* from = module->ParentSubsystem();
  if (!from) throw HostError("the module has no place to move from");
  from->CheckUnitChange();
  // Erasing the link below may drop the last other reference, so this one holds the module until
  // it is in its new list.
  ComPtr<HostModule> keep(module);
  auto it = std::find_if(from->modules.begin(), from->modules.end(), [&](const Link<HostModule>& m) { return m.Get() == module; });
  if (it != from->modules.end()) from->modules.erase(it);
  modules.emplace_back(module);
  module->SetParent(this);
  // Recorded after SetParent(), so the qualified name is built from the new parent.
  Record("RelocateModule", {module->GetQualifiedName()}, true);
}

void HostSubsystem::DetachContents() {
  // Children are detached while the links still hold them; clearing first could release them.
  for (auto& m : modules) m->Detach();
  for (auto& s : subsystems) s->Detach();
  modules.clear();
  subsystems.clear();
}

HostModule::HostModule(HostModel* model, std::string id, std::string name) : HostControlledUnit(model, std::move(id)) {
  Raw().name = std::move(name);
}

std::string HostModule::GetQualifiedName() const {
  RequireAlive();
  const HostItem* parent = Parent();
  return parent ? parent->GetQualifiedName() + "::" + Raw().name : Raw().name;
}

HostSubsystem* HostModule::ParentSubsystem() const {
  RequireAlive();
  return dynamic_cast<HostSubsystem*>(Parent());
}

std::vector<HostFileEntry*> HostModule::Files() const {
  RequireAlive();
  return loaded ? Pointers(files) : std::vector<HostFileEntry*>();
}

ComPtr<HostFileEntry> HostModule::AttachFile(const std::string& path, int /*kind*/) {
  CheckUnitChange();
  ComPtr<HostFileEntry> e(new HostFileEntry(path, false));
  files.emplace_back(e);
  Record("AttachFile", {path}, true);
  return e;
}

void HostModule::RemoveFile(HostFileEntry* entry) {
  CheckUnitChange();
  auto it = std::find_if(files.begin(), files.end(), [&](const Link<HostFileEntry>& f) { return f.Get() == entry; });
  if (!entry || it == files.end()) throw HostError("the file does not belong to the module");
  // Recorded before the erase, since dropping the link may free the entry whose path is read here.
  Record("RemoveFile", {entry->path}, true);
  files.erase(it);
}

std::vector<HostClass*> HostModule::GetAssignedClasses() const {
  RequireAlive();
  std::vector<HostClass*> out;
  if (!loaded) return out;
  // Classes that are no longer alive may still be linked here and are left out.
  for (const auto& c : classes)
    if (c->IsAlive()) out.push_back(c.Get());
  return out;
}

// The comma runs the alive check before the reference is handed out.
const std::string& HostModule::Language() const { return RequireAlive(), language; }
void HostModule::SetLanguage(const std::string& text) { Change("Language", language, text, text); }

void HostModule::DetachContents() {
  // The links are dropped without detaching the classes, unlike a subsystem's children.
  files.clear();
  classes.clear();
}

}  // namespace tw::plat::rosehost
