#pragma once
// One layout rule for every list of the tree (the names of a declaration, parameters, index
// parameters, enumeration values): an item whose text ends in a "//" comment ends its line, so what an
// edit puts after it (a new item, a closing bracket, the colon of a declaration whose later names were
// split off) starts a new line.

#include <string>

namespace tw::delphi {

class TDelphiSourceItem;
class TDelphiSourceToken;

class TDelphiListLayout {
 public:
  // When the item's text (through its last token's trailing whitespace) followed by next's leading
  // whitespace ends inside a "//" comment, next's leading whitespace becomes indent (a line feed and
  // an indentation) followed by what it held, without the blanks it began with. Nothing for none.
  static void KeepOutOfLineComment(const TDelphiSourceItem* item, TDelphiSourceToken* next, const std::string& indent);
};

}  // namespace tw::delphi
