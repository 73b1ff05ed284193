/*
 * Turns Delphi source text into compilation units for tests. A path on disk or a text in memory is
 * loaded into a source file and handed to ParseLoaded, which scans it into tokens and lets a
 * reader consume them from front to back. The reader's methods share one position in the token
 * list and move the tokens into the tree, so they have to be called in the order of the text.
 * Constructs that are not modelled in detail are fused into single spanning tokens. The finished
 * unit then takes the text, its file name and its documentation, in that order. The remaining
 * functions produce log and source strings for tests to compare.
 */
#include "tests/delphi/UnitTestSupport.h"

#include <vector>

#include "core/EventLogger.h"
#include "delphi/Field.h"
#include "delphi/Library.h"
#include "delphi/Package.h"
#include "delphi/Program.h"
#include "delphi/TypeDecl.h"
#include "delphi/Unit.h"
#include "delphi/UnknownDef.h"
#include "parser/DelphiTokenStream.h"
#include "platform/files/Paths.h"
#include "platform/sysutils/Exception.h"

namespace tw::test {

using namespace tw::delphi;

namespace {

using TToken = std::unique_ptr<TDelphiSourceToken>;

// Recursive-descent reader over a fully scanned token list. Scanning everything first allows
// lookahead by index, which the depth counting and the routine reading rely on. A reader serves
// for one ReadFile call, since reading empties the list. Text that does not fit raises
// tw::Exception.
class TUnitReader {
 public:
  explicit TUnitReader(TDelphiSourceFile& file) {
    parser::TDelphiTokenStream stream(file);
    while (TToken token = stream.NextToken()) tokens_.push_back(std::move(token));
    // The stream has run dry here, so its remaining input belongs behind the last token. A text
    // without tokens has no token to carry it.
    if (!tokens_.empty()) tokens_.back()->SetTrailing(stream.RestOfInput());
  }

