/*
 * Turns the flex scanner's raw spans into lexemes that carry their text, line and column. Next
 * takes one raw token at a time from batch_, asks the scanner for more when the batch is used up,
 * and has MakeLexeme work out the positions through the consumer. A span that begins no token then
 * goes to InvalidToken, and other tokens but the end of input go to CompleteToken, which decides
 * whether Next returns them or loops on.
 */
#include "parser/DelphiTokenizer.h"

#include <array>

#include "core/EventLogger.h"
#include "parser/DelphiLexTable.h"
#include "parser/ParseException.h"

namespace tw::parser {

TDelphiTokenizer::TDelphiTokenizer(TDelphiParserConsumer& consumer) : consumer_(consumer) {
  core::InternalCheck(TDelphiLexTable::IsLoaded(), "parser tables not set!");
  std::array<char, 256> message{};
  scanner_ = twdelphi_scanner_create(consumer_.ScanBuffer(), consumer_.ScanLength(), message.data(), message.size());
  // The destructor does not run after a throw from here, which leaks nothing because scanner_ is
  // null in this case.
  if (scanner_ == nullptr) core::RaiseInternalError(std::string("scanner not created: ") + message.data());
}

TDelphiTokenizer::~TDelphiTokenizer() { twdelphi_scanner_destroy(scanner_); }

std::string TDelphiTokenizer::PositionText(const delphi::TDelphiSourcePosition& position) {
  return "line " + std::to_string(position.Line) + ", column " + std::to_string(position.Column);
}

TDelphiLexeme TDelphiTokenizer::MakeLexeme(int32_t number, std::size_t offset, std::size_t length) {
  TDelphiLexeme lexeme;
  lexeme.Token = number;
  lexeme.Offset = offset;
  lexeme.Length = length;
  lexeme.Text = consumer_.Text().substr(offset, length);
  lexeme.Start = consumer_.PositionAt(offset, static_cast<int32_t>(length));
  // PositionAt comes first because LineEnd is then read for the line it found. A lexeme of 5
  // characters at column 3 that stays on its line ends at column 3 + 5 - 1 = 7, with no second
  // lookup. Length 0 is handled apart, as offset + length - 1 would point before the lexeme.
  if (length == 0) {
    lexeme.Last = lexeme.Start;
  } else if (offset + length - 1 <= consumer_.LineEnd()) {
    // The lexeme ends on its first line (at the latest on the line feed that ends it).
    lexeme.Last = {lexeme.Start.Line, lexeme.Start.Column + static_cast<int32_t>(length) - 1, 1};
  } else {
    lexeme.Last = consumer_.PositionAt(offset + length - 1, 1);
  }
  return lexeme;
}

TDelphiLexeme TDelphiTokenizer::Next() {
  for (;;) {
    if (batchNext_ == batchCount_) {
      // Filled by the scanner only when it fails.
      std::array<char, 256> message;
      message[0] = '\0';
      const int count = twdelphi_scanner_scan(scanner_, batch_.data(), batch_.size(), message.data(), message.size());
      // A count of 0 is a failure too, since the code below reads batch_[0] without a further
      // check.
      if (count == TWDELPHI_FAILED || count <= 0) {
        core::RaiseInternalError(std::string("scanner failed: ") + message.data());
      }
      batchCount_ = static_cast<std::size_t>(count);
      batchNext_ = 0;
    }
    const TwDelphiLexeme& raw = batch_[batchNext_++];
    const int number = raw.token;
    const TDelphiLexeme lexeme = MakeLexeme(number, raw.start, raw.length);
    if (number == TWDELPHI_INVALID) {
      InvalidToken(lexeme);
      continue;
    }
    // The end of input skips CompleteToken, so an override cannot drop it and keep the loop
    // running.
    if (number == token::Eof || CompleteToken(lexeme)) return lexeme;
  }
}

bool TDelphiTokenizer::CompleteToken(const TDelphiLexeme& lexeme) {
  const char* warning = nullptr;
  if (lexeme.Token == token::IncludeDirective) {
    warning = "include directive ignored at ";
  } else if (lexeme.Token == token::ConditionalBlock || lexeme.Token == token::ConditionalBeforeElse) {
    warning = "conditional directive assumed to be false at ";
  } else {
    return true;
  }
  if (core::theEventLog != nullptr) {
    // The text is built only for a display to show; the warning counts without one too.
    core::theEventLog->Warning(core::theEventLog->GetDisplay() != nullptr
                                   ? warning + PositionText(lexeme.Start) + ": " + "\r" + std::string(lexeme.Text)
                                   : std::string());
  }
  return false;
}

void TDelphiTokenizer::InvalidToken(const TDelphiLexeme& lexeme) {
  throw EDelphiParseError(EDelphiParseError::InvalidTokenCode,
                          "Invalid token at " + PositionText(lexeme.Start) + ": " + std::string(lexeme.Text));
}

}  // namespace tw::parser
