#pragma once
// The parts of a whitespace text (the blanks, line breaks, comments and dropped directives between two
// tokens), read as the scanner reads them: a conditional block that begins with "{$IFDEF ...}",
// "{$IFNDEF ...}", "{$IF ...}" or "{$IFOPT ...}" is skipped, with its nested blocks, through its
// "{$ENDIF}" (or "{$IFEND}"), or up to its "{$ELSE}", after which the scanner reads the else branch
// as code; strings and comments inside skipped text hide what they contain.

#include <cstddef>
#include <string_view>
#include <vector>

namespace tw::delphi {

enum class TDelphiWhiteSpacePartKind {
  Layout,          // blanks, tabs, line breaks and any other character outside comments
  Comment,         // "{...}", "(*...*)" or "//..." up to (not including) its line feed
  Directive,       // any other compiler directive: "{$I Defs.inc}", "{$R *.res}", "{$ELSE}" out of place
  SkippedBlock,    // a whole conditional block, from its opening directive through its end
  ElseBranchOpen,  // a conditional block up to and including its "{$ELSE}": the else branch follows as code
  UnendedBlock,    // a conditional block whose end is not in the text (the opening of wrapped code)
  ConditionalEnd   // "{$ENDIF}" or "{$IFEND}" that ends an else branch read as code
};

struct TDelphiWhiteSpacePart {
  TDelphiWhiteSpacePartKind Kind;
  std::size_t Start;  // 0-based offset of the first character
  std::size_t End;    // offset after the last character
};

// The parts of the text in order; together they cover every character.
std::vector<TDelphiWhiteSpacePart> WhiteSpaceParts(std::string_view text);

// The end (offset after its last character) of a conditional block opening at the offset, or of its
// part up to its "{$ELSE}"; 0 when no conditional directive opens there.
std::size_t ConditionalBlockEnd(std::string_view text, std::size_t at);

// The text holds something besides blanks, tabs and line breaks (a comment or a directive).
bool HasWhiteSpaceContent(std::string_view text);
// The text holds a compiler directive of any kind.
bool HasDirective(std::string_view text);
// The text ends inside a "//" comment, so anything appended to it would be commented out.
bool EndsInLineComment(std::string_view text);

}  // namespace tw::delphi
