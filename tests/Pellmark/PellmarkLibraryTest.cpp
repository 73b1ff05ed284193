// The built Pellmark library, loaded as the host loads it: registered into a sandboxed registry,
// its object made through its class factory and started through IDispatch, then unregistered and
// unloaded. The testing variant (the same code with one more export) also describes its windows.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "platform/automation/Automation.h"
#include "platform/registry/RegistryHive.h"
#include "platform/rosehost/HostTesting.h"
#include "tests/Pellmark/HostModels.h"
#include "tests/support/LibrarySymbols.h"
#include "tests/support/LoadedLibrary.h"
#include "tests/support/TempFolder.h"

namespace tw::pellmark::test {
namespace {

using namespace tw::plat;
using tw::test::DefinedDynamicSymbols;
using tw::test::IsLoaded;
using tw::test::LoadedLibrary;

const std::string kLibrary = PELLMARK_LIBRARY;
const std::string kTestingLibrary = PELLMARK_TESTING_LIBRARY;
const std::string kClasses = "Software\\Classes\\";

using DescribeFn = const char* (*)();


TEST(PellmarkLibrary, ExportsExactlyTheFourLibraryExports) {
  const std::set<std::string> four = {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                      "DllUnregisterServer"};
  const std::set<std::string> symbols = DefinedDynamicSymbols(kLibrary);
  // An empty result is taken to mean that the tool could not run, so the test is skipped rather
  // than failed.
  if (symbols.empty()) GTEST_SKIP() << "nm is not available";
  EXPECT_EQ(symbols, four);
  std::set<std::string> testing = four;
  testing.insert("PellmarkTestingDescribe");
  EXPECT_EQ(DefinedDynamicSymbols(kTestingLibrary), testing);
}

// The parameter is the path of the library to load, so the delivered and the testing variant go
// through the same steps.
class PellmarkLibraryEndToEnd : public ::testing::TestWithParam<std::string> {};

TEST_P(PellmarkLibraryEndToEnd, RegisterCreateStartUnregisterAndUnload) {
  const std::string path = GetParam();
  // Made before the library is loaded and, being declared first, destroyed after it, so
  // registration and removal both stay inside the sandbox.
  tw::test::RegistrySandbox sandbox;
  ComPtr<HostApplication> app = MakeApplication(kShapesModel);
  ComPtr<rosehost::HostCategory> root(app->CurrentModel()->RootCategory());
  // Held by the supplier lists: TBrush as a key, TShape as a key and as a client entry.
  ComPtr<rosehost::HostClass> brush(app->CurrentModel()->FindClasses("TBrush").at(0));
  ComPtr<rosehost::HostClass> shape(app->CurrentModel()->FindClasses("TShape").at(0));
  // If something had it loaded already, Unload at the end would leave it in the process, and the
  // window with it.
  ASSERT_FALSE(IsLoaded(path));

  LoadedLibrary lib(path);
  ASSERT_NE(lib.Handle(), nullptr) << ::dlerror();
  auto registerServer = lib.Export<DllRegisterServerFn>("DllRegisterServer");
  auto unregisterServer = lib.Export<DllUnregisterServerFn>("DllUnregisterServer");
  auto canUnloadNow = lib.Export<DllCanUnloadNowFn>("DllCanUnloadNow");
  auto getClassObject = lib.Export<DllGetClassObjectFn>("DllGetClassObject");
  auto describe = lib.Export<DescribeFn>("PellmarkTestingDescribe");
  ASSERT_TRUE(registerServer && unregisterServer && canUnloadNow && getClassObject);
  EXPECT_EQ(describe != nullptr, path == kTestingLibrary);

  ASSERT_EQ(registerServer(), S_OK);
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID("Pellmark.Quor", &clsid), S_OK);
  const std::string classKey = kClasses + "CLSID\\" + GuidToString(clsid);
  // Kept outside the block, because the key is needed again after unregistering, when the registry
  // can no longer supply it.
  std::string typeLibrary;
  {
    const RegistryHive hive = RegistryHive::Load(sandbox.UserHive());
    EXPECT_EQ(hive.ReadValue(classKey + "\\InprocServer32", "").value_or(""),
              std::filesystem::canonical(path).string());
    EXPECT_EQ(hive.ReadValue(classKey + "\\InprocServer32", "ThreadingModel").value_or(""), "Apartment");
    EXPECT_EQ(hive.ReadValue(classKey + "\\ProgID", "").value_or(""), "Pellmark.Quor");
    typeLibrary = hive.ReadValue(classKey + "\\TypeLib", "").value_or("");
    EXPECT_EQ(hive.ReadValue(kClasses + "TypeLib\\" + typeLibrary + "\\1.0", "").value_or(""),
              "Pellmark Type Library");
  }

