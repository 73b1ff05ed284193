/*
 * Divides the text between two tokens into parts given by offsets, and answers questions about
 * such text. WhiteSpaceParts walks the text once, and each step hands the offset after one part to
 * the next, so the parts join without gaps. An opening conditional directive passes control to
 * SkipBlock, which follows nesting until the block ends. EndsInLineComment is a separate walk that
 * also knows strings and reads the contents of conditional blocks like other text.
 */
#include "delphi/WhiteSpaceParts.h"

#include <cctype>
#include <string>

namespace tw::delphi {

namespace {

using Kind = TDelphiWhiteSpacePartKind;

// None stands for a plain comment, and Other for a directive that neither opens, ends nor divides
// a conditional block.
enum class DirectiveName { None, Open, End, Else, Other };

bool IsIdentifierChar(char c) {
  // The casts matter where char is signed: isalnum must not be given a negative value, and bytes
  // from 0x80 up would fail the comparison.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool StartsAt(std::string_view text, std::size_t at, std::string_view what) {
  // The length test comes first because substr throws for an offset past the end. A tail shorter
  // than the wanted text compares as unequal.
  return at <= text.size() && text.substr(at, what.size()) == what;
}

// The offset after the comment or directive that opens at the offset ("{" or "(*"); the end of the
// text when it is not closed.
std::size_t BracketCommentEnd(std::string_view text, std::size_t at) {
  if (text[at] == '{') {
    const std::size_t close = text.find('}', at + 1);
    return close == std::string_view::npos ? text.size() : close + 1;
  }
  // The search starts after both opening characters, so the star in "(*)" is not used twice and
  // the comment stays open.
  const std::size_t close = text.find("*)", at + 2);
  return close == std::string_view::npos ? text.size() : close + 2;
}

// What the comment opening at the offset is as a directive: its name compared without case.
DirectiveName NameAt(std::string_view text, std::size_t at) {
  std::size_t nameStart;
  if (StartsAt(text, at, "{$")) {
    nameStart = at + 2;
  } else if (StartsAt(text, at, "(*$")) {
    nameStart = at + 3;
  } else {
    return DirectiveName::None;
  }
  std::size_t nameEnd = nameStart;
  while (nameEnd < text.size() && IsIdentifierChar(text[nameEnd])) ++nameEnd;
  std::string name;
  for (std::size_t i = nameStart; i < nameEnd; ++i) name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))));
  // The whole name is compared, so "{$I Defs.inc}" gives "I" and is not taken for an IF. An empty
  // name, as in "{$ IFDEF A}", ends as Other.
  if (name == "IFDEF" || name == "IFNDEF" || name == "IF" || name == "IFOPT") return DirectiveName::Open;
  if (name == "ENDIF" || name == "IFEND") return DirectiveName::End;
  if (name == "ELSE") return DirectiveName::Else;
  return DirectiveName::Other;
}

bool OpensComment(std::string_view text, std::size_t at) { return text[at] == '{' || StartsAt(text, at, "(*"); }

struct BlockEnd {
  std::size_t End = 0;
  Kind BlockKind = Kind::SkippedBlock;
};

// Skips the conditional block whose opening directive starts at the offset, as the scanner does.
BlockEnd SkipBlock(std::string_view text, std::size_t at) {
  std::size_t pos = BracketCommentEnd(text, at);
  // The depth counts open blocks, this one included. In "{$IFDEF A}{$IFDEF
  // B}{$ELSE}{$ENDIF}{$ENDIF}" it goes 1, 2, 1, 0: the ELSE at depth 2 belongs to the inner block
  // and is passed over.
  int depth = 1;
  while (pos < text.size()) {
    if (OpensComment(text, pos)) {
      const DirectiveName name = NameAt(text, pos);
      const std::size_t end = BracketCommentEnd(text, pos);
      if (name == DirectiveName::Open) {
        ++depth;
      } else if (name == DirectiveName::End) {
        if (--depth == 0) return {end, Kind::SkippedBlock};
      } else if (name == DirectiveName::Else && depth == 1) {
        return {end, Kind::ElseBranchOpen};
      }
      pos = end;
    } else if (StartsAt(text, pos, "//")) {
      const std::size_t lineEnd = text.find('\n', pos);
      pos = lineEnd == std::string_view::npos ? text.size() : lineEnd;
    } else if (text[pos] == '\'') {
      // A string ends at its quote or, unclosed, before the line feed, so a stray apostrophe hides
      // no more than its line. A doubled quote reads as two strings side by side, with the same
      // end.
      const std::size_t close = text.find_first_of("'\n", pos + 1);
      pos = close == std::string_view::npos ? text.size() : (text[close] == '\'' ? close + 1 : close);
    } else {
      ++pos;
    }
  }
  return {text.size(), Kind::UnendedBlock};
}

}  // namespace

