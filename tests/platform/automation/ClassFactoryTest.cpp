/*
 * Tests class creation in three layers: a factory asked directly, class objects registered in the
 * running process and found by class id, and class entries stored in the registry. A failure is
 * checked twice, as a result code or exception and as the message left in the error information,
 * which TakeDescription reads. The tests that touch registration open a RegistrySandbox first, so
 * that lookups and writes stay within the test's own hive. After a change the registry tests load
 * the hive again, because they judge what was stored and not what a call reported.
 */
#include <gtest/gtest.h>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryHive.h"
#include "tests/platform/automation/TestObjects.h"
#include "tests/support/TempFolder.h"

namespace tw::plat {
namespace {

using fixtures::TThing;

// The braced texts of these ids are spelled out again in the expected keys, values and messages
// below, so an id and its texts must change together.
constexpr CLSID CLSID_Thing = MakeGuid("{6D1C2A40-0F3B-4C55-9A61-2B7E5A0C1E01}");
constexpr CLSID CLSID_Nowhere = MakeGuid("{6D1C2A40-0F3B-4C55-9A61-2B7E5A0C1E02}");
constexpr GUID LIBID_Things = MakeGuid("{6D1C2A40-0F3B-4C55-9A61-2B7E5A0C1E03}");

std::string TakeDescription() {
  TErrorInfo info;
  return GetErrorInfo(info) ? WideToUtf8(info.description) : "<none>";
}

TEST(ClassFactory, CreatesOneNewObjectPerRequest) {
  ComPtr<TComObjectFactory> factory =
      TComObjectFactory::Make<TThing>(CLSID_Thing, "Tests.Thing", "Thing Object", "");
  ComPtr<IDispatch> a;
  ComPtr<IDispatch> b;
  ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::kIid, a.PutVoid()), S_OK);
  // Asks by the object's own interface id but holds the answer as IDispatch, since IThing is an id
  // without a C++ type.
  ASSERT_EQ(factory->CreateInstance(nullptr, fixtures::IID_IThing, b.PutVoid()), S_OK);
  EXPECT_FALSE(SameObject(a.Get(), b.Get()));
  // The factory hands its programmatic identifier to the object as error source. The test reads it
  // from the object because errors raised later carry that name.
  EXPECT_EQ(static_cast<TAutoObject*>(a.Get())->ErrorSource(), "Tests.Thing");
  // One reference, the one held by a. A count of 2 would mean that creation kept a reference it
  // should have passed on.
  EXPECT_EQ(static_cast<TAutoObject*>(a.Get())->RefCount(), 1u);

  // Refusals leave nothing behind (ASan reports a leaked object).
  ComPtr<IUnknown> none;
  // A non-null first argument asks for aggregation, which is refused whatever interface is wanted.
  // The next call is a plain request that fails on the interface alone.
  EXPECT_EQ(factory->CreateInstance(a.Get(), IUnknown::kIid, none.PutVoid()), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->CreateInstance(nullptr, IClassFactory::kIid, none.PutVoid()), E_NOINTERFACE);
  EXPECT_FALSE(none);
}

TEST(ClassFactory, FailingCreationIsAResultWithTheMessage) {
  // The creator's return type is written out because a body that only throws would otherwise be
  // deduced as void and not fit the factory's parameter.
  ComPtr<TComObjectFactory> factory(new TComObjectFactory(
      CLSID_Thing, "Tests.Broken", "Broken", "", []() -> ComPtr<IUnknown> {
        throw tw::Exception("cannot make it");
      }));
  ComPtr<IUnknown> object;
  // The exception must not leave CreateInstance: it becomes a code, and its text travels
  // separately in the error information.
  EXPECT_EQ(factory->CreateInstance(nullptr, IUnknown::kIid, object.PutVoid()), E_UNEXPECTED);
  EXPECT_EQ(TakeDescription(), "cannot make it");
  EXPECT_FALSE(object);
}