  {
    // Factory, both objects and the Variant live in this block. They are released at its end, so
    // whatever holds the library and the host objects after it is the window.
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(clsid, IClassFactory::kIid, factory.PutVoid()), S_OK);
    ComPtr<IDispatch> quor;
    ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::kIid, quor.PutVoid()), S_OK);
    ComPtr<IDispatch> second;
    ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::kIid, second.PutVoid()), S_OK);
    EXPECT_NE(quor.Get(), second.Get()) << "a new object for each request";
    EXPECT_EQ(canUnloadNow(), S_FALSE);

    const Variant rose(app);
    EXPECT_TRUE(DispatchInvokeByName(quor.Get(), "Start", InvokeKind::Method, DispArgs(&rose, 1)).IsEmpty());
    if (describe != nullptr) {
      // The rows follow from the model: TShape.Brush has type TBrush, so TBrush is a key with
      // TShape as its client, and likewise TList with TRoot and TShape with TCircle. Width gives
      // no row, since Integer is not a class of the model. The check digits 100 mean that General
      // Association alone is on.
      EXPECT_EQ(std::string(describe()),
                "window \"Pellmark\" shown newest\n"
                "page Supplier View; AssocPanel shown; checks 100; mask *\n"
                "packages:\n"
                "Logical View [state 1] [clWhite on clBlue]\n"
                "  Shapes [state 1] [clWhite on clBlue]\n"
                "    Fill [state 1] [clWhite on clBlue]\n"
                "  Util [state 1] [clWhite on clBlue]\n"
                "chosen: TBrush TCircle TCursor TList TRoot TShape\n"
                "attribute types:\n"
                "TBrush [state 2] key TBrush; clients TShape\n"
                "TList [state 2] key TList; clients TRoot\n"
                "TShape [state 2] key TShape; clients TCircle\n"
                "associations:\n"
                "TBrush [state 2] key TBrush; clients\n"
                "TShape [state 2] key TShape; clients\n");
    }
  }
  // The window keeps the library and the host's objects while it is alive.
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  // (The test holds one reference to each itself.)
  EXPECT_GT(rosehost::testing::OutstandingReferences(*app), 1);
  EXPECT_GT(rosehost::testing::OutstandingReferences(*root), 1);
  EXPECT_GT(rosehost::testing::OutstandingReferences(*brush), 1);

  // Has to come before Unload, since the function itself lives in the library.
  ASSERT_EQ(unregisterServer(), S_OK);
  {
    const RegistryHive hive = RegistryHive::Load(sandbox.UserHive());
    EXPECT_FALSE(hive.KeyExists(classKey));
    EXPECT_FALSE(hive.KeyExists(kClasses + "Pellmark.Quor"));
    EXPECT_FALSE(hive.KeyExists(kClasses + "TypeLib\\" + typeLibrary));
  }

  // Unloading frees the window, which lets go of every host object it held.
  lib.Unload();
  // Checked first, since the counts below can fall to one only when the window is really gone. The
  // exported function pointers are no longer valid from here on.
  EXPECT_FALSE(IsLoaded(path));
  EXPECT_EQ(rosehost::testing::OutstandingReferences(*app), 1);
  EXPECT_EQ(rosehost::testing::OutstandingReferences(*root), 1);
  EXPECT_EQ(rosehost::testing::OutstandingReferences(*brush), 1);
  // TShape was held twice, as a key and as a client of TBrush, so a count of one shows that both
  // references were released.
  EXPECT_EQ(rosehost::testing::OutstandingReferences(*shape), 1);
}