std::size_t ConditionalBlockEnd(std::string_view text, std::size_t at) {
  // 0 can mean "no block" because a block that opens here always ends at a greater offset.
  if (at >= text.size() || NameAt(text, at) != DirectiveName::Open) return 0;
  return SkipBlock(text, at).End;
}

std::vector<TDelphiWhiteSpacePart> WhiteSpaceParts(std::string_view text) {
  std::vector<TDelphiWhiteSpacePart> parts;
  std::size_t pos = 0;
  auto add = [&parts](Kind kind, std::size_t start, std::size_t end) {
    // Layout is added one character at a time and joined here, so a run such as two blanks and a
    // line feed becomes one part from 0 to 3.
    if (kind == Kind::Layout && !parts.empty() && parts.back().Kind == Kind::Layout) {
      parts.back().End = end;
    } else {
      parts.push_back({kind, start, end});
    }
  };
  while (pos < text.size()) {
    if (OpensComment(text, pos)) {
      const DirectiveName name = NameAt(text, pos);
      if (name == DirectiveName::Open) {
        const BlockEnd block = SkipBlock(text, pos);
        add(block.BlockKind, pos, block.End);
        pos = block.End;
        continue;
      }
      const std::size_t end = BracketCommentEnd(text, pos);
      // An end directive seen here has no opening in this text before it, since SkipBlock takes
      // the matching ones; it closes an else branch read as code.
      add(name == DirectiveName::None ? Kind::Comment : name == DirectiveName::End ? Kind::ConditionalEnd : Kind::Directive,
          pos, end);
      pos = end;
    } else if (StartsAt(text, pos, "//")) {
      const std::size_t lineEnd = text.find('\n', pos);
      // The line feed is left out of the comment and starts the next layout part.
      const std::size_t end = lineEnd == std::string_view::npos ? text.size() : lineEnd;
      add(Kind::Comment, pos, end);
      pos = end;
    } else {
      add(Kind::Layout, pos, pos + 1);
      ++pos;
    }
  }
  return parts;
}

bool HasWhiteSpaceContent(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f") != std::string_view::npos;
}

bool HasDirective(std::string_view text) {
  for (const TDelphiWhiteSpacePart& part : WhiteSpaceParts(text)) {
    // Every kind other than these two begins with a directive, so skipped and unended blocks count
    // as well.
    if (part.Kind != Kind::Layout && part.Kind != Kind::Comment) return true;
  }
  return false;
}

bool EndsInLineComment(std::string_view text) {
  enum class State { Code, String, Brace, ParenStar, Line } state = State::Code;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (state) {
      case State::Code:
        if (c == '\'') {
          state = State::String;
        } else if (c == '{') {
          state = State::Brace;
        } else if (c == '(' && next == '*') {
          state = State::ParenStar;
          // Stepping over the star keeps "(*)" from closing at once, as in BracketCommentEnd.
          ++i;
        } else if (c == '/' && next == '/') {
          state = State::Line;
          ++i;
        }
        break;
      case State::String:
        if (c == '\'' || c == '\n') state = State::Code;
        break;
      case State::Brace:
        if (c == '}') state = State::Code;
        break;
      case State::ParenStar:
        if (c == '*' && next == ')') {
          state = State::Code;
          ++i;
        }
        break;
      case State::Line:
        if (c == '\n') state = State::Code;
        break;
    }
  }
  // "x // y" gives true, but the same text with a line feed after it gives false, since the line
  // feed returns to Code.
  return state == State::Line;
}

}  // namespace tw::delphi
