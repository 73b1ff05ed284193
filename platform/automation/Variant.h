#pragma once
// Automation variants: the values that cross IDispatch::Invoke. A variant is empty, null, a
// Boolean, a 16- or 32-bit integer, a wide string or an object reference (IDispatch or
// IUnknown), or a by-reference form of one of these (or of a variant), which points at the
// caller's storage so that the callee can write an out parameter.
//
// Reading converts where automation does (ToBool, ToInt32, ToWide, ...) and reads through a
// by-reference form; a value that does not convert raises EOleSysError with DISP_E_TYPEMISMATCH
// (DISP_E_OVERFLOW for an integer out of range).

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/automation/ComPtr.h"
#include "platform/automation/WideString.h"

namespace tw::plat {

class IDispatch;

// Type codes as automation numbers them; a by-reference form adds VT_BYREF.
enum VarType : std::uint16_t {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_BYREF = 0x4000,
};

class Variant {
 public:
  Variant() noexcept;  // empty
  Variant(bool value);
  Variant(std::int16_t value);
  Variant(std::int32_t value);
  Variant(WideString value);
  Variant(const char16_t* value);
  Variant(const ComPtr<IDispatch>& object);  // a null object is an object reference to nil
  Variant(const ComPtr<IUnknown>& object);
  Variant(IDispatch* object);
  // Any other interface pointer: an IDispatch reference when T derives from IDispatch.
  template <class T, std::enable_if_t<!std::is_same_v<T, IDispatch> && !std::is_same_v<T, IUnknown>,
                                      int> = 0>
  Variant(const ComPtr<T>& object) : Variant(Wrap(object.Get())) {}
  // Byte strings must say how they are encoded: FromUtf8 or FromAnsi.
  Variant(const char*) = delete;
  Variant(const std::string&) = delete;

  Variant(const Variant& other);
  Variant(Variant&& other) noexcept;
  Variant& operator=(const Variant& other);
  Variant& operator=(Variant&& other) noexcept;
  ~Variant();

  static Variant FromUtf8(std::string_view utf8);
  static Variant FromAnsi(std::string_view windows1252);
  static Variant Null();

  // By-reference forms: the variant points at the given storage, which must outlive it.
  static Variant Ref(bool& target);
  static Variant Ref(std::int16_t& target);
  static Variant Ref(std::int32_t& target);
  static Variant Ref(WideString& target);
  static Variant Ref(ComPtr<IDispatch>& target);
  static Variant Ref(ComPtr<IUnknown>& target);
  static Variant Ref(Variant& target);

  // The type code, VT_BYREF included.
  std::uint16_t Vt() const noexcept;
  // The type code without VT_BYREF (VT_VARIANT for a reference to a variant).
  VarType BaseType() const noexcept { return static_cast<VarType>(Vt() & ~VT_BYREF); }
  bool IsByRef() const noexcept { return (Vt() & VT_BYREF) != 0; }

  // The value, by-reference forms followed (to the end of a chain of variant references).
  Variant Deref() const;
  bool IsEmpty() const;  // of the value read through references
  bool IsNull() const;
  // True only for an object reference (also by reference) whose pointer is not null.
  bool HoldsObject() const;

  // Conversions (through references). Empty reads as false, 0, "" and a null object.
  // Bool: integers are true when non-zero; texts "True"/"False" in any case or a number.
  // Integers: Booleans read as -1 (true) and 0; texts must be whole numbers in range.
  // Texts: Booleans read as "True"/"False"; integers in decimal.
  bool ToBool() const;
  std::int16_t ToInt16() const;
  std::int32_t ToInt32() const;
  WideString ToWide() const;
  std::string ToUtf8() const;
  std::string ToAnsi() const;  // Windows-1252; characters outside it become '?'
  ComPtr<IDispatch> ToDispatch() const;  // IUnknown is queried for IDispatch
  ComPtr<IUnknown> ToUnknown() const;

  // Writes an out parameter: converts value to the type of the referenced storage and stores
  // it there. A referenced variant takes the value as it is, unless it is itself a by-reference
  // form, which is written through in turn. Raises DISP_E_TYPEMISMATCH when this variant is no
  // by-reference form or the value does not convert.
  void AssignThroughRef(const Variant& value) const;

 private:
  struct NullTag {
    friend bool operator==(NullTag, NullTag) { return true; }
  };
  using Storage = std::variant<std::monostate, NullTag, bool, std::int16_t, std::int32_t,
                               WideString, ComPtr<IDispatch>, ComPtr<IUnknown>, bool*,
                               std::int16_t*, std::int32_t*, WideString*, ComPtr<IDispatch>*,
                               ComPtr<IUnknown>*, Variant*>;
  explicit Variant(Storage storage);
  template <class T>
  static Variant Wrap(T* p) {
    if constexpr (std::is_convertible_v<T*, IDispatch*>) {
      return Variant(static_cast<IDispatch*>(p));
    } else {
      return Variant(ComPtr<IUnknown>(p));
    }
  }
  const Variant& Target() const;  // the end of a chain of variant references

  Storage value_;
};

}  // namespace tw::plat
