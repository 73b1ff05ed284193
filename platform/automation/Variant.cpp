/*
 * Implements the automation value as a tagged union whose active alternative is its type. Reads go
 * through Deref, which follows references and yields a value that is not a by-reference form; the
 * conversions then switch on its type code and raise a type mismatch for what they cannot convert.
 * Writes go the other way through AssignThroughRef, which uses those same conversions to fit a
 * value to the caller's storage. By-reference forms hold bare pointers, so the referenced storage
 * has to stay alive as long as they are used.
 */
#include "platform/automation/Variant.h"

#include <charconv>
#include <limits>
#include <optional>

#include "platform/automation/Dispatch.h"
#include "platform/automation/OleError.h"

namespace tw::plat {
namespace {

// Merges several lambdas into one visitor for std::visit. A lambda for an exact type wins over a
// generic const auto& one, which therefore serves as the fallback.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// Being noreturn, these two may end a branch of a conversion that has no value to return.
[[noreturn]] void Mismatch() { throw EOleSysError(DISP_E_TYPEMISMATCH); }
[[noreturn]] void Overflow() { throw EOleSysError(DISP_E_OVERFLOW); }

// A whole number with optional blanks around it and an optional sign; none when the text is
// no number, Overflow when it is one outside 32 bits.
std::optional<std::int32_t> ParseInteger(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  // std::from_chars reads char, so the text is narrowed first. Units above 0x7F are refused before
  // the cast, which could otherwise turn them into digits.
  std::string ascii;
  for (char16_t c : text) {
    if (c > 0x7F) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  // std::from_chars accepts a minus sign but no plus sign.
  if (!ascii.empty() && ascii.front() == '+') ascii.erase(0, 1);
  if (ascii.empty()) return std::nullopt;
  // Parsing in 64 bits tells a large number from a text that is no number: "2147483648" parses and
  // fails the 32-bit check below, while a number too long even for 64 bits is caught by ec. Both
  // end in Overflow.
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (ec == std::errc::result_out_of_range) Overflow();
  // The whole text must be used up: "12a" stops at the "a" and counts as no number.
  if (ec != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    Overflow();
  }
  return static_cast<std::int32_t>(value);
}

WideString DecimalText(std::int32_t value) { return Utf8ToWide(std::to_string(value)); }

}  // namespace

Variant::Variant() noexcept = default;
Variant::Variant(bool value) : value_(value) {}
Variant::Variant(std::int16_t value) : value_(value) {}
Variant::Variant(std::int32_t value) : value_(value) {}
Variant::Variant(WideString value) : value_(std::move(value)) {}
// A null pointer becomes an empty text, so the type is still VT_BSTR and not VT_EMPTY.
Variant::Variant(const char16_t* value) : value_(WideString(value != nullptr ? value : u"")) {}
Variant::Variant(const ComPtr<IDispatch>& object) : value_(object) {}
Variant::Variant(const ComPtr<IUnknown>& object) : value_(object) {}
// A null object still gives VT_DISPATCH, so IsEmpty is false for it; HoldsObject is the test for a
// usable pointer.
Variant::Variant(IDispatch* object) : value_(ComPtr<IDispatch>(object)) {}
Variant::Variant(Storage storage) : value_(std::move(storage)) {}

// Copying a by-reference form copies the pointer, so both variants then refer to the same storage.
// These members are defined here because the header only forward-declares IDispatch.
Variant::Variant(const Variant& other) = default;
Variant::Variant(Variant&& other) noexcept = default;
Variant& Variant::operator=(const Variant& other) = default;
Variant& Variant::operator=(Variant&& other) noexcept = default;
Variant::~Variant() = default;

Variant Variant::FromUtf8(std::string_view utf8) { return Variant(Utf8ToWide(utf8)); }
Variant Variant::FromAnsi(std::string_view windows1252) { return Variant(AnsiToWide(windows1252)); }
Variant Variant::Null() { return Variant(Storage(NullTag{})); }

// The explicit Storage is needed: a bare pointer passed to Variant would convert to bool and pick
// the Boolean constructor.
Variant Variant::Ref(bool& target) { return Variant(Storage(&target)); }
Variant Variant::Ref(std::int16_t& target) { return Variant(Storage(&target)); }
Variant Variant::Ref(std::int32_t& target) { return Variant(Storage(&target)); }
Variant Variant::Ref(WideString& target) { return Variant(Storage(&target)); }
Variant Variant::Ref(ComPtr<IDispatch>& target) { return Variant(Storage(&target)); }
Variant Variant::Ref(ComPtr<IUnknown>& target) { return Variant(Storage(&target)); }
Variant Variant::Ref(Variant& target) { return Variant(Storage(&target)); }

// Each alternative of Storage needs its own overload here. A pointer type without one would
// convert to bool and be reported as VT_BOOL.
std::uint16_t Variant::Vt() const noexcept {
  struct Visitor {
    std::uint16_t operator()(std::monostate) const { return VT_EMPTY; }
    std::uint16_t operator()(NullTag) const { return VT_NULL; }
    std::uint16_t operator()(bool) const { return VT_BOOL; }
    std::uint16_t operator()(std::int16_t) const { return VT_I2; }
    std::uint16_t operator()(std::int32_t) const { return VT_I4; }
    std::uint16_t operator()(const WideString&) const { return VT_BSTR; }
    std::uint16_t operator()(const ComPtr<IDispatch>&) const { return VT_DISPATCH; }
    std::uint16_t operator()(const ComPtr<IUnknown>&) const { return VT_UNKNOWN; }
    std::uint16_t operator()(bool*) const { return VT_BYREF | VT_BOOL; }
    std::uint16_t operator()(std::int16_t*) const { return VT_BYREF | VT_I2; }
    std::uint16_t operator()(std::int32_t*) const { return VT_BYREF | VT_I4; }
    std::uint16_t operator()(WideString*) const { return VT_BYREF | VT_BSTR; }
    std::uint16_t operator()(ComPtr<IDispatch>*) const { return VT_BYREF | VT_DISPATCH; }
    std::uint16_t operator()(ComPtr<IUnknown>*) const { return VT_BYREF | VT_UNKNOWN; }
    std::uint16_t operator()(Variant*) const { return VT_BYREF | VT_VARIANT; }
  };
  return std::visit(Visitor{}, value_);
}

// For a variant that refers to b, where b holds 5, the first step moves to b and the second
// returns it. A null variant reference is returned as it stands, so callers have to check for it.
const Variant& Variant::Target() const {
  const Variant* v = this;
  // A chain of variant references ends at a variant that is no reference to a variant; a
  // cycle (a variant referring to itself) is cut after a bounded number of steps.
  for (int steps = 0; steps < 64; ++steps) {
    Variant* const* next = std::get_if<Variant*>(&v->value_);
    if (next == nullptr || *next == nullptr) return *v;
    v = *next;
  }
  Mismatch();
}

// Returns a copy that is never a by-reference form, which lets the conversions ignore VT_BYREF. A
// null variant reference reads as empty.
Variant Variant::Deref() const {
  const Variant& t = Target();
  if (std::get_if<Variant*>(&t.value_) != nullptr) return Variant();  // a null reference
  return std::visit(
      Overloaded{[](bool* p) { return Variant(*p); },
                 [](std::int16_t* p) { return Variant(*p); },
                 [](std::int32_t* p) { return Variant(*p); },
                 [](WideString* p) { return Variant(*p); },
                 [](ComPtr<IDispatch>* p) { return Variant(*p); },
                 [](ComPtr<IUnknown>* p) { return Variant(*p); },
                 [](Variant*) { return Variant(); },
                 [&t](const auto&) { return t; }},
      t.value_);
}

bool Variant::IsEmpty() const { return Deref().Vt() == VT_EMPTY; }
bool Variant::IsNull() const { return Deref().Vt() == VT_NULL; }

bool Variant::HoldsObject() const {
  const Variant v = Deref();
  if (const auto* d = std::get_if<ComPtr<IDispatch>>(&v.value_)) return *d != nullptr;
  if (const auto* u = std::get_if<ComPtr<IUnknown>>(&v.value_)) return *u != nullptr;
  return false;
}

// Text is tried as a word first and as a number second: "0" gives false, "-3" gives true and "yes"
// raises a type mismatch. A null variant raises one too, unlike an empty one.
bool Variant::ToBool() const {
  const Variant v = Deref();
  switch (v.Vt()) {
    case VT_EMPTY: return false;
    case VT_BOOL: return std::get<bool>(v.value_);
    case VT_I2: return std::get<std::int16_t>(v.value_) != 0;
    case VT_I4: return std::get<std::int32_t>(v.value_) != 0;
    case VT_BSTR: {
      const WideString& s = std::get<WideString>(v.value_);
      if (WideSameText(s, u"True")) return true;
      if (WideSameText(s, u"False")) return false;
      if (const std::optional<std::int32_t> n = ParseInteger(s)) return *n != 0;
      Mismatch();
    }
    default: Mismatch();
  }
}

std::int32_t Variant::ToInt32() const {
  const Variant v = Deref();
  switch (v.Vt()) {
    case VT_EMPTY: return 0;
    // Automation represents true as -1, all bits set, and not as 1.
    case VT_BOOL: return std::get<bool>(v.value_) ? -1 : 0;
    case VT_I2: return std::get<std::int16_t>(v.value_);
    case VT_I4: return std::get<std::int32_t>(v.value_);
    case VT_BSTR:
      if (const std::optional<std::int32_t> n = ParseInteger(std::get<WideString>(v.value_))) return *n;
      Mismatch();
    default: Mismatch();
  }
}

// The range check follows the full 32-bit conversion: 40000 raises an overflow, while "abc" has
// already raised a type mismatch in ToInt32.
std::int16_t Variant::ToInt16() const {
  const std::int32_t n = ToInt32();
  if (n < std::numeric_limits<std::int16_t>::min() || n > std::numeric_limits<std::int16_t>::max()) {
    Overflow();
  }
  return static_cast<std::int16_t>(n);
}

WideString Variant::ToWide() const {
  const Variant v = Deref();
  switch (v.Vt()) {
    case VT_EMPTY: return {};
    case VT_BOOL: return std::get<bool>(v.value_) ? u"True" : u"False";
    case VT_I2: return DecimalText(std::get<std::int16_t>(v.value_));
    case VT_I4: return DecimalText(std::get<std::int32_t>(v.value_));
    case VT_BSTR: return std::get<WideString>(v.value_);
    default: Mismatch();
  }
}

std::string Variant::ToUtf8() const { return WideToUtf8(ToWide()); }
std::string Variant::ToAnsi() const { return WideToAnsi(ToWide()); }

ComPtr<IDispatch> Variant::ToDispatch() const {
  const Variant v = Deref();
  switch (v.Vt()) {
    case VT_EMPTY: return nullptr;
    case VT_DISPATCH: return std::get<ComPtr<IDispatch>>(v.value_);
    case VT_UNKNOWN: {
      const ComPtr<IUnknown>& u = std::get<ComPtr<IUnknown>>(v.value_);
      // A null reference stays null; only a live object that lacks IDispatch is a type mismatch.
      if (u == nullptr) return nullptr;
      ComPtr<IDispatch> d = u.As<IDispatch>();
      if (d == nullptr) Mismatch();
      return d;
    }
    default: Mismatch();
  }
}

ComPtr<IUnknown> Variant::ToUnknown() const {
  const Variant v = Deref();
  switch (v.Vt()) {
    case VT_EMPTY: return nullptr;
    case VT_DISPATCH: return ComPtr<IUnknown>(std::get<ComPtr<IDispatch>>(v.value_).Get());
    case VT_UNKNOWN: return std::get<ComPtr<IUnknown>>(v.value_);
    default: Mismatch();
  }
}

// Const because it changes the referenced storage and not this variant. The conversion runs before
// the store, so a value that does not convert leaves the target untouched.
void Variant::AssignThroughRef(const Variant& value) const {
  std::visit(Overloaded{[&](bool* p) { *p = value.ToBool(); },
                        [&](std::int16_t* p) { *p = value.ToInt16(); },
                        [&](std::int32_t* p) { *p = value.ToInt32(); },
                        [&](WideString* p) { *p = value.ToWide(); },
                        [&](ComPtr<IDispatch>* p) { *p = value.ToDispatch(); },
                        [&](ComPtr<IUnknown>* p) { *p = value.ToUnknown(); },
                        [&](Variant* p) {
                          if (p == nullptr) Mismatch();
                          // The end of the chain of variant references is storage of the
                          // caller's (never this variant), so it may be written.
                          Variant& end = const_cast<Variant&>(p->Target());
                          // Target has already followed the variant references, so a by-reference
                          // end normally points at typed storage and one more call finishes the
                          // write. With end referring to a 16-bit integer, the text "7" stores 7
                          // there and end remains a reference.
                          if (end.IsByRef()) {
                            end.AssignThroughRef(value);
                          } else {
                            // Storing the dereferenced value keeps end from holding a pointer into
                            // storage that belongs to the source and may go away sooner.
                            end = value.Deref();
                          }
                        },
                        [](const auto&) { Mismatch(); }},
             value_);
}

}  // namespace tw::plat
