/*
 * Parses INI text into one flat list of section, key and value in file order, which ReadString
 * searches from the front. Duplicates are kept, and the first match wins.
 */
#include "platform/inifiles/IniFile.h"

#include "platform/files/Paths.h"
#include "platform/text/AsciiText.h"
#include "platform/text/LineBreaks.h"

namespace tw::plat {

namespace {

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

TIniFile::TIniFile(std::string_view fileName) {
  if (!PathExists(fileName)) return;
  try {
    Parse(ReadFileBytes(ResolvePath(fileName)));
  } catch (...) {
    // An unreadable file reads as an empty one, like a missing one.
    Entries_.clear();
  }
}

TIniFile TIniFile::FromText(std::string_view text) {
  TIniFile file;
  file.Parse(text);
  return file;
}

void TIniFile::Parse(std::string_view text) {
  // A UTF-8 byte-order mark before the first section is not part of its name.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // Keys before the first section line get the empty section name.
  std::string section;
  for (const std::string& raw : SplitLines(text)) {
    const std::string_view line = TrimBlanks(raw);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      // "[ Main ] x" has its bracket at index 7, so 6 characters are taken and trimmed to "Main".
      // Without a closing bracket the rest of the line is the name.
      section = std::string(TrimBlanks(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1)));
      continue;
    }
    // The first "=" divides the line: "Path=a=b" gives the key "Path" and the value "a=b".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    Entries_.push_back(
        {section, std::string(TrimBlanks(line.substr(0, equals))), std::string(TrimBlanks(line.substr(equals + 1)))});
  }
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  for (const TEntry& entry : Entries_) {
    // An entry with an empty value is still found, so the default is not used for it.
    if (AsciiSameText(entry.Section, section) && AsciiSameText(entry.Key, key)) return entry.Value;
  }
  return std::string(defaultValue);
}

}  // namespace tw::plat
