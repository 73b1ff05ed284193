#pragma once
// The nesting of conditional-compilation directives ({$IFDEF} ... {$ELSE} ... {$ENDIF}) over Delphi
// text. The scanner skips the first branch of every conditional block and reads the {$ELSE} branch as
// code, so a declaration parsed after an {$ELSE} whose {$ENDIF} comes later stands inside a
// conditional block: moving it elsewhere would leave the block without it and put it where no
// condition guards it.

#include <cstdint>
#include <string>
#include <string_view>

namespace tw::delphi {

class TDelphiSourceItem;

struct TDelphiConditionalNesting {
  int32_t Depth = 0;        // conditional blocks opened and not yet closed
  bool Unbalanced = false;  // a block was closed that the text did not open
  int32_t UnopenedEnds = 0; // how many blocks were closed that the text did not open

  // Scans the text, passing over comments and strings, and counts the opening ({$IF...}) and closing
  // ({$ENDIF}, {$IFEND}) directives, in both bracket styles.
  void Scan(std::string_view text);
  // No block left open and none closed that was not opened.
  bool Balanced() const { return Depth == 0 && !Unbalanced; }

  // The source text of the tree under root that stands before item: every token with its whitespace,
  // up to the whitespace in front of item's first token (included). All of root's text when item is
  // not in it.
  static std::string TextBefore(const TDelphiSourceItem& root, const TDelphiSourceItem& item);
  // Whether item stands inside a conditional block of root's text.
  static bool InConditionalBlock(const TDelphiSourceItem& root, const TDelphiSourceItem& item);
};

}  // namespace tw::delphi
