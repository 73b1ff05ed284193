/*
 * Holds a hive in memory as a list of keys with their values, and converts it from and to a
 * line-based text. The list keys_ keeps the order of creation, while index_ maps the upper-case
 * path of a key to its position there, so both must change together. Lookups normalize the path
 * and ignore case, but the spelling first stored is kept. Load reads and parses a file; Save
 * writes Text through a TReplacingFile, so the old file stays until the new one is complete.
 */
#include "platform/registry/RegistryHive.h"

#include <system_error>

#include "platform/files/Paths.h"
#include "platform/files/ReplacingFile.h"
#include "platform/sysutils/Exception.h"
#include "platform/text/AsciiText.h"

namespace tw::plat {
namespace {

// A value must stay on one line between quotes, so quotes, backslashes, line breaks and tabs are
// written as two characters. ReadQuoted undoes exactly these.
std::string Escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// Reads a quoted text starting at pos (which holds the opening quote); pos ends after the closing one.
bool ReadQuoted(std::string_view line, std::size_t& pos, std::string& out) {
  if (pos >= line.size() || line[pos] != '"') return false;
  ++pos;
  out.clear();
  while (pos < line.size()) {
    char c = line[pos++];
    if (c == '"') return true;
    if (c == '\\') {
      if (pos >= line.size()) return false;
      char e = line[pos++];
      switch (e) {
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case '"': case '\\': out.push_back(e); break;
        // An unknown escape fails the text, which makes Parse reject the file instead of guessing
        // at the data.
        default: return false;
      }
    } else {
      out.push_back(c);
    }
  }
  return false;
}

bool IsPrefixKey(std::string_view parent, std::string_view child) {
  // The size test comes first because it makes the index valid. The separator test keeps "Soft"
  // from counting as the parent of "Software\App".
  return child.size() > parent.size() && child[parent.size()] == '\\' &&
         AsciiSameText(child.substr(0, parent.size()), parent);
}

}  // namespace

// Drops leading, trailing and repeated separators: "\A\\B\" becomes "A\B", and a path of
// separators alone becomes empty, which stands for the root.
std::string RegistryHive::NormalizePath(std::string_view path) {
  std::string out;
  std::size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && path[i] == '\\') ++i;
    std::size_t j = i;
    while (j < path.size() && path[j] != '\\') ++j;
    if (j > i) {
      if (!out.empty()) out.push_back('\\');
      out.append(path.substr(i, j - i));
    }
    i = j;
  }
  return out;
}

RegistryHive RegistryHive::Load(const std::filesystem::path& file) {
  TReadResult read = TryReadFileBytes(file);
  if (read.Problem == TReadProblem::Missing) return RegistryHive();
  // Only a missing file counts as an empty hive. Other failures raise, so that settings which
  // exist but cannot be read are not taken for none.
  if (!read) throw tw::Exception("cannot read the settings file " + file.string() + ": " + read.Reason);
  return Parse(read.Bytes, file);
}

RegistryHive RegistryHive::Parse(std::string_view text, const std::filesystem::path& file) {
  RegistryHive hive;
  Key* current = nullptr;
  int lineNo = 0;
  auto malformed = [&](const char* what) {
    return tw::Exception("cannot read the settings file " + file.string() + ": line " + std::to_string(lineNo) +
                         ": " + what);
  };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may lack its line break.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      // A lone "[" fails here too, so the line has at least two characters when size() - 2 is
      // computed below.
      if (line.back() != ']') throw malformed("key line without closing bracket");
      const std::string path = NormalizePath(line.substr(1, line.size() - 2));
      hive.CreateKey(path);
      // The key is looked up again after CreateKey, so no pointer is kept across an addition to
      // keys_. For "[]" the result is null, and a value line after it is refused.
      current = hive.FindKey(path);
      continue;
    }
    if (current == nullptr) throw malformed("value outside a key");
    std::size_t pos = 0;
    Value value;
    if (!ReadQuoted(line, pos, value.name)) throw malformed("bad value name");
    if (pos >= line.size() || line[pos] != '=') throw malformed("missing '='");
    ++pos;
    // Text after the closing quote makes the line malformed.
    if (!ReadQuoted(line, pos, value.data) || pos != line.size()) throw malformed("bad value data");
    // WriteValue replaces a value of the same name, so the last of several duplicates in a key
    // wins.
    hive.WriteValue(current->path, value.name, value.data);
  }
  return hive;
}

std::string RegistryHive::Text() const {
  std::string text = "; registry hive\n";
  // Keys without values are written as well, so they survive a save and a load. CreateKey stores
  // parents before their children, and the text keeps that order.
  for (const Key& key : keys_) {
    text.append(1, '[').append(key.path).append("]\n");
    for (const Value& v : key.values) text.append(1, '"').append(Escape(v.name)).append("\"=\"").append(Escape(v.data)).append("\"\n");
  }
  return text;
}

