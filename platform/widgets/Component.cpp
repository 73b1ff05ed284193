/*
 * Holds the ownership tree: each owner keeps its components in creation order through unique
 * pointers, and each component points back to its owner. InsertComponent and RemoveComponent
 * change both sides together.
 */
#include "platform/widgets/Component.h"

#include <algorithm>

#include "platform/text/AsciiText.h"

namespace tw::plat {

// Runs here, before the members are destroyed, so components_ is still usable while the owned
// components go.
TComponent::~TComponent() { DestroyComponents(); }

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) return nullptr;
  return components_[static_cast<size_t>(index)].get();
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const auto& component : components_) {
    if (AsciiSameText(component->Name(), name)) return component.get();
  }
  return nullptr;
}

TComponent* TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  if (!component) return nullptr;
  component->owner_ = this;
  components_.push_back(std::move(component));
  return components_.back().get();
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* component) {
  auto found = std::find_if(components_.begin(), components_.end(),
                            [component](const auto& owned) { return owned.get() == component; });
  if (found == components_.end()) return nullptr;
  // Ownership is moved out first, because erasing the element would otherwise free the component.
  std::unique_ptr<TComponent> result = std::move(*found);
  components_.erase(found);
  result->owner_ = nullptr;
  return result;
}

void TComponent::DestroyComponents() {
  // One at a time from the end: a component's destructor may still look at its siblings.
  while (!components_.empty()) {
    // The component leaves the list before it is freed, so a destructor that searches its siblings
    // cannot find itself.
    std::unique_ptr<TComponent> last = std::move(components_.back());
    components_.pop_back();
    last.reset();
  }
}

}  // namespace tw::plat
