/*
 * Holds a text with line feeds only, a zero-padded copy of it for the scanner to write into, and a
 * cursor on one line. PositionAt moves that cursor forward through NextLine, or back to the top
 * through StartOver when an earlier offset is asked.
 */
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
  StartOver();
}

void TDelphiParserConsumer::StartOver() {
  line_ = 1;
  lineStart_ = 0;
  const void* found = text_.empty() ? nullptr : std::memchr(text_.data(), '\n', text_.size());
  lineEnd_ = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) : text_.size();
}

void TDelphiParserConsumer::NextLine() {
  ++line_;
  // For "a\n", offset 2 lies on an empty second line: lineStart_ and lineEnd_ both become 2 and
  // nothing is searched.
  lineStart_ = lineEnd_ + 1;
  const std::size_t rest = lineStart_ < text_.size() ? text_.size() - lineStart_ : 0;
  const void* found = rest > 0 ? std::memchr(text_.data() + lineStart_, '\n', rest) : nullptr;
  lineEnd_ = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) : text_.size();
}

}  // namespace tw::parser
