// The parser on any bytes: an input it accepts is written back from its tree unchanged, byte for
// byte; an input it refuses raises a parse error and nothing else.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "delphi/CompilationUnit.h"
#include "delphi/SourceFile.h"
#include "fuzz/FuzzSupport.h"
#include "parser/DelphiParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::fuzz::StartCore();
  tw::parser::TDelphiParser::LoadTables(TW_PARSER_TABLES_DIR);
  tw::delphi::TDelphiSourceFile::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tw;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<delphi::TDelphiCompilationUnit> unit;
  try {
    delphi::TDelphiSourceFile file;
    file.LoadFromText(input);
    {
      delphi::TCurrentSourceFile current(file);
      parser::TDelphiParser parser(file, parser::TDelphiParser::TGoal::SourceFile);
      parser.Parse();
      std::unique_ptr<delphi::TDelphiSourceItem> result = parser.TakeResult();
      auto* compilationUnit = dynamic_cast<delphi::TDelphiCompilationUnit*>(result.get());
      if (compilationUnit == nullptr) std::abort();
      unit.reset(compilationUnit);
      static_cast<void>(result.release());
      if (std::unique_ptr<delphi::TDelphiWhiteSpace> rest = parser.RestOfInput()) {
        if (delphi::TDelphiSourceToken* last = unit->LastTokenOf()) last->SetTrailing(std::move(rest));
      }
    }
    unit->TakeTextOf(file);
    delphi::TCurrentSourceFile current(*unit);
    unit->PrepareDocumentation();
  } catch (const std::exception&) {
    // Refused input: the parse error is the answer.
    return 0;
  }
  const std::string& copy = fuzz::ScratchFile();
  ::unlink(copy.c_str());
  {
    delphi::TCurrentSourceFile current(*unit);
    unit->OpenOutputAs(copy);
    unit->WriteSource();
    unit->CloseOutput();
  }
  const std::string written = fuzz::ReadBack(copy);
  if (written != input) fuzz::Differs("parser", input, written);
  return 0;
}
