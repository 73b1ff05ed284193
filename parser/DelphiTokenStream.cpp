#include "parser/DelphiTokenStream.h"

namespace tw::parser {

delphi::TDelphiSourcePosition theLastTokenProcessed{1, 1, 0};

TDelphiTokenStream::TDelphiTokenStream(delphi::TDelphiSourceFile& file)
    : consumer_(file.Text()), tokenizer_(consumer_) {}

std::unique_ptr<delphi::TDelphiSourceToken> TDelphiTokenStream::ReduceTerminal(const TDelphiLexeme& lexeme) {
  auto token = std::make_unique<delphi::TDelphiSourceToken>(lexeme.Start);
  // A token over several lines (an asm block) ends at its last character, so that the gap after it
  // starts on the right line.
  if (lexeme.IsMultiLine()) token->SetEndPosition(lexeme.Last);
  token->SetLeading(delphi::TDelphiRawToken::WhiteSpaceBetween(lastEnd_, token->GetStartPosition()));
  lastEnd_ = token->GetEndPosition();
  theLastTokenProcessed = lastEnd_;
  return token;
}

std::unique_ptr<delphi::TDelphiSourceToken> TDelphiTokenStream::NextToken() {
  const TDelphiLexeme lexeme = NextLexeme();
  if (lexeme.Token == token::Eof) return nullptr;
  return ReduceTerminal(lexeme);
}

std::unique_ptr<delphi::TDelphiWhiteSpace> TDelphiTokenStream::RestOfInput() {
  return delphi::TDelphiRawToken::WhiteSpaceBetween(lastEnd_, consumer_.PositionAt(consumer_.Text().size(), 0));
}

}  // namespace tw::parser
