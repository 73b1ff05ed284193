#pragma once
// The grammar actions, by production tag ("lhs: rhs ..."), in groups per family of nodes.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parser/DelphiParser.h"

namespace tw::parser {

// The actions of routines, classes, records, units and projects.
std::vector<std::pair<std::string_view, TDelphiGrammarAction>> MoreGrammarActions();

// Tags of actions that no production of the loaded table has: a mistyped tag would never run.
std::vector<std::string> UnknownActionTags();

}  // namespace tw::parser
