/*
 * Wraps late-bound calls so that failed results become exceptions, clearing the thread's error
 * slot before each call so that a message left by an earlier failure is not reported for this one.
 */
#include "platform/automation/DispatchCall.h"

#include "platform/automation/OleError.h"

namespace tw::plat {

Variant DispatchInvoke(IDispatch* object, DISPID id, InvokeKind kind, DispArgs args) {
  if (object == nullptr) throw EOleSysError(E_POINTER);
  Variant result;
  ClearErrorInfo();
  OleCheck(object->Invoke(id, kind, args, &result));
  return result;
}

DISPID DispatchIdOfName(IDispatch* object, std::string_view name) {
  if (object == nullptr) throw EOleSysError(E_POINTER);
  DISPID id = DISPID_UNKNOWN;
  ClearErrorInfo();
  const HRESULT hr = object->GetIDsOfNames(Utf8ToWide(name), &id);
  if (Failed(hr)) {
    TErrorInfo info;
    // Reading also empties the slot. The text further down serves an object that fails without
    // setting a message.
    if (GetErrorInfo(info)) {
      throw EOleException(WideToUtf8(info.description), hr, WideToUtf8(info.source));
    }
    throw EOleException("Unknown name: " + std::string(name), hr, std::string());
  }
  return id;
}

Variant DispatchInvokeByName(IDispatch* object, std::string_view name, InvokeKind kind,
                             DispArgs args) {
  return DispatchInvoke(object, DispatchIdOfName(object, name), kind, args);
}

}  // namespace tw::plat
