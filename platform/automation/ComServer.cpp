/*
 * Serves one library's exports from a single static server object. Exports that need the factories
 * first run EnsureInitialized, where the initializer fills the list that class requests and
 * registration then walk in order. That list is read without a lock, so factories must be added
 * during initialization. Two atomic counters, of objects and of locks, decide whether the library
 * may be unloaded.
 */
#include "platform/automation/ComServer.h"

#include <dlfcn.h>

#include "platform/automation/OleError.h"

namespace tw::plat {
namespace {

std::atomic<std::uint32_t>& LockCounter() {
  static std::atomic<std::uint32_t> count{0};
  return count;
}

std::atomic<std::uint32_t>& ObjectCounter() {
  static std::atomic<std::uint32_t> count{0};
  return count;
}

// An address inside this library, for dladdr.
void ModuleAnchor() {}

}  // namespace

void ModuleLock() { ++LockCounter(); }
void ModuleUnlock() { --LockCounter(); }
std::uint32_t ModuleLockCount() { return LockCounter().load(); }
std::uint32_t ModuleObjectCount() { return ObjectCounter().load(); }
void ModuleObjectCreated() { ++ObjectCounter(); }
void ModuleObjectDestroyed() { --ObjectCounter(); }

TComServer& ComServer() {
  static TComServer server;
  return server;
}

// Popping from the back gives the reverse order, and this body runs before the members are
// destroyed, so the factories are still alive meanwhile.
TComServer::~TComServer() {
  while (!owned_.empty()) owned_.pop_back();
}

HRESULT TComServer::EnsureInitialized(Initializer init) noexcept {
  try {
    // Held while init runs, so a concurrent first call waits; init must not call this method
    // again, because std::mutex is not recursive.
    std::lock_guard lock(initMutex_);
    if (!initialized_) {
      if (init != nullptr) init(*this);
      // Reached only once init has returned: after a throw the flag stays false, which is what
      // makes the next call retry.
      initialized_ = true;
    }
    return S_OK;
  } catch (...) {
    return HandleException(ModuleFileName().filename().string());
  }
}

void TComServer::AddFactory(ComPtr<TComObjectFactory> factory) {
  factories_.push_back(std::move(factory));
}

void TComServer::SetTypeLibrary(std::string name, const GUID& libId) {
  typeLibraryName_ = std::move(name);
  typeLibraryId_ = libId;
}

void TComServer::Own(std::unique_ptr<TLibraryObject> object) { owned_.push_back(std::move(object)); }

std::filesystem::path TComServer::ModuleFileName() const {
  Dl_info info{};
  // The address of a function in this library makes dladdr name the library's own file, not the
  // host program. A path that cannot be made canonical is returned as dladdr gave it.
  if (::dladdr(reinterpret_cast<void*>(&ModuleAnchor), &info) != 0 && info.dli_fname != nullptr) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::canonical(info.dli_fname, ec);
    if (!ec) return p;
    return info.dli_fname;
  }
  return {};
}

HRESULT TComServer::GetClassObject(const CLSID& clsid, const IID& iid, void** out) noexcept {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  for (const ComPtr<TComObjectFactory>& f : factories_) {
    if (f->ClassId() == clsid) return f->QueryInterface(iid, out);
  }
  return ReportFailure(CLASS_E_CLASSNOTAVAILABLE,
                       HResultMessage(CLASS_E_CLASSNOTAVAILABLE) + ": " + GuidToString(clsid),
                       ModuleFileName().filename().string());
}

HRESULT TComServer::CanUnloadNow() const noexcept {
  // S_FALSE is a success code as well, so callers must compare with S_OK.
  return ModuleObjectCount() == 0 && ModuleLockCount() == 0 ? S_OK : S_FALSE;
}

TClassRegistration TComServer::RegistrationOf(const TComObjectFactory& factory) const {
  TClassRegistration r;
  r.classId = factory.ClassId();
  r.progId = factory.ProgId();
  r.description = factory.Description();
  r.threadingModel = factory.ThreadingModel();
  r.libraryPath = ModuleFileName().string();
  r.typeLibraryId = typeLibraryId_;
  r.typeLibraryName = typeLibraryName_;
  return r;
}

HRESULT TComServer::RegisterServer() noexcept {
  try {
    for (const ComPtr<TComObjectFactory>& f : factories_) {
      const HRESULT hr = RegisterClassEntry(RegistrationOf(*f));
      if (Failed(hr)) return hr;
    }
    return S_OK;
  } catch (...) {
    return HandleException(ModuleFileName().filename().string());
  }
}

HRESULT TComServer::UnregisterServer() noexcept {
  try {
    HRESULT result = S_OK;
    for (const ComPtr<TComObjectFactory>& f : factories_) {
      const HRESULT hr = UnregisterClassEntry(RegistrationOf(*f));
      // Keeps the first failure but goes on, so one refused entry does not stop the removal of the
      // others; RegisterServer instead returns at its first failure.
      if (Failed(hr) && Succeeded(result)) result = hr;
    }
    return result;
  } catch (...) {
    return HandleException(ModuleFileName().filename().string());
  }
}

}  // namespace tw::plat
