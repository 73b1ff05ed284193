#pragma once
// The text of one source file as it was read: its bytes, unchanged, and the same text with every line
// break reduced to one line feed, which is what the scanner scans and what every span of the tree
// counts in. CR LF, a lone CR and a lone LF each end one line (so LF CR is two breaks).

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

  // The bytes as read, line breaks included.
  const std::string& Bytes() const { return BytesAreText_ ? Text_ : Bytes_; }
  // The bytes with every line break made one line feed.
  const std::string& Text() const { return Text_; }
  plat::LineBreakStyle Style() const { return Style_; }

  // Number of lines; a break at the very end adds no empty line, an empty text has none.
  int32_t LineCount() const { return static_cast<int32_t>(LineStarts_.size()); }
  // Line 1..LineCount without its break.
  std::string_view Line(int32_t line) const;
  // Offset in Text of the first character of a line (1..LineCount).
  std::size_t LineStart(int32_t line) const { return LineStarts_[static_cast<std::size_t>(line - 1)]; }
  // Offset in Bytes of the character at an offset of Text (Text().size() maps to Bytes().size()).
  std::size_t ByteOffset(std::size_t textOffset) const;
  // Line and column of the character at an offset of Text, with the given length. The offset
  // Text().size() names the place after the last character.
  TDelphiSourcePosition PositionAt(std::size_t textOffset, int32_t length) const;

 private:
  std::string Bytes_;
  std::string Text_;
  // Bytes without a carriage return are kept once, as the text.
  bool BytesAreText_ = false;
  plat::LineBreakStyle Style_ = plat::LineBreakStyle::None;
  // Offsets in Text_ take 32 bits: positions count lines and columns in 32 bits anyway, and a text
  // too long for that is refused when it is read.
  std::vector<std::uint32_t> LineStarts_;   // offsets in Text_
  std::vector<std::uint32_t> CrLfBreaks_;   // offsets in Text_ of the line feeds that were CR LF
};

}  // namespace tw::delphi
