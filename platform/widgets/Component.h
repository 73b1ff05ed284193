#pragma once
// Components: named objects with an owner that frees them. An owner's components are freed with it,
// the last made first.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/Object.h"

namespace tw::plat {

class TComponent : public TObject {
 public:
  TComponent() = default;
  ~TComponent() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;
  // The owned component of that name (compared without regard to ASCII case), or nullptr.
  TComponent* FindComponent(const std::string& name) const;

  // Makes a component owned by this one and answers it.
  template <class T, class... Args>
  T* CreateComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    InsertComponent(std::move(component));
    return raw;
  }
  TComponent* InsertComponent(std::unique_ptr<TComponent> component);
  // Hands an owned component back to the caller (nullptr when it is not owned here).
  std::unique_ptr<TComponent> RemoveComponent(TComponent* component);
  // Frees every owned component, the last made first.
  void DestroyComponents();

 private:
  std::string name_;
  int tag_ = 0;
  TComponent* owner_ = nullptr;
  std::vector<std::unique_ptr<TComponent>> components_;
};

}  // namespace tw::plat
