/*
 * Holds a source text in two forms, the bytes as read and a text with single line feeds as breaks,
 * and translates offsets between them and into lines and columns. The constructor scans once and
 * fills two ascending tables, line starts and former CR LF breaks. The later queries only look up
 * or binary search these tables.
 */
#include "delphi/SourceText.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/sysutils/Exception.h"

namespace tw::delphi {

TDelphiSourceText::TDelphiSourceText(std::string bytes) : Bytes_(std::move(bytes)) {
  const char* data = Bytes_.data();
  const std::size_t size = Bytes_.size();
  // Both tables store offsets in 32 bits, so the size is checked before any offset is narrowed.
  if (size >= std::numeric_limits<std::uint32_t>::max()) {
    throw tw::Exception("source text too large: " + std::to_string(size) + " bytes");
  }
  if (std::memchr(data, '\r', size) == nullptr) {
    // Line feeds only (the common case): the text is the bytes, kept once.
    Text_ = std::move(Bytes_);
    Bytes_ = std::string();
    BytesAreText_ = true;
    // A short string may keep its characters inside the object, so the pointer taken before the
    // move cannot be used further.
    data = Text_.data();
    Style_ = std::memchr(data, '\n', size) == nullptr ? plat::LineBreakStyle::None : plat::LineBreakStyle::Lf;
  } else {
    // Runs without a carriage return are copied whole; CR LF and a lone CR become one line feed.
    Text_.reserve(size);
    for (std::size_t i = 0; i < size;) {
      const void* found = std::memchr(data + i, '\r', size - i);
      const std::size_t cr = found == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(found) - data);
      Text_.append(data + i, cr - i);
      if (cr == size) break;
      if (cr + 1 < size && data[cr + 1] == '\n') {
        // The size before the line feed is appended is that line feed's offset: "a\r\nb" becomes
        // "a\nb" with the break recorded at 1.
        CrLfBreaks_.push_back(static_cast<std::uint32_t>(Text_.size()));
        i = cr + 2;
      } else {
        i = cr + 1;
      }
      Text_.push_back('\n');
    }
    Style_ = plat::DetectLineBreakStyle(Bytes_);
    CrLfBreaks_.shrink_to_fit();
  }
  const char* text = Text_.data();
  const std::size_t last = Text_.size() == 0 ? 0 : Text_.size() - 1;  // a break at the very end starts no line
  // The table is kept with the text for the file's whole life: made to its exact size.
  if (!Text_.empty()) LineStarts_.reserve(static_cast<std::size_t>(std::count(text, text + last, '\n')) + 1);
  if (!Text_.empty()) LineStarts_.push_back(0);
  // For "a\nb\n" the search covers the first three characters and records starts 0 and 2, hence
  // two lines.
  for (std::size_t i = 0; i < last;) {
    const void* found = std::memchr(text + i, '\n', last - i);
    if (found == nullptr) break;
    i = static_cast<std::size_t>(static_cast<const char*>(found) - text) + 1;
    LineStarts_.push_back(static_cast<std::uint32_t>(i));
  }
}

std::string_view TDelphiSourceText::Line(int32_t line) const {
  const std::size_t start = LineStart(line);
  std::size_t end = Text_.size();
  if (line < LineCount()) {
    end = LineStart(line + 1) - 1;
  } else if (!Text_.empty() && Text_.back() == '\n') {
    // Only the last line may lack a break, so one is cut off only if it is there.
    end = Text_.size() - 1;
  }
  return std::string_view(Text_).substr(start, end - start);
}

std::size_t TDelphiSourceText::ByteOffset(std::size_t textOffset) const {
  // Each CR LF strictly before the offset adds one byte. In "a\r\nb", text offset 2 maps to byte
  // 3, while the line feed at offset 1 maps to the CR at byte 1.
  const auto before = std::lower_bound(CrLfBreaks_.begin(), CrLfBreaks_.end(), textOffset);
  return textOffset + static_cast<std::size_t>(before - CrLfBreaks_.begin());
}

TDelphiSourcePosition TDelphiSourceText::PositionAt(std::size_t textOffset, int32_t length) const {
  if (LineStarts_.empty()) return TDelphiSourcePosition{1, 1, length};
  if (textOffset >= Text_.size() && Text_.back() == '\n') return TDelphiSourcePosition{LineCount() + 1, 1, length};
  // The index of the first line start beyond the offset equals the 1-based number of the line that
  // holds it.
  const auto after = std::upper_bound(LineStarts_.begin(), LineStarts_.end(), textOffset);
  const auto line = static_cast<int32_t>(after - LineStarts_.begin());
  const auto column = static_cast<int32_t>(textOffset - LineStart(line)) + 1;
  return TDelphiSourcePosition{line, column, length};
}

}  // namespace tw::delphi
