#include "delphi/SourceText.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/sysutils/Exception.h"

namespace tw::delphi {

TDelphiSourceText::TDelphiSourceText(std::string bytes) {
  const char* data = bytes.data();
  const std::size_t size = bytes.size();
  if (size >= std::numeric_limits<std::uint32_t>::max()) {
    throw tw::Exception("source text too large: " + std::to_string(size) + " bytes");
  }
  if (std::memchr(data, '\r', size) == nullptr) {
    // Line feeds only (the common case): the text is the bytes.
    Style_ = std::memchr(data, '\n', size) == nullptr ? plat::LineBreakStyle::None : plat::LineBreakStyle::Lf;
    Text_ = std::move(bytes);
  } else {
    // Runs without a carriage return are copied whole; CR LF and a lone CR become one line feed. The
    // places of the breaks are noted while the style is not known yet, and kept only for mixed breaks.
    Style_ = plat::DetectLineBreakStyle(bytes);
    const bool mixed = Style_ == plat::LineBreakStyle::Mixed;
    Text_.reserve(size);
    for (std::size_t i = 0; i < size;) {
      const void* found = std::memchr(data + i, '\r', size - i);
      const std::size_t cr = found == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(found) - data);
      Text_.append(data + i, cr - i);
      if (cr == size) break;
      const bool crLf = cr + 1 < size && data[cr + 1] == '\n';
      if (mixed) (crLf ? CrLfBreaks_ : CrBreaks_).push_back(static_cast<std::uint32_t>(Text_.size()));
      i = crLf ? cr + 2 : cr + 1;
      Text_.push_back('\n');
    }
    // The text is kept for the file's whole life: without the room the breaks' second bytes took.
    Text_.shrink_to_fit();
    CrLfBreaks_.shrink_to_fit();
    CrBreaks_.shrink_to_fit();
  }
  const char* text = Text_.data();
  const std::size_t last = Text_.size() == 0 ? 0 : Text_.size() - 1;  // a break at the very end starts no line
  if (!Text_.empty()) LineStarts_.push_back(0);
  for (std::size_t i = 0; i < last;) {
    const void* found = std::memchr(text + i, '\n', last - i);
    if (found == nullptr) break;
    i = static_cast<std::size_t>(static_cast<const char*>(found) - text) + 1;
    LineStarts_.push_back(static_cast<std::uint32_t>(i));
  }
  // The table is kept with the text for the file's whole life: without the room of its growth.
  LineStarts_.shrink_to_fit();
}

std::string_view TDelphiSourceText::Line(int32_t line) const {
  const std::size_t start = LineStart(line);
  std::size_t end = Text_.size();
  if (line < LineCount()) {
    end = LineStart(line + 1) - 1;
  } else if (!Text_.empty() && Text_.back() == '\n') {
    end = Text_.size() - 1;
  }
  return std::string_view(Text_).substr(start, end - start);
}

std::string_view TDelphiSourceText::BreakAt(std::size_t textOffset) const {
  if (Style_ == plat::LineBreakStyle::CrLf) return "\r\n";
  if (Style_ != plat::LineBreakStyle::Mixed) return "\n";
  if (std::binary_search(CrLfBreaks_.begin(), CrLfBreaks_.end(), textOffset)) return "\r\n";
  if (std::binary_search(CrBreaks_.begin(), CrBreaks_.end(), textOffset)) return "\r";
  return "\n";
}

std::string TDelphiSourceText::Bytes() const {
  std::string bytes;
  bytes.reserve(Text_.size());
  WriteBytes(0, Text_.size(), [&bytes](std::string_view piece) { bytes.append(piece); });
  return bytes;
}

TDelphiSourcePosition TDelphiSourceText::PositionAt(std::size_t textOffset, int32_t length) const {
  if (LineStarts_.empty()) return TDelphiSourcePosition{1, 1, length};
  if (textOffset >= Text_.size() && Text_.back() == '\n') return TDelphiSourcePosition{LineCount() + 1, 1, length};
  const auto after = std::upper_bound(LineStarts_.begin(), LineStarts_.end(), textOffset);
  const auto line = static_cast<int32_t>(after - LineStarts_.begin());
  const auto column = static_cast<int32_t>(textOffset - LineStart(line)) + 1;
  return TDelphiSourcePosition{line, column, length};
}

}  // namespace tw::delphi
