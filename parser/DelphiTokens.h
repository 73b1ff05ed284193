#pragma once
// The token numbers of the Delphi scanner and their names. The numbers are those of the scanner's
// table file; the names are what TokenName answers, "Token Not Found" for every number without one.

#include <cstdint>
#include <string>

namespace tw::parser {

namespace token {
inline constexpr int32_t Error = -2;
inline constexpr int32_t Eof = -1;
inline constexpr int32_t Identifier = 52;
inline constexpr int32_t HexLiteral = 53;
inline constexpr int32_t Number = 54;  // decimal, real, octal (&17) or binary (%101) literal
// 55-80: "+" ... ".)" in the order of TokenName.
inline constexpr int32_t FirstSymbol = 55;
inline constexpr int32_t Semicolon = 69;
inline constexpr int32_t Dot = 70;
inline constexpr int32_t LastSymbol = 80;
// 81-150: the reserved words in alphabetical order.
inline constexpr int32_t FirstReservedWord = 81;
inline constexpr int32_t Begin = 85;
inline constexpr int32_t End = 97;
inline constexpr int32_t LastReservedWord = 150;
// 151-185: the directives in alphabetical order; they may also be used as names.
inline constexpr int32_t FirstDirective = 151;
inline constexpr int32_t LastDirective = 185;
// Directives that are never compiled in: the scanner hands them out, the tokenizer warns and drops them.
inline constexpr int32_t IncludeDirective = 189;       // {$I name}, {$INCLUDE name}
inline constexpr int32_t ConditionalBlock = 190;       // {$IFDEF ...} ... its {$ENDIF} or {$IFEND}
inline constexpr int32_t ConditionalBeforeElse = 191;  // {$IFDEF ...} ... its {$ELSE}
inline constexpr int32_t Asm = 193;                    // an asm block through its "end"
inline constexpr int32_t String = 209;                 // quoted parts and #nn codes, one literal
}  // namespace token

// The name of a token number: "%error", "eof", "Identifier", "+", "and", "absolute", ...
std::string TokenName(int32_t number);

}  // namespace tw::parser
