/*
 * Checks the Variant value type and the text conversions beneath it. Conversions and type codes
 * are driven by tables, while by-reference variants are tested by writing through them and looking
 * at the variables they point to. The text tests cover UTF-8, UTF-16 and Windows-1252 in both
 * directions, including input that has no exact counterpart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/automation/Automation.h"

namespace tw::plat {
namespace {

// Reads a variant with one of the conversions and answers the result as text, or the failure.
struct ConversionCase {
  const char* what;
  Variant value;
  // Takes the variant as a parameter, so one reader serves many rows.
  std::function<std::string(const Variant&)> read;
  std::string expected;  // "fail:<code text>" for a failure
};

// Folds success and failure into one text so that a single table can expect either. Only
// EOleSysError counts as an expected failure; any other exception escapes and fails the test.
std::string Outcome(const ConversionCase& c) {
  try {
    return c.read(c.value);
  } catch (const EOleSysError& e) {
    return "fail:" + std::string(e.what());
  }
}

std::string AsBool(const Variant& v) { return v.ToBool() ? "true" : "false"; }
std::string AsI2(const Variant& v) { return std::to_string(v.ToInt16()); }
std::string AsI4(const Variant& v) { return std::to_string(v.ToInt32()); }
std::string AsText(const Variant& v) { return v.ToUtf8(); }

TEST(Variant, ConversionsFollowAutomationRules) {
  // True becomes -1, the automation form with all bits set, while any non-zero number reads as
  // true. Number text is parsed as a whole, so " 42 " works and "12a" does not. Range errors
  // differ from type errors: 40000 exceeds the 16-bit limit of 32767, and 4294967296 is 2^32, too
  // big for 32 bits.
  const ConversionCase cases[] = {
      {"empty as bool", Variant(), AsBool, "false"},
      {"empty as integer", Variant(), AsI4, "0"},
      {"empty as text", Variant(), AsText, ""},
      {"null as text", Variant::Null(), AsText, "fail:Type mismatch."},
      {"true as integer", Variant(true), AsI4, "-1"},
      {"false as text", Variant(false), AsText, "False"},
      {"true as text", Variant(true), AsText, "True"},
      {"int16 as text", Variant(std::int16_t{-7}), AsText, "-7"},
      {"int32 as bool", Variant(2), AsBool, "true"},
      {"zero as bool", Variant(0), AsBool, "false"},
      {"TRUE text as bool", Variant(u"TRUE"), AsBool, "true"},
      {"false text as bool", Variant(u"false"), AsBool, "false"},
      {"number text as bool", Variant(u"0"), AsBool, "false"},
      {"word text as bool", Variant(u"yes"), AsBool, "fail:Type mismatch."},
      {"padded number text", Variant(u" 42 "), AsI4, "42"},
      {"negative number text", Variant(u"-12"), AsI2, "-12"},
      {"number text too big for 32 bits", Variant(u"4294967296"), AsI4, "fail:Out of present range."},
      {"int32 too big for 16 bits", Variant(40000), AsI2, "fail:Out of present range."},
      {"text that is no number", Variant(u"12a"), AsI4, "fail:Type mismatch."},
      {"object as text", Variant(ComPtr<IDispatch>()), AsText, "fail:Type mismatch."},
  };
  for (const ConversionCase& c : cases) {
    EXPECT_EQ(Outcome(c), c.expected) << c.what;
  }
}

TEST(Variant, TypeCodesIncludingByReference) {
  // The by-reference rows point at these variables, so they are declared before the table and
  // outlive it.
  bool b = true;
  std::int16_t i2 = 3;
  std::int32_t i4 = 4;
  WideString s = u"x";
  ComPtr<IDispatch> d;
  Variant v;
  struct Case {
    Variant value;
    std::uint16_t vt;
  } cases[] = {
      {Variant(), VT_EMPTY},
      {Variant::Null(), VT_NULL},
      {Variant(true), VT_BOOL},
      {Variant(std::int16_t{1}), VT_I2},
      {Variant(1), VT_I4},
      {Variant(u"a"), VT_BSTR},
      {Variant(ComPtr<IDispatch>()), VT_DISPATCH},
      {Variant(ComPtr<IUnknown>()), VT_UNKNOWN},
      {Variant::Ref(b), VT_BYREF | VT_BOOL},
      {Variant::Ref(i2), VT_BYREF | VT_I2},
      {Variant::Ref(i4), VT_BYREF | VT_I4},
      {Variant::Ref(s), VT_BYREF | VT_BSTR},
      {Variant::Ref(d), VT_BYREF | VT_DISPATCH},
      {Variant::Ref(v), VT_BYREF | VT_VARIANT},
  };
  // A reference reports the code of its target combined with VT_BYREF. A null object pointer still
  // keeps its object type and is not reported as empty.
  for (const Case& c : cases) EXPECT_EQ(c.value.Vt(), c.vt) << c.vt;
}

TEST(Variant, ByReferenceFormsReadAndWriteTheCallersStorage) {
  bool flag = false;
  std::int16_t state = 0;
  WideString name = u"old";
  Variant slot;

  // A const reference variant can still be written through: the target changes, not the variant.
  const Variant flagRef = Variant::Ref(flag);
  const Variant stateRef = Variant::Ref(state);
  const Variant nameRef = Variant::Ref(name);
  const Variant slotRef = Variant::Ref(slot);
  EXPECT_TRUE(flagRef.IsByRef());
  EXPECT_EQ(nameRef.ToUtf8(), "old");

  flagRef.AssignThroughRef(Variant(u"True"));  // converted to the referenced type
  // The 32-bit 1 is narrowed to the 16-bit target, which works because it fits.
  stateRef.AssignThroughRef(Variant(1));
  nameRef.AssignThroughRef(Variant::FromUtf8("new"));
  // A reference to a variant takes the value together with its type, so slot changes from empty to
  // a 16-bit integer.
  slotRef.AssignThroughRef(Variant(std::int16_t{5}));

  EXPECT_TRUE(flag);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(name, u"new");
  EXPECT_EQ(slot.Vt(), VT_I2);
  EXPECT_EQ(slotRef.ToInt32(), 5);
  EXPECT_EQ(slotRef.Deref().Vt(), VT_I2);

  // A reference to a variant that is itself a reference reads through both.
  Variant outer = Variant::Ref(name);
  EXPECT_EQ(Variant::Ref(outer).ToUtf8(), "new");
  // Writing through the same chain reaches the caller's text, not the variant in between.
  Variant::Ref(outer).AssignThroughRef(Variant(u"newer"));
  EXPECT_EQ(name, u"newer");
  // The variant in between must still be a reference; had it been overwritten, it would now hold
  // text of its own.
  EXPECT_EQ(outer.Vt(), VT_BYREF | VT_BSTR);

  // A value that does not fit the referenced type, and a plain value, refuse the write.
  EXPECT_THROW(stateRef.AssignThroughRef(Variant(70000)), EOleSysError);
  EXPECT_THROW(Variant(1).AssignThroughRef(Variant(2)), EOleSysError);
  // 70000 is beyond 32767, and the refused write has left the earlier value in place.
  EXPECT_EQ(state, 1);
}

TEST(Variant, HoldsObjectOnlyForNonNullObjectReferences) {
  class TPlain : public TAutoObject {
   public:
    const DispatchTable& GetDispatchTable() const override {
      // An empty table is enough, since no member of this object is called.
      static const DispatchTable table;
      return table;
    }
  };
  ComPtr<TPlain> object = MakeObject<TPlain>();
  ComPtr<IDispatch> held(object.Get());
  ComPtr<IDispatch> none;
  Variant inner(held);
  EXPECT_TRUE(Variant(held).HoldsObject());
  // The check looks through the reference at the pointer behind it, so the same form answers false
  // further down when that pointer is null.
  EXPECT_TRUE(Variant::Ref(held).HoldsObject());
  EXPECT_TRUE(Variant::Ref(inner).HoldsObject());
  EXPECT_FALSE(Variant(none).HoldsObject());
  EXPECT_FALSE(Variant::Ref(none).HoldsObject());
  EXPECT_FALSE(Variant().HoldsObject());
  EXPECT_FALSE(Variant(1).HoldsObject());
  EXPECT_FALSE(Variant(u"object").HoldsObject());
  // The object that comes back is the one put in, not a copy.
  EXPECT_TRUE(SameObject(Variant(held).ToDispatch().Get(), object.Get()));
}

TEST(WideString, Utf8AndUtf16ForNonAsciiText) {
  struct Case {
    // Written as bytes so that the expected UTF-8 does not depend on the encoding of the source
    // file.
    const char* utf8;
    std::u16string wide;
  } cases[] = {
      {"", u""},
      {"TShape", u"TShape"},
      {"Caf\xC3\xA9", u"Caf\u00E9"},
      {"\xE2\x82\xAC 5", u"\u20AC 5"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},  // outside the basic plane: a surrogate pair
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.utf8;
    // Converts back as well, so a row fails if either direction loses anything.
    EXPECT_EQ(WideToUtf8(c.wide), c.utf8) << c.utf8;
    EXPECT_EQ(Variant::FromUtf8(c.utf8).ToUtf8(), c.utf8);
  }
  // Ill-formed input never breaks the text: one replacement character per bad byte.
  EXPECT_EQ(Utf8ToWide("a\xC3(b"), u"a\uFFFD(b");
  // The byte E9 opens a three-byte sequence. The first is followed by a plain letter and the
  // second by the end of the text, so each is replaced on its own and the letter survives.
  EXPECT_EQ(Utf8ToWide("\xE9t\xE9"), u"\uFFFDt\uFFFD");
  EXPECT_EQ(Utf8ToWide("\xC0\xAF"), u"\uFFFD\uFFFD");  // overlong form
  // Half of a surrogate pair is no character; it becomes U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(WideToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

TEST(WideString, Windows1252BothWays) {
  // Windows-1252 has the euro sign at 80 and the en dash at 96, where Latin-1 has control
  // characters.
  EXPECT_EQ(AnsiToWide("Caf\xE9 \x80 \x96"), u"Caf\u00E9 \u20AC \u2013");
  bool lossless = false;
  EXPECT_EQ(WideToAnsi(u"Caf\u00E9 \u20AC", &lossless), "Caf\xE9 \x80");
  EXPECT_TRUE(lossless);
  // A character without a counterpart becomes one question mark. The second one is a surrogate
  // pair in UTF-16 and still yields a single mark, not two.
  EXPECT_EQ(WideToAnsi(u"\u65E5 \U0001F600", &lossless), "? ?");
  EXPECT_FALSE(lossless);
  EXPECT_EQ(Variant::FromAnsi("\xE9").ToUtf8(), "\xC3\xA9");
  EXPECT_EQ(Variant::FromUtf8("\xC3\xA9").ToAnsi(), "\xE9");
}

}  // namespace
}  // namespace tw::plat
