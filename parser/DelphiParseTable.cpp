/*
 * Turns the text of the parse table file into the arrays the parser driver indexes, and owns the
 * single copy in use. Load runs a fixed sequence: read the bytes, compare size and hash, parse,
 * bind the actions, mark the rule kinds, and then publish the result. ParseText reads the fields
 * strictly in file order, checks their ranges and ends with Pack, which narrows them to 16 bits. A
 * failure at any stage before publishing leaves the table loaded earlier in place.
 */
#include "parser/DelphiParseTable.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/EventLogger.h"
#include "platform/files/Paths.h"
#include "parser/DelphiGrammarActions.h"
#include "parser/DelphiParseTableFingerprint.h"
#include "parser/Sha256.h"

namespace tw::parser {

namespace {

// Each TDelphiParser keeps a reference to the object held here for its whole life, so neither Load
// nor Free may run while a parser exists.
std::unique_ptr<TDelphiLalrTables> theParseTable;

// The table file's bytes. A missing file is "not found"; one that exists but cannot be read (a
// folder, no permission, an I/O error) says why.
std::string ReadTableFile(const std::string& path) {
  plat::TReadResult read = plat::TryReadFileBytes(path);
  if (read.Problem == plat::TReadProblem::Missing) core::RaiseInternalError("parse table not found: " + path);
  if (!read) core::RaiseInternalError("parse table cannot be read: " + path + ": " + read.Reason);
  // A member of a local is not moved implicitly on return; without the move the whole file would
  // be copied.
  return std::move(read.Bytes);
}

// A reader of the table text: "key value" lines, arrays as "name count" then the numbers.
class TTableReader {
 public:
  explicit TTableReader(std::string_view text) : in_(std::string(text)) {}

  bool Line(std::string& line) { return static_cast<bool>(std::getline(in_, line)); }
  // Extraction skips whitespace before the key but leaves the line break after the number unread.
  // The value may already be overwritten when the key turns out wrong.
  bool Number(std::string_view key, int32_t& value) {
    std::string word;
    return static_cast<bool>(in_ >> word >> value) && word == key;
  }
  // The count in the file must equal the one the caller derived from the header numbers; the
  // negative test comes before the cast, which would turn -1 into a huge size.
  bool Array(std::string_view key, std::size_t count, std::vector<int32_t>& values) {
    int32_t n = 0;
    if (!Number(key, n) || n < 0 || static_cast<std::size_t>(n) != count) return false;
    values.resize(count);
    for (int32_t& value : values) {
      if (!(in_ >> value)) return false;
    }
    return true;
  }
  bool Lines(std::string_view key, std::size_t count, std::vector<std::string>& lines) {
    int32_t n = 0;
    std::string rest;
    // The getline swallows the rest of the count line; without it the first entry would read as
    // empty and be refused.
    if (!Number(key, n) || n < 0 || static_cast<std::size_t>(n) != count || !std::getline(in_, rest)) return false;
    lines.resize(count);
    for (std::string& line : lines) {
      if (!std::getline(in_, line) || line.empty()) return false;
    }
    return true;
  }

