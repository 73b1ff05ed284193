#pragma once
// Source tokens from the scanned text of a source file, as the parser's terminal reduction makes them:
// each token refers to its span of the file, and its leading whitespace is the gap since the token
// before it (blanks, line breaks, comments and dropped directives), so every character of the file
// belongs to exactly one token or one whitespace. The file is read once: the scanner scans the text
// the file keeps, and the tokens' spans count in that same text.

#include <memory>

#include "delphi/SourceFile.h"
#include "delphi/SourcePosition.h"
#include "delphi/SourceToken.h"
#include "parser/DelphiParserConsumer.h"
#include "parser/DelphiTokenizer.h"

namespace tw::parser {

// The end of the last terminal turned into a token by any token stream, for error messages; (line 1,
// column 1, length 0) until the first token and whenever a parser resets it.
extern delphi::TDelphiSourcePosition theLastTokenProcessed;

class TDelphiTokenStream {
 public:
  // Scans the file's text (loading it when needed). The file must outlive the stream; the tokens
  // read their text while the file is current.
  explicit TDelphiTokenStream(delphi::TDelphiSourceFile& file);
  TDelphiTokenStream(const TDelphiTokenStream&) = delete;
  TDelphiTokenStream& operator=(const TDelphiTokenStream&) = delete;

  // The tokenizer's next token; token::Eof at the end.
  TDelphiLexeme NextLexeme() { return tokenizer_.Next(); }
  // A token referring to the lexeme's span, whose leading whitespace is the gap between the end of
  // the previous token and this one (none when they touch). LastEnd and theLastTokenProcessed
  // become the token's end. Lexemes must be reduced in the order they were scanned.
  std::unique_ptr<delphi::TDelphiSourceToken> ReduceTerminal(const TDelphiLexeme& lexeme);
  // What ReduceTerminal does to the stream without making the token: LastEnd and
  // theLastTokenProcessed become the lexeme's end. Answers the end of the token before it (the start
  // of the gap before the lexeme) and sets end to the lexeme's end.
  delphi::TDelphiSourcePosition Advance(const TDelphiLexeme& lexeme, delphi::TDelphiSourcePosition& end) {
    const delphi::TDelphiSourcePosition gapStart = lastEnd_;
    end = lexeme.IsMultiLine() ? lexeme.Last : lexeme.Start;
    lastEnd_ = end;
    theLastTokenProcessed = lastEnd_;
    return gapStart;
  }
  // NextLexeme and ReduceTerminal; none at the end of the input.
  std::unique_ptr<delphi::TDelphiSourceToken> NextToken();
  // The gap from the end of the last token to the end of the input: the trailing whitespace of the
  // last token, which keeps the text after the program's final "."; none when nothing follows.
  std::unique_ptr<delphi::TDelphiWhiteSpace> RestOfInput();

  const delphi::TDelphiSourcePosition& LastEnd() const { return lastEnd_; }
  TDelphiTokenizer& Tokenizer() { return tokenizer_; }

 private:
  TDelphiParserConsumer consumer_;
  TDelphiTokenizer tokenizer_;
  delphi::TDelphiSourcePosition lastEnd_{1, 1, 0};
};

}  // namespace tw::parser
