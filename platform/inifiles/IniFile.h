#pragma once
// Reading of INI-format files ("[Section]" lines followed by "Key=Value" lines), as project option
// files are written. Section and key names are matched without regard to case; blanks around names
// and values are dropped; lines starting with ";" are comments. Read-only.

#include <string>
#include <string_view>
#include <vector>

namespace tw::plat {

class TIniFile {
 public:
  // Reads the file; a file that cannot be read gives an empty INI file.
  explicit TIniFile(std::string_view fileName);
  // Parses the text (any kind of line break).
  static TIniFile FromText(std::string_view text);

  // The value of the first key of that name in the first section of that name; defaultValue when
  // there is none.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;

 private:
  TIniFile() = default;
  void Parse(std::string_view text);

  struct TEntry {
    std::string Section;
    std::string Key;
    std::string Value;
  };
  std::vector<TEntry> Entries_;
};

}  // namespace tw::plat
