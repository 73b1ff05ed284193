#include "parser/DelphiParserConsumer.h"

#include <cstring>

#include "platform/text/LineBreaks.h"

namespace tw::parser {

TDelphiParserConsumer::TDelphiParserConsumer(std::string_view text) {
  if (text.find('\r') != std::string_view::npos) {
    normalized_ = plat::NormalizeLineBreaks(text);
    text_ = normalized_;
  } else {
    text_ = text;
  }
  scanBuffer_.resize(text_.size() + 2, '\0');
  if (!text_.empty()) std::memcpy(scanBuffer_.data(), text_.data(), text_.size());
}

delphi::TDelphiSourcePosition TDelphiParserConsumer::PositionAt(std::size_t offset, int32_t length) {
  if (offset > text_.size()) offset = text_.size();
  if (offset < counted_) {
    counted_ = 0;
    line_ = 1;
    lineStart_ = 0;
  }
  const char* data = text_.data();
  while (counted_ < offset) {
    const void* found = std::memchr(data + counted_, '\n', offset - counted_);
    if (found == nullptr) {
      counted_ = offset;
      break;
    }
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    ++line_;
    lineStart_ = at + 1;
    counted_ = at + 1;
  }
  return delphi::TDelphiSourcePosition{line_, static_cast<int32_t>(offset - lineStart_ + 1), length};
}

}  // namespace tw::parser