TEST(ClassObjectTable, CreationByClassThroughRegisteredClassObjects) {
  // With an empty registry, a successful creation can only come from the class object table.
  tw::test::RegistrySandbox sandbox;  // nothing registered in the registry
  ComPtr<TComObjectFactory> factory =
      TComObjectFactory::Make<TThing>(CLSID_Thing, "Tests.Thing", "Thing Object", "");
  std::uint32_t cookie = 0;
  // The cookie names this one registration. The class id could not, since the same class is
  // registered twice further down.
  ASSERT_EQ(CoRegisterClassObject(CLSID_Thing, factory.Get(), &cookie), S_OK);

  ComPtr<IDispatch> object = CreateDispatchObject(CLSID_Thing);
  ASSERT_TRUE(object);
  EXPECT_EQ(DispatchGet(object.Get(), 100).ToUtf8(), "thing");
  EXPECT_TRUE(CreateComObject(CLSID_Thing).As<IDispatch>());

  // A later registration of the same class wins until it is revoked.
  ComPtr<TComObjectFactory> other(new TComObjectFactory(
      CLSID_Thing, "Tests.Other", "Other", "", [] {
        // The name marks which factory made the object: "thing" is the default of the first,
        // "other" comes from this creator.
        ComPtr<TThing> t = MakeObject<TThing>();
        t->name = "other";
        return ComPtr<IUnknown>(t->AsUnknown());
      }));
  std::uint32_t otherCookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_Thing, other.Get(), &otherCookie), S_OK);
  EXPECT_EQ(DispatchGet(CreateDispatchObject(CLSID_Thing).Get(), 100).ToUtf8(), "other");
  // Revoking by the second cookie takes away only the second registration, so the next creation
  // falls back to the first factory and reads "thing" again.
  EXPECT_EQ(CoRevokeClassObject(otherCookie), S_OK);
  EXPECT_EQ(DispatchGet(CreateDispatchObject(CLSID_Thing).Get(), 100).ToUtf8(), "thing");

  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  // A cookie is good for one revocation; using it again is reported and changes nothing.
  EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
  try {
    CreateComObject(CLSID_Thing);
    FAIL() << "created a revoked class";
  } catch (const EOleException& e) {
    EXPECT_EQ(e.ErrorCode(), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(std::string(e.what()),
              "Class not registered: {6D1C2A40-0F3B-4C55-9A61-2B7E5A0C1E01}");
  }
  // Only the local pointer is left, so both the table and the creations above have given back
  // their references to the factory.
  EXPECT_EQ(factory->RefCount(), 1u);

  {
    // The registration lasts as long as this object: creation works inside the braces and fails
    // right after them, without an explicit revoke.
    TClassObjectRegistration scoped(CLSID_Thing, factory.Get());
    EXPECT_TRUE(CreateDispatchObject(CLSID_Thing));
  }
  EXPECT_THROW(CreateDispatchObject(CLSID_Thing), EOleException);
  EXPECT_EQ(factory->RefCount(), 1u);
}

