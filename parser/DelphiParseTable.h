#pragma once
// The parser's table: the LALR(1) tables of the Delphi grammar and one action tag per production,
// loaded from the table file "delphi.llr" that the build writes into the parser-tables folder. The
// table is process-wide: every parser uses the one loaded last. A file is checked against the
// fingerprint of the table the build made before it is read.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw::delphi {
class TDelphiSourceItem;
}

namespace tw::parser {

class TDelphiParser;

// The action of one production: builds the node of the production into result from the parts.
using TDelphiGrammarAction = void (*)(TDelphiParser& parser, std::unique_ptr<delphi::TDelphiSourceItem>& result);

// The tables as bison computes them. Symbols are numbered 0 .. Tokens - 1 (terminals) and Tokens ..
// Tokens + Nonterminals - 1; productions 1 .. Rules - 1, production 1 accepting the goal.
struct TDelphiLalrTables {
  int32_t Final = 0;
  int32_t Last = 0;
  int32_t Tokens = 0;
  int32_t Nonterminals = 0;
  int32_t States = 0;
  int32_t Rules = 0;
  int32_t PactNinf = 0;
  int32_t TableNinf = 0;
  std::vector<int32_t> Translate;  // external token number -> symbol
  std::vector<int32_t> Pact, Defact, Pgoto, Defgoto, Table, Check, R1, R2;
  std::vector<std::string> Names;  // symbol names
  std::vector<std::string> Tags;   // production -> "lhs: rhs ..."
  // The grammar action bound to each production's tag when the table is loaded; none for 0 and 1.
  std::vector<TDelphiGrammarAction> Actions;
  int32_t BoundActions = 0;  // productions with an action of their own (the others merge their parts)

  // The tables as the driver reads them at every step: 16-bit entries, with what one step looks up
  // together side by side, so that a step touches few cache lines. Made by Pack; every value of a
  // table that ParseText accepts fits.
  struct TPackedEntry {
    int16_t Next;   // Table
    int16_t Check;  // Check
  };
  struct TPackedState {
    int16_t Pact;
    int16_t Defact;
  };
  struct TPackedGoto {
    int16_t Pgoto;
    int16_t Defgoto;
  };
  // How a production's action may be run on the parser's stack without its nodes (see the driver).
  enum class TRuleKind : int16_t { Other, MergeAll, SimpleName };
  struct TPackedRule {
    int16_t Lhs;     // R1 - Tokens: the nonterminal's index in the goto tables
    int16_t Length;  // R2
    TRuleKind Kind;  // set by MarkRuleKinds once the actions are bound
  };
  std::vector<TPackedEntry> PackedEntries;
  std::vector<TPackedState> PackedStates;
  std::vector<TPackedGoto> PackedGotos;
  std::vector<TPackedRule> PackedRules;

  // Fills the packed tables from the others; false when a value does not fit in 16 bits.
  bool Pack();
  // The kind of each production from the action bound to it.
  void MarkRuleKinds(TDelphiGrammarAction mergeAll, TDelphiGrammarAction simpleName);

  // The symbol of a token number of the scanner (or of a goal token); the undefined symbol (2) for
  // a number the grammar does not know.
  int32_t SymbolOf(int32_t tokenNumber) const {
    if (tokenNumber < 0) return 0;  // end of input
    if (static_cast<std::size_t>(tokenNumber) >= Translate.size()) return 2;
    return Translate[static_cast<std::size_t>(tokenNumber)];
  }
};

class TDelphiParseTable {
 public:
  static constexpr std::string_view FileName = "delphi.llr";

  // Loads the table from folder/delphi.llr, replacing the one loaded before. Internal errors:
  // "parse table not found: " + path for a missing or unreadable file, "parse table damaged or
  // foreign: " + path for a file that is not the table this program was built with.
  static void Load(const std::string& folder);
  static void Free();
  static bool IsLoaded();
  // The loaded table; IsLoaded must be true.
  static const TDelphiLalrTables& Tables();
  // folder/delphi.llr
  static std::string PathIn(const std::string& folder);
  // Reads the text of a table file; false when it is not well formed.
  static bool ParseText(std::string_view text, TDelphiLalrTables& tables);
};

}  // namespace tw::parser
