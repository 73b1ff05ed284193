/*
 * Drives automation objects through IDispatch: interface queries, reference counts, members by id
 * and by name, inherited tables, output arguments and failures. Invoke and GetIDsOfNames answer
 * with codes and leave the details in the error information, while the Dispatch helpers take those
 * details and raise them as EOleException. The error information lives outside the object, so a
 * test reads it directly after the failing call. TThing is the plain subject, and TSpecialThing
 * shows what a derived table changes.
 */
#include <gtest/gtest.h>

#include "platform/automation/ComServer.h"
#include "tests/platform/automation/TestObjects.h"

namespace tw::plat {
namespace {

using fixtures::TThing;

// An object whose table extends TThing's: replaces Name's get, adds a member, another interface.
class TSpecialThing : public TThing {
 public:
  // The table is built on the first call and shared by all instances, which is why its functions
  // receive the object as a parameter and capture nothing. The base table is fetched with a
  // qualified call; an unqualified one would come back to this override while its static is still
  // being built.
  const DispatchTable& GetDispatchTable() const override {
    static const DispatchTable table =
        DispatchTable::Build<TSpecialThing>(&TThing::GetDispatchTable())
            .Interface(fixtures::IID_IOther)
            .Get(100, "Name", [](TSpecialThing& t, DispArgs) { return Variant::FromUtf8("special " + t.name); })
            .Get(300, "Special", [](TSpecialThing&, DispArgs) { return Variant(true); })
            .Table();
    return table;
  }
};

struct Failure {
  HRESULT code;
  std::string description;
  std::string source;
};

// The failing call is written as the argument, so it has finished before the body reads the error
// information. Code and details therefore belong to the same call.
Failure TakeFailure(HRESULT hr) {
  TErrorInfo info;
  const bool present = GetErrorInfo(info);
  return {hr, present ? WideToUtf8(info.description) : "<none>", present ? WideToUtf8(info.source) : "<none>"};
}

TEST(AutoObject, QueryInterfaceAnswersItsInterfacesAndRefusesOthers) {
  ComPtr<TSpecialThing> thing = MakeObject<TSpecialThing>();
  struct Case {
    IID iid;
    bool supported;
  } cases[] = {
      {IUnknown::kIid, true},     {IDispatch::kIid, true},       {fixtures::IID_IThing, true},
      {fixtures::IID_IOther, true},   {IClassFactory::kIid, false},
      {MakeGuid("{00000000-0000-0000-0000-000000000001}"), false},
  };
  for (const Case& c : cases) {
    // Starts as a non-null dummy, so a refused query passes only if it sets the pointer to null
    // itself.
    void* out = reinterpret_cast<void*>(1);
    const HRESULT hr = thing->QueryInterface(c.iid, &out);
    EXPECT_EQ(hr, c.supported ? S_OK : E_NOINTERFACE) << GuidToString(c.iid);
    EXPECT_EQ(out != nullptr, c.supported) << GuidToString(c.iid);
    // Each successful query hands over a reference. Without this release the four supported
    // interfaces would leave the count at 5 instead of 1.
    if (out != nullptr) static_cast<IUnknown*>(out)->Release();
  }
  EXPECT_EQ(thing->RefCount(), 1u);
  // The smart pointer's cast: null when lacking, the same object when present.
  EXPECT_FALSE(thing.As<IClassFactory>());
  EXPECT_TRUE(SameObject(thing.Query<IDispatch>(fixtures::IID_IThing).Get(), thing.Get()));
  // A plain TThing lacks the derived class's interface.
  EXPECT_FALSE(MakeObject<TThing>().Query<IDispatch>(fixtures::IID_IOther));
}

TEST(AutoObject, ReferenceCountsBalanceAndTheLastReleaseFreesTheObject) {
  // A local class cannot have static data members or use the function's automatic variables, so
  // the counter is a static of the test.
  static int destroyed = 0;
  class TCounted : public TThing {
   public:
    ~TCounted() override { ++destroyed; }
  };
  // The static outlives the test body, so it is reset in case the test runs more than once in a
  // process.
  destroyed = 0;
  // Compared as a difference, because other objects of the program may be alive at this point.
  const std::uint32_t before = ModuleObjectCount();
  {
    ComPtr<TCounted> a = MakeObject<TCounted>();
    EXPECT_EQ(ModuleObjectCount(), before + 1);
    ComPtr<IDispatch> b = a;  // copy: +1
    ComPtr<IUnknown> c = b.As<IUnknown>();  // query: +1
    Variant v(b);  // variant: +1
    Variant w = v;  // copy of the variant: +1
    // The holders are a, b, c, v and w. Clearing w and resetting c then leaves a, b and v, which
    // makes 3.
    EXPECT_EQ(a->RefCount(), 5u);
    w = Variant();
    c.Reset();
    EXPECT_EQ(a->RefCount(), 3u);
    // Detach empties b without releasing, so the reference now belongs to the raw pointer and must
    // be adopted. Wrapping it in the ordinary way would add a reference that nobody gives back.
    IDispatch* raw = b.Detach();
    ComPtr<IDispatch> adopted = ComPtr<IDispatch>::Adopt(raw);  // no count change
    EXPECT_EQ(a->RefCount(), 3u);
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(ModuleObjectCount(), before);
}

TEST(AutoObject, ByIdAndByNameInAnyCaseReachTheSameMember) {
  ComPtr<TThing> thing = MakeObject<TThing>();
  // Borrowed from thing, which stays in scope and keeps the object alive.
  IDispatch* d = thing.Get();
  EXPECT_EQ(DispatchCall(d, 208, {Variant(2), Variant(3)}).ToInt32(), 5);
  for (const char* name : {"Add", "add", "ADD", "aDd"}) {
    EXPECT_EQ(DispatchIdOfName(d, name), 208) << name;
    // The second argument is text and is converted by the member: 1 + "4" gives 5. The combined
    // kind lets a caller that knows only the name reach either a method or a property.
    EXPECT_EQ(DispatchInvokeByName(d, name, InvokeKind::Method | InvokeKind::PropertyGet,
                                   std::vector<Variant>{Variant(1), Variant(u"4")})
                  .ToInt32(),
              5)
        << name;
  }
  // One call by id and four by name. Looking up an id does not run the member, so DispatchIdOfName
  // adds nothing.
  EXPECT_EQ(thing->calls, 5);
  // A property by name: get with method-or-get, put by name, read back by id.
  EXPECT_EQ(DispatchGetByName(d, "count").ToInt32(), 5);
  DispatchPutByName(d, "NAME", Variant::FromUtf8("Caf\xC3\xA9"));
  EXPECT_EQ(thing->name, "Caf\xC3\xA9");
  EXPECT_EQ(DispatchGet(d, 100).ToWide(), u"Caf\u00E9");
  // Optional argument.
  EXPECT_EQ(DispatchCall(d, 209).ToUtf8(), "Caf\xC3\xA9");
  EXPECT_EQ(DispatchCall(d, 209, {Variant(u"!")}).ToUtf8(), "Caf\xC3\xA9!");
}

TEST(AutoObject, DerivedTableReplacesAndExtendsTheBaseTable) {
  ComPtr<TSpecialThing> thing = MakeObject<TSpecialThing>();
  // The derived entry for id 100 wins over the base's get, which would answer just "thing".
  EXPECT_EQ(DispatchGet(thing.Get(), 100).ToUtf8(), "special thing");
  EXPECT_TRUE(DispatchGetByName(thing.Get(), "special").ToBool());
  DispatchPut(thing.Get(), 100, Variant(u"x"));  // the base's put
  EXPECT_EQ(thing->name, "x");
  // Members the derived table does not mention are still reached through the base entries, here
  // Add.
  EXPECT_EQ(DispatchCall(thing.Get(), 208, {Variant(1), Variant(1)}).ToInt32(), 2);
}

TEST(AutoObject, OutParametersThroughByReferenceArguments) {
  ComPtr<TThing> thing = MakeObject<TThing>();
  bool value = false;
  WideString text;
  // The variants point at the two locals, and the member writes its answers into them. The values
  // arrive there and not in the call's return value, which is empty.
  DispatchCall(thing.Get(), 14, {Variant::Ref(value), Variant::Ref(text)});
  EXPECT_TRUE(value);
  EXPECT_EQ(text, u"thing");
}

TEST(AutoObject, FailuresAreResultsWithErrorInformationNeverExceptions) {
  ComPtr<TThing> thing = MakeObject<TThing>();
  // MakeObject bypasses the factory, so the source name that a factory would give is set by hand.
  thing->SetErrorSource("Tests.Thing");
  // The argument lists stand as named locals ahead of the table, so they are still alive when the
  // loop passes them on.
  const Variant one(1);
  const Variant two[] = {Variant(1), Variant(2)};
  const Variant three[] = {Variant(1), Variant(2), Variant(3)};
  const Variant mixed[] = {Variant(u"x"), Variant(1)};
  struct Case {
    const char* what;
    DISPID id;
    InvokeKind kind;
    DispArgs args;
    HRESULT code;
    std::string description;
  } cases[] = {
      {"unknown id", 999, InvokeKind::Method, {}, DISP_E_MEMBERNOTFOUND,
       "Member not found: dispatch id 999 (method)"},
      {"get-only member put", 202, InvokeKind::PropertyPut, DispArgs(&one, 1), DISP_E_MEMBERNOTFOUND,
       "Member not found: dispatch id 202 (put)"},
      {"method called as a get", 208, InvokeKind::PropertyGet, DispArgs(two), DISP_E_MEMBERNOTFOUND,
       "Member not found: dispatch id 208 (get)"},
      {"too few arguments", 208, InvokeKind::Method, DispArgs(&one, 1), DISP_E_BADPARAMCOUNT,
       "Invalid number of parameters: Add takes 2, not 1"},
      {"too many arguments", 209, InvokeKind::Method, DispArgs(three), DISP_E_BADPARAMCOUNT,
       "Invalid number of parameters: Describe takes 0 to 1, not 3"},
      {"member raises", 12, InvokeKind::Method, {}, E_UNEXPECTED, "Model could not be updated."},
      {"member raises an automation error", 13, InvokeKind::Method, {}, E_INVALIDARG, "refused here"},
      {"argument of the wrong type", 208, InvokeKind::Method,
       DispArgs(mixed), DISP_E_TYPEMISMATCH,
       "Type mismatch."},
  };
  for (const Case& c : cases) {
    // Starts at 7, a value that no case produces, so any write to the result on a failing path
    // would show.
    Variant result(7);
    const HRESULT hr = thing->Invoke(c.id, c.kind, c.args, &result);
    // Read before the checks, while the error information still belongs to this Invoke.
    const Failure f = TakeFailure(hr);
    EXPECT_EQ(f.code, c.code) << c.what;
    EXPECT_EQ(f.description, c.description) << c.what;
    EXPECT_EQ(f.source, "Tests.Thing") << c.what;
    EXPECT_EQ(result.ToInt32(), 7) << c.what << ": the result is left alone on failure";
  }
  // None of the failing calls may keep a reference to the object.
  EXPECT_EQ(thing->RefCount(), 1u);

  // Starts at 0 so that DISPID_UNKNOWN can only come from the failed lookup.
  DISPID id = 0;
  const Failure unknown = TakeFailure(thing->GetIDsOfNames(u"Nope", &id));
  EXPECT_EQ(unknown.code, DISP_E_UNKNOWNNAME);
  EXPECT_EQ(unknown.description, "Unknown name: Nope");
  EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST(AutoObject, CallingHelpersRaiseTheCalleesMessage) {
  ComPtr<TThing> thing = MakeObject<TThing>();
  thing->SetErrorSource("Tests.Thing");
  try {
    // Member 12 throws inside the object. The exception becomes a code with error information, and
    // the helper turns that back into an exception with the same text and source.
    DispatchCall(thing.Get(), 12);
    FAIL() << "no exception";
  } catch (const EOleException& e) {
    EXPECT_STREQ(e.what(), "Model could not be updated.");
    EXPECT_EQ(e.ErrorCode(), E_UNEXPECTED);
    EXPECT_EQ(e.Source(), "Tests.Thing");
  }
  try {
    DispatchGetByName(thing.Get(), "Missing");
    FAIL() << "no exception";
  } catch (const EOleException& e) {
    EXPECT_STREQ(e.what(), "Unknown name: Missing");
    EXPECT_EQ(e.ErrorCode(), DISP_E_UNKNOWNNAME);
  }
  // The error information was taken by the helper; a later success leaves none behind.
  DispatchGet(thing.Get(), 100);
  TErrorInfo info;
  EXPECT_FALSE(GetErrorInfo(info));
  // A null object is reported as an exception too, before there is any object to call.
  EXPECT_THROW(DispatchGet(nullptr, 100), EOleSysError);
}

TEST(AutoObject, HandleExceptionMapsExceptionsToCodes) {
  // HandleException receives only the source name and works on the exception being handled, so it
  // has to be called inside the catch block.
  auto code = [](auto thrower) {
    try {
      thrower();
    } catch (...) {
      return HandleException("Src");
    }
    return S_OK;
  };
  // An automation error keeps its own code, any other exception becomes E_UNEXPECTED with its
  // text, and a thrown 42 has no text, so the description of the code stands in. The S_OK given to
  // TakeFailure is a filler, as only the description is compared.
  EXPECT_EQ(code([] { throw EOleSysError(REGDB_E_CLASSNOTREG); }), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(TakeFailure(S_OK).description, "Class not registered");
  EXPECT_EQ(code([] { throw std::runtime_error("plain"); }), E_UNEXPECTED);
  EXPECT_EQ(TakeFailure(S_OK).description, "plain");
  EXPECT_EQ(code([] { throw 42; }), E_UNEXPECTED);
  EXPECT_EQ(TakeFailure(S_OK).description, "Catastrophic failure");
}

}  // namespace
}  // namespace tw::plat
