/*
 * Converts between Delphi keywords and enum values, turns free names into identifiers, and offers
 * small text helpers. Each keyword enum has a word table whose index is the enum value; parsing
 * goes through LookupName and printing through TableText, and both raise an internal error for a
 * value outside the table. Name clean-up runs through TransliterateName, which maps one byte at a
 * time, with MakeIdentifier adding the rules for empty names, leading digits and reserved words.
 * The methods keep no state, so they can be called in any order.
 */
#include "core/DelphiUtilities.h"

#include <array>

#include "core/EventLogger.h"
#include "platform/text/AsciiText.h"
#include "platform/text/LineBreaks.h"

namespace tw::core {

TDelphiUtilities* theDelphiUtilities = nullptr;

namespace {

// The order must match the enum in the header, since the converters cast index to value and back:
// "public" at index 2 is TDelphiVisibility::Public. Reordering either side alone would silently
// change meanings.
constexpr std::array<std::string_view, 4> kVisibility = {"private", "protected", "public", "published"};
constexpr std::array<std::string_view, 6> kRoutineKind = {"procedure",   "function",        "constructor",
                                                          "destructor", "class procedure", "class function"};
constexpr std::array<std::string_view, 4> kClassKind = {"class", "interface", "dispinterface", "object"};
// The empty first entry is the text of None, so a routine without a binding prints as nothing.
constexpr std::array<std::string_view, 5> kBinding = {"", "virtual", "dynamic", "override", "reintroduce"};
constexpr std::array<std::string_view, 6> kCallingConvention = {"",        "register", "pascal",
                                                                "cdecl", "stdcall",  "safecall"};
constexpr std::array<std::string_view, 4> kUnitKind = {"unit", "program", "library", "package"};
constexpr std::array<std::string_view, 3> kPropertyDefault = {"", "default", "nodefault"};

constexpr std::array<std::string_view, 32> kPredefinedTypes = {
    "AnsiString", "Boolean",  "Byte",     "ByteBool",   "Cardinal",    "Char",     "Comp",       "Currency",
    "Double",     "Extended", "File",     "Int64",      "Integer",     "LongBool", "Longint",    "Longword",
    "OleVariant", "PChar",    "Pointer",  "Real",       "Real48",      "Single",   "Shortint",   "ShortString",
    "Smallint",   "String",   "Text",     "TextFile",   "Variant",     "WideString", "Word",     "WordBool"};

// A word added here also changes MakeIdentifier, which appends an underscore to names that match
// an entry in any case.
constexpr std::array<std::string_view, 66> kReservedWords = {
    "and",       "array",          "as",         "asm",          "begin",     "case",        "class",
    "const",     "constructor",    "destructor", "dispinterface", "div",      "do",          "downto",
    "else",      "end",            "except",     "exports",      "file",      "finalization", "finally",
    "for",       "function",       "goto",       "if",           "implementation", "in",     "inherited",
    "initialization", "inline",    "interface",  "is",           "label",     "library",     "mod",
    "nil",       "not",            "object",     "of",           "or",        "out",         "packed",
    "procedure", "program",        "property",   "raise",        "record",    "repeat",      "resourcestring",
    "set",       "shl",            "shr",        "string",       "stringresource", "then",   "threadvar",
    "to",        "try",            "type",       "unit",         "until",     "uses",        "var",
    "while",     "with",           "xor"};

// Without the cast, a platform with signed char would see codes from 128 up as negative, and
// accented letters would be trimmed as blanks.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

// The plain letters of the accented Windows-1252 characters; nullptr for characters not named.
const char* AccentedLetter(unsigned char c) {
  // The ranges leave gaps on purpose for the caller: 215 and 247, for instance, match nothing
  // here, give nullptr and end up as 'X' in TransliterateName.
  if (c >= 192 && c <= 197) return "A";
  if (c >= 224 && c <= 229) return "a";
  if (c >= 200 && c <= 203) return "E";
  if (c >= 232 && c <= 235) return "e";
  if (c >= 204 && c <= 207) return "I";
  if (c >= 236 && c <= 239) return "i";
  if (c >= 210 && c <= 214) return "O";
  if (c >= 242 && c <= 246) return "o";
  if (c >= 217 && c <= 220) return "U";
  if (c >= 249 && c <= 252) return "u";
  switch (c) {
    case 198: return "AE";
    case 230: return "ae";
    case 199: return "C";
    case 231: return "c";
    case 208: return "D";
    case 240: return "d";
    case 209: return "N";
    case 241: return "n";
    case 221: case 159: return "Y";
    case 253: case 255: return "y";
    case 138: return "S";
    case 142: return "Z";
    case 154: return "s";
    case 158: return "z";
    default: return nullptr;
  }
}

bool IsDelphiPunctuation(unsigned char c) {
  // Covers the characters that occur in Delphi type and expression texts, such as brackets,
  // operators, '^' and '@'. The apostrophe (39) and '?' (63) are outside the ranges and are
  // therefore replaced by 'X' even when punctuation is kept.
  return c == 34 || c == 35 || c == 36 || (c >= 40 && c <= 47) || (c >= 58 && c <= 62) || c == 64 || c == 91 ||
         c == 93 || c == 94;
}

std::string_view StripExtension(std::string_view name) {
  const std::size_t sep = name.find_last_of("\\/");
  const std::size_t dot = name.find_last_of('.');
  // A dot before the last separator belongs to a directory: "src.old\Main" stays whole, while
  // "src.old\Main.pas" loses ".pas".
  if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) return name;
  return name.substr(0, dot);
}

template <typename E>
std::string TableText(TWordTable table, E value) {
  // A negative enum value becomes a huge index in this cast, so the single upper bound check below
  // catches it too.
  const auto i = static_cast<std::size_t>(value);
  InternalCheck(i < table.size(), "keyword table index out of range");
  return std::string(table[i]);
}

}  // namespace

