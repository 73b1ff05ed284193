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
  // A terminal, or terminals merged into one span, whose token is made only when an action asks for
  // the element's node: the span runs from Position to End (the end of the last lexeme, as a token
  // reference ends), and its leading whitespace starts after GapStart (the end of the token before).
  // Most tokens of statements and routine bodies are merged away and never made.
  bool Pending = false;
  // The pending terminal is a name: its node is a simple name, as the simple-name action makes.
  bool PendingName = false;
  delphi::TDelphiSourcePosition End;
  delphi::TDelphiSourcePosition GapStart;
};

}  // namespace tw::parser
