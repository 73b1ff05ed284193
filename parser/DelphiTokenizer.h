#pragma once
// The Delphi tokenizer: the flex scanner behind its C interface, with the token hooks of the parser.
// Include directives and conditional-compilation blocks are not followed: each is logged as a warning
// and dropped, so its text ends up in the whitespace before the next token and is written back as it
// was. A character that begins no token raises the parse error "Invalid token at ...".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <array>

#include "delphi/SourcePosition.h"
#include "parser/DelphiParserConsumer.h"
#include "parser/DelphiScannerApi.h"
#include "parser/DelphiTokens.h"

namespace tw::parser {

// One token as the scanner found it.
struct TDelphiLexeme {
  int32_t Token = token::Eof;
  std::size_t Offset = 0;  // span in the consumer's text
  std::size_t Length = 0;
  delphi::TDelphiSourcePosition Start;  // the first character, with the lexeme's length
  delphi::TDelphiSourcePosition Last;   // the last character (length 1); Start for an empty lexeme
  std::string_view Text;                // a view of the consumer's text

  bool IsMultiLine() const { return Last.Line != Start.Line; }
};

class TDelphiTokenizer {
 public:
  // A tokenizer over the consumer's text, which must outlive it. Needs the lex table loaded
  // (TDelphiLexTable::Load): else the internal error "parser tables not set!".
  explicit TDelphiTokenizer(TDelphiParserConsumer& consumer);
  virtual ~TDelphiTokenizer();
  TDelphiTokenizer(const TDelphiTokenizer&) = delete;
  TDelphiTokenizer& operator=(const TDelphiTokenizer&) = delete;

  // The next token that CompleteToken passes on. At the end of the input (or after the program's
  // final "end" "."), a lexeme with token::Eof, empty, at the place after the last character.
  TDelphiLexeme Next();

  // "line " + line + ", column " + column.
  static std::string PositionText(const delphi::TDelphiSourcePosition& position);
  virtual std::string TokenName(int32_t number) const { return parser::TokenName(number); }

 protected:
  // Inspects each token; false drops it. Logs the warnings of the skipped directives and drops them.
  virtual bool CompleteToken(const TDelphiLexeme& lexeme);
  // Raises EDelphiParseError (code 9) "Invalid token at " + position + ": " + the lexeme's text.
  virtual void InvalidToken(const TDelphiLexeme& lexeme);

 private:
  TDelphiLexeme MakeLexeme(int32_t number, std::size_t offset, std::size_t length);

  TDelphiParserConsumer& consumer_;
  TwDelphiScanner* scanner_ = nullptr;
  // The scanner hands its tokens out in batches, which saves a call into it per token.
  std::array<TwDelphiLexeme, 64> batch_{};
  std::size_t batchNext_ = 0;
  std::size_t batchCount_ = 0;
};

}  // namespace tw::parser
