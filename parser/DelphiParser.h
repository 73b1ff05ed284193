#pragma once
// The Delphi parser: a generic LALR(1) driver over the tables of delphi.llr and the tokens of the
// scanner. Every terminal becomes a source token (its leading whitespace is the gap before it), and
// every reduction runs the grammar action bound to the production's tag, which builds the production's
// node from the nodes of its right-hand side. A terminal's token is made when an action first asks for
// its part; the default action (merge the parts into one token) works on terminals not yet made
// without making them, so the tokens of statements merged into one are never made one by one. There
// is no error recovery: the first syntax error ends the parse.
//
// The class operations are what the rest of the system calls: load the tables, parse a file into a
// compilation unit, parse a type text, test a constant expression.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "delphi/SourceFile.h"
#include "delphi/SourceToken.h"
#include "delphi/ItemCast.h"
#include "parser/DelphiParseTable.h"
#include "parser/DelphiRuleItem.h"
#include "parser/DelphiTokenStream.h"

namespace tw::delphi {
class TDelphiCompilationUnit;
class TDelphiType;
}  // namespace tw::delphi

namespace tw::parser {

class TDelphiParser {
 public:
  // The most elements the parser's stack holds: each open construct (a type, a record, a bracket)
  // takes at least one, so this bounds the nesting of the tree, and with it the depth of every walk
  // over the tree that recurses into the parts of a node. Real code stays below a hundred.
  static constexpr std::size_t kMaxStackDepth = 5000;

  // What the parse reads: a source file, a type text (followed by ";") or a constant expression
  // (followed by " )").
  enum class TGoal { SourceFile, TypeText, ConstantExpression };

  // A parser over the text of the file, which must outlive it. Needs both tables loaded.
  TDelphiParser(delphi::TDelphiSourceFile& file, TGoal goal);
  // Drops the result reference without freeing it, resets theLastTokenProcessed and frees the nodes
  // left on the stack without raising.
  ~TDelphiParser();
  TDelphiParser(const TDelphiParser&) = delete;
  TDelphiParser& operator=(const TDelphiParser&) = delete;

  // Runs the parse to the end of the input; raises EDelphiParseError on a syntax error.
  void Parse();
  // The node of the goal, moved out of the final stack element.
  std::unique_ptr<delphi::TDelphiSourceItem> TakeResult() { return std::move(Result_); }
  // The whitespace after the last token (the text after the program's final ".").
  std::unique_ptr<delphi::TDelphiWhiteSpace> RestOfInput() { return stream_.RestOfInput(); }
  const delphi::TDelphiSourcePosition& LastEnd() const { return stream_.LastEnd(); }

  // Class operations.
  // Loads folder/delphi.dfa and folder/delphi.llr, each replacing the table loaded before.
  static void LoadTables(const std::string& folder);
  static void FreeTables();
  static bool TablesLoaded();
  // Logs "Parsing " + the short name; none (after logging why) when the file is missing or does not
  // parse. The tokens of the answer read the unit's own text: make it current to read them.
  static std::unique_ptr<delphi::TDelphiCompilationUnit> ParseFile(const std::string& fileName);
  // None for an empty text; an unknown type holding the text (after logging why) when it does not
  // parse. The tokens of the answer refer to positions in the text.
  static std::unique_ptr<delphi::TDelphiType> ParseTypeText(std::string_view text);
  static bool IsConstantExpression(std::string_view text);

  // What the grammar actions use, by right-hand-side index i (0 = the first symbol).
  TDelphiRuleItem& ItemAt(int32_t i);
  delphi::TDelphiSourceItem* NodeAt(int32_t i) { return ItemAt(i).Node.get(); }
  // The node of part i, of the class T (none stays none; another class fails the conversion). The
  // part no longer owns it.
  template <class T>
  std::unique_ptr<T> Take(int32_t i) {
    std::unique_ptr<delphi::TDelphiSourceItem>& node = ItemAt(i).Node;
    T* typed = delphi::ItemAs<T>(node.get());
    node.release();
    return std::unique_ptr<T>(typed);
  }
  // The node of part i as T without taking it.
  template <class T>
  T* As(int32_t i) {
    return delphi::ItemAs<T>(NodeAt(i));
  }
  // Part i as one token: a structured node is collapsed into one spanning token, which replaces it.
  delphi::TDelphiSourceToken* TokenAt(int32_t i);
  std::unique_ptr<delphi::TDelphiSourceToken> TakeToken(int32_t i);
  // Parts i to j become one token spanning their text, which becomes result.
  void MergeTokens(std::unique_ptr<delphi::TDelphiSourceItem>& result, int32_t i, int32_t j);
  // The number of parts of the production being reduced.
  int32_t Length() const { return length_; }
  const delphi::TDelphiSourcePosition& PositionAt(int32_t i) { return ItemAt(i).Position; }

 private:
  // Raises EDelphiParseError (code 15) "Parse error at " + position + ", near token: " + text.
  [[noreturn]] void ParseError(const TDelphiLexeme& lexeme);
  // Raises EDelphiParseError (code 15) "Parse error at " + position + ", nesting deeper than " + the
  // limit + " levels, near token: " + text.
  [[noreturn]] void NestingError(const TDelphiLexeme& lexeme);
  // The reduction of the top length (at least 1) elements done on the first of them, by the merge of
  // the parts (mergeAll) or the simple name, when the parts are such that its node is not needed;
  // false (nothing changed) otherwise.
  bool ReduceInPlace(bool mergeAll, int32_t length);
  // Runs the action of the production over the top length elements and answers the new element.
  TDelphiRuleItem Reduce(int32_t production, int32_t length);
  TDelphiLexeme NextLexeme();
  // Makes the token of a pending element (see TDelphiRuleItem).
  static void MakePendingToken(TDelphiRuleItem& item);
  // The merge of the default action done on pending elements without making their tokens; false
  // when the parts are not such that it applies.
  bool MergePending(int32_t length, TDelphiRuleItem& result);

  const TDelphiLalrTables& tables_;
  TDelphiGrammarAction mergeAll_;
  TDelphiGrammarAction simpleName_;
  TDelphiTokenStream stream_;
  TGoal goal_;
  bool goalSent_ = false;
  std::vector<TDelphiRuleItem> stack_;
  std::size_t base_ = 0;  // stack index of part 0 during a reduction
  int32_t length_ = 0;
  std::unique_ptr<delphi::TDelphiSourceItem> Result_;
};

}  // namespace tw::parser
