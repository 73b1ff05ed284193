#pragma once
// Commenting out code whose model item is gone: the code is wrapped in "{$IFDEF DELETED}" ...
// "{$ENDIF}", never removed. A wrapper never crosses a conditional directive: when the code begins or
// ends inside a conditional block whose other end lies outside it, the wrapper is widened to take the
// whole block (when the block's other end stands in the whitespace directly around the code), or else
// the code is wrapped piece by piece between the directives, so that the directives still nest.

#include <string>

namespace tw::delphi {

class TDelphiSourceItem;
class TDelphiSourceToken;

class TDelphiDeletedCode {
 public:
  // Whole declarations: the directives stand on lines of their own and the code keeps its
  // indentation. A comment after the item that stands on its own line directly above the next
  // declaration documents that declaration and stays outside.
  static void WrapBlock(TDelphiSourceItem* item);
  // Code inside a line, from first's first token through last's last token; no line breaks are added.
  // within, when given, holds both and so shows the whitespace between them and around them.
  static void WrapRange(TDelphiSourceItem* within, TDelphiSourceItem* first, TDelphiSourceItem* last);
};

}  // namespace tw::delphi
