#pragma once
// The system's registry key, Software\Corvane\Tarnwick 3.x: read-only in the per-machine hive,
// read and written (and created when missing) in the per-user hive.

#include <string>
#include <string_view>

#include "core/FormBounds.h"
#include "platform/registry/Registry.h"

namespace tw::core {

class TAppRegistry : public plat::TRegistry {
 public:
  // Opens the system's key one level at a time below root; raises "registry key not found: ..."
  // when a level cannot be opened.
  TAppRegistry(plat::RootKey root, bool readOnly);

  static std::unique_ptr<TAppRegistry> CreateLocalMachine();
  static std::unique_ptr<TAppRegistry> CreateCurrentUser();

  // "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE" and the path opened so far.
  std::string KeyPath() const;

  // The text value; empty with the warning "registry value not found: ..." when it does not exist.
  std::string ReadString(std::string_view name);
  // False when the value does not exist; else whether its text is "True" in any case.
  bool ReadBool(std::string_view name);

  static std::string ReadMachineString(std::string_view name);
  static bool ReadMachineBool(std::string_view name);

  // "top,left,height,width".
  void SaveFormPosition(std::string_view name, const TFormBounds& form);
  void LoadFormPosition(std::string_view name, TFormBounds& form);

  static constexpr const char* kKeyLevels[] = {"Software", "Corvane", "Tarnwick 3.x"};
};

}  // namespace tw::core
