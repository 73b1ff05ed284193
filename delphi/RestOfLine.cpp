/*
 * Lifts the rest of a line out of the leading text of the following token, so that it can be put
 * back in front of another token.
 */
#include "delphi/RestOfLine.h"

#include "core/DelphiUtilities.h"
#include "delphi/ConditionalNesting.h"
#include "delphi/SourceToken.h"

namespace tw::delphi {

std::string TakeRestOfLine(TDelphiSourceToken* next) {
  if (next == nullptr || next->Leading() == nullptr) return {};
  const std::string text = next->Leading()->GetSourceText();
  const std::size_t lineEnd = text.find('\n');
  std::string line = text.substr(0, lineEnd);
  if (core::TrimText(line).empty()) return {};
  TDelphiConditionalNesting nesting;
  nesting.Scan(line);
  // A line that opens or closes a conditional without its counterpart stays where it is, since
  // moving it would change what the conditional encloses.
  if (!nesting.Balanced()) return {};
  next->FreeLeading();
  // The remaining text keeps its line break; without one, a single blank still separates the
  // tokens.
  next->SetLeadingText(lineEnd == std::string::npos ? std::string(" ") : text.substr(lineEnd));
  return line;
}

void PutRestOfLine(TDelphiSourceToken* next, const std::string& line) {
  if (next != nullptr && !line.empty()) next->SetLeadingText(line);
}

}  // namespace tw::delphi
