/*
 * Builds the application object with a new current model and, on request, one add-in, and serves
 * the lookups on add-ins, menu entries and free-standing objects. Add-ins and menu entries live in
 * their owners' link vectors, so a pointer handed out refers to the same object the owner keeps.
 */
#include "platform/rosehost/HostApplication.h"

#include "platform/text/AsciiText.h"

namespace tw::plat::rosehost {

const std::string& HostTextList::GetAt(int index) const {
  // Indexes count from 1: with two texts, 1 and 2 are valid, while 0 and 3 raise HostError.
  if (index < 1 || index > static_cast<int>(texts.size())) throw HostError("index " + std::to_string(index) + " out of range");
  return texts[static_cast<std::size_t>(index - 1)];
}

ComPtr<HostContextMenuItem> HostAddIn::AddContextMenuItem(std::int16_t menuType, const std::string& caption,
                                                       const std::string& internalName) {
  ComPtr<HostContextMenuItem> item(new HostContextMenuItem(menuType, caption, internalName));
  menuItems.emplace_back(item);
  return item;
}

ComPtr<HostCollection> HostAddInManager::AddIns() const {
  std::vector<HostAddIn*> list;
  // The list holds the add-ins present at the time of the call, in the manager's order.
  for (const auto& a : addIns) list.push_back(a.Get());
  ComPtr<HostCollection> collection = HostCollection::Snapshot("AddIn", list);
  collection->AnswerNoneForZero();
  return collection;
}

HostAddIn* HostAddInManager::Find(const std::string& name) const {
  // The first match wins; null means that no add-in has the name.
  for (const auto& a : addIns)
    if (AsciiSameText(a->name, name)) return a.Get();
  return nullptr;
}

HostApplication::HostApplication(bool withDelphiAddIn) : addIns_(new HostAddInManager) {
  currentModel_ = Link<HostModel>(new HostModel);
  if (withDelphiAddIn) addIns_->addIns.emplace_back(new HostAddIn("Delphi"));
}

ComPtr<HostModel> HostApplication::NewModel() { return ComPtr<HostModel>(new HostModel); }

ComPtr<HostCollection> HostApplication::NewClassCollection() {
  return ComPtr<HostCollection>(new HostCollection("Class", {}, true));
}

ComPtr<HostCollection> HostApplication::NewModuleCollection() {
  return ComPtr<HostCollection>(new HostCollection("Module", {}, true));
}

ComPtr<HostCollection> HostApplication::NewInheritRelationCollection() {
  return ComPtr<HostCollection>(new HostCollection("InheritRelation", {}, true));
}

}  // namespace tw::plat::rosehost
