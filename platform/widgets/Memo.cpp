/*
 * Holds a memo's text as separate lines, splitting what is added and joining the lines again for
 * reading or saving.
 */
#include "platform/widgets/Memo.h"

#include "platform/files/ReplacingFile.h"
#include "platform/text/LineBreaks.h"

namespace tw::plat {

void TMemo::AddLine(const std::string& line) {
  const std::vector<std::string> parts = SplitLines(line);
  // When the split yields no parts, one empty line is still added.
  if (parts.empty()) {
    lines_.emplace_back();
    return;
  }
  lines_.insert(lines_.end(), parts.begin(), parts.end());
}

std::string TMemo::Text() const {
  std::string text;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines_[i];
  }
  return text;
}

void TMemo::SetText(const std::string& text) {
  lines_.clear();
  // Empty text leaves no lines at all, where AddLine would add one.
  if (!text.empty()) AddLine(text);
}

void TMemo::SaveToFile(const std::filesystem::path& file) const {
  std::string bytes;
  for (const std::string& line : lines_) bytes += line + "\r\n";
  TReplacingFile out(file);
  out.Write(bytes);
  out.Commit();
}

}  // namespace tw::plat
