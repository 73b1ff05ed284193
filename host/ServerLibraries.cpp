/*
 * Finds and registers the add-in libraries, stores the parser tables' folder in the registry files
 * and makes objects by programmatic identifier. The functions share no variables, only
 * LibraryFolder, from which both the library to load and the second registry file are found.
 */
#include "host/ServerLibraries.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "platform/automation/ComObj.h"
#include "platform/automation/HResult.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryHive.h"
#include "platform/sysutils/Exception.h"

namespace tw::host {

namespace fs = std::filesystem;

// Taken from the running binary, not the current directory: /opt/tw/bin/prog gives /opt/tw/lib. If
// the link cannot be read, the relative "lib" is used.
std::string LibraryFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "lib";
  return (self.parent_path().parent_path() / "lib").string();
}

void RegisterLibrary(const std::string& fileName) {
  const std::string path = (fs::path(LibraryFolder()) / fileName).string();
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = ::dlerror();
    throw tw::Exception("cannot load " + path + ": " + (reason != nullptr ? reason : "unknown reason"));
  }
  using TRegister = plat::HRESULT (*)();
  auto registerServer = reinterpret_cast<TRegister>(::dlsym(handle, "DllRegisterServer"));
  // The result is kept, not raised at once, so that the handle is closed on either failure.
  const plat::HRESULT result = registerServer != nullptr ? registerServer() : plat::E_FAIL;
  ::dlclose(handle);
  if (registerServer == nullptr) throw tw::Exception(path + " has no DllRegisterServer");
  if (plat::Failed(result)) throw tw::Exception("cannot register " + path);
}

namespace {
void WriteTablesPath(const fs::path& hiveFile, const std::string& folder) {
  plat::RegistryHive hive = plat::RegistryHive::Load(hiveFile);
  const char* key = "Software\\Corvane\\Tarnwick 3.x";
  hive.CreateKey(key);
  hive.WriteValue(key, "ParserTablesPath", folder);
  hive.Save(hiveFile);
}
}  // namespace

void SetParserTablesPath(const std::string& folder) {
  // Made absolute so that the stored value does not depend on a reader's current directory.
  const std::string absolute = fs::absolute(folder).lexically_normal().string();
  const fs::path programHive = plat::HiveFilePath(plat::RootKey::LocalMachine);
  WriteTablesPath(programHive, absolute);
  const char* own = std::getenv("TARNWICK_REGISTRY_DIR");
  if (own != nullptr && *own != '\0') return;
  // Without a registry folder of their own, the libraries read the hive beside themselves.
  const fs::path libraryHive = fs::path(LibraryFolder()) / "machine.reg";
  std::error_code ec;
  // If the comparison fails, ec makes this false and the second file is written as well.
  if (fs::equivalent(libraryHive.parent_path(), programHive.parent_path(), ec)) return;
  WriteTablesPath(libraryHive, absolute);
}

plat::ComPtr<plat::IDispatch> CreateAddinObject(const std::string& progId) { return plat::CreateOleObject(progId); }

}  // namespace tw::host
