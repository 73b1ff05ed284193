#include "parser/DelphiParser.h"

#include <filesystem>
#include <typeinfo>

#include "core/EventLogger.h"
#include "delphi/CompilationUnit.h"
#include "delphi/SimpleName.h"
#include "delphi/TypeExpressions.h"
#include "delphi/TypeInfo.h"
#include "parser/DelphiGrammarActions.h"
#include "parser/DelphiLexTable.h"
#include "parser/ParseException.h"
#include "platform/text/LineBreaks.h"

namespace tw::parser {

namespace {

// The goal tokens the grammar expects first for a type text and a constant expression.
constexpr int32_t kTypeGoalToken = 300;
constexpr int32_t kExpressionGoalToken = 301;

void LogError(const std::string& text) {
  if (core::theEventLog != nullptr) core::theEventLog->Error(text);
}

const TDelphiLalrTables& LoadedTables() {
  core::InternalCheck(TDelphiLexTable::IsLoaded() && TDelphiParseTable::IsLoaded(), "parser tables not set!");
  return TDelphiParseTable::Tables();
}

// The source file that the tokens of a text parse refer to: the text made current for the parse.
std::unique_ptr<delphi::TDelphiSourceItem> ParseText(const std::string& text, TDelphiParser::TGoal goal) {
  delphi::TDelphiSourceFile file;
  file.LoadFromText(text);
  delphi::TCurrentSourceFile current(file);
  TDelphiParser parser(file, goal);
  parser.Parse();
  return parser.TakeResult();
}

// The type of a type text. The ";" that the parse needs goes on a line of its own, since the text may
// end in a line comment; the gap in front of it, less that added line break, stays with the type.
std::unique_ptr<delphi::TDelphiType> ParseType(const std::string& text) {
  delphi::TDelphiSourceFile file;
  file.LoadFromText(text + "\n;");
  delphi::TCurrentSourceFile current(file);
  TDelphiParser parser(file, TDelphiParser::TGoal::TypeText);
  parser.Parse();
  std::unique_ptr<delphi::TDelphiSourceItem> result = parser.TakeResult();
  auto* info = dynamic_cast<delphi::TDelphiTypeInfo*>(result.get());
  core::InternalCheck(info != nullptr, "not a type");
  std::unique_ptr<delphi::TDelphiType> type = info->TakeType();
  std::unique_ptr<delphi::TDelphiSourceToken> semicolon = info->TakeSemicolon();
  delphi::TDelphiSourceToken* last = type != nullptr ? type->LastTokenOf() : nullptr;
  if (semicolon != nullptr && last != nullptr && semicolon->Leading() != nullptr) {
    std::string gap = semicolon->Leading()->GetText();
    if (!gap.empty()) gap.pop_back();
    if (!gap.empty()) last->SetTrailing(std::make_unique<delphi::TDelphiWhiteSpace>(gap));
  }
  return type;
}

}  // namespace

TDelphiParser::TDelphiParser(delphi::TDelphiSourceFile& file, TGoal goal)
    : tables_(LoadedTables()),
      mergeAll_(MergeAllAction()),
      simpleName_(SimpleNameAction()),
      stream_(file),
      goal_(goal) {
  theLastTokenProcessed = {1, 1, 0};
  // Room for the nesting of ordinary code, so that the stack seldom grows during a parse.
  stack_.reserve(256);
}

TDelphiParser::~TDelphiParser() {
  static_cast<void>(Result_.release());
  theLastTokenProcessed = {1, 1, 0};
  try {
    stack_.clear();
  } catch (...) {
    // Freeing the nodes left on the stack must not raise past the parser.
  }
}

void TDelphiParser::LoadTables(const std::string& folder) {
  TDelphiLexTable::Load(folder);
  TDelphiParseTable::Load(folder);
}

void TDelphiParser::FreeTables() {
  TDelphiParseTable::Free();
  if (TDelphiLexTable::IsLoaded()) TDelphiLexTable::Free();
}

bool TDelphiParser::TablesLoaded() { return TDelphiLexTable::IsLoaded() && TDelphiParseTable::IsLoaded(); }

TDelphiRuleItem& TDelphiParser::ItemAt(int32_t i) {
  // The message is built only when the check fails: this runs for every part of every reduction.
  if (i < 0 || i >= length_) core::RaiseInternalError("DelphiParser: no part " + std::to_string(i) + " in this production");
  TDelphiRuleItem& item = stack_[base_ + static_cast<std::size_t>(i)];
  if (item.Pending) MakePendingToken(item);
  return item;
}

void TDelphiParser::MakePendingToken(TDelphiRuleItem& item) {
  // The same token as the stream's ReduceTerminal makes, or as merging such tokens makes.
  auto token = std::make_unique<delphi::TDelphiSourceToken>(item.Position);
  token->SetEndPosition(item.End);
  token->SetLeading(delphi::TDelphiRawToken::WhiteSpaceBetween(item.GapStart, item.Position));
  if (item.PendingName) {
    item.Node = std::make_unique<delphi::TDelphiSimpleName>(std::move(token));
  } else {
    item.Node = std::move(token);
  }
  item.Pending = false;
  item.PendingName = false;
}

bool TDelphiParser::MergePending(int32_t length, TDelphiRuleItem& result) {
  if (length < 1) return false;
  TDelphiRuleItem& first = stack_[base_];
  TDelphiRuleItem& last = stack_[base_ + static_cast<std::size_t>(length - 1)];
  if (!first.Pending || !last.Pending) return false;
  result.Pending = true;
  // A single part passes through as it is; parts merged are one plain token, whatever the first was.
  result.PendingName = length == 1 && first.PendingName;
  result.GapStart = first.GapStart;
  result.End = last.End;
  return true;
}

delphi::TDelphiSourceToken* TDelphiParser::TokenAt(int32_t i) {
  std::unique_ptr<delphi::TDelphiSourceItem>& node = ItemAt(i).Node;
  if (node == nullptr) core::RaiseInternalError("DelphiParser.TokenAt: part " + std::to_string(i) + " has no node");
  if (delphi::TDelphiSourceToken* token = node->IfSourceToken()) return token;
  std::unique_ptr<delphi::TDelphiSourceToken> token = node->AsToken();
  delphi::TDelphiSourceToken* answer = token.get();
  node = std::move(token);
  return answer;
}

std::unique_ptr<delphi::TDelphiSourceToken> TDelphiParser::TakeToken(int32_t i) {
  delphi::TDelphiSourceToken* token = TokenAt(i);
  static_cast<void>(ItemAt(i).Node.release());
  return std::unique_ptr<delphi::TDelphiSourceToken>(token);
}

void TDelphiParser::MergeTokens(std::unique_ptr<delphi::TDelphiSourceItem>& result, int32_t i, int32_t j) {
  delphi::TDelphiSourceToken* first = TokenAt(i);
  if (i < j) {
    delphi::TDelphiSourceToken* last = TokenAt(j);
    if (typeid(*first) == typeid(delphi::TDelphiSourceToken)) {
      // A plain first token grows to span the parts (it keeps its leading whitespace and takes the
      // last token's trailing one), which saves making a new token for every merge.
      first->ExtendTo(*last);
      result = std::move(ItemAt(i).Node);
      for (int32_t k = i + 1; k <= j; ++k) ItemAt(k).Node.reset();
    } else {
      result = delphi::TDelphiSourceToken::CreateSpanning(*first, *last);
      for (int32_t k = i; k <= j; ++k) ItemAt(k).Node.reset();
    }
  } else {
    result = std::move(ItemAt(i).Node);
  }
}

void TDelphiParser::NestingError(const TDelphiLexeme& lexeme) {
  throw EDelphiParseError(EDelphiParseError::ParseErrorCode,
                          "Parse error at " + TDelphiTokenizer::PositionText(lexeme.Start) + ", nesting deeper than " +
                              std::to_string(kMaxStackDepth) + " levels, near token: " + std::string(lexeme.Text));
}

void TDelphiParser::ParseError(const TDelphiLexeme& lexeme) {
  throw EDelphiParseError(EDelphiParseError::ParseErrorCode, "Parse error at " + TDelphiTokenizer::PositionText(lexeme.Start) +
                                                                 ", near token: " + std::string(lexeme.Text));
}

TDelphiLexeme TDelphiParser::NextLexeme() {
  if (!goalSent_) {
    goalSent_ = true;
    if (goal_ != TGoal::SourceFile) {
      TDelphiLexeme lexeme;
      lexeme.Token = goal_ == TGoal::TypeText ? kTypeGoalToken : kExpressionGoalToken;
      return lexeme;
    }
  }
  return stream_.NextLexeme();
}

inline bool TDelphiParser::ReduceInPlace(bool mergeAll, int32_t length) {
  TDelphiRuleItem& first = stack_[stack_.size() - static_cast<std::size_t>(length)];
  if (mergeAll) {
    // A single part passes through as it is, pending or not.
    if (length == 1) return true;
    const TDelphiRuleItem& last = stack_.back();
    if (!first.Pending || !last.Pending) return false;
    // Parts merged are one plain token, whatever the first was.
    first.PendingName = false;
    first.End = last.End;
    stack_.resize(stack_.size() - static_cast<std::size_t>(length - 1));
    return true;
  }
  // The simple name of a single terminal.
  if (length == 1 && first.Pending && !first.PendingName) {
    first.PendingName = true;
    return true;
  }
  return false;
}

TDelphiRuleItem TDelphiParser::Reduce(int32_t production, int32_t length) {
  if (!(production >= 2 && production < tables_.Rules)) core::RaiseInternalError("DelphiParser.Reduce: bad production rule");
  TDelphiRuleItem item;
  base_ = stack_.size() - static_cast<std::size_t>(length);
  length_ = length;
  if (length > 0) item.Position = stack_[base_].Position;
  const TDelphiGrammarAction action = tables_.Actions[static_cast<std::size_t>(production)];
  if (action == mergeAll_ && MergePending(length, item)) {
    // Done without making the parts' tokens.
  } else if (action == simpleName_ && length == 1 && stack_[base_].Pending && !stack_[base_].PendingName) {
    item.Pending = true;
    item.PendingName = true;
    item.GapStart = stack_[base_].GapStart;
    item.End = stack_[base_].End;
  } else {
    action(*this, item.Node);
  }
  // The new node owns the parts or has freed them; what is left of them goes when the caller pops
  // them off the stack.
  length_ = 0;
  return item;
}

// The checks in the loop call out only when they fail: they run at every step. The packed tables are
// read through local pointers, which the calls in the loop cannot change.
void TDelphiParser::Parse() {
  using TRuleKind = TDelphiLalrTables::TRuleKind;
  const TDelphiLalrTables& t = tables_;
  const int32_t last = t.Last;
  const int32_t final = t.Final;
  const int32_t states = t.States;
  const int32_t rules = t.Rules;
  const int32_t pactNinf = t.PactNinf;
  const int32_t tableNinf = t.TableNinf;
  const TDelphiLalrTables::TPackedEntry* const entries = t.PackedEntries.data();
  const TDelphiLalrTables::TPackedState* const stateOf = t.PackedStates.data();
  const TDelphiLalrTables::TPackedGoto* const gotos = t.PackedGotos.data();
  const TDelphiLalrTables::TPackedRule* const ruleOf = t.PackedRules.data();
  const auto inTable = [last](int32_t index) { return index >= 0 && index <= last; };
  stack_.clear();
  stack_.push_back(TDelphiRuleItem{});
  TDelphiLexeme lexeme;
  int32_t symbol = -1;  // the lookahead's symbol; -1 while none is read
  for (;;) {
    const int32_t state = stack_.back().State;
    if (state == final) break;
    int32_t action = 0;  // > 0: shift to that state; < 0: reduce by that production; 0: error
    const TDelphiLalrTables::TPackedState here = stateOf[state];
    bool useDefault = here.Pact == pactNinf;
    if (!useDefault) {
      if (symbol < 0) {
        lexeme = NextLexeme();
        symbol = t.SymbolOf(lexeme.Token);
      }
      const int32_t index = here.Pact + symbol;
      const TDelphiLalrTables::TPackedEntry entry = inTable(index) ? entries[index] : TDelphiLalrTables::TPackedEntry{0, -1};
      if (entry.Check != symbol) {
        useDefault = true;
      } else {
        if (entry.Next == tableNinf || entry.Next == 0) ParseError(lexeme);
        action = entry.Next;
      }
    }
    if (useDefault) {
      const int32_t rule = here.Defact;
      if (rule == 0) ParseError(lexeme);
      action = -rule;
    }
    if (action > 0) {
      // Shift: the terminal becomes its token (the goal tokens and the end have no text).
      if (!(action < states)) core::RaiseInternalError("DelphiParser: bad shift state");
      if (stack_.size() >= kMaxStackDepth) NestingError(lexeme);
      TDelphiRuleItem& item = stack_.emplace_back();
      item.State = action;
      item.Position = lexeme.Start;
      if (symbol > 0 && lexeme.Token != kTypeGoalToken && lexeme.Token != kExpressionGoalToken) {
        // The token is made when an action asks for it (most are merged away first).
        item.Pending = true;
        item.GapStart = stream_.Advance(lexeme, item.End);
      }
      symbol = -1;
      continue;
    }
    const int32_t production = -action;
    if (!(production >= 2 && production < rules)) core::RaiseInternalError("DelphiParser.Reduce: bad production rule");
    const TDelphiLalrTables::TPackedRule rule = ruleOf[production];
    const int32_t length = rule.Length;
    if (!(static_cast<std::size_t>(length) < stack_.size())) core::RaiseInternalError("DelphiParser: stack underflow");
    // Most reductions pass one part through or merge terminals whose tokens are not made yet: the
    // first part's element becomes the new one in place, as Reduce would build it.
    if (length == 0) {
      TDelphiRuleItem item = Reduce(production, length);
      stack_.push_back(std::move(item));
    } else if (rule.Kind == TRuleKind::Other || !ReduceInPlace(rule.Kind == TRuleKind::MergeAll, length)) {
      TDelphiRuleItem item = Reduce(production, length);
      stack_.resize(stack_.size() - static_cast<std::size_t>(length));
      stack_.push_back(std::move(item));
    }
    const int32_t top = stack_[stack_.size() - 2].State;
    const TDelphiLalrTables::TPackedGoto go = gotos[rule.Lhs];
    const int32_t index = go.Pgoto + top;
    int32_t next = go.Defgoto;
    if (inTable(index) && entries[index].Check == top) next = entries[index].Next;
    if (!(next >= 0 && next < states)) core::RaiseInternalError("DelphiParser: bad goto state");
    stack_.back().State = next;
  }
  // The stack holds the bottom, the goal and the end of the input.
  core::InternalCheck(stack_.size() == 3, "DelphiParser: the goal was not reduced");
  if (stack_[1].Pending) MakePendingToken(stack_[1]);
  Result_ = std::move(stack_[1].Node);
}

std::unique_ptr<delphi::TDelphiCompilationUnit> TDelphiParser::ParseFile(const std::string& fileName) {
  if (core::theEventLog != nullptr) {
    core::theEventLog->Inform("Parsing " + std::filesystem::path(fileName).filename().string());
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) {
    LogError("file not found: " + fileName);
    return nullptr;
  }
  LoadedTables();
  std::unique_ptr<delphi::TDelphiSourceItem> partial;
  // Where the parse stopped, taken before the parser resets it on its way out.
  delphi::TDelphiSourcePosition lastToken = theLastTokenProcessed;
  try {
    delphi::TDelphiSourceFile file;
    file.ReadFile(fileName);
    std::unique_ptr<delphi::TDelphiCompilationUnit> unit;
    {
      delphi::TCurrentSourceFile current(file);
      TDelphiParser parser(file, TGoal::SourceFile);
      try {
        parser.Parse();
      } catch (...) {
        lastToken = theLastTokenProcessed;
        throw;
      }
      partial = parser.TakeResult();
      core::InternalCheck(dynamic_cast<delphi::TDelphiCompilationUnit*>(partial.get()) != nullptr,
                          "not a compilation unit");
      unit.reset(static_cast<delphi::TDelphiCompilationUnit*>(partial.release()));
      if (std::unique_ptr<delphi::TDelphiWhiteSpace> rest = parser.RestOfInput()) {
        if (delphi::TDelphiSourceToken* last = unit->LastTokenOf()) last->SetTrailing(std::move(rest));
      }
    }
    unit->TakeFileOf(file);
    {
      delphi::TCurrentSourceFile current(*unit);
      unit->PrepareDocumentation();
    }
    return unit;
  } catch (const EDelphiParseError& e) {
    partial.reset();
    LogError("Parse error in " + fileName + "\n" + "Reason: " + e.what());
  } catch (const std::exception& e) {
    partial.reset();
    LogError("Parse error in " + fileName + "\n" + "Reason: " + e.what() + "\rLast token processed at " +
             delphi::TDelphiSourceItem::PositionText(lastToken));
  }
  return nullptr;
}

std::unique_ptr<delphi::TDelphiType> TDelphiParser::ParseTypeText(std::string_view text) {
  if (text.empty()) return nullptr;
  LoadedTables();
  const std::string normalized = plat::NormalizeLineBreaks(text);
  try {
    return ParseType(normalized);
  } catch (const std::exception& e) {
    LogError("invalid type: " + normalized + "\rreason: " + e.what());
  }
  return delphi::TDelphiUnknownType::FromText(normalized);
}

bool TDelphiParser::IsConstantExpression(std::string_view text) {
  if (text.empty()) return false;
  LoadedTables();
  const std::string normalized = plat::NormalizeLineBreaks(text);
  try {
    // The ")" the parse needs goes on a line of its own, since the text may end in a line comment.
    std::unique_ptr<delphi::TDelphiSourceItem> result = ParseText(normalized + "\n)", TGoal::ConstantExpression);
    // The value is one token: merged from its parts, or a single name («False», «nil», «MaxInt»).
    core::InternalCheck(dynamic_cast<const delphi::TDelphiSourceToken*>(result.get()) != nullptr,
                        "not a constant expression");
    return true;
  } catch (const std::exception& e) {
    LogError("invalid expression: " + normalized + "\rreason: " + e.what());
  }
  return false;
}

}  // namespace tw::parser