// The result is a view into the caller's text and is valid only as long as that text; a text of
// blanks alone gives an empty view.
std::string_view TrimText(std::string_view s) noexcept {
  while (!s.empty() && IsBlankOrControl(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlankOrControl(s.back())) s.remove_suffix(1);
  return s;
}

TWordTable TDelphiUtilities::VisibilityNames() { return kVisibility; }
TWordTable TDelphiUtilities::RoutineKindNames() { return kRoutineKind; }
TWordTable TDelphiUtilities::ClassKindNames() { return kClassKind; }
TWordTable TDelphiUtilities::BindingNames() { return kBinding; }
TWordTable TDelphiUtilities::CallingConventionNames() { return kCallingConvention; }
TWordTable TDelphiUtilities::UnitKindNames() { return kUnitKind; }
TWordTable TDelphiUtilities::PropertyDefaultNames() { return kPropertyDefault; }
TWordTable TDelphiUtilities::PredefinedTypeNames() { return kPredefinedTypes; }
TWordTable TDelphiUtilities::ReservedWords() { return kReservedWords; }

bool TDelphiUtilities::SameText(std::string_view a, std::string_view b) const noexcept {
  return plat::AsciiSameText(a, b);
}

bool TDelphiUtilities::SameNameIgnoringExtension(std::string_view a, std::string_view b) const noexcept {
  // Only the last extension is dropped, and directories still count: "Main.pas" equals "MAIN", but
  // "a\Main" does not equal "Main".
  return SameText(StripExtension(a), StripExtension(b));
}

bool TDelphiUtilities::StartsWithText(std::string_view prefix, std::string_view s) const noexcept {
  // Keeps a prefix longer than the text from being compared with a shortened piece of it.
  if (prefix.size() > s.size()) return false;
  return SameText(prefix, s.substr(0, prefix.size()));
}

// Returns the first match, ignoring case, or -1. Callers that cast the result to an enum must rule
// out -1 first, as LookupName does with its range.
int TDelphiUtilities::IndexInTable(std::string_view text, TWordTable table) const noexcept {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (SameText(text, table[i])) return static_cast<int>(i);
  }
  return -1;
}

bool TDelphiUtilities::IsInTable(std::string_view text, TWordTable table) const noexcept {
  return IndexInTable(text, table) >= 0;
}

bool TDelphiUtilities::IsPredefinedType(std::string_view name) const noexcept {
  return IsInTable(name, kPredefinedTypes);
}

