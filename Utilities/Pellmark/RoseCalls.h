#pragma once
// Late-bound calls on model objects held as variants: the member is looked up by name (without
// regard to case) and called as a method or read as a property, as a script of the host would.
// A variant that holds no object, or a failing call, raises.

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/automation/DispatchCall.h"

namespace tw::pellmark {

inline plat::Variant RoseGet(const plat::Variant& object, std::string_view member,
                             std::initializer_list<plat::Variant> args = {}) {
  return plat::DispatchGetByName(object.ToDispatch().Get(), member, args);
}

inline std::string RoseText(const plat::Variant& object, std::string_view member) {
  return RoseGet(object, member).ToUtf8();
}

// A method that changes the model (the same late-bound call as RoseGet, named for what it does).
inline plat::Variant RoseCall(const plat::Variant& object, std::string_view member,
                              std::initializer_list<plat::Variant> args = {}) {
  return RoseGet(object, member, args);
}

// Writes a property.
inline void RosePut(const plat::Variant& object, std::string_view member, const plat::Variant& value) {
  plat::DispatchPutByName(object.ToDispatch().Get(), member, value);
}

inline void RosePutText(const plat::Variant& object, std::string_view member, std::string_view text) {
  RosePut(object, member, plat::Variant::FromUtf8(text));
}

}  // namespace tw::pellmark
