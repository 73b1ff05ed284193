#pragma once
// One scan over a whitespace text (blanks, line breaks, comments, skipped directives) that finds the
// block of comments belonging to a declaration. Positions are 1-based character positions in the
// scanned text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "delphi/DocumentationStyle.h"

namespace tw::delphi {

// A leading scan looks before a declaration, a trailing scan after it.
enum class TDelphiCommentScanKind : uint8_t { Leading = 0, Trailing = 1 };

// What a comment met before any line break of the scan means.
enum class TDelphiCommentScanMode : uint8_t {
  Normal = 0,   // nothing special
  Discard = 1,  // it is dropped (it belongs to the line of the token before)
  End = 2       // it is kept and ends the scan (a comment on the declaration's own line)
};

struct TDelphiCommentScan {
  TDelphiDocumentationStyle Style = TDelphiDocumentationStyle::None;
  TDelphiCommentScanKind Kind = TDelphiCommentScanKind::Leading;
  int32_t CommentStart = -1;  // first character of the first comment kept
  int32_t CommentEnd = -1;    // last character of the last comment kept
  int32_t From = 1;           // where the scan begins
  int32_t To = -1;            // where it ends; -1: the end of the text
  int32_t TextLength = -1;    // length of the scanned text; -1: taken from the text
  TDelphiCommentScanMode Mode = TDelphiCommentScanMode::Normal;
  int32_t LastBreak = -1;     // position of the last line break seen

  // Scans From..To of the text. Consecutive comments form one block; an empty line after the block
  // or a compiler directive drops it in a leading scan and ends a trailing scan. With lines given,
  // the text inside the kept comments' delimiters is collected line by line.
  void ScanComments(std::string_view text, std::vector<std::string>* lines = nullptr);

  // A comment was kept.
  bool Found() const { return CommentStart != -1 && Style != TDelphiDocumentationStyle::None; }

  // "{" or "(*" at the 1-based position, followed directly by "$" or by " $": a compiler directive.
  static bool IsDirectiveAt(std::string_view text, int32_t position);

 private:
  void Discard(std::vector<std::string>* lines);
  // Reads the comment that opens at pos; answers the position after it.
  int32_t ReadComment(std::string_view text, int32_t pos, int32_t openLength, std::string_view closing,
                      std::vector<std::string>* lines);
};

}  // namespace tw::delphi