  // The first word selects the kind of file. Text that starts with none of the four keywords is
  // read as a program without a heading, so an empty text gets as far as MergeBlock and fails
  // there with "block without end".
  std::unique_ptr<TDelphiCompilationUnit> ReadFile() {
    if (At("unit")) return ReadUnit();
    if (At("package")) return ReadPackage();
    if (At("library")) {
      TToken kind = Take();
      auto name = Name();
      TToken semicolon = Expect(";");
      auto library = std::make_unique<TDelphiLibrary>(std::move(kind), nullptr, nullptr, nullptr, std::move(semicolon),
                                                      std::move(name));
      library->SetProgramBlock(ReadBlock());
      library->SetDotToken(Expect("."));
      return library;
    }
    std::unique_ptr<TDelphiProgram> program;
    if (At("program")) {
      TToken kind = Take();
      auto name = Name();
      TToken open, parameters, close;
      if (At("(")) {
        open = Take();
        // In "program P(Input, Output);" the parameters become the single token "Input, Output",
        // since the list is not split at its commas.
        parameters = MergeUntil({")"});
        close = Expect(")");
      }
      TToken semicolon = Expect(";");
      // The constructor takes the heading back to front after the keyword: semicolon, closing
      // bracket, parameters, opening bracket, name. Without a parameter list the three middle
      // tokens are null.
      program = std::make_unique<TDelphiProgram>(std::move(kind), nullptr, nullptr, std::move(semicolon), std::move(close),
                                                 std::move(parameters), std::move(open), std::move(name));
    } else {
      program = std::make_unique<TDelphiProgram>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    program->SetProgramBlock(ReadBlock());
    program->SetDotToken(Expect("."));
    return program;
  }

 private:
  bool AtEnd() const { return pos_ >= tokens_.size(); }
  // Looks ahead without consuming. A position past the last token answers false, so callers need
  // no separate end check.
  bool At(std::string_view word, std::size_t ahead = 0) const {
    return pos_ + ahead < tokens_.size() && tokens_[pos_ + ahead]->ImageIs(word);
  }
  bool AtAny(std::initializer_list<std::string_view> words) const {
    for (std::string_view word : words) {
      if (At(word)) return true;
    }
    return false;
  }
  // Hands ownership of the current token to the caller and steps on, which leaves a null entry
  // behind.
  TToken Take() {
    if (AtEnd()) throw tw::Exception("test reader: unexpected end of text");
    return std::move(tokens_[pos_++]);
  }
  TToken Expect(std::string_view word) {
    // Token numbers in messages count from 1: "unit Foo interface" fails at index 2 and reports
    // "expected ; at token 3".
    if (!At(word)) throw tw::Exception("test reader: expected " + std::string(word) + " at token " + std::to_string(pos_ + 1));
    return Take();
  }
  std::unique_ptr<TDelphiSimpleName> Name() { return std::make_unique<TDelphiSimpleName>(Take()); }
  // Replaces the tokens from pos_ through last, inclusive, by one that spans them. The spanning
  // token has to be created before the loop, because it is built from the first and last tokens,
  // which the loop then destroys.
  TToken Merge(std::size_t last) {
    TToken merged = TDelphiSourceToken::CreateSpanning(*tokens_[pos_], *tokens_[last]);
    for (std::size_t i = pos_; i <= last; ++i) tokens_[i].reset();
    pos_ = last + 1;
    return merged;
  }
  // The tokens before the first stop word at depth 0 (brackets; begin, case, try, record, class and
  // asm against end), merged.
  TToken MergeUntil(std::initializer_list<std::string_view> stops) {
    std::size_t last = pos_;
    int depth = 0;
    for (std::size_t i = pos_; i < tokens_.size(); ++i) {
      const TDelphiSourceToken& token = *tokens_[i];
      // Stops are tested before the token changes the depth. That is how ")" can serve as a stop:
      // it is seen while the depth is still 0, not after it has dropped to -1.
      if (depth == 0) {
        bool stop = false;
        for (std::string_view word : stops) stop = stop || token.ImageIs(word);
        // The first token is taken even if it is a stop word, so the merge covers at least one
        // token and the position advances. When no stop follows, the merge runs to the last token,
        // and a caller that needs the stop fails in its Expect.
        if (stop && i > pos_) break;
      }
      depth += Depth(i);
      last = i;
    }
    return Merge(last);
  }
  // The change in nesting that token i causes: 1, -1 or 0. Brackets and blocks share one count, so
  // "TPoint = record X: Integer; end;" passes its inner ";" at depth 1 and ends at the last one,
  // after "end" has brought the depth back to 0.
  int Depth(std::size_t i) const {
    const TDelphiSourceToken& token = *tokens_[i];
    if (token.ImageIs("(") || token.ImageIs("[")) return 1;
    if (token.ImageIs(")") || token.ImageIs("]") || token.ImageIs("end")) return -1;
    for (std::string_view word : {"begin", "case", "try", "record", "asm", "object"}) {
      if (token.ImageIs(word)) return 1;
    }
    // "class" opens a body unless it is "class;", "class of" or a class method.
    if (token.ImageIs("class") || token.ImageIs("interface")) {
      // The answer depends on the following token, so a "class" or "interface" at the very end of
      // the text opens nothing.
      const bool hasNext = i + 1 < tokens_.size();
      if (!hasNext) return 0;
      const TDelphiSourceToken& next = *tokens_[i + 1];
      if (next.ImageIs(";") || next.ImageIs("of") || next.ImageIs("procedure") || next.ImageIs("function") ||
          next.ImageIs("var") || next.ImageIs("property")) {
        return 0;
      }
      if (next.ImageIs("(")) {
        // "class(TBase);" is a forward declaration with heritage.
        std::size_t j = i + 1;
        while (j < tokens_.size() && !tokens_[j]->ImageIs(")")) ++j;
        if (j + 1 < tokens_.size() && tokens_[j + 1]->ImageIs(";")) return 0;
      }
      // A real body, such as "class(TBase) X: Integer; end", counts 1 for "class", and its
      // heritage brackets cancel out before "end" closes it.
      return 1;
    }
    return 0;
  }
  // Through the "end" that closes the first block, then a following ";" when stopAtSemicolon.
  TToken MergeBlock(bool withSemicolon) {
    int depth = 0;
    std::size_t i = pos_;
    bool opened = false;
    for (; i < tokens_.size(); ++i) {
      depth += Depth(i);
      // Until something has opened, a depth of 0 means the block has not started. Without this
      // flag the search would end at the first neutral token.
      if (Depth(i) > 0) opened = true;
      if (opened && depth == 0) break;
    }
    if (i >= tokens_.size()) throw tw::Exception("test reader: block without end");
    if (withSemicolon && i + 1 < tokens_.size() && tokens_[i + 1]->ImageIs(";")) ++i;
    return Merge(i);
  }

  std::unique_ptr<TDelphiUsesClause> ReadUses() { return At("uses") ? ReadUsesWithAnyKeyword() : nullptr; }

  std::unique_ptr<TDelphiSimpleNameList> ReadNames() {
    auto names = std::make_unique<TDelphiSimpleNameList>(Name());
    while (At(",")) {
      // The comma is taken in its own statement because C++ does not fix the order in which
      // arguments are evaluated, and Name() would otherwise compete with it for the same position.
      TToken comma = Take();
      names->AddWithSeparator(std::move(comma), Name());
    }
    return names;
  }

  // A one-identifier type as a type id; anything else as one unknown type.
  std::unique_ptr<TDelphiType> ReadType(std::initializer_list<std::string_view> stops) {
    const bool simple = pos_ + 1 < tokens_.size() && !tokens_[pos_ + 1]->ImageIs(".") && !tokens_[pos_ + 1]->ImageIs("[") &&
                        !tokens_[pos_ + 1]->ImageIs("(") && !tokens_[pos_ + 1]->ImageIs("..");
    bool isStop = false;
    if (pos_ + 1 < tokens_.size()) {
      for (std::string_view word : stops) isStop = isStop || tokens_[pos_ + 1]->ImageIs(word);
    }
    // A type id needs a stop right behind its single token. "Integer;" qualifies, while "array of
    // Byte;", "1..5;" and "string[10];" go on to be merged into one unknown type.
    if (simple && isStop && Depth(pos_) == 0) {
      return std::make_unique<TDelphiTypeId>(std::make_unique<TDelphiQualifiedName>(Name()));
    }
    return std::make_unique<TDelphiUnknownType>(MergeUntil(stops));
  }

  std::unique_ptr<TDelphiDefinition> ReadVariable() {
    auto names = ReadNames();
    TToken colon = Expect(":");
    // "=" is a stop as well as ";" because an initial value may follow: "A, B: Integer = 5;" gives
    // two names, the type Integer and the value token "5". Without a value, both the equals and
    // value tokens stay null.
    auto type = ReadType({";", "="});
    TToken equals, value;
    if (At("=")) {
      equals = Take();
      value = MergeUntil({";"});
    }
    TToken terminator = Expect(";");
    return std::make_unique<TDelphiField>(std::move(names), std::move(colon), std::move(type), std::move(equals),
                                          std::move(value), std::move(terminator));
  }

  std::unique_ptr<TDelphiDefinition> ReadConstant() {
    // A colon behind the name marks a typed constant, "Max: Integer = 5;", which has the same
    // shape as an initialized variable. The plain form "Max = 5;" continues below and leaves colon
    // and type null.
    if (At(":", 1)) return ReadVariable();
    auto names = std::make_unique<TDelphiSimpleNameList>(Name());
    TToken equals = Expect("=");
    TToken value = MergeUntil({";"});
    TToken terminator = Expect(";");
    return std::make_unique<TDelphiField>(std::move(names), nullptr, nullptr, std::move(equals), std::move(value),
                                          std::move(terminator));
  }

  std::unique_ptr<TDelphiDefinition> ReadTypeDecl() {
    auto name = Name();
    TToken equals = Expect("=");
    // Semicolons inside a record or class body do not end the type, because MergeUntil ignores
    // stops at a greater depth.
    auto type = ReadType({";"});
    TToken semicolon = Expect(";");
    return std::make_unique<TDelphiTypeDecl>(std::move(name), std::move(equals), std::move(type), std::move(semicolon));
  }

  // Asked where the next declaration of a var, const or type section would start. A "class" found
  // here therefore begins a class method, since the one in "TFoo = class" has already been
  // consumed with its type.
  bool AtDeclarationEnd() const {
    return AtEnd() || AtAny({"implementation", "begin", "end", "initialization", "finalization", "const", "var", "type",
                             "procedure", "function", "constructor", "destructor", "class", "resourcestring",
                             "threadvar", "exports", "label", "asm", "operator"});
  }

  // Declarations up to the end of the section; none when there are none.
  std::unique_ptr<TDelphiDeclSection> ReadDeclarations(bool bodies) {
    std::unique_ptr<TDelphiDeclSection> part;
    // The outer section has no keyword and is created on the first definition, so an empty stretch
    // of text answers null. Each var, const or type section becomes one definition inside it.
    auto add = [&part](std::unique_ptr<TDelphiDefinition> definition) {
      if (!part) part = std::make_unique<TDelphiDeclSection>(nullptr, nullptr);
      part->Add(std::move(definition));
    };
    // These words are left for the caller, which expects them next. Every branch below consumes at
    // least one token, so the loop cannot stall. Words such as "label" or "exports" end an inner
    // section but not this loop; they reach the last branch.
    while (!AtEnd() && !AtAny({"implementation", "begin", "end", "initialization", "finalization", "asm"})) {
      if (AtAny({"var", "const", "type"})) {
        const bool isVar = At("var");
        const bool isConst = At("const");
        TToken keyword = Take();
        std::unique_ptr<TDelphiDeclSection> section;
        if (isVar) {
          section = std::make_unique<TDelphiVarSection>(std::move(keyword), nullptr);
        } else if (isConst) {
          section = std::make_unique<TDelphiConstSection>(std::move(keyword), nullptr);
        } else {
          section = std::make_unique<TDelphiTypeSection>(std::move(keyword), nullptr);
        }
        while (!AtDeclarationEnd()) {
          section->Add(isVar ? ReadVariable() : isConst ? ReadConstant() : ReadTypeDecl());
        }
        add(std::move(section));
      } else if (AtAny({"procedure", "function", "constructor", "destructor", "class", "operator"})) {
        add(std::make_unique<TDelphiUnknownDef>(ReadRoutine(bodies)));
      } else {
        // Anything else up to its ";" stays as it is.
        TToken token = MergeUntil({";"});
        // MergeUntil stops in front of the ";", which is joined on here so that the definition
        // covers its whole text. At the end of the text there is none to join.
        if (At(";")) token = MergeWith(std::move(token));
        add(std::make_unique<TDelphiUnknownDef>(std::move(token)));
      }
    }
    return part;
  }

  // The token merged with the ";" that follows it.
  TToken MergeWith(TToken first) {
    // Merge works on entries of tokens_, but first has already left the list, so the two are
    // spanned here directly.
    TToken semicolon = Take();
    TToken merged = TDelphiSourceToken::CreateSpanning(*first, *semicolon);
    return merged;
  }

  // Merges a whole routine into one token. With bodies false, as in an interface section, it ends
  // after the heading and its directives; with bodies true it goes on through the block, except
  // for forward and external routines, which have none.
  TToken ReadRoutine(bool bodies) {
    // The heading through its ";" and the directives after it.
    std::size_t i = pos_;
    // Brackets are counted because parameters are separated by ";" too: in "procedure P(A:
    // Integer; B: Byte);" the first semicolon lies at depth 1 and does not end the heading.
    int depth = 0;
    for (; i < tokens_.size(); ++i) {
      if (tokens_[i]->ImageIs("(")) ++depth;
      if (tokens_[i]->ImageIs(")")) --depth;
      if (depth == 0 && tokens_[i]->ImageIs(";")) {
        // Directives: a word followed by ";".
        static constexpr std::string_view kDirectives[] = {"virtual", "override", "abstract", "overload", "forward",
                                                           "external", "stdcall", "cdecl", "register", "inline",
                                                           "static", "reintroduce", "dynamic", "pascal", "safecall"};
        bool directive = false;
        if (i + 1 < tokens_.size()) {
          for (std::string_view word : kDirectives) directive = directive || tokens_[i + 1]->ImageIs(word);
        }
        if (!directive) break;
        const bool endsHere = tokens_[i + 1]->ImageIs("forward") || tokens_[i + 1]->ImageIs("external");
        // forward and external end the routine at their ";".
        ++i;
        while (i < tokens_.size() && !tokens_[i]->ImageIs(";")) ++i;
        if (endsHere) return Merge(i);
        // Steps back so that the loop's increment lands on the directive's ";" again and the word
        // behind it is tested in turn. In "procedure P; virtual; abstract;" the semicolons are at
        // indexes 2, 4 and 6; i moves from 2 to 4 to 6 and stops there, as no directive follows.
        --i;
        continue;
      }
    }
    if (i >= tokens_.size()) throw tw::Exception("test reader: heading without ;");
    if (!bodies) return Merge(i);
    // A body: local declarations and the block, through the block's "end;".
    std::size_t j = i + 1;
    int blockDepth = 0;
    bool opened = false;
    for (; j < tokens_.size(); ++j) {
      if (tokens_[j]->ImageIs("begin") || tokens_[j]->ImageIs("asm")) opened = true;
      // Local declarations come before the block; nested routines are not read.
      if (!opened) continue;
      // Counting starts with the opening "begin" or "asm" itself, so the depth is 1 from the first
      // counted token and returns to 0 at the matching "end". Inner begin, case and try blocks are
      // balanced on the way.
      blockDepth += Depth(j);
      if (blockDepth == 0) break;
    }
    if (j >= tokens_.size()) throw tw::Exception("test reader: body without end");
    if (j + 1 < tokens_.size() && tokens_[j + 1]->ImageIs(";")) ++j;
    return Merge(j);
  }

  // The part that programs and libraries share: optional uses clause, declarations with bodies,
  // main block. The block ends at its "end", so the final dot is left for ReadFile to expect.
  std::unique_ptr<TDelphiProgramBlock> ReadBlock() {
    auto uses = ReadUses();
    auto declarations = ReadDeclarations(true);
    TToken block = MergeBlock(false);
    auto programBlock = std::make_unique<TDelphiProgramBlock>(std::move(declarations), std::move(block));
    if (uses) programBlock->SetUsesClause(std::move(uses));
    return programBlock;
  }

  std::unique_ptr<TDelphiCompilationUnit> ReadUnit() {
    TToken kind = Take();
    auto name = Name();
    TToken semicolon = Expect(";");
    TToken interfaceKeyword = Expect("interface");
    // Read ahead of the section's constructor call, since the uses clause comes before the
    // declarations in the text and the evaluation order of arguments is not fixed.
    auto interfaceUses = ReadUses();
    auto interfaceSection = std::make_unique<TDelphiInterfaceSection>(std::move(interfaceKeyword),
                                                                      ReadDeclarations(false), std::move(interfaceUses));
    TToken implementationKeyword = Expect("implementation");
    auto implementationUses = ReadUses();
    auto implSection = std::make_unique<TDelphiImplSection>(std::move(implementationKeyword), ReadDeclarations(true),
                                                            std::move(implementationUses));
    // The closing part: "end", or the initialization part through its "end", or a main block.
    TToken closing;
    if (At("end")) {
      closing = Take();
    } else {
      // The search looks for "end" directly followed by ".", so an "end;" that closes an inner
      // block of the initialization part is passed over. The dot stays outside the merged token.
      std::size_t i = pos_;
      while (i + 1 < tokens_.size() && !(tokens_[i]->ImageIs("end") && tokens_[i + 1]->ImageIs("."))) ++i;
      closing = Merge(i);
    }
    TToken dot = Expect(".");
    return std::make_unique<TDelphiUnit>(std::move(kind), std::move(name), std::move(semicolon), std::move(interfaceSection),
                                         std::move(implSection), std::move(closing), std::move(dot));
  }

  // Reads plain names separated by commas, without "in" parts; ReadPackage uses it for the
  // requires clause.
  std::unique_ptr<TDelphiUsesClause> ReadNameClause() {
    TToken keyword = Take();
    auto names = ReadNames();
    TToken semicolon = At(";") ? Take() : nullptr;
    return std::make_unique<TDelphiUsesClause>(std::move(keyword), std::move(semicolon), std::move(names));
  }

  std::unique_ptr<TDelphiCompilationUnit> ReadPackage() {
    TToken kind = Take();
    auto name = Name();
    TToken semicolon = Expect(";");
    auto package = std::make_unique<TDelphiPackage>(std::move(kind), std::move(semicolon), std::move(name));
    // Both clauses are optional, but "requires" has to come before "contains". Any other word at
    // these places makes Expect("end") throw.
    if (At("requires")) package->SetRequiresClause(ReadNameClause());
    if (At("contains")) package->SetContainsClause(ReadUsesWithAnyKeyword());
    TToken end = Expect("end");
    TToken dot = Expect(".");
    package->SetPackageEnd(std::make_unique<TDelphiPackageEnd>(std::move(end), std::move(dot)));
    return package;
  }

  // A uses, requires or contains clause of unit references ("in" parts allowed).
  std::unique_ptr<TDelphiUsesClause> ReadUsesWithAnyKeyword() {
    TToken keyword = Take();
    std::unique_ptr<TDelphiUsesClause> clause;
    // Carries the comma from one round to the next: it is read behind one reference but added
    // together with the following one. A null separator ends the loop.
    TToken separator;
    do {
      auto name = Name();
      TToken inToken, fileToken;
      if (At("in")) {
        inToken = Take();
        fileToken = Take();
      }
      auto unitRef = std::make_unique<TDelphiUnitRef>(std::move(name), std::move(fileToken), std::move(inToken));
      if (!clause) {
        clause = std::make_unique<TDelphiUsesClause>(std::move(unitRef));
      } else {
        clause->AddUnitRef(std::move(separator), std::move(unitRef));
      }
      separator = At(",") ? Take() : nullptr;
    } while (separator);
    // The clause is created from its first reference, so the keyword, although read first, can be
    // attached only now.
    clause->SetKeywordToken(std::move(keyword));
    if (At(";")) clause->SetSemicolonToken(Take());
    return clause;
  }

  // The tokens in text order, owned here until they are taken. Entries before pos_ are null, so
  // nothing may look back.
  std::vector<TToken> tokens_;
  // Index of the next unread token; it only grows.
  std::size_t pos_ = 0;
};

// Shared by the file and the text route. Reader exceptions pass through to the caller.
std::unique_ptr<TDelphiCompilationUnit> ParseLoaded(TDelphiSourceFile& reading, const std::string& fileName) {
  std::unique_ptr<TDelphiCompilationUnit> unit;
  {
    // The source file is current just while its tokens are scanned and read; the inner block ends
    // that before the text is handed over.
    TCurrentSourceFile current(reading);
    unit = TUnitReader(reading).ReadFile();
  }
  // In both callers the source file is a local that ends with the call, so the unit has to take
  // the text before it is returned.
  unit->TakeTextOf(reading);
  unit->SetFileName(fileName);
  unit->PrepareDocumentation();
  return unit;
}

}  // namespace

std::unique_ptr<TDelphiCompilationUnit> TTestFileParser::Parse(const std::string& fileName) {
  // Counted before the file is looked for, so a failed attempt counts as well.
  ++Calls;
  if (!plat::PathExists(fileName)) {
    core::theEventLog->Error("file not found: " + fileName);
    return nullptr;
  }
  // A load or read failure derived from std::exception becomes a log entry and a null result, the
  // same outcome as for a file that does not exist.
  try {
    TDelphiSourceFile reading;
    reading.SetFileName(fileName);
    reading.Load();
    return ParseLoaded(reading, fileName);
  } catch (const std::exception& e) {
    core::theEventLog->Error(e.what());
    return nullptr;
  }
}

// Unlike TTestFileParser::Parse, this neither counts nor catches: text the reader rejects raises
// its exception in the calling test.
std::unique_ptr<TDelphiCompilationUnit> ParseText(std::string_view text, const std::string& fileName) {
  TDelphiSourceFile reading;
  reading.LoadFromText(text);
  return ParseLoaded(reading, fileName);
}

std::string TUnitTest::Logged() const {
  std::string text;
  for (const std::string& line : display.lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

std::string TUnitTest::Entry(std::string_view kind, std::string_view text) {
  // The time is fixed, so the result matches entries logged at exactly 09:05:07. For the kind
  // "Error" the prefix has 9 + 5 + 2 = 16 characters, and "a\rb" gives "09:05:07 Error: a", a line
  // feed, 16 spaces and "b".
  const std::string prefix = "09:05:07 " + std::string(kind) + ": ";
  std::string entry = prefix;
  for (char c : text) {
    if (c == '\r') {
      entry += "\n" + std::string(prefix.size(), ' ');
    } else {
      entry.push_back(c);
    }
  }
  return entry;
}


std::string TUnitTest::Written(TDelphiCompilationUnit& unit) {
  // Stays in force until the returned string has been built, then ends with the function.
  TCurrentSourceFile current(unit);
  return unit.GetSourceText();
}

}  // namespace tw::test
