#pragma once
// What the system knows of the Delphi language as fixed tables, and the small text operations every
// layer shares. Texts are bytes; model names reach MakeIdentifier and TransliterateName in their
// Windows-1252 form.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tw::core {

enum class TDelphiVisibility { Private, Protected, Public, Published };
enum class TDelphiRoutineKind { Procedure, Function, Constructor, Destructor, ClassProcedure, ClassFunction };
enum class TDelphiClassKind { Class, Interface, DispInterface, Object };
enum class TDelphiBinding { None, Virtual, Dynamic, Override, Reintroduce };
enum class TDelphiCallingConvention { None, Register, Pascal, Cdecl, Stdcall, Safecall };
enum class TDelphiUnitKind { Unit, Program, Library, Package };
enum class TDelphiPropertyDefault { None, Default, NoDefault };

using TWordTable = std::span<const std::string_view>;

class TDelphiUtilities {
 public:
  static constexpr int kIndentationWidth = 3;

  // Comparison and search.
  bool SameText(std::string_view a, std::string_view b) const noexcept;
  bool SameNameIgnoringExtension(std::string_view a, std::string_view b) const noexcept;
  bool StartsWithText(std::string_view prefix, std::string_view s) const noexcept;
  int IndexInTable(std::string_view text, TWordTable table) const noexcept;
  bool IsInTable(std::string_view text, TWordTable table) const noexcept;
  bool IsPredefinedType(std::string_view name) const noexcept;
  bool IsReservedWord(std::string_view word) const noexcept;
  // The table index of the trimmed word; minValue for an empty word; else the internal error
  // "unknown " + kindWord + ": " + word (as passed in).
  int LookupName(std::string_view word, std::string_view kindWord, TWordTable table, int minValue,
                 int maxValue) const;

  // Keyword texts and back.
  TDelphiVisibility StrToVisibility(std::string_view s) const;
  TDelphiRoutineKind StrToRoutineKind(std::string_view s) const;
  TDelphiClassKind StrToClassKind(std::string_view s) const;
  TDelphiBinding StrToBinding(std::string_view s) const;
  TDelphiCallingConvention StrToCallingConvention(std::string_view s) const;
  TDelphiUnitKind StrToUnitKind(std::string_view s) const;
  TDelphiPropertyDefault StrToPropertyDefault(std::string_view s) const;
  std::string VisibilityToStr(TDelphiVisibility v) const;
  std::string RoutineKindToStr(TDelphiRoutineKind v) const;
  std::string ClassKindToStr(TDelphiClassKind v) const;
  std::string BindingToStr(TDelphiBinding v) const;
  std::string CallingConventionToStr(TDelphiCallingConvention v) const;
  std::string UnitKindToStr(TDelphiUnitKind v) const;
  std::string PropertyDefaultToStr(TDelphiPropertyDefault v) const;

  // Identifiers and text.
  std::string MakeIdentifier(std::string_view name, bool replacePunctuation, bool digitPrefix) const;
  std::string ReplaceInvalidChars(std::string_view text) const;
  std::string TransliterateName(std::string_view name, bool replacePunctuation, bool strict) const;
  std::vector<std::string> SplitPath(std::string_view path) const;
  std::string Indentation(int level) const;
  std::string NewLineIndentation(int level) const;
  std::string NormalizeLineBreaks(std::string_view text) const;
  int CountLeadingLineBreaks(std::string_view text) const noexcept;
  int CountTrailingLineBreaks(std::string_view text) const noexcept;
  // Characters first through last (1-based, inclusive), clipped to the text.
  std::string CopyRange(std::string_view s, int first, int last) const;
  // s holds sub at the 1-based position, compared case-sensitively.
  bool MatchAt(std::string_view sub, std::string_view s, int position) const noexcept;

  // The tables.
  static TWordTable VisibilityNames();
  static TWordTable RoutineKindNames();
  static TWordTable ClassKindNames();
  static TWordTable BindingNames();
  static TWordTable CallingConventionNames();
  static TWordTable UnitKindNames();
  static TWordTable PropertyDefaultNames();
  static TWordTable PredefinedTypeNames();
  static TWordTable ReservedWords();
};

// The one instance, from library load to unload (made and freed by the library-lifetime object).
extern TDelphiUtilities* theDelphiUtilities;

// Blanks and control characters (codes 0-32) removed from both ends.
std::string_view TrimText(std::string_view s) noexcept;

}  // namespace tw::core
