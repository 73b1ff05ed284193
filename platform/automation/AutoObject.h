#pragma once
// Base of every automation object the project implements (the modelling host's objects and the
// deliverables' servers): a reference count, QueryInterface for IUnknown, IDispatch and the
// dispatch-interface ids of its table, and IDispatch answered from its dispatch table.
//
// Invoke never throws: an unknown id or a call of the wrong kind fails with
// DISP_E_MEMBERNOTFOUND, a wrong argument count with DISP_E_BADPARAMCOUNT, and an exception
// thrown by a member's thunk becomes a failed result (the code an EOleSysError carries, else
// E_UNEXPECTED) with the exception's message as the description of the current error
// information and ErrorSource() as its source.
//
// Objects start with no reference; MakeObject hands out the first one. The last Release calls
// OnLastRelease, which deletes the object; a class whose objects are owned elsewhere (and only
// counted, so that outstanding references can be reported) overrides it to do nothing.

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/automation/ComPtr.h"
#include "platform/automation/Dispatch.h"
#include "platform/automation/DispatchTable.h"

namespace tw::plat {

class TAutoObject : public IDispatch {
 public:
  TAutoObject();
  TAutoObject(const TAutoObject&) = delete;
  TAutoObject& operator=(const TAutoObject&) = delete;

  HRESULT QueryInterface(const IID& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  HRESULT GetIDsOfNames(std::u16string_view name, DISPID* id) override;
  HRESULT Invoke(DISPID id, InvokeKind kind, DispArgs args, Variant* result) override;

  // References held on this object now (the host's testing interface reports them).
  std::uint32_t RefCount() const { return refCount_.load(); }

  // The source named in the error information of a failed call: the programmatic identifier
  // for objects made by a class factory (which sets it), else what SetErrorSource gave.
  virtual std::string ErrorSource() const { return errorSource_; }
  void SetErrorSource(std::string source) { errorSource_ = std::move(source); }

  // The object as an IDispatch / IUnknown pointer (no reference added).
  IDispatch* AsDispatch() { return this; }
  IUnknown* AsUnknown() { return this; }

  // The table this object's IDispatch answers from.
  virtual const DispatchTable& GetDispatchTable() const = 0;

 protected:
  virtual ~TAutoObject();
  // Further C++ interfaces a derived class implements: answers the pointer (no reference
  // added) or null. The default answers null.
  virtual void* GetInterface(const IID& iid);
  // Called when the count drops to zero; the default deletes the object.
  virtual void OnLastRelease();

 private:
  std::atomic<std::uint32_t> refCount_{0};
  std::string errorSource_;
};

// A new object of class T held by its first reference.
template <class T, class... Args>
ComPtr<T> MakeObject(Args&&... args) {
  return ComPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace tw::plat
