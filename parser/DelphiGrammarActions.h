#pragma once
// The grammar actions, by production tag ("lhs: rhs ..."), in groups per family of nodes.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parser/DelphiParseTable.h"

namespace tw::parser {

// The actions per family of nodes, each a list of (tag, action).
std::vector<std::pair<std::string_view, TDelphiGrammarAction>> RoutineGrammarActions();
std::vector<std::pair<std::string_view, TDelphiGrammarAction>> UnitGrammarActions();
std::vector<std::pair<std::string_view, TDelphiGrammarAction>> StructuredTypeGrammarActions();

// Binds an action to every production of the tables by its tag; a production whose tag has no
// action of its own merges its parts (or passes a single part through).
void BindGrammarActions(TDelphiLalrTables& tables);

// The action of the productions without one of their own: parts merged into one token, a single
// part passed through. The parser runs it on terminals whose tokens are not made yet itself.
TDelphiGrammarAction MergeAllAction();
// The action that makes a simple name of a single terminal; the parser runs it on pending terminals
// itself, too.
TDelphiGrammarAction SimpleNameAction();

// Tags of actions that no production of the tables has: a mistyped tag would never run.
std::vector<std::string> UnknownActionTags(const TDelphiLalrTables& tables);

}  // namespace tw::parser
