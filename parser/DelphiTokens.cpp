/*
 * Translates token numbers into names. TokenName first tries a switch for numbers scattered
 * outside the tables, then three tables that cover 52 to 185 without a gap, each indexed by the
 * number minus the first number of its range. The position of a name in its table is therefore its
 * token number, and the assertions tie the table sizes to the constants in the header.
 */
#include "parser/DelphiTokens.h"

#include <array>
#include <string_view>

namespace tw::parser {

namespace {

// Index 0 is number 52, so ";" (69) stands at index 17 and ".)" (80) at index 28.
constexpr std::array<std::string_view, 29> kFrom52 = {
    "Identifier", "HexLiteral", "firstDigit",
    "+", "-", "*", "/", "=", "<", ">", "<>", "[", "]", "(", ")", ",", ":", ";", ".", "^", "@", "$", "#",
    "<=", ">=", ":=", "..", "(.", ".)"};

// "end" is number 97, so it stands at index 97 - 81 = 16. Don't sort this list: "packed" comes
// before "package", and sorting would swap the names of two numbers.
constexpr std::array<std::string_view, 70> kReservedWords = {
    "and", "array", "as", "at", "begin", "case", "class", "const", "constructor", "contains",
    "destructor", "dispinterface", "div", "do", "downto", "else", "end", "except", "exports", "file",
    "finalization", "finally", "for", "function", "goto", "if", "implementation", "implements", "in",
    "inherited", "initialization", "inline", "interface", "is", "label", "library", "mod", "nil", "not",
    "object", "of", "on", "or", "out", "packed", "package", "procedure", "program", "property", "raise",
    "record", "repeat", "requires", "resourcestring", "set", "shl", "shr", "String", "then", "threadvar",
    "to", "try", "type", "unit", "until", "uses", "var", "while", "with", "xor"};

constexpr std::array<std::string_view, 35> kDirectives = {
    "absolute", "abstract", "assembler", "automated", "cdecl", "default", "dispid", "dynamic", "export",
    "external", "far", "forward", "index", "message", "name", "near", "nodefault", "overload", "override",
    "pascal", "private", "protected", "public", "published", "read", "readonly", "register",
    "reintroduce", "resident", "safecall", "stdcall", "stored", "virtual", "write", "writeonly"};

// 52 + 29 = 81, the first reserved word. The assertions see the declared sizes only, so a name
// left out of a list still compiles, shifts the names after it and leaves an empty one at the end.
static_assert(52 + kFrom52.size() == token::FirstReservedWord);
static_assert(token::FirstReservedWord + kReservedWords.size() == token::LastReservedWord + 1);
static_assert(token::FirstDirective + kDirectives.size() == token::LastDirective + 1);

}  // namespace

std::string TokenName(int32_t number) {
  switch (number) {
    case -2: return "%error";
    case -1: return "eof";
    case 189: return "Include_ComplierDirective";
    case 190: return "If_CompilerDirective1";
    case 191: return "If_CompilerDirective2";
    case 192: return "SingleStringStart";
    case 193: return "asm";
    case 195: return "digit";
    case 196: return "exponent";
    case 197: return "point";
    case 198: return "rangeAfterNumber";
    case 209: return "SingleStringEnd";
    case 222: return "asmEnd";
    case 248: return "blockEnd";
    default: break;
  }
  // The lower bound keeps the index from going negative for numbers the switch did not catch.
  if (number >= 52 && number < token::FirstReservedWord) return std::string(kFrom52[number - 52]);
  if (number >= token::FirstReservedWord && number <= token::LastReservedWord)
    return std::string(kReservedWords[number - token::FirstReservedWord]);
  if (number >= token::FirstDirective && number <= token::LastDirective)
    return std::string(kDirectives[number - token::FirstDirective]);
  return "Token Not Found";
}

}  // namespace tw::parser
