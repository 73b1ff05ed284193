#pragma once
// Late-bound calls: an IDispatch object answers members by dispatch id, and tells the id of a
// member name (names matched without regard to case). Arguments are passed in their natural
// order (first argument first); a property put passes the new value as its last argument.

#include <cstdint>
#include <span>

#include "platform/automation/Unknown.h"
#include "platform/automation/Variant.h"

namespace tw::plat {

using DISPID = std::int32_t;
inline constexpr DISPID DISPID_UNKNOWN = -1;

// How a member is called; a caller that cannot tell a method from a property get (a call by
// name with a result wanted) passes Method | PropertyGet.
enum class InvokeKind : std::uint16_t {
  Method = 1,
  PropertyGet = 2,
  PropertyPut = 4,
  PropertyPutRef = 8,
};
constexpr InvokeKind operator|(InvokeKind a, InvokeKind b) {
  return static_cast<InvokeKind>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr bool HasAny(InvokeKind a, InvokeKind b) {
  return (static_cast<std::uint16_t>(a) & static_cast<std::uint16_t>(b)) != 0;
}

using DispArgs = std::span<const Variant>;

class IDispatch : public IUnknown {
 public:
  static constexpr IID kIid = MakeGuid("{00020400-0000-0000-C000-000000000046}");

  // DISP_E_UNKNOWNNAME (and *id = DISPID_UNKNOWN) when no member has that name.
  virtual HRESULT GetIDsOfNames(std::u16string_view name, DISPID* id) = 0;
  // result may be null when the caller wants none. Failures: DISP_E_MEMBERNOTFOUND (no such
  // id, or not callable that way), DISP_E_BADPARAMCOUNT, and whatever the member reports; the
  // current error information (GetErrorInfo) then holds the message. Never throws.
  virtual HRESULT Invoke(DISPID id, InvokeKind kind, DispArgs args, Variant* result) = 0;

 protected:
  ~IDispatch() = default;
};

}  // namespace tw::plat
