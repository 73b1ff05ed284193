/*
 * Tests an in-process server as a real shared library: what it exports, how it registers, creates
 * and unloads, and how a bad library path is reported. ServerLibrary holds the loaded handle for
 * the length of a test, and the entry points are fetched from it by name. The main test follows
 * the required order: register, create through the registry, release every object, ask whether the
 * library may unload, unregister. A RegistrySandbox keeps the registrations inside the test.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "platform/automation/Automation.h"
#include "platform/automation/ComServer.h"
#include "platform/registry/RegistryHive.h"
#include "tests/support/LibrarySymbols.h"
#include "tests/support/TempFolder.h"

namespace tw::plat {
namespace {

using tw::test::DefinedDynamicSymbols;

// These ids, like the type library id spelled out below, must equal the ones the server library is
// built with.
constexpr CLSID CLSID_Single = MakeGuid("{3A0E5C71-92B4-4F0D-8C3E-71A2D4B6E801}");
constexpr CLSID CLSID_Apartment = MakeGuid("{3A0E5C71-92B4-4F0D-8C3E-71A2D4B6E802}");
const std::string kClassKey = "Software\\Classes\\CLSID\\";

const std::string kLibrary = TEST_SERVER_LIBRARY;

// The library loaded for one test, with its exports.
class ServerLibrary {
 public:
  // RTLD_NOW resolves every function at load time, so an unresolved one fails here and not in the
  // middle of a test. RTLD_LOCAL keeps the library's symbols out of the program's global lookup. A
  // failed load leaves null, which the tests assert against.
  ServerLibrary() : handle_(::dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  // Function pointers obtained from Export must not be used after this point, since their code may
  // be unmapped.
  ~ServerLibrary() {
    if (handle_ != nullptr) ::dlclose(handle_);
  }
  void* Handle() const { return handle_; }
  // The symbol carries no type, so the compiler cannot check Fn against the real signature. A
  // missing name gives null.
  template <class Fn>
  Fn Export(const char* name) const {
    return reinterpret_cast<Fn>(::dlsym(handle_, name));
  }

 private:
  void* handle_;
};

TEST(ServerLibrary, ExportsExactlyTheFourLibraryExports) {
  const std::set<std::string> expected = {"DllCanUnloadNow", "DllGetClassObject",
                                          "DllRegisterServer", "DllUnregisterServer"};
  const std::set<std::string> symbols = DefinedDynamicSymbols(kLibrary);
  // An empty set means that the symbols could not be listed. The skip returns from the test, so
  // the checks after it do not run either.
  if (symbols.empty()) GTEST_SKIP() << "nm is not available";
  EXPECT_EQ(symbols, expected);

  ServerLibrary lib;
  ASSERT_NE(lib.Handle(), nullptr) << ::dlerror();
  for (const std::string& name : expected) EXPECT_NE(::dlsym(lib.Handle(), name.c_str()), nullptr) << name;
  // The runtime compiled into the library stays inside it.
  EXPECT_EQ(::dlsym(lib.Handle(), "_ZN2tw4plat9ComServerEv"), nullptr);
}

TEST(ServerLibrary, RegisterCreateCallAndUnregister) {
  // Declared before the library and therefore destroyed after it, so the sandbox is still in place
  // while the library unloads.
  tw::test::RegistrySandbox sandbox;
  ServerLibrary lib;
  ASSERT_NE(lib.Handle(), nullptr) << ::dlerror();
  auto registerServer = lib.Export<DllRegisterServerFn>("DllRegisterServer");
  auto unregisterServer = lib.Export<DllUnregisterServerFn>("DllUnregisterServer");
  auto canUnloadNow = lib.Export<DllCanUnloadNowFn>("DllCanUnloadNow");
  auto getClassObject = lib.Export<DllGetClassObjectFn>("DllGetClassObject");

  ASSERT_EQ(registerServer(), S_OK);
  {
    const RegistryHive hive = RegistryHive::Load(sandbox.UserHive());
    const std::string single = kClassKey + GuidToString(CLSID_Single) + "\\InprocServer32";
    const std::string apartment = kClassKey + GuidToString(CLSID_Apartment) + "\\InprocServer32";
    // The library registers its full path, so the build's path is resolved to the same form before
    // comparing.
    const std::string path = std::filesystem::canonical(kLibrary).string();
    EXPECT_EQ(hive.ReadValue(single, "").value_or(""), path);
    // An empty threading model is stored as no value at all, not as an empty one.
    EXPECT_FALSE(hive.ReadValue(single, "ThreadingModel").has_value());
    EXPECT_EQ(hive.ReadValue(apartment, "").value_or(""), path);
    EXPECT_EQ(hive.ReadValue(apartment, "ThreadingModel").value_or(""), "Apartment");
    EXPECT_EQ(hive.ReadValue("Software\\Classes\\TarnwickTest.Apartment\\CLSID", "").value_or(""),
              GuidToString(CLSID_Apartment));
    EXPECT_EQ(hive.ReadValue("Software\\Classes\\TypeLib\\{3A0E5C71-92B4-4F0D-8C3E-71A2D4B6E803}\\1.0", "")
                  .value_or(""),
              "Tarnwick Test Type Library");
  }

  {
    // Created by programmatic identifier through the registry and the library's class factory.
    ComPtr<IDispatch> echo = CreateOleObject("TarnwickTest.Apartment");
    ASSERT_TRUE(echo);
    // The object in echo is enough to hold the library in memory.
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    // The reply starts with the object's error source, which shows which of the two classes
    // answered.
    EXPECT_EQ(DispatchCall(echo.Get(), 1, {Variant::FromUtf8("h\xC3\xA9")}).ToUtf8(),
              "TarnwickTest.Apartment: h\xC3\xA9");
    EXPECT_EQ(DispatchInvokeByName(echo.Get(), "ECHO", InvokeKind::Method,
                                   std::vector<Variant>{Variant(7)})
                  .ToUtf8(),
              "TarnwickTest.Apartment: 7");
    // The library counts its own objects, not the test program's.
    EXPECT_EQ(DispatchGetByName(echo.Get(), "libraryobjects").ToInt32(), 1);
    try {
      DispatchCall(echo.Get(), 2);
      FAIL() << "no failure";
    } catch (const EOleException& e) {
      EXPECT_STREQ(e.what(), "echo failed");
      EXPECT_EQ(e.Source(), "TarnwickTest.Apartment");
      EXPECT_EQ(e.ErrorCode(), E_UNEXPECTED);
    }
    // By class id, through the class factory the export hands out.
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_Single, IClassFactory::kIid, factory.PutVoid()), S_OK);
    ComPtr<IDispatch> single;
    ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::kIid, single.PutVoid()), S_OK);
    EXPECT_EQ(DispatchCall(single.Get(), 1, {Variant(u"x")}).ToUtf8(), "TarnwickTest.Single: x");
    // The lock counts on its own: after both objects are released the library still answers
    // S_FALSE, and only unlocking changes that to S_OK. The factory pointer is still held then, so
    // holding a class factory does not block unloading.
    EXPECT_EQ(factory->LockServer(true), S_OK);
    single.Reset();
    echo.Reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE) << "locked";
    EXPECT_EQ(factory->LockServer(false), S_OK);
    EXPECT_EQ(canUnloadNow(), S_OK);

    ComPtr<IUnknown> none;
    EXPECT_EQ(getClassObject(MakeGuid("{3A0E5C71-92B4-4F0D-8C3E-71A2D4B6E8FF}"), IClassFactory::kIid,
                             none.PutVoid()),
              CLASS_E_CLASSNOTAVAILABLE);
    ClearErrorInfo();
  }

  ASSERT_EQ(unregisterServer(), S_OK);
  const RegistryHive after = RegistryHive::Load(sandbox.UserHive());
  EXPECT_FALSE(after.KeyExists(kClassKey + GuidToString(CLSID_Single)));
  EXPECT_FALSE(after.KeyExists(kClassKey + GuidToString(CLSID_Apartment)));
  EXPECT_FALSE(after.KeyExists("Software\\Classes\\TarnwickTest.Apartment"));
  EXPECT_THROW(CreateOleObject("TarnwickTest.Apartment"), EOleException);
  // The objects went out of scope above, so a library that creation loaded is no longer needed and
  // can be released.
  CoFreeUnusedLibraries();
}

TEST(ServerLibrary, MissingOrUnsafeLibraryFailsClearly) {
  tw::test::RegistrySandbox sandbox;
  // An absolute path in the test's own folder, so the failure comes from the absent file and not
  // from the path rule.
  const std::string missing = (sandbox.Folder() / "missing.so").string();
  struct Case {
    std::string path;
    HRESULT code;
    std::string messageStart;
  } cases[] = {
      {missing, CO_E_DLLNOTFOUND, "Cannot load library " + missing},
      // A bare name would be searched along the loader's path: refused without loading.
      {"libtw_test_automation_server.so", CO_E_DLLNOTFOUND,
       "Library path of class {3A0E5C71-92B4-4F0D-8C3E-71A2D4B6E801} is not absolute: "
       "libtw_test_automation_server.so"},
  };
  for (const Case& c : cases) {
    // Each round registers the same class again, which replaces the library path of the round
    // before.
    TClassRegistration entry{CLSID_Single, "TarnwickTest.Gone", "Gone", "", c.path, GUID_NULL, ""};
    ASSERT_EQ(RegisterClassEntry(entry), S_OK);
    try {
      CreateOleObject("TarnwickTest.Gone");
      // Records the failure without leaving the test, so the remaining path is still tried.
      ADD_FAILURE() << "created from " << c.path;
    } catch (const EOleException& e) {
      EXPECT_EQ(e.ErrorCode(), c.code) << c.path;
      // Tests that the message starts with the expected text; what follows for a failed load may
      // differ between systems.
      EXPECT_EQ(std::string(e.what()).rfind(c.messageStart, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace tw::plat
