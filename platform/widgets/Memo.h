#pragma once
// Multi-line text controls. The program sets the lines; typing into a memo is not modelled (the
// windows use memos to show text). SaveToFile writes one line per line of text, each ended by
// CR LF, replacing the file as every file the system writes does.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"

namespace tw::plat {

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TWinControl {
 public:
  TMemo() { SetColor(clWindow); }

  const std::vector<std::string>& Lines() const { return lines_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // Appends a line (a line break inside it starts further lines).
  void AddLine(const std::string& line);
  void Clear() { lines_.clear(); }
  // The lines joined by line feeds.
  std::string Text() const;
  // Replaces the lines by those of the text (every line break ends one line).
  void SetText(const std::string& text);

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap) { wordWrap_ = wordWrap; }
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle scrollBars) { scrollBars_ = scrollBars; }

  // Raises EReplacingFileError when the file cannot be written; the file is then left as it was.
  void SaveToFile(const std::filesystem::path& file) const;

 private:
  std::vector<std::string> lines_;
  bool readOnly_ = false;
  bool wordWrap_ = true;
  TScrollStyle scrollBars_ = TScrollStyle::ssNone;
};

}  // namespace tw::plat
