/*
 * Provides TThing, an automation object whose dispatch table maps ids and names to small functions
 * over its public fields. Tests call it through IDispatch and then look at the fields directly to
 * see what the call did. Fail and Refuse raise a general and an automation exception, and Answer
 * returns its values through by-reference arguments.
 */
#pragma once
// A small automation object for the runtime's tests: a name, a counter, members that fail.

#include <string>

#include "platform/automation/Automation.h"

namespace tw::plat::fixtures {

// Only an id, without a C++ interface: the object answers to it because its table lists it.
inline constexpr IID IID_IThing = MakeGuid("{6D1C2A40-0F3B-4C55-9A61-2B7E5A0C1D01}");
inline constexpr IID IID_IOther = MakeGuid("{6D1C2A40-0F3B-4C55-9A61-2B7E5A0C1D02}");

class TThing : public TAutoObject {
 public:
  std::string name = "thing";
  int calls = 0;

  const DispatchTable& GetDispatchTable() const override {
    static const DispatchTable table =
        DispatchTable::Build<TThing>()
            .Interface(IID_IThing)
            .Get(100, "Name", [](TThing& t, DispArgs) { return Variant::FromUtf8(t.name); })
            .Put(100, "Name", [](TThing& t, const Variant& v) { t.name = v.ToUtf8(); })
            .Get(202, "Count", [](TThing& t, DispArgs) { return Variant(std::int16_t(t.calls)); })
            .Method(208, "Add", 2, [](TThing& t, DispArgs a) {
              // Counted before the arguments are converted, so a call that fails on a wrong
              // argument type still counts.
              ++t.calls;
              return Variant(a[0].ToInt32() + a[1].ToInt32());
            })
            .Method(209, "Describe", 0, 1, [](TThing& t, DispArgs a) {
              return Variant::FromUtf8(a.empty() ? t.name : t.name + a[0].ToUtf8());
            })
            .Method(12, "Fail", 0, [](TThing&, DispArgs) -> Variant {
              throw tw::Exception("Model could not be updated.");
            })
            .Method(13, "Refuse", 0, [](TThing&, DispArgs) -> Variant {
              throw EOleSysError("refused here", E_INVALIDARG);
            })
            .Method(14, "Answer", 2, [](TThing& t, DispArgs a) {
              a[0].AssignThroughRef(Variant(true));
              a[1].AssignThroughRef(Variant::FromUtf8(t.name));
              return Variant();
            })
            .Table();
    return table;
  }
};

}  // namespace tw::plat::fixtures
