#pragma once
// The server side of one library (a deliverable, or a test library): its class factories, its
// type library's name and id, the count of its live objects and locks, and the four library
// exports that serve them.
//
// This code is compiled into each library (a static library with hidden visibility), so every
// library has its own ComServer(). A deliverable defines its exports with one macro:
//
//   static void InitPellmark(tw::plat::TComServer& server) {   // runs once, at the first export call
//     server.SetTypeLibrary("Pellmark Type Library", LIBID_Pellmark);
//     server.AddFactory(tw::plat::TComObjectFactory::Make<TQuor>(CLSID_Quor, "Pellmark.Quor",
//                                                                 "Quor Object", "Apartment"));
//   }
//   TW_AUTOMATION_SERVER_EXPORTS(InitPellmark)
//
// and builds with tarnwick_add_automation_server (platform/automation/CMakeLists.txt), which
// exports exactly DllGetClassObject, DllCanUnloadNow, DllRegisterServer and DllUnregisterServer.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/automation/AutomationShared.h"
#include "platform/automation/ClassFactory.h"

namespace tw::plat {

// Something a library keeps from its first export call to its unload (its library-lifetime
// object); freed before the factories, in the reverse order of Own.
class TLibraryObject {
 public:
  virtual ~TLibraryObject() = default;
};

class TComServer {
 public:
  using Initializer = void (*)(TComServer& server);

  TComServer() = default;
  ~TComServer();
  TComServer(const TComServer&) = delete;
  TComServer& operator=(const TComServer&) = delete;

  // Runs init on the first call (later calls do nothing). A failing init is reported as a
  // failed result with error information (and tried again on the next call); it never throws.
  HRESULT EnsureInitialized(Initializer init) noexcept;

  void AddFactory(ComPtr<TComObjectFactory> factory);
  const std::vector<ComPtr<TComObjectFactory>>& Factories() const { return factories_; }
  void SetTypeLibrary(std::string name, const GUID& libId);
  void Own(std::unique_ptr<TLibraryObject> object);

  // The library file that holds this code.
  std::filesystem::path ModuleFileName() const;

  // The exports (none throws). GetClassObject: CLASS_E_CLASSNOTAVAILABLE for a class of
  // another library. CanUnloadNow: S_OK when no object of this library is alive and no lock is
  // held, else S_FALSE. RegisterServer/UnregisterServer: every factory's class in the registry
  // (SELFREG_E_CLASS with error information when the registry refuses).
  HRESULT GetClassObject(const CLSID& clsid, const IID& iid, void** out) noexcept;
  HRESULT CanUnloadNow() const noexcept;
  HRESULT RegisterServer() noexcept;
  HRESULT UnregisterServer() noexcept;

  // The registration written for one factory.
  TClassRegistration RegistrationOf(const TComObjectFactory& factory) const;

 private:
  std::mutex initMutex_;
  bool initialized_ = false;
  std::vector<ComPtr<TComObjectFactory>> factories_;
  std::vector<std::unique_ptr<TLibraryObject>> owned_;
  std::string typeLibraryName_;
  GUID typeLibraryId_;
};

// This library's server (one per library, made on first use).
TComServer& ComServer();

// Counts of this library: live TAutoObjects and factory locks. A library may also lock itself
// (a window that must outlive its automation object).
void ModuleLock();
void ModuleUnlock();
std::uint32_t ModuleLockCount();
std::uint32_t ModuleObjectCount();
// Kept by TAutoObject's constructor and destructor.
void ModuleObjectCreated();
void ModuleObjectDestroyed();

}  // namespace tw::plat

#define TW_AUTOMATION_EXPORT extern "C" __attribute__((visibility("default")))

#define TW_AUTOMATION_SERVER_EXPORTS(InitFunction)                                           \
  TW_AUTOMATION_EXPORT ::tw::plat::HRESULT DllGetClassObject(                                \
      const ::tw::plat::CLSID& clsid, const ::tw::plat::IID& iid, void** out) {              \
    if (out != nullptr) *out = nullptr;                                                      \
    const ::tw::plat::HRESULT hr = ::tw::plat::ComServer().EnsureInitialized(&InitFunction); \
    if (::tw::plat::Failed(hr)) return hr;                                                   \
    return ::tw::plat::ComServer().GetClassObject(clsid, iid, out);                          \
  }                                                                                          \
  TW_AUTOMATION_EXPORT ::tw::plat::HRESULT DllCanUnloadNow() {                               \
    return ::tw::plat::ComServer().CanUnloadNow();                                           \
  }                                                                                          \
  TW_AUTOMATION_EXPORT ::tw::plat::HRESULT DllRegisterServer() {                             \
    const ::tw::plat::HRESULT hr = ::tw::plat::ComServer().EnsureInitialized(&InitFunction); \
    if (::tw::plat::Failed(hr)) return hr;                                                   \
    return ::tw::plat::ComServer().RegisterServer();                                         \
  }                                                                                          \
  TW_AUTOMATION_EXPORT ::tw::plat::HRESULT DllUnregisterServer() {                           \
    const ::tw::plat::HRESULT hr = ::tw::plat::ComServer().EnsureInitialized(&InitFunction); \
    if (::tw::plat::Failed(hr)) return hr;                                                   \
    return ::tw::plat::ComServer().UnregisterServer();                                       \
  }