bool TDelphiUtilities::IsReservedWord(std::string_view word) const noexcept { return IsInTable(word, kReservedWords); }

int TDelphiUtilities::LookupName(std::string_view word, std::string_view kindWord, TWordTable table, int minValue,
                                 int maxValue) const {
  const std::string_view trimmed = TrimText(word);
  if (trimmed.empty()) return minValue;
  const int index = IndexInTable(trimmed, table);
  // With a minValue of 0, as the converters here pass, the -1 of an unknown word fails this test
  // and reaches the internal error. RaiseInternalError does not return, so no value is needed
  // after it.
  if (index >= minValue && index <= maxValue) return index;
  RaiseInternalError("unknown " + std::string(kindWord) + ": " + std::string(word));
}

TDelphiVisibility TDelphiUtilities::StrToVisibility(std::string_view s) const {
  // Both cases must be caught before the lookup: an empty text would give index 0, Private, and
  // "automated" is not in the table and would raise an error.
  if (s.empty() || SameText(s, "automated")) return TDelphiVisibility::Published;
  return static_cast<TDelphiVisibility>(LookupName(s, "visibility", kVisibility, 0, 3));
}
TDelphiRoutineKind TDelphiUtilities::StrToRoutineKind(std::string_view s) const {
  return static_cast<TDelphiRoutineKind>(LookupName(s, "routine kind", kRoutineKind, 0, 5));
}
TDelphiClassKind TDelphiUtilities::StrToClassKind(std::string_view s) const {
  return static_cast<TDelphiClassKind>(LookupName(s, "class kind", kClassKind, 0, 3));
}
TDelphiBinding TDelphiUtilities::StrToBinding(std::string_view s) const {
  // The last argument is the table's highest index; a new binding needs the enum, the table and
  // this limit changed together.
  return static_cast<TDelphiBinding>(LookupName(s, "binding", kBinding, 0, 4));
}
TDelphiCallingConvention TDelphiUtilities::StrToCallingConvention(std::string_view s) const {
  return static_cast<TDelphiCallingConvention>(LookupName(s, "calling convention", kCallingConvention, 0, 5));
}
TDelphiUnitKind TDelphiUtilities::StrToUnitKind(std::string_view s) const {
  return static_cast<TDelphiUnitKind>(LookupName(s, "unit kind", kUnitKind, 0, 3));
}
TDelphiPropertyDefault TDelphiUtilities::StrToPropertyDefault(std::string_view s) const {
  return static_cast<TDelphiPropertyDefault>(LookupName(s, "property default", kPropertyDefault, 0, 2));
}

std::string TDelphiUtilities::VisibilityToStr(TDelphiVisibility v) const { return TableText(kVisibility, v); }
std::string TDelphiUtilities::RoutineKindToStr(TDelphiRoutineKind v) const { return TableText(kRoutineKind, v); }
std::string TDelphiUtilities::ClassKindToStr(TDelphiClassKind v) const { return TableText(kClassKind, v); }
std::string TDelphiUtilities::BindingToStr(TDelphiBinding v) const { return TableText(kBinding, v); }
std::string TDelphiUtilities::CallingConventionToStr(TDelphiCallingConvention v) const {
  return TableText(kCallingConvention, v);
}
std::string TDelphiUtilities::UnitKindToStr(TDelphiUnitKind v) const { return TableText(kUnitKind, v); }
std::string TDelphiUtilities::PropertyDefaultToStr(TDelphiPropertyDefault v) const {
  return TableText(kPropertyDefault, v);
}

std::string TDelphiUtilities::MakeIdentifier(std::string_view name, bool replacePunctuation, bool digitPrefix) const {
  // Trimming comes first, because in strict mode the blanks at the ends would otherwise turn into
  // underscores.
  const std::string_view trimmed = TrimText(name);
  if (trimmed.empty()) return "UnNamedItem";
  std::string result = TransliterateName(trimmed, replacePunctuation, true);
  // For example, "2nd" becomes "_2nd" when digitPrefix is set and stays "2nd" otherwise.
  if (digitPrefix && !result.empty() && result.front() >= '0' && result.front() <= '9') result = "_" + result;
  // Tested on the converted text, since conversion can produce a reserved word: an accented "énd"
  // becomes "end" and then "end_".
  if (IsReservedWord(result)) result += "_";
  return result;
}

