#pragma once
// The root of the widget classes, and weak references to its objects.
//
// Event handlers may free the very objects they were called for (a tree node, a list item, a menu
// item). Code that goes on after calling a handler therefore holds a TWeakRef, which answers nullptr
// once its object is gone, instead of a bare pointer.

#include <memory>

namespace tw::plat {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // A token that expires when this object is destroyed (see TWeakRef).
  std::weak_ptr<const void> LifeToken() const { return alive_; }

 private:
  std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};

template <class T>
class TWeakRef {
 public:
  TWeakRef() = default;
  TWeakRef(T* object) : object_(object) {  // NOLINT: converting on purpose, like a pointer
    if (object != nullptr) token_ = object->LifeToken();
  }

  // The object, or nullptr once it has been destroyed (or when none was given).
  T* Get() const { return token_.expired() ? nullptr : object_; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Is(const T* object) const { return object != nullptr && Get() == object; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace tw::plat
