#pragma once
// The text of one source file as it was read: the bytes with every line break reduced to one line
// feed, which is what the scanner scans and what every span of the tree counts in, and where the file
// had another break than a line feed, so that unchanged spans are written back with the bytes they
// were read from. CR LF, a lone CR and a lone LF each end one line (so LF CR is two breaks).
//
// The text is kept once: a file whose breaks are all of one kind keeps only the text; a file of mixed
// breaks keeps besides it where its CR LF and lone CR breaks were.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "delphi/SourcePosition.h"
#include "platform/text/LineBreaks.h"

namespace tw::delphi {

class TDelphiSourceText {
 public:
  TDelphiSourceText() = default;
  // Raises for a text of 4 GiB or more.
  explicit TDelphiSourceText(std::string bytes);

  // The bytes with every line break made one line feed.
  const std::string& Text() const { return Text_; }
  plat::LineBreakStyle Style() const { return Style_; }

  // Number of lines; a break at the very end adds no empty line, an empty text has none.
  int32_t LineCount() const { return static_cast<int32_t>(LineStarts_.size()); }
  // Line 1..LineCount without its break.
  std::string_view Line(int32_t line) const;
  // Offset in Text of the first character of a line (1..LineCount).
  std::size_t LineStart(int32_t line) const { return LineStarts_[static_cast<std::size_t>(line - 1)]; }
  // Line and column of the character at an offset of Text, with the given length. The offset
  // Text().size() names the place after the last character.
  TDelphiSourcePosition PositionAt(std::size_t textOffset, int32_t length) const;

  // The bytes as read of Text()[first, last), handed to write(std::string_view) in pieces: runs of
  // text, and each line break as the file had it.
  template <class TWrite>
  void WriteBytes(std::size_t first, std::size_t last, TWrite&& write) const;
  // The bytes as read of the whole text.
  std::string Bytes() const;

 private:
  // The break the file had for the line feed at an offset of Text.
  std::string_view BreakAt(std::size_t textOffset) const;

  std::string Text_;
  plat::LineBreakStyle Style_ = plat::LineBreakStyle::None;
  // Offsets in Text_ take 32 bits: positions count lines and columns in 32 bits anyway, and a text
  // too long for that is refused when it is read.
  std::vector<std::uint32_t> LineStarts_;   // offsets in Text_
  // Only for mixed breaks: the offsets in Text_ of the line feeds that were CR LF, and of those that
  // were a lone CR.
  std::vector<std::uint32_t> CrLfBreaks_;
  std::vector<std::uint32_t> CrBreaks_;
};

template <class TWrite>
void TDelphiSourceText::WriteBytes(std::size_t first, std::size_t last, TWrite&& write) const {
  const std::string_view text(Text_);
  last = std::min(last, text.size());
  if (first >= last) return;
  if (Style_ == plat::LineBreakStyle::Lf || Style_ == plat::LineBreakStyle::None) {
    write(text.substr(first, last - first));
    return;
  }
  while (first < last) {
    const std::size_t found = text.find('\n', first);
    const std::size_t end = found == std::string_view::npos || found >= last ? last : found;
    if (end > first) write(text.substr(first, end - first));
    if (end == last) break;
    write(BreakAt(end));
    first = end + 1;
  }
}

}  // namespace tw::delphi