std::string TDelphiUtilities::ReplaceInvalidChars(std::string_view text) const {
  // Lenient mode: punctuation, blanks and control characters stay, accented letters lose their
  // accents and other characters become 'X', so the result need not be an identifier.
  return TransliterateName(text, false, false);
}

// Every input byte yields at least one character, so a non-empty name never becomes empty. With
// replacePunctuation "List<T>" gives "ListXTX", without it the text is unchanged. The strict flag
// affects only codes 0 to 32.
std::string TDelphiUtilities::TransliterateName(std::string_view name, bool replacePunctuation, bool strict) const {
  std::string out;
  out.reserve(name.size());
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') {
      out.push_back(ch);
    } else if (IsDelphiPunctuation(c)) {
      if (replacePunctuation) {
        out.push_back('X');
      } else {
        out.push_back(ch);
      }
    } else if (const char* letter = AccentedLetter(c)) {
      // May add two letters, as for code 198, which gives "AE"; the result can thus be longer than
      // the reserved size.
      out += letter;
    } else if (c <= 32) {
      if (strict) {
        out.push_back('_');
      } else {
        out.push_back(ch);
      }
    } else {
      out.push_back('X');
    }
  }
  return out;
}

std::vector<std::string> TDelphiUtilities::SplitPath(std::string_view path) const {
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i < path.size()) {
    const std::size_t j = path.find_first_of("\\/", i);
    const std::size_t end = j == std::string_view::npos ? path.size() : j;
    // Skips empty parts from leading, doubled or trailing separators: "C:\src\\Main.pas" gives
    // "C:", "src" and "Main.pas".
    if (end > i) parts.emplace_back(path.substr(i, end - i));
    i = end + 1;
  }
  return parts;
}

std::string TDelphiUtilities::Indentation(int level) const {
  // Level 2 gives six blanks. Testing for negative levels first matters, because the cast would
  // turn them into an enormous length.
  return level <= 0 ? std::string() : std::string(static_cast<std::size_t>(level) * kIndentationWidth, ' ');
}

std::string TDelphiUtilities::NewLineIndentation(int level) const {
  std::string text(1, '\n');
  text.append(Indentation(level));
  return text;
}

std::string TDelphiUtilities::NormalizeLineBreaks(std::string_view text) const {
  return plat::NormalizeLineBreaks(text);
}

int TDelphiUtilities::CountLeadingLineBreaks(std::string_view text) const noexcept {
  int count = 0;
  for (char c : text) {
    // Blanks and tabs between breaks are passed over, so "\n  \nx" counts 2. Any other character,
    // including a carriage return, ends the count.
    if (c == '\n') {
      ++count;
    } else if (c != ' ' && c != '\t') {
      break;
    }
  }
  return count;
}

int TDelphiUtilities::CountTrailingLineBreaks(std::string_view text) const noexcept {
  int count = 0;
  // The same rule read from the end; a text of only blanks and breaks gives the same count in both
  // directions.
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    if (*it == '\n') {
      ++count;
    } else if (*it != ' ' && *it != '\t') {
      break;
    }
  }
  return count;
}

std::string TDelphiUtilities::CopyRange(std::string_view s, int first, int last) const {
  // For "abcdef", 2 to 4 gives "bcd" and 0 to 99 gives the whole text.
  if (first < 1) first = 1;
  if (last > static_cast<int>(s.size())) last = static_cast<int>(s.size());
  // Also catches a first beyond the end, which substr would otherwise answer with an exception.
  if (last < first) return {};
  return std::string(s.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
}

bool TDelphiUtilities::MatchAt(std::string_view sub, std::string_view s, int position) const noexcept {
  if (position < 1) return false;
  const auto start = static_cast<std::size_t>(position - 1);
  // The first test must precede the subtraction, which is unsigned and would wrap. "cd" in "abcd"
  // at 3 has start 2 and two characters left, so it fits.
  if (start > s.size() || s.size() - start < sub.size()) return false;
  return s.substr(start, sub.size()) == sub;
}

}  // namespace tw::core
