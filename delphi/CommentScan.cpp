#include "delphi/CommentScan.h"

#include <algorithm>

#include "delphi/WhiteSpaceParts.h"

namespace tw::delphi {

namespace {
bool MatchesAt(std::string_view text, int32_t position, std::string_view what) {
  const auto index = static_cast<std::size_t>(position - 1);
  return position >= 1 && index < text.size() && text.substr(index, what.size()) == what;
}
}  // namespace

bool TDelphiCommentScan::IsDirectiveAt(std::string_view text, int32_t position) {
  int32_t after;
  if (MatchesAt(text, position, "{")) {
    after = position + 1;
  } else if (MatchesAt(text, position, "(*")) {
    after = position + 2;
  } else {
    return false;
  }
  return MatchesAt(text, after, "$") || MatchesAt(text, after, " $");
}

void TDelphiCommentScan::Discard(std::vector<std::string>* lines) {
  Style = TDelphiDocumentationStyle::None;
  CommentStart = -1;
  if (lines != nullptr) lines->clear();
}

int32_t TDelphiCommentScan::ReadComment(std::string_view text, int32_t pos, int32_t openLength,
                                        std::string_view closing, std::vector<std::string>* lines) {
  if (CommentStart == -1) CommentStart = pos;
  const int32_t contentStart = pos + openLength;
  // The closing delimiter must lie wholly within the scanned range; a missing one ends at To.
  int32_t close = -1;
  if (contentStart >= 1) {
    const std::size_t found = text.find(closing, static_cast<std::size_t>(contentStart - 1));
    if (found != std::string_view::npos &&
        static_cast<int32_t>(found) + static_cast<int32_t>(closing.size()) <= To) {
      close = static_cast<int32_t>(found) + 1;
    }
  }
  const bool lineComment = closing == "\n";
  int32_t contentEnd;  // last character inside the delimiters
  int32_t next;
  if (close == -1) {
    contentEnd = To;
    CommentEnd = To;
    next = To + 1;
  } else {
    contentEnd = close - 1;
    if (lineComment) {
      CommentEnd = close - 1;
      LastBreak = close;
      next = close + 1;
    } else {
      CommentEnd = close + static_cast<int32_t>(closing.size()) - 1;
      next = CommentEnd + 1;
    }
  }
  if (lines != nullptr) {
    std::string line;
    for (int32_t p = contentStart; p <= contentEnd; ++p) {
      const char c = text[static_cast<std::size_t>(p - 1)];
      if (c == '\n') {
        lines->push_back(line);
        line.clear();
      } else {
        line.push_back(c);
      }
    }
    lines->push_back(line);
  }
  return next;
}

void TDelphiCommentScan::ScanComments(std::string_view text, std::vector<std::string>* lines) {
  if (TextLength < 0) TextLength = static_cast<int32_t>(text.size());
  if (To < 0 || To > static_cast<int32_t>(text.size())) To = static_cast<int32_t>(text.size());
  int32_t pos = From < 1 ? 1 : From;
  while (pos <= To) {
    // Only a comment opener or a line break changes the scan: a run of other characters (blanks,
    // mostly) is passed over at once.
    const char c = text[static_cast<std::size_t>(pos - 1)];
    if (c != '{' && c != '(' && c != '/' && c != '\n') {
      ++pos;
      continue;
    }
    const bool directive = IsDirectiveAt(text, pos);
    if (directive && Kind == TDelphiCommentScanKind::Trailing) return;
    // A conditional block that the scanner skipped is code, not comments: it is passed over whole,
    // like one directive, so that a "(*" or "{" inside a string of it starts no comment.
    if (const std::size_t blockEnd = ConditionalBlockEnd(text, static_cast<std::size_t>(pos - 1)); blockEnd != 0) {
      CommentEnd = std::min(static_cast<int32_t>(blockEnd), To);
      pos = CommentEnd + 1;
      Discard(lines);
      continue;
    }
    TDelphiDocumentationStyle style = TDelphiDocumentationStyle::None;
    int32_t openLength = 0;
    std::string_view closing;
    if (MatchesAt(text, pos, "{")) {
      style = TDelphiDocumentationStyle::Braces;
      openLength = 1;
      closing = "}";
    } else if (MatchesAt(text, pos, "(*")) {
      style = TDelphiDocumentationStyle::ParenStar;
      openLength = 2;
      closing = "*)";
    } else if (MatchesAt(text, pos, "//")) {
      style = TDelphiDocumentationStyle::LineComments;
      openLength = 2;
      closing = "\n";
    }
    if (style != TDelphiDocumentationStyle::None) {
      // Whether the comment begins after a line break of this scan (its own line feed does not count).
      const bool breakSeen = LastBreak != -1;
      Style = style;
      pos = ReadComment(text, pos, openLength, closing, lines);
      if (directive) {
        Discard(lines);
      } else if (!breakSeen) {
        if (Mode == TDelphiCommentScanMode::Discard) {
          Discard(lines);
        } else if (Mode == TDelphiCommentScanMode::End) {
          return;
        }
      }
      continue;
    }
    if (text[static_cast<std::size_t>(pos - 1)] == '\n') {
      // A second line break after the last comment: an empty line separates it from what follows.
      if (LastBreak != -1 && LastBreak >= CommentEnd) {
        if (Kind == TDelphiCommentScanKind::Trailing) return;
        Discard(lines);
      }
      LastBreak = pos;
    }
    ++pos;
  }
}

}  // namespace tw::delphi
