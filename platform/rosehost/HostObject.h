#pragma once
// The base of every object of the in-memory modelling host: an automation object (counted, answering
// IDispatch from its class's dispatch table), the kind text it answers for IdentifyClass, and the
// count of references the host holds itself, so that tests can tell the references a client still
// holds (outstanding) from the host's own.

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/AutoObject.h"
#include "platform/automation/ComPtr.h"
#include "platform/sysutils/Exception.h"

namespace tw::plat::rosehost {

using tw::plat::ComPtr;

// A call the host refuses or cannot carry out.
class HostError : public tw::Exception {
 public:
  using tw::Exception::Exception;
};

class HostObject : public TAutoObject {
 public:
  HostObject();

  // References held by clients: every reference but the host's own links.
  long OutstandingReferences() const noexcept { return static_cast<long>(RefCount()) - links_; }

  // The kind text ("Class", "Category", ...).
  virtual std::string IdentifyClass() const = 0;
  // The name collections match in GetFirst and FindFirst (empty for objects without one).
  virtual std::string LookupName() const { return {}; }
  std::string ErrorSource() const override { return "Rose"; }

  // Host objects alive in the process, for leak checks.
  static std::size_t LiveObjects() noexcept;

 protected:
  ~HostObject() override;

 private:
  template <class T>
  friend class Link;
  long links_ = 0;
};

// A counted reference the host holds itself (children, relation ends, assignments, views): it counts
// as the host's own, not as outstanding.
template <class T>
class Link {
 public:
  Link() = default;
  Link(std::nullptr_t) {}
  explicit Link(T* p) : p_(p) { Acquire(); }
  Link(const ComPtr<T>& r) : Link(r.Get()) {}
  Link(const Link& o) : Link(o.p_) {}
  Link(Link&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~Link() { Drop(); }
  Link& operator=(Link o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  T* Get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  void reset() noexcept {
    Drop();
    p_ = nullptr;
  }

 private:
  void Acquire() noexcept {
    if (!p_) return;
    HostObject* o = p_;
    ++o->links_;
    o->AddRef();
  }
  void Drop() noexcept {
    if (!p_) return;
    HostObject* o = p_;
    --o->links_;
    o->Release();
  }
  T* p_ = nullptr;
};

// The objects a list of links refers to, in list order.
template <class T>
std::vector<T*> Pointers(const std::vector<Link<T>>& list) {
  std::vector<T*> out;
  out.reserve(list.size());
  for (const Link<T>& l : list) out.push_back(l.Get());
  return out;
}

// Drops the link to item from the list; false when the list holds none.
template <class T, class U>
bool RemoveFrom(std::vector<Link<T>>& list, const U* item) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Link<T>& l) { return l.Get() == item; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace tw::plat::rosehost
