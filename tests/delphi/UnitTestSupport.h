#pragma once
// Compilation units built from real text for the tests of units and projects. The scanner's token
// stream turns a file into parsed tokens, and a small reader hands them to the parser constructors as
// the grammar actions do: uses clauses with their references, var, const and type sections of simple
// declarations (types it does not model become one unknown type), routines and any other declaration
// as one unknown definition, and the closing part of a file as one merged token.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "delphi/CompilationUnit.h"
#include "delphi/Project.h"
#include "tests/delphi/ScannedTextFixture.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/support/TempFolder.h"

namespace tw::test {

// Parses the file as the parser's ParseFile does: none (with the error "file not found: " + name
// logged) for a missing file; the file's text stays with the answered unit. Counts its calls.
class TTestFileParser {
 public:
  std::unique_ptr<delphi::TDelphiCompilationUnit> Parse(const std::string& fileName);
  delphi::TDelphiFileParser Function() {
    return [this](const std::string& fileName) { return Parse(fileName); };
  }
  int Calls = 0;
};

// Parses a text held in memory as the file fileName (which need not exist).
std::unique_ptr<delphi::TDelphiCompilationUnit> ParseText(std::string_view text, const std::string& fileName = "Test.pas");

// The core library, the lex table, the current-file stack and a temporary folder.
class TUnitTest : public TScannedTextTest {
 protected:
  // The source text of a unit, written with it current.
  static std::string Written(delphi::TDelphiCompilationUnit& unit);
  // The file's bytes on disk.
  static std::string OnDisk(const std::filesystem::path& file) { return TempFolder::Read(file); }
  // The lines the log showed, joined by line feeds.
  std::string Logged() const;
  // A log entry as the display shows it: its time and kind, and each further line of the text
  // (split at "\r") indented under the first.
  static std::string Entry(std::string_view kind, std::string_view text);
  // The message of the tw::Exception the action raises; "(no exception)" when it raises none.
  std::string PathOf(const std::string& relative) const { return (folder.Path() / relative).string(); }

  TempFolder folder;
  TTestFileParser parser;
};

}  // namespace tw::test
