#pragma once
// The host's collections, 1-based. A live collection is a read-only view of an owner's list, read
// anew on every call; a snapshot holds its own list, and a free-standing one (made "by class") may
// be changed.

#include <functional>
#include <string>
#include <vector>

#include "platform/rosehost/HostObject.h"

namespace tw::plat::rosehost {

class HostCollection : public HostObject {
 public:
  using Producer = std::function<std::vector<HostObject*>()>;

  // A live view; the owner is kept alive while the view is held.
  HostCollection(std::string elementKind, HostObject* owner, Producer producer);
  // A snapshot; writable when free-standing.
  HostCollection(std::string elementKind, const std::vector<HostObject*>& items, bool writable);
  template <class T>
  static ComPtr<HostCollection> Snapshot(std::string elementKind, const std::vector<T*>& items, bool writable = false) {
    return ComPtr<HostCollection>(new HostCollection(std::move(elementKind), Erase(items), writable));
  }
  template <class T>
  static std::vector<HostObject*> Erase(const std::vector<T*>& items) {
    return std::vector<HostObject*>(items.begin(), items.end());
  }

  std::string IdentifyClass() const override { return elementKind_ + "Collection"; }

  const DispatchTable& GetDispatchTable() const override;
  const std::string& ElementKind() const { return elementKind_; }
  bool IsWritable() const { return writable_; }

  int Count() const;
  HostObject* GetAt(int index) const;  // raises outside 1..Count (0 may answer none, below)
  // Item 0 answers none instead of raising, as the host's add-in collection does for the index
  // its name search gives for a missing name.
  void AnswerNoneForZero() { noneForZero_ = true; }
  bool Exists(const HostObject* item) const;
  int IndexOf(const HostObject* item) const;  // 0 when absent
  void Add(HostObject* item);
  void AddCollection(const HostCollection& other);
  void RemoveAll();
  // The first element whose name matches without case; none / 0 when there is none.
  HostObject* GetFirst(const std::string& name) const;
  int FindFirst(const std::string& name) const;
  std::vector<HostObject*> Items() const;

 private:
  void RequireWritable() const;
  std::string elementKind_;
  Link<HostObject> owner_;
  Producer producer_;
  std::vector<Link<HostObject>> items_;
  bool writable_ = false;
  bool noneForZero_ = false;
};

}  // namespace tw::plat::rosehost
