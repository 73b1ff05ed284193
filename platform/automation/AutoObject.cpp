/*
 * Answers IUnknown and IDispatch calls for automation objects. Names and ids are resolved through
 * the dispatch table the derived class supplies; Invoke then checks the argument count, runs the
 * entry's thunk and turns failures into result codes with error information. The reference count
 * decides the lifetime: a successful QueryInterface adds one reference, and the Release that
 * reaches zero passes control to OnLastRelease.
 */
#include "platform/automation/AutoObject.h"

#include "platform/automation/ComServer.h"
#include "platform/automation/OleError.h"

namespace tw::plat {
namespace {

// Tested in order, so a kind that combines a put with a method reads "put"; whatever matches
// neither test reads "get".
std::string KindText(InvokeKind kind) {
  if (HasAny(kind, InvokeKind::PropertyPut) || HasAny(kind, InvokeKind::PropertyPutRef)) return "put";
  if (HasAny(kind, InvokeKind::Method)) return "method";
  return "get";
}

std::string CountText(const DispatchEntry& e) {
  if (e.minArgs == e.maxArgs) return std::to_string(e.minArgs);
  return std::to_string(e.minArgs) + " to " + std::to_string(e.maxArgs);
}

}  // namespace

TAutoObject::TAutoObject() { ModuleObjectCreated(); }

TAutoObject::~TAutoObject() { ModuleObjectDestroyed(); }

HRESULT TAutoObject::QueryInterface(const IID& iid, void** out) {
  if (out == nullptr) return E_POINTER;
  void* found = nullptr;
  if (iid == IUnknown::kIid) {
    found = static_cast<IUnknown*>(this);
  } else if (iid == IDispatch::kIid || GetDispatchTable().SupportsInterface(iid)) {
    found = static_cast<IDispatch*>(this);
  } else {
    found = GetInterface(iid);
  }
  *out = found;
  if (found == nullptr) return E_NOINTERFACE;
  // GetInterface answers without a reference, so this one call covers all three branches.
  AddRef();
  return S_OK;
}

void* TAutoObject::GetInterface(const IID&) { return nullptr; }

std::uint32_t TAutoObject::AddRef() { return ++refCount_; }

std::uint32_t TAutoObject::Release() {
  // Kept in a local because OnLastRelease may delete the object, after which refCount_ must not be
  // read.
  const std::uint32_t left = --refCount_;
  if (left == 0) OnLastRelease();
  return left;
}

void TAutoObject::OnLastRelease() { delete this; }

HRESULT TAutoObject::GetIDsOfNames(std::u16string_view name, DISPID* id) {
  if (id == nullptr) return E_POINTER;
  *id = GetDispatchTable().IdOfName(name);
  if (*id != DISPID_UNKNOWN) return S_OK;
  return ReportFailure(DISP_E_UNKNOWNNAME, "Unknown name: " + WideToUtf8(name), ErrorSource());
}

HRESULT TAutoObject::Invoke(DISPID id, InvokeKind kind, DispArgs args, Variant* result) {
  ClearErrorInfo();
  try {
    const DispatchTable& table = GetDispatchTable();
    const DispatchEntry* entry = table.Find(id, kind);
    if (entry == nullptr) {
      return ReportFailure(DISP_E_MEMBERNOTFOUND,
                           "Member not found: dispatch id " + std::to_string(id) + " (" +
                               KindText(kind) + ")",
                           ErrorSource());
    }
    const int count = static_cast<int>(args.size());
    // With minArgs 1 and maxArgs 2, three arguments fail here with "takes 1 to 2, not 3", before
    // the thunk runs.
    if (count < entry->minArgs || count > entry->maxArgs) {
      return ReportFailure(DISP_E_BADPARAMCOUNT,
                           "Invalid number of parameters: " + entry->name + " takes " +
                               CountText(*entry) + ", not " + std::to_string(count),
                           ErrorSource());
    }
    // Keep the object alive while its member runs, even when the member drops the last
    // reference the caller had.
    const ComPtr<TAutoObject> self(this);
    Variant value = entry->thunk(*this, args);
    // Assigned only after the thunk has returned, so a member that throws leaves the caller's
    // result untouched.
    if (result != nullptr) *result = std::move(value);
    return S_OK;
  } catch (...) {
    return HandleException(ErrorSource());
  }
}

}  // namespace tw::plat
