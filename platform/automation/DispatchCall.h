#pragma once
// Calling side of IDispatch: one late-bound call with its failure raised as an exception
// (OleCheck: EOleException with the callee's message when it set error information).
// A null object raises EOleSysError(E_POINTER).

#include <initializer_list>
#include <string_view>

#include "platform/automation/Dispatch.h"

namespace tw::plat {

Variant DispatchInvoke(IDispatch* object, DISPID id, InvokeKind kind, DispArgs args);
inline Variant DispatchInvoke(IDispatch* object, DISPID id, InvokeKind kind,
                              std::initializer_list<Variant> args = {}) {
  return DispatchInvoke(object, id, kind, DispArgs(args.begin(), args.size()));
}

inline Variant DispatchGet(IDispatch* object, DISPID id, std::initializer_list<Variant> args = {}) {
  return DispatchInvoke(object, id, InvokeKind::PropertyGet, args);
}
inline void DispatchPut(IDispatch* object, DISPID id, const Variant& value) {
  DispatchInvoke(object, id, InvokeKind::PropertyPut, {value});
}
inline Variant DispatchCall(IDispatch* object, DISPID id, std::initializer_list<Variant> args = {}) {
  return DispatchInvoke(object, id, InvokeKind::Method, args);
}

// The id of a member name (UTF-8, matched without case by the object); raises
// EOleException(DISP_E_UNKNOWNNAME) when the object has no such member.
DISPID DispatchIdOfName(IDispatch* object, std::string_view name);

// By name, as late binding on variants does: the name is looked up, then invoked. A get by name
// passes Method | PropertyGet, so "count" finds a property and "GetAt" a method alike.
Variant DispatchInvokeByName(IDispatch* object, std::string_view name, InvokeKind kind,
                             DispArgs args);
inline Variant DispatchGetByName(IDispatch* object, std::string_view name,
                                 std::initializer_list<Variant> args = {}) {
  return DispatchInvokeByName(object, name, InvokeKind::Method | InvokeKind::PropertyGet,
                              DispArgs(args.begin(), args.size()));
}
inline void DispatchPutByName(IDispatch* object, std::string_view name, const Variant& value) {
  DispatchInvokeByName(object, name, InvokeKind::PropertyPut, DispArgs(&value, 1));
}

}  // namespace tw::plat
