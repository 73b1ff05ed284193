#pragma once
// Registry access in the manner of the component library's registry class: an instance has a root
// hive and a current key that is opened relative to the one opened before.
//
// Hives live in files (RegistryHive): "machine.reg" and "user.reg" in the folder named by the
// environment variable TARNWICK_REGISTRY_DIR; without it the per-user hive is
// $XDG_CONFIG_HOME/tarnwick/user.reg (else ~/.config/tarnwick/user.reg) and the per-machine hive is
// "machine.reg" beside the binary that holds this code. The per-machine hive is read-only. Every
// change is written through at once; a hive is read once per process and again only when its file
// changed (HiveCache).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tw::plat {

enum class RootKey { CurrentUser, LocalMachine, Other };

// Where the file of a hive lives, by the rule above.
std::filesystem::path HiveFilePath(RootKey root);

class TRegistry {
 public:
  TRegistry() = default;
  virtual ~TRegistry() = default;
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  RootKey GetRootKey() const { return root_; }
  void SetRootKey(RootKey root);

  // Opens key below the current one (or from the root when key starts with "\"). canCreate makes
  // the missing levels (not on the per-machine hive). False when the key cannot be opened.
  bool OpenKey(std::string_view key, bool canCreate);
  bool OpenKeyReadOnly(std::string_view key);
  void CloseKey();

  // Path of the open key from the root, components separated by "\"; empty when none is open.
  const std::string& CurrentPath() const { return currentPath_; }
  bool HasCurrentKey() const { return open_; }
  bool ReadOnly() const { return readOnly_; }

  bool KeyExists(std::string_view key) const;
  bool ValueExists(std::string_view name) const;
  // The empty text when the value does not exist.
  std::string ReadString(std::string_view name) const;
  // Raises tw::Exception on a read-only key or hive, or when no key is open.
  void WriteString(std::string_view name, std::string_view value);
  bool DeleteValue(std::string_view name);
  std::vector<std::string> GetValueNames() const;
  std::vector<std::string> GetKeyNames() const;

 private:
  std::string Resolve(std::string_view key) const;
  void RequireWritable() const;

  RootKey root_ = RootKey::CurrentUser;
  std::string currentPath_;
  bool open_ = false;
  bool readOnly_ = false;
};

}  // namespace tw::plat
