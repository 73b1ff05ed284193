#pragma once
// A registry hive kept in one text file. Key and value names are case-insensitive and
// case-preserving; values are texts. The file format is line based:
//
//   [Software\Corvane\Tarnwick 3.x]
//   "ParserTablesPath"="/usr/lib/tarnwick/tables"
//
// Inside the quotes a backslash escapes a quote, a backslash, n (line feed), r (carriage return)
// and t (tab).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw::plat {

class RegistryHive {
 public:
  struct Value {
    std::string name;
    std::string data;
  };
  struct Key {
    std::string path;  // as first written, components separated by "\"
    std::vector<Value> values;
  };

  // Reads the file; a missing file is an empty hive. A file that exists but cannot be read (no
  // permission, a folder, an I/O error) or does not parse raises tw::Exception "cannot read the
  // settings file <file>: <reason>", so that it is never taken as empty and written over.
  static RegistryHive Load(const std::filesystem::path& file);
  // The hive of a file's text; file names the file in error messages.
  static RegistryHive Parse(std::string_view text, const std::filesystem::path& file);

  // The file's text of the whole hive.
  std::string Text() const;
  // Writes Text() through platform/files' replacing file (a temporary file beside the target that
  // replaces it, keeping its permissions; a symbolic link is written through). Raises tw::Exception
  // naming the reason when the write fails; the file then stays as it was.
  void Save(const std::filesystem::path& file) const;

  bool KeyExists(std::string_view path) const;
  // Creates the key and every missing level above it.
  void CreateKey(std::string_view path);
  // Removes the key with its values and every key below it; false when it did not exist.
  bool DeleteKey(std::string_view path);

  std::optional<std::string> ReadValue(std::string_view keyPath, std::string_view name) const;
  // The key must exist.
  void WriteValue(std::string_view keyPath, std::string_view name, std::string_view data);
  bool DeleteValue(std::string_view keyPath, std::string_view name);
  std::vector<std::string> ValueNames(std::string_view keyPath) const;
  std::vector<std::string> SubKeyNames(std::string_view keyPath) const;

  const std::vector<Key>& Keys() const { return keys_; }

  // "a\\b\\" and "\\a\\b" both become "a\b": no empty components.
  static std::string NormalizePath(std::string_view path);

 private:
  // Through the index of normalized, upper-cased paths.
  Key* FindKey(std::string_view path);
  const Key* FindKey(std::string_view path) const;
  void Reindex();

  std::vector<Key> keys_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace tw::plat
