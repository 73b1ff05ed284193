#pragma once
// The comments and compiler directives that stand after a declaration on its last line
// («procedure P; {$EXTERNALSYM P} // P.»). The parser puts them in the leading whitespace of the next
// token, where an edit that puts new code after the declaration, or moves the declaration away,
// would separate them from it. The edits take them out and put them back after the declaration.

#include <string>

namespace tw::delphi {

class TDelphiSourceToken;

// The text of the token's leading whitespace before its first line break, taken out of it, when it
// holds more than blanks and tabs and opens or closes no conditional block (such a line belongs with
// the lines after it); else empty, and nothing is taken. Without a line break the whole whitespace
// is the line, and one blank stays in its place.
std::string TakeRestOfLine(TDelphiSourceToken* next);
// Puts a line taken with TakeRestOfLine in front of the token's leading whitespace; nothing for an
// empty line or no token.
void PutRestOfLine(TDelphiSourceToken* next, const std::string& line);

}  // namespace tw::delphi
