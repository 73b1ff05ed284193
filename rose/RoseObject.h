#pragma once
// The system's handle on one object of the modelling host: a counted automation reference that
// turns each call into one late-bound call by dispatch id (or by member name). A failed call raises
// HostError with the host's message.

#include <initializer_list>
#include <string>

#include "platform/automation/ComPtr.h"
#include "platform/automation/Dispatch.h"
#include "platform/automation/Variant.h"
#include "platform/rosehost/RoseInterfaceIds.h"
#include "platform/sysutils/Exception.h"

namespace tw::rose {

using plat::ComPtr;
using plat::IDispatch;
using plat::Variant;

// A call the host refused or that failed.
class HostError : public tw::Exception {
 public:
  using tw::Exception::Exception;
};

class Object {
 public:
  static constexpr plat::IID kIid = plat::rose_ids::IID_IRoseObject;

  Object() = default;
  explicit Object(ComPtr<IDispatch> object) : object_(std::move(object)) {}

  explicit operator bool() const noexcept { return object_ != nullptr; }
  // The same host object (both null counts as the same).
  bool Is(const Object& other) const;
  IDispatch* Dispatch() const noexcept { return object_.Get(); }
  const ComPtr<IDispatch>& Pointer() const noexcept { return object_; }

  // The interface cast: a null object stays null; an object lacking the interface raises
  // "interface not supported" (TryAs answers null instead).
  template <class T>
  T As() const {
    T t = TryAs<T>();
    if (object_ && !t) throw HostError("interface not supported");
    return t;
  }
  template <class T>
  T TryAs() const {
    return T(object_.Query<IDispatch>(T::kIid));
  }

  // Late-bound calls, for members that have no typed wrapper (by name: names without case).
  Variant Get(int dispid, std::initializer_list<Variant> args = {}) const;
  void Put(int dispid, const Variant& value) const;
  Variant Call(int dispid, std::initializer_list<Variant> args = {}) const;
  Variant CallByName(const std::string& member, std::initializer_list<Variant> args = {}) const;
  Variant GetByName(const std::string& member) const;
  void PutByName(const std::string& member, const Variant& value) const;

 protected:
  std::string GetText(int dispid) const;
  void PutText(int dispid, const std::string& text) const;
  bool GetBool(int dispid) const;
  void PutBool(int dispid, bool value) const;
  template <class T>
  T GetObject(int dispid) const {
    return T(Get(dispid).ToDispatch());
  }
  template <class T>
  T CallObject(int dispid, std::initializer_list<Variant> args = {}) const {
    return T(Call(dispid, args).ToDispatch());
  }
  static Variant Str(const std::string& text) { return Variant::FromUtf8(text); }
  static Variant Arg(const Object& o) { return Variant(o.object_); }
  static Variant Small(int n) { return Variant(static_cast<std::int16_t>(n)); }

 private:
  ComPtr<IDispatch> object_;
};

// A host collection, 1-based, with range-for over its items (the count read once at the start).
template <class T>
class Collection : public Object {
 public:
  static constexpr plat::IID kIid = plat::rose_ids::IID_IRoseCollection;
  using Object::Object;

  int Count() const { return Get(202).ToInt32(); }                                     // 202
  T GetAt(int index) const { return CallObject<T>(203, {Small(index)}); }             // 203
  bool Exists(const T& item) const { return Call(204, {Arg(item)}).ToBool(); }        // 204
  int FindFirst(const std::string& name) const { return Call(205, {Str(name)}).ToInt32(); }  // 205
  int IndexOf(const T& item) const { return Call(207, {Arg(item)}).ToInt32(); }       // 207
  void Add(const T& item) { Call(208, {Arg(item)}); }                                 // 208
  void AddCollection(const Collection& other) { Call(209, {Arg(other)}); }            // 209
  void RemoveAll() { Call(211); }                                                     // 211
  T GetFirst(const std::string& name) const { return CallObject<T>(212, {Str(name)}); }  // 212

  class iterator {
   public:
    iterator(const Collection* c, int i) : c_(c), i_(i) {}
    T operator*() const { return c_->GetAt(i_); }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const iterator& o) const { return i_ != o.i_; }

   private:
    const Collection* c_;
    int i_;
  };
  iterator begin() const { return iterator(this, 1); }
  iterator end() const { return iterator(this, Count() + 1); }
};

}  // namespace tw::rose
