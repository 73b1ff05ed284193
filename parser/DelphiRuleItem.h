#pragma once
// One element of the parser's stack: the state it leads to and the syntax node built for it. The
// element owns its node until a reduction takes the node over.

#include <cstdint>
#include <memory>

#include "delphi/SourceItem.h"
#include "delphi/SourcePosition.h"

namespace tw::parser {

struct TDelphiRuleItem {
  int32_t State = 0;
  std::unique_ptr<delphi::TDelphiSourceItem> Node;
  // Where the element's text begins: the lexeme of a terminal, the first lexeme of a nonterminal.
  delphi::TDelphiSourcePosition Position;
};

}  // namespace tw::parser
