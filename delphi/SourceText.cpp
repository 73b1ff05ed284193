#include "delphi/SourceText.h"

#include <algorithm>

namespace tw::delphi {

TDelphiSourceText::TDelphiSourceText(std::string bytes) : Bytes_(std::move(bytes)) {
  Text_.reserve(Bytes_.size());
  for (std::size_t i = 0; i < Bytes_.size();) {
    const std::size_t n = plat::LineBreakLengthAt(Bytes_, i);
    if (n == 0) {
      Text_.push_back(Bytes_[i]);
      ++i;
      continue;
    }
    if (n == 2) CrLfBreaks_.push_back(Text_.size());
    Text_.push_back('\n');
    i += n;
  }
  Style_ = plat::DetectLineBreakStyle(Bytes_);
  if (!Text_.empty()) LineStarts_.push_back(0);
  for (std::size_t i = 0; i + 1 < Text_.size(); ++i) {
    if (Text_[i] == '\n') LineStarts_.push_back(i + 1);
  }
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

std::size_t TDelphiSourceText::ByteOffset(std::size_t textOffset) const {
  const auto before = std::lower_bound(CrLfBreaks_.begin(), CrLfBreaks_.end(), textOffset);
  return textOffset + static_cast<std::size_t>(before - CrLfBreaks_.begin());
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
