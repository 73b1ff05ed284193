/*
 * Keeps a current key as a root, a path and two flags, and carries out every read or write on the
 * hive that THiveCache returns at that moment. No hive is held between calls, so changes made to
 * the file elsewhere are seen by the next call. Writers follow one pattern: check that writing is
 * allowed, copy the cached hive, change the copy and hand it to THiveCache::Write, which saves it.
 */
#include "platform/registry/Registry.h"

#include <cstdlib>

#include <dlfcn.h>

#include "platform/registry/HiveCache.h"
#include "platform/registry/RegistryHive.h"
#include "platform/sysutils/Exception.h"

namespace tw::plat {
namespace {

std::filesystem::path BinaryFolder() {
  Dl_info info{};
  // The address of a function in this code finds the binary that contains it, so a shared library
  // gets its own folder and not that of the program that loaded it.
  if (::dladdr(reinterpret_cast<void*>(&HiveFilePath), &info) != 0 && info.dli_fname != nullptr) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::canonical(info.dli_fname, ec);
    if (!ec) return p.parent_path();
  }
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path HiveFilePath(RootKey root) {
  const char* fileName = root == RootKey::LocalMachine ? "machine.reg"
                         : root == RootKey::CurrentUser ? "user.reg"
                                                        : "other.reg";
  // The environment is read on each call, and a variable set to the empty text counts as not set.
  if (const char* dir = std::getenv("TARNWICK_REGISTRY_DIR"); dir != nullptr && *dir != '\0') {
    return std::filesystem::path(dir) / fileName;
  }
  if (root == RootKey::CurrentUser) {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
      return std::filesystem::path(xdg) / "tarnwick" / fileName;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".config" / "tarnwick" / fileName;
  }
  return BinaryFolder() / fileName;
}

void TRegistry::SetRootKey(RootKey root) {
  // The open path belongs to the old hive, so it must not survive the change of root.
  CloseKey();
  root_ = root;
}

std::string TRegistry::Resolve(std::string_view key) const {
  if (!key.empty() && key.front() == '\\') return RegistryHive::NormalizePath(key);
  if (!open_ || currentPath_.empty()) return RegistryHive::NormalizePath(key);
  // With "Software\App" open, "Sub" gives "Software\App\Sub" and an empty key gives "Software\App"
  // itself.
  return RegistryHive::NormalizePath(currentPath_ + "\\" + std::string(key));
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
  const std::string path = Resolve(key);
  const std::filesystem::path file = HiveFilePath(root_);
  const RegistryHive& hive = THiveCache::Read(file);
  if (!hive.KeyExists(path)) {
    if (!canCreate || root_ == RootKey::LocalMachine) return false;
    // The cached hive is const and stays as it is if the save raises, so the new key goes into a
    // copy. The current key changes only after the save, so a failed open leaves the earlier key
    // open.
    RegistryHive changed = hive;
    changed.CreateKey(path);
    THiveCache::Write(file, changed);
  }
  currentPath_ = path;
  open_ = true;
  readOnly_ = root_ == RootKey::LocalMachine;
  return true;
}

bool TRegistry::OpenKeyReadOnly(std::string_view key) {
  const std::string path = Resolve(key);
  if (!THiveCache::Read(HiveFilePath(root_)).KeyExists(path)) return false;
  currentPath_ = path;
  open_ = true;
  readOnly_ = true;
  return true;
}

void TRegistry::CloseKey() {
  currentPath_.clear();
  open_ = false;
  readOnly_ = false;
}

bool TRegistry::KeyExists(std::string_view key) const {
  return THiveCache::Read(HiveFilePath(root_)).KeyExists(Resolve(key));
}

bool TRegistry::ValueExists(std::string_view name) const {
  if (!open_) return false;
  return THiveCache::Read(HiveFilePath(root_)).ReadValue(currentPath_, name).has_value();
}

std::string TRegistry::ReadString(std::string_view name) const {
  if (!open_) return {};
  return THiveCache::Read(HiveFilePath(root_)).ReadValue(currentPath_, name).value_or(std::string());
}

void TRegistry::RequireWritable() const {
  if (!open_) throw tw::Exception("no registry key is open");
  if (readOnly_ || root_ == RootKey::LocalMachine) {
    throw tw::Exception("registry key is read-only: " + currentPath_);
  }
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
  RequireWritable();
  const std::filesystem::path file = HiveFilePath(root_);
  RegistryHive hive = THiveCache::Read(file);
  // The key may have gone from the file since it was opened; it is made again before the value is
  // written.
  if (!hive.KeyExists(currentPath_)) hive.CreateKey(currentPath_);
  hive.WriteValue(currentPath_, name, value);
  THiveCache::Write(file, hive);
}

bool TRegistry::DeleteValue(std::string_view name) {
  RequireWritable();
  const std::filesystem::path file = HiveFilePath(root_);
  RegistryHive hive = THiveCache::Read(file);
  // When there is nothing to delete, the file is not written.
  if (!hive.DeleteValue(currentPath_, name)) return false;
  THiveCache::Write(file, hive);
  return true;
}

std::vector<std::string> TRegistry::GetValueNames() const {
  if (!open_) return {};
  return THiveCache::Read(HiveFilePath(root_)).ValueNames(currentPath_);
}

std::vector<std::string> TRegistry::GetKeyNames() const {
  // Without an open key the empty path lists the keys at the top of the hive.
  return THiveCache::Read(HiveFilePath(root_)).SubKeyNames(open_ ? currentPath_ : std::string());
}

}  // namespace tw::plat