void RegistryHive::Save(const std::filesystem::path& file) const {
  const std::string text = Text();
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) throw tw::Exception("cannot write the settings file " + file.string() + ": " + ec.message());
  }
  try {
    TReplacingFile out(file);
    out.Write(text);
    out.Commit();
  } catch (const EReplacingFileError& e) {
    // The reason alone is used because the message of e already names the file.
    throw tw::Exception("cannot write the settings file " + file.string() + ": " + e.Reason());
  }
}

void RegistryHive::Reindex() {
  index_.clear();
  // Erasing keys shifts the positions of those behind them, so the whole index is built anew.
  for (std::size_t i = 0; i < keys_.size(); ++i) index_.emplace(AsciiUpperCase(keys_[i].path), i);
}

RegistryHive::Key* RegistryHive::FindKey(std::string_view path) {
  const auto it = index_.find(AsciiUpperCase(NormalizePath(path)));
  // The pointer leads into keys_ and must not be used after keys are added or removed.
  return it == index_.end() ? nullptr : &keys_[it->second];
}

const RegistryHive::Key* RegistryHive::FindKey(std::string_view path) const {
  return const_cast<RegistryHive*>(this)->FindKey(path);
}

bool RegistryHive::KeyExists(std::string_view path) const {
  // The root has no entry in keys_ but counts as existing.
  return NormalizePath(path).empty() || FindKey(path) != nullptr;
}

void RegistryHive::CreateKey(std::string_view path) {
  const std::string p = NormalizePath(path);
  std::size_t pos = 0;
  while (pos <= p.size() && !p.empty()) {
    const std::size_t next = p.find('\\', pos);
    // For "A\B\C" the separators at 1 and 3 give the levels "A" and "A\B", then the full path.
    // Levels that exist are left alone, and an empty path creates nothing.
    const std::string level = p.substr(0, next == std::string::npos ? p.size() : next);
    if (FindKey(level) == nullptr) {
      // The index entry comes first because keys_.size() is the position the new key is about to
      // take.
      index_.emplace(AsciiUpperCase(level), keys_.size());
      keys_.push_back(Key{level, {}});
    }
    if (next == std::string::npos) break;
    pos = next + 1;
  }
}

bool RegistryHive::DeleteKey(std::string_view path) {
  const std::string p = NormalizePath(path);
  if (p.empty() || FindKey(p) == nullptr) return false;
  // The subkeys go with the key; otherwise they would remain without a parent.
  std::erase_if(keys_, [&](const Key& k) { return AsciiSameText(k.path, p) || IsPrefixKey(p, k.path); });
  Reindex();
  return true;
}

std::optional<std::string> RegistryHive::ReadValue(std::string_view keyPath, std::string_view name) const {
  const Key* key = FindKey(keyPath);
  // No result means that the key or the value is missing, while an empty value gives an empty
  // text.
  if (key == nullptr) return std::nullopt;
  for (const Value& v : key->values) {
    if (AsciiSameText(v.name, name)) return v.data;
  }
  return std::nullopt;
}

void RegistryHive::WriteValue(std::string_view keyPath, std::string_view name, std::string_view data) {
  Key* key = FindKey(keyPath);
  if (key == nullptr) throw tw::Exception("registry key does not exist: " + std::string(keyPath));
  for (Value& v : key->values) {
    if (AsciiSameText(v.name, name)) {
      // An existing value keeps its place and the spelling of its name; only its data changes.
      v.data = std::string(data);
      return;
    }
  }
  key->values.push_back(Value{std::string(name), std::string(data)});
}

bool RegistryHive::DeleteValue(std::string_view keyPath, std::string_view name) {
  Key* key = FindKey(keyPath);
  if (key == nullptr) return false;
  return std::erase_if(key->values, [&](const Value& v) { return AsciiSameText(v.name, name); }) > 0;
}

std::vector<std::string> RegistryHive::ValueNames(std::string_view keyPath) const {
  std::vector<std::string> names;
  if (const Key* key = FindKey(keyPath)) {
    for (const Value& v : key->values) names.push_back(v.name);
  }
  return names;
}

std::vector<std::string> RegistryHive::SubKeyNames(std::string_view keyPath) const {
  const std::string p = NormalizePath(keyPath);
  std::vector<std::string> names;
  for (const Key& k : keys_) {
    std::string_view rest;
    if (p.empty()) {
      rest = k.path;
    } else if (IsPrefixKey(p, k.path)) {
      // The extra 1 skips the separator. Below "A", the key "A\B" leaves "B", which is listed,
      // while "A\B\C" leaves "B\C", whose separator shows that it lies deeper.
      rest = std::string_view(k.path).substr(p.size() + 1);
    } else {
      continue;
    }
    if (rest.find('\\') == std::string_view::npos) names.emplace_back(rest);
  }
  return names;
}

}  // namespace tw::plat
