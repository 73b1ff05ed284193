#pragma once
// How an automation object publishes its members: a dispatch table of entries (dispatch id,
// member name, kind, argument count, thunk), built once per class. A table may extend the table
// of a base class: its entries come first in the lookup, so a derived class can replace a
// member of the same id and kind. It also lists the dispatch-interface ids the object answers
// QueryInterface for (besides IUnknown and IDispatch).
//
//   const DispatchTable& THostClass::GetDispatchTable() const {
//     static const DispatchTable table =
//         DispatchTable::Build<THostClass>(&THostItem::ItemTable())
//             .Interface(IID_IRoseClass)
//             .Get(416, "Attributes", [](THostClass& c, DispArgs) { return Variant(c.AttributesView()); })
//             .Put(100, "Name", [](THostClass& c, const Variant& v) { c.SetName(v.ToUtf8()); })
//             .Method(428, "AddAttribute", 3, [](THostClass& c, DispArgs a) {
//               return Variant(c.AddAttribute(a[0].ToUtf8(), a[1].ToUtf8(), a[2].ToUtf8()));
//             })
//             .Table();
//     return table;
//   }
//
// A thunk may throw: TAutoObject::Invoke turns the exception into a failed result with its
// message in the error information.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Dispatch.h"

namespace tw::plat {

class TAutoObject;

struct DispatchEntry {
  using Thunk = std::function<Variant(TAutoObject& self, DispArgs args)>;

  DISPID id = DISPID_UNKNOWN;
  std::string name;    // as published; matched without case
  InvokeKind kind = InvokeKind::Method;  // one of Method, PropertyGet, PropertyPut
  int minArgs = 0;     // a put counts its value
  int maxArgs = 0;
  Thunk thunk;
};

class DispatchTable {
 public:
  template <class T>
  class Builder;

  DispatchTable() = default;
  explicit DispatchTable(const DispatchTable* base) : base_(base) {}

  template <class T>
  static Builder<T> Build(const DispatchTable* base = nullptr) {
    return Builder<T>(base);
  }

  void Add(DispatchEntry entry) { entries_.push_back(std::move(entry)); }
  void AddInterface(const IID& iid) { interfaces_.push_back(iid); }

  // The entry of that id callable with that kind (a put request also finds a put entry for a
  // put-by-reference), own entries before the base's; null when none.
  const DispatchEntry* Find(DISPID id, InvokeKind kind) const;
  // Whether any entry (own or inherited) has the id.
  bool HasId(DISPID id) const;
  // The id of the first entry whose name matches without case; DISPID_UNKNOWN when none.
  DISPID IdOfName(std::u16string_view name) const;
  // Whether the object answers this dispatch-interface id (own or inherited list).
  bool SupportsInterface(const IID& iid) const;
  // Every entry, own first, then the base's (for listing and tests).
  std::vector<const DispatchEntry*> AllEntries() const;

 private:
  const DispatchTable* base_ = nullptr;
  std::vector<DispatchEntry> entries_;
  std::vector<IID> interfaces_;
};

template <class T>
class DispatchTable::Builder {
 public:
  using MethodThunk = Variant (*)(T& self, DispArgs args);
  using GetThunk = Variant (*)(T& self, DispArgs args);
  using PutThunk = void (*)(T& self, const Variant& value);

  explicit Builder(const DispatchTable* base) : table_(base) {}

  Builder& Interface(const IID& iid) {
    table_.AddInterface(iid);
    return *this;
  }
  // A method taking exactly argCount arguments (or minArgs to maxArgs).
  Builder& Method(DISPID id, std::string name, int argCount, MethodThunk thunk) {
    return Method(id, std::move(name), argCount, argCount, thunk);
  }
  Builder& Method(DISPID id, std::string name, int minArgs, int maxArgs, MethodThunk thunk) {
    return Entry(id, std::move(name), InvokeKind::Method, minArgs, maxArgs, thunk);
  }
  // A property get, usually without arguments (indexed properties pass argCount).
  Builder& Get(DISPID id, std::string name, GetThunk thunk, int argCount = 0) {
    return Entry(id, std::move(name), InvokeKind::PropertyGet, argCount, argCount, thunk);
  }
  // A property put: one argument, the new value.
  Builder& Put(DISPID id, std::string name, PutThunk thunk) {
    table_.Add({id, std::move(name), InvokeKind::PropertyPut, 1, 1,
                [thunk](TAutoObject& self, DispArgs args) {
                  thunk(static_cast<T&>(self), args.back());
                  return Variant();
                }});
    return *this;
  }

  DispatchTable Table() { return std::move(table_); }
  operator DispatchTable() { return Table(); }

 private:
  Builder& Entry(DISPID id, std::string name, InvokeKind kind, int minArgs, int maxArgs,
                 MethodThunk thunk) {
    table_.Add({id, std::move(name), kind, minArgs, maxArgs,
                [thunk](TAutoObject& self, DispArgs args) { return thunk(static_cast<T&>(self), args); }});
    return *this;
  }

  DispatchTable table_;
};

}  // namespace tw::plat