TEST(ClassRegistration, WritesAndRemovesTheClassInTheRegistry) {
  tw::test::RegistrySandbox sandbox;
  // The field order is class id, programmatic identifier, description, threading model, library
  // path, type library id and type library name.
  TClassRegistration entry{CLSID_Thing, "Tests.Thing", "Thing Object", "Apartment",
                           "/opt/things/libthing.so", LIBID_Things, "Things Type Library"};
  ASSERT_EQ(RegisterClassEntry(entry), S_OK);

  const RegistryHive hive = RegistryHive::Load(sandbox.UserHive());
  const std::string key = "Software\\Classes\\CLSID\\{6D1C2A40-0F3B-4C55-9A61-2B7E5A0C1E01}";
  const std::string lib = "Software\\Classes\\TypeLib\\{6D1C2A40-0F3B-4C55-9A61-2B7E5A0C1E03}\\1.0";
  struct Expected {
    std::string key;
    std::string name;
    std::string data;
  } expected[] = {
      {key, "", "Thing Object"},
      {key + "\\InprocServer32", "", "/opt/things/libthing.so"},
      {key + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {key + "\\ProgID", "", "Tests.Thing"},
      {key + "\\TypeLib", "", "{6D1C2A40-0F3B-4C55-9A61-2B7E5A0C1E03}"},
      {"Software\\Classes\\Tests.Thing", "", "Thing Object"},
      {"Software\\Classes\\Tests.Thing\\CLSID", "", "{6D1C2A40-0F3B-4C55-9A61-2B7E5A0C1E01}"},
      {lib, "", "Things Type Library"},
      {lib + "\\0\\linux", "", "/opt/things/libthing.so"},
  };
  for (const Expected& e : expected) {
    // An empty value name reads the key's default value. "<missing>" keeps an absent value apart
    // from one that is stored but empty.
    EXPECT_EQ(hive.ReadValue(e.key, e.name).value_or("<missing>"), e.data) << e.key << " " << e.name;
  }
  EXPECT_EQ(ProgIDToClassID("tests.THING"), CLSID_Thing);  // names without case, as the registry
  // Text in braces is taken as the class id itself. This id is not registered, so the answer
  // cannot have come from a lookup.
  EXPECT_EQ(ProgIDToClassID("{6D1C2A40-0F3B-4C55-9A61-2B7E5A0C1E02}"), CLSID_Nowhere);

  // Registering again without a threading model removes the old value.
  entry.threadingModel.clear();
  // Writing only the non-empty fields would leave "Apartment" from the first registration in
  // place, and the class would keep a threading model it no longer has.
  ASSERT_EQ(RegisterClassEntry(entry), S_OK);
  EXPECT_FALSE(RegistryHive::Load(sandbox.UserHive())
                   .ReadValue(key + "\\InprocServer32", "ThreadingModel")
                   .has_value());

  ASSERT_EQ(UnregisterClassEntry(entry), S_OK);
  const RegistryHive after = RegistryHive::Load(sandbox.UserHive());
  EXPECT_FALSE(after.KeyExists(key));
  EXPECT_FALSE(after.KeyExists("Software\\Classes\\Tests.Thing"));
  // The key is checked without its "1.0" level, so the library's whole branch has to go and not
  // just the version below it.
  EXPECT_FALSE(after.KeyExists("Software\\Classes\\TypeLib\\{6D1C2A40-0F3B-4C55-9A61-2B7E5A0C1E03}"));
  EXPECT_EQ(UnregisterClassEntry(entry), S_OK);  // nothing left to remove is no failure

  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID("Tests.Thing", &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(TakeDescription(), "Invalid class string: Tests.Thing");
}

TEST(ClassRegistration, UnregisteringLeavesAnIdentifierTakenOverByAnotherClass) {
  tw::test::RegistrySandbox sandbox;
  // GUID_NULL with an empty library name registers a class without a type library.
  const TClassRegistration first{CLSID_Thing, "Tests.Thing", "Old", "", "/old.so", GUID_NULL, ""};
  const TClassRegistration second{CLSID_Nowhere, "Tests.Thing", "New", "", "/new.so", GUID_NULL, ""};
  ASSERT_EQ(RegisterClassEntry(first), S_OK);
  ASSERT_EQ(RegisterClassEntry(second), S_OK);
  // By now the identifier's CLSID value names the second class. Removing the first must compare
  // that value with its own id before deleting the key, or the second class would lose its name.
  ASSERT_EQ(UnregisterClassEntry(first), S_OK);
  EXPECT_EQ(ProgIDToClassID("Tests.Thing"), CLSID_Nowhere);
  ASSERT_EQ(UnregisterClassEntry(second), S_OK);
  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID("Tests.Thing", &clsid), CO_E_CLASSSTRING);
  // The failed lookup left a message behind; it is dropped here so that no later test reads it.
  ClearErrorInfo();
}

TEST(ClassRegistration, ProgrammaticIdentifiersCannotNameOtherKeys) {
  tw::test::RegistrySandbox sandbox;
  TClassRegistration entry{CLSID_Thing, "Tests.Thing", "Thing Object", "", "/x.so", GUID_NULL, ""};
  // The class is really registered, so the names below are refused for their form and not for lack
  // of anything to find. The last one differs from a valid name only by its line break.
  ASSERT_EQ(RegisterClassEntry(entry), S_OK);
  CLSID clsid;
  // "CLSID\{...}" would read below the class key; a key separator is no part of an identifier.
  for (const char* bad : {"", "CLSID\\{6D1C2A40-0F3B-4C55-9A61-2B7E5A0C1E01}\\ProgID", "Tests\\Thing",
                          "Tests.Thing\n"}) {
    EXPECT_EQ(CLSIDFromProgID(bad, &clsid), CO_E_CLASSSTRING) << bad;
  }
  entry.progId = "..\\Tests";
  // Registration applies the same rule as lookup, so such a name is turned away before it can
  // become part of a key path.
  EXPECT_EQ(RegisterClassEntry(entry), SELFREG_E_CLASS);
  EXPECT_EQ(TakeDescription(), "Invalid programmatic identifier: ..\\Tests");
}

}  // namespace
}  // namespace tw::plat
