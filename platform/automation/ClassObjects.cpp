// The process's table of class objects and the libraries loaded to create objects by class.

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/automation/AutomationShared.h"
#include "platform/automation/ClassFactory.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/ComPtr.h"

namespace tw::plat {
namespace {

// One registration. Its ComPtr holds a reference, so the class object stays alive until the cookie
// is revoked.
struct TableEntry {
  std::uint32_t cookie;
  CLSID clsid;
  ComPtr<IUnknown> object;
};

struct LoadedLibrary {
  std::string path;
  void* handle;
};

// The mutex guards the other three fields. It is not recursive, so the functions below let go of
// it before they query a class object or load or ask a library, whose code may call back in here.
class ClassObjectTable {
 public:
  std::mutex mutex;
  std::vector<TableEntry> entries;  // latest registration last
  std::uint32_t nextCookie = 1;
  std::vector<LoadedLibrary> libraries;
};

// Never destroyed: class objects may still be revoked, and libraries still be asked, while the
// process's other static objects go away.
ClassObjectTable& Table() {
  static ClassObjectTable* table = new ClassObjectTable;
  return *table;
}

HRESULT Fail(HRESULT code, const std::string& message) {
  SetErrorInfo(TErrorInfo{Utf8ToWide(message), Utf8ToWide("automation")});
  return code;
}

// The library's DllGetClassObject, loading the library once.
HRESULT LibraryEntry(const std::string& path, DllGetClassObjectFn* entry) {
  ClassObjectTable& table = Table();
  void* handle = nullptr;
  {
    std::lock_guard lock(table.mutex);
    for (const LoadedLibrary& lib : table.libraries) {
      if (lib.path == path) handle = lib.handle;
    }
  }
  if (handle == nullptr) {
    // RTLD_NOW makes a library with unresolved symbols fail here instead of at a later call.
    // RTLD_LOCAL keeps its symbols out of the resolution of libraries loaded afterwards, as server
    // libraries export the same four names.
    handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = ::dlerror();
      return Fail(CO_E_DLLNOTFOUND,
                  "Cannot load library " + path + (why != nullptr ? std::string(": ") + why : ""));
    }
    std::lock_guard lock(table.mutex);
    table.libraries.push_back({path, handle});
  }
  void* symbol = ::dlsym(handle, "DllGetClassObject");
  // The library is in the table by now even without the export, so a repeated request finds its
  // handle and fails here again.
  if (symbol == nullptr) return Fail(CO_E_ERRORINDLL, "Library " + path + " has no DllGetClassObject");
  *entry = reinterpret_cast<DllGetClassObjectFn>(symbol);
  return S_OK;
}

}  // namespace

HRESULT CoRegisterClassObject(const CLSID& clsid, IUnknown* classObject, std::uint32_t* cookie) {
  if (classObject == nullptr || cookie == nullptr) return E_POINTER;
  ClassObjectTable& table = Table();
  std::lock_guard lock(table.mutex);
  *cookie = table.nextCookie++;
  table.entries.push_back({*cookie, clsid, ComPtr<IUnknown>(classObject)});
  return S_OK;
}

HRESULT CoRevokeClassObject(std::uint32_t cookie) {
  ComPtr<IUnknown> released;  // released outside the lock
  ClassObjectTable& table = Table();
  // Must stay declared after released: locals are destroyed in reverse order, so the mutex is
  // unlocked before dropping the reference can run the class object's destructor.
  std::lock_guard lock(table.mutex);
  for (auto it = table.entries.begin(); it != table.entries.end(); ++it) {
    if (it->cookie == cookie) {
      released = std::move(it->object);
      table.entries.erase(it);
      return S_OK;
    }
  }
  return E_INVALIDARG;
}

HRESULT CoGetClassObject(const CLSID& clsid, const IID& iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  ClearErrorInfo();
  ComPtr<IUnknown> registered;
  {
    ClassObjectTable& table = Table();
    std::lock_guard lock(table.mutex);
    // Searched from the newest: with cookies 1 and 2 registered for the same class, 2 answers, and
    // once 2 is revoked 1 answers again.
    for (auto it = table.entries.rbegin(); it != table.entries.rend(); ++it) {
      if (it->clsid == clsid) {
        registered = it->object;
        break;
      }
    }
  }
  // A table entry is final: if it lacks iid, its failure is returned and the registry is not
  // tried. The copied ComPtr keeps the object alive even if another thread revokes it meanwhile.
  if (registered) return registered->QueryInterface(iid, out);

  std::optional<std::string> path;
  try {
    path = RegisteredLibraryOf(clsid);
  } catch (const std::exception& e) {
    return Fail(REGDB_E_CLASSNOTREG, e.what());
  }
  if (!path || path->empty()) {
    return Fail(REGDB_E_CLASSNOTREG, HResultMessage(REGDB_E_CLASSNOTREG) + ": " + GuidToString(clsid));
  }
  // Only the file named: a bare name would be looked up along the loader's search path.
  if (!std::filesystem::path(*path).is_absolute()) {
    return Fail(CO_E_DLLNOTFOUND, "Library path of class " + GuidToString(clsid) +
                                      " is not absolute: " + *path);
  }
  DllGetClassObjectFn entry = nullptr;
  const HRESULT hr = LibraryEntry(*path, &entry);
  if (Failed(hr)) return hr;
  return entry(clsid, iid, out);
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  ComPtr<IClassFactory> factory;
  const HRESULT hr = CoGetClassObject(clsid, IClassFactory::kIid, factory.PutVoid());
  if (Failed(hr)) return hr;
  return factory->CreateInstance(outer, iid, out);
}

HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid) {
  if (clsid == nullptr) return E_POINTER;
  *clsid = GUID_NULL;
  ClearErrorInfo();
  // 38 is the length of the braced form: 32 digits, 4 hyphens and 2 braces. Text of any other
  // length goes on to the lookup as an ordinary programmatic identifier.
  if (const std::optional<GUID> g = StringToGuid(progId); g && progId.size() == 38) {
    *clsid = *g;
    return S_OK;
  }
  const std::string text(progId);
  if (!IsWellFormedProgId(progId)) return Fail(CO_E_CLASSSTRING, "Invalid class string: " + text);
  try {
    if (const std::optional<CLSID> found = RegisteredClassOf(progId)) {
      *clsid = *found;
      return S_OK;
    }
  } catch (const std::exception& e) {
    return Fail(CO_E_CLASSSTRING, e.what());
  }
  return Fail(CO_E_CLASSSTRING, "Invalid class string: " + text);
}

void CoFreeUnusedLibraries() {
  ClassObjectTable& table = Table();
  std::vector<LoadedLibrary> libraries;
  {
    std::lock_guard lock(table.mutex);
    // A copy is walked, because canUnload runs library code and must not be called under the lock,
    // and because entries are erased from the table along the way.
    libraries = table.libraries;
  }
  for (const LoadedLibrary& lib : libraries) {
    auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(::dlsym(lib.handle, "DllCanUnloadNow"));
    // Without the export a library cannot say that it is idle, so it stays loaded.
    if (canUnload == nullptr || canUnload() != S_OK) continue;
    {
      std::lock_guard lock(table.mutex);
      // The entry goes before dlclose, so that a later LibraryEntry call does not find the closed
      // handle and loads the library anew.
      std::erase_if(table.libraries, [&](const LoadedLibrary& l) { return l.handle == lib.handle; });
    }
    ::dlclose(lib.handle);
  }
}

}  // namespace tw::plat
