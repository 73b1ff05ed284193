#pragma once
// The input of the scanner: a text with line feeds only (CR LF, a lone CR and a lone LF each ended one
// line of the file, so LF CR is two), and the private copy of it that the scanner scans and writes
// into. Token text is always read from the text, never from the copy. The consumer also turns offsets
// into the text into lines and columns.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "delphi/SourcePosition.h"

namespace tw::parser {

class TDelphiParserConsumer {
 public:
  // A text held elsewhere (a source file's text), which must outlive the consumer. A text that still
  // holds carriage returns is normalised into a copy of the consumer's own.
  explicit TDelphiParserConsumer(std::string_view text);
  TDelphiParserConsumer(const TDelphiParserConsumer&) = delete;
  TDelphiParserConsumer& operator=(const TDelphiParserConsumer&) = delete;

  // The text as the scanner sees it, with line feeds only.
  std::string_view Text() const { return text_; }
  // The scanner's copy: Text() followed by two NUL bytes.
  char* ScanBuffer() { return scanBuffer_.data(); }
  std::size_t ScanLength() const { return text_.size(); }

  // Line and column of the character at an offset of Text() (Text().size(): the place after the last
  // character), with the given length. Fastest when offsets are asked in increasing order.
  delphi::TDelphiSourcePosition PositionAt(std::size_t offset, int32_t length) {
    if (offset > text_.size()) offset = text_.size();
    if (offset < lineStart_) StartOver();
    while (offset > lineEnd_) NextLine();
    return delphi::TDelphiSourcePosition{line_, static_cast<int32_t>(offset - lineStart_ + 1), length};
  }
  // The offset of the line feed that ends the line of the offset asked last (Text().size() on the
  // last line): a span up to it lies on that one line.
  std::size_t LineEnd() const { return lineEnd_; }

 private:
  void StartOver();
  void NextLine();

  std::string normalized_;
  std::string_view text_;
  std::vector<char> scanBuffer_;
  // The line reached so far: its number, the offset of its first character and of its line feed.
  int32_t line_ = 1;
  std::size_t lineStart_ = 0;
  std::size_t lineEnd_ = 0;
};

}  // namespace tw::parser
