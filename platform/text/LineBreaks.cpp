/*
 * Finds, splits, unifies and expands line breaks. LineBreakLengthAt alone decides what a break is,
 * and the scanning loops advance by its answer, so CR LF is never counted as two breaks.
 */
#include "platform/text/LineBreaks.h"

namespace tw::plat {

std::size_t LineBreakLengthAt(std::string_view s, std::size_t i) noexcept {
  if (i >= s.size()) return 0;
  if (s[i] == '\n') return 1;
  // A CR looks ahead one byte, so "\r\n" gives 2, while a CR at the end of the text gives 1.
  if (s[i] == '\r') return (i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
  return 0;
}

std::string NormalizeLineBreaks(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = LineBreakLengthAt(s, i);
    if (n > 0) {
      out.push_back('\n');
      i += n;
    } else {
      out.push_back(s[i]);
      ++i;
    }
  }
  return out;
}

std::vector<std::string> SplitLines(std::string_view s) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t n = LineBreakLengthAt(s, i);
    if (n > 0) {
      lines.emplace_back(s.substr(start, i - start));
      i += n;
      start = i;
    } else {
      ++i;
    }
  }
  // Only a last line without a break is left here: "a\n\nb" gives "a", "" and "b", but "a\n" gives
  // just "a".
  if (start < s.size()) lines.emplace_back(s.substr(start));
  return lines;
}

LineBreakStyle DetectLineBreakStyle(std::string_view s) noexcept {
  bool lf = false;
  bool crlf = false;
  bool other = false;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = LineBreakLengthAt(s, i);
    if (n == 0) {
      ++i;
      continue;
    }
    if (n == 2) {
      crlf = true;
    } else if (s[i] == '\n') {
      lf = true;
    } else {
      other = true;
    }
    i += n;
  }
  // A lone CR yields Mixed even when it is the only kind present, as the enum has no style for it.
  if (other || (lf && crlf)) return LineBreakStyle::Mixed;
  if (crlf) return LineBreakStyle::CrLf;
  if (lf) return LineBreakStyle::Lf;
  return LineBreakStyle::None;
}

// The text must hold no CR LF: expanding one to CR LF would give "\r\r\n".
std::string ExpandLineFeeds(std::string_view s, std::string_view lineBreak) {
  std::string out;
  out.reserve(s.size() + s.size() / 16);
  for (char c : s) {
    if (c == '\n') {
      out.append(lineBreak);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace tw::plat
