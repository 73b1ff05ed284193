#pragma once
// The scanner's table: the DFA of the Delphi scanner, loaded from the table file "delphi.dfa" that the
// build writes into the parser-tables folder. The table is process-wide: every tokenizer uses the
// one loaded last. A file is checked against the fingerprint of the table the build made before the
// scanner's loader reads it, because that loader trusts its input.

#include <string>
#include <string_view>

namespace tw::parser {

class TDelphiLexTable {
 public:
  static constexpr std::string_view FileName = "delphi.dfa";

  // Loads the table from folder/delphi.dfa, replacing the one loaded before. Internal errors:
  // "lex table not found: " + path for a missing or unreadable file, "lex table damaged or foreign: "
  // + path for a file that is not the table this program was built with.
  static void Load(const std::string& folder);
  // Frees the table (nothing when none is loaded).
  static void Free();
  static bool IsLoaded();
  // folder/delphi.dfa
  static std::string PathIn(const std::string& folder);
};

}  // namespace tw::parser