// The names depend on the order of the values: index 0 is kLibrary, and the other is the testing
// variant.
INSTANTIATE_TEST_SUITE_P(Libraries, PellmarkLibraryEndToEnd, ::testing::Values(kLibrary, kTestingLibrary),
                         [](const auto& info) { return info.index == 0 ? "Pellmark" : "PellmarkTesting"; });

// Covers two ways a start can fail: the current model cannot be fetched, or it is fetched but nil.
// Each must come back as a failed result with error information, and leave neither a window nor a
// message box behind.
TEST(PellmarkLibrary, FailingStartReportsTheMessageAndLeavesNoWindow) {
  tw::test::RegistrySandbox sandbox;
  ComPtr<TFailingApplication> failing = MakeObject<TFailingApplication>();
  ComPtr<HostApplication> noModel(new HostApplication(false));
  noModel->SetCurrentModel(nullptr);  // its current model is a nil object
  const struct {
    IDispatch* app;
    const char* message;
  } cases[] = {{failing.Get(), "No model is open"}, {noModel.Get(), "Invalid pointer"}};

  LoadedLibrary lib(kTestingLibrary);
  ASSERT_NE(lib.Handle(), nullptr) << ::dlerror();
  auto getClassObject = lib.Export<DllGetClassObjectFn>("DllGetClassObject");
  auto canUnloadNow = lib.Export<DllCanUnloadNowFn>("DllCanUnloadNow");
  auto describe = lib.Export<DescribeFn>("PellmarkTestingDescribe");
  {
    ComPtr<IClassFactory> factory;
    // The class is named by its identifier here, since this test registers nothing and a ProgID
    // lookup would find no entry in the sandbox.
    ASSERT_EQ(getClassObject(CLSID{MakeGuid("{92187E6E-6F94-4308-B11F-6BC186F5E6D0}")}, IClassFactory::kIid,
                             factory.PutVoid()),
              S_OK);
    ComPtr<IDispatch> quor;
    ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::kIid, quor.PutVoid()), S_OK);
    // Looking the name up first and then calling Invoke directly keeps the failure as a result
    // code that the test can read.
    DISPID start = DISPID_UNKNOWN;
    ASSERT_EQ(quor->GetIDsOfNames(u"Start", &start), S_OK);
    for (const auto& c : cases) {
      const Variant rose(c.app);
      // Clears what the case before left, so that the message read below must come from this call.
      ClearErrorInfo();
      EXPECT_TRUE(Failed(quor->Invoke(start, InvokeKind::Method, DispArgs(&rose, 1), nullptr))) << c.message;
      TErrorInfo info;
      ASSERT_TRUE(GetErrorInfo(info));
      EXPECT_EQ(WideToUtf8(info.description), c.message);
      EXPECT_EQ(WideToUtf8(info.source), "Pellmark.Quor");
      EXPECT_STREQ(describe(), "") << "no window and no message box";
    }
  }
  // The factory and the object were released with the block, so S_OK here contrasts with the
  // S_FALSE that the live window causes in the test above.
  EXPECT_EQ(canUnloadNow(), S_OK) << "no window keeps the library";
  EXPECT_EQ(failing->RefCount(), 1u) << "only the test's own reference";
  EXPECT_EQ(rosehost::testing::OutstandingReferences(*noModel), 1);
}

}  // namespace
}  // namespace tw::pellmark::test