 private:
  std::istringstream in_;
};

// Both bounds are inclusive, and an empty array passes.
bool InRange(const std::vector<int32_t>& values, int32_t low, int32_t high) {
  for (int32_t value : values) {
    if (value < low || value > high) return false;
  }
  return true;
}

}  // namespace

namespace {

bool Fits16(int32_t value) { return value >= INT16_MIN && value <= INT16_MAX; }

}  // namespace

bool TDelphiLalrTables::Pack() {
  // Last is the highest valid index, so Last = 9 means 10 entries.
  const std::size_t entries = static_cast<std::size_t>(Last) + 1;
  // The loops below index two arrays by one size, so the pairs must match first.
  if (Table.size() < entries || Check.size() < entries || Defact.size() != Pact.size() ||
      Defgoto.size() != Pgoto.size() || R2.size() != R1.size()) {
    return false;
  }
  PackedEntries.resize(entries);
  for (std::size_t i = 0; i < entries; ++i) {
    if (!Fits16(Table[i]) || !Fits16(Check[i])) return false;
    PackedEntries[i] = {static_cast<int16_t>(Table[i]), static_cast<int16_t>(Check[i])};
  }
  PackedStates.resize(Pact.size());
  for (std::size_t i = 0; i < Pact.size(); ++i) {
    if (!Fits16(Pact[i]) || !Fits16(Defact[i])) return false;
    PackedStates[i] = {static_cast<int16_t>(Pact[i]), static_cast<int16_t>(Defact[i])};
  }
  PackedGotos.resize(Pgoto.size());
  for (std::size_t i = 0; i < Pgoto.size(); ++i) {
    if (!Fits16(Pgoto[i]) || !Fits16(Defgoto[i])) return false;
    PackedGotos[i] = {static_cast<int16_t>(Pgoto[i]), static_cast<int16_t>(Defgoto[i])};
  }
  PackedRules.resize(R1.size());
  for (std::size_t i = 0; i < R1.size(); ++i) {
    // With Tokens = 5, a left-hand side of symbol 7 becomes goto index 2. Productions 0 and 1 may
    // come out negative, which is accepted because the driver never reduces by them.
    const int32_t lhs = R1[i] - Tokens;
    if (!Fits16(lhs) || !Fits16(R2[i])) return false;
    // The driver reduces by productions from 2 on: their left-hand sides are nonterminals.
    if (i >= 2 && (lhs < 0 || static_cast<std::size_t>(lhs) >= Pgoto.size())) return false;
    PackedRules[i] = {static_cast<int16_t>(lhs), static_cast<int16_t>(R2[i]), TRuleKind::Other};
  }
  // The driver compares these markers with 16-bit entries, so a marker outside that range could
  // never match.
  return Fits16(PactNinf) && Fits16(TableNinf);
}

// Compares function pointers, so it needs Actions filled. Rules left as Other go straight to
// Reduce, while the other kinds let the driver try ReduceInPlace first.
void TDelphiLalrTables::MarkRuleKinds(TDelphiGrammarAction mergeAll, TDelphiGrammarAction simpleName) {
  for (std::size_t i = 0; i < PackedRules.size() && i < Actions.size(); ++i) {
    PackedRules[i].Kind = Actions[i] == mergeAll     ? TRuleKind::MergeAll
                          : Actions[i] == simpleName ? TRuleKind::SimpleName
                                                     : TRuleKind::Other;
  }
}

// On false the tables may be partly filled, so pass a fresh object and discard it on failure.
bool TDelphiParseTable::ParseText(std::string_view text, TDelphiLalrTables& t) {
  TTableReader reader(text);
  std::string line;
  if (!reader.Line(line) || line != "Tarnwick LALR(1) tables 1") return false;
  if (!reader.Number("final", t.Final) || !reader.Number("last", t.Last) || !reader.Number("tokens", t.Tokens) ||
      !reader.Number("nonterminals", t.Nonterminals) || !reader.Number("states", t.States) ||
      !reader.Number("rules", t.Rules) || !reader.Number("pact_ninf", t.PactNinf) ||
      !reader.Number("table_ninf", t.TableNinf)) {
    return false;
  }
  // At least three tokens are needed because SymbolOf answers symbol 2 for unknown numbers.
  if (t.Last < 0 || t.Tokens < 3 || t.Nonterminals < 1 || t.States < 1 || t.Rules < 2 || t.Final < 0 ||
      t.Final >= t.States) {
    return false;
  }
  int32_t translateCount = 0;
  {
    // The size of the translation table is its own count.
    TTableReader probe(text);
    std::string skip;
    // Skips the title and the eight numbers, 1 + 8 = 9 lines, so each must stand on its own line.
    // The main reader does not move and reads the same count again.
    for (int i = 0; i < 9; ++i) probe.Line(skip);
    if (!probe.Number("translate", translateCount) || translateCount < 1) return false;
  }
  const auto states = static_cast<std::size_t>(t.States);
  const auto nonterminals = static_cast<std::size_t>(t.Nonterminals);
  const auto table = static_cast<std::size_t>(t.Last) + 1;
  const auto rules = static_cast<std::size_t>(t.Rules);
  const int32_t symbols = t.Tokens + t.Nonterminals;
  if (!reader.Array("translate", static_cast<std::size_t>(translateCount), t.Translate) ||
      !reader.Array("pact", states, t.Pact) || !reader.Array("defact", states, t.Defact) ||
      !reader.Array("pgoto", nonterminals, t.Pgoto) || !reader.Array("defgoto", nonterminals, t.Defgoto) ||
      !reader.Array("table", table, t.Table) || !reader.Array("check", table, t.Check) ||
      !reader.Array("r1", rules, t.R1) || !reader.Array("r2", rules, t.R2) ||
      !reader.Lines("names", static_cast<std::size_t>(symbols), t.Names)) {
    return false;
  }
  // Tags are read line by line after the names.
  t.Tags.clear();
  int32_t tagCount = 0;
  if (!reader.Number("tags", tagCount) || tagCount != t.Rules || !reader.Line(line)) return false;
  t.Tags.resize(rules);
  for (std::string& tag : t.Tags) {
    if (!reader.Line(tag) || tag.empty()) return false;
  }
  // The closing line catches a text cut short after the tags.
  if (!reader.Line(line) || line != "end") return false;
  // Every index the driver takes from the tables stays inside them.
  return InRange(t.Translate, 0, t.Tokens - 1) && InRange(t.Defact, 0, t.Rules - 1) &&
         InRange(t.Defgoto, -1, t.States - 1) && InRange(t.R1, 0, symbols - 1) && InRange(t.R2, 0, 1000) &&
         InRange(t.Check, -1, symbols > t.States ? symbols : t.States) &&
         InRange(t.Table, t.TableNinf < -t.Rules ? t.TableNinf : -t.Rules, t.States > t.Rules ? t.States : t.Rules) &&
         t.Pack();
}

std::string TDelphiParseTable::PathIn(const std::string& folder) {
  return (std::filesystem::path(folder) / FileName).string();
}

void TDelphiParseTable::Load(const std::string& folder) {
  const std::string path = PathIn(folder);
  const std::string bytes = ReadTableFile(path);
  // The cheap size test comes first, so a file of the wrong length is never hashed.
  core::InternalCheck(bytes.size() == kParseTableSize && Sha256Hex(bytes) == kParseTableSha256,
                      "parse table damaged or foreign: " + path);
  auto tables = std::make_unique<TDelphiLalrTables>();
  core::InternalCheck(ParseText(bytes, *tables), "parse table damaged or foreign: " + path);
  // Binding must precede MarkRuleKinds, which looks at the bound actions.
  BindGrammarActions(*tables);
  tables->MarkRuleKinds(MergeAllAction(), SimpleNameAction());
  theParseTable = std::move(tables);
}

void TDelphiParseTable::Free() { theParseTable.reset(); }

bool TDelphiParseTable::IsLoaded() { return theParseTable != nullptr; }

const TDelphiLalrTables& TDelphiParseTable::Tables() {
  core::InternalCheck(theParseTable != nullptr, "parser tables not set!");
  return *theParseTable;
}

}  // namespace tw::parser
