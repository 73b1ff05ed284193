#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.

#include <filesystem>
#include <optional>
#include <string>

namespace tw::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes a file below the folder (creating its folders) and answers its path.
  std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;
  static std::string Read(const std::filesystem::path& file);

 private:
  std::filesystem::path path_;
};

// Points the registry stand-in at a fresh temporary folder for its lifetime.
class RegistrySandbox {
 public:
  RegistrySandbox();
  ~RegistrySandbox();
  const std::filesystem::path& Folder() const { return folder_.Path(); }
  std::filesystem::path MachineHive() const { return folder_.Path() / "machine.reg"; }
  std::filesystem::path UserHive() const { return folder_.Path() / "user.reg"; }

 private:
  TempFolder folder_;
  std::optional<std::string> previous_;
};

}  // namespace tw::test
