// The scanner on any bytes: the tokens and whitespace it makes, written back, give the input again.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "delphi/SourceFile.h"
#include "fuzz/FuzzSupport.h"
#include "parser/DelphiLexTable.h"
#include "parser/DelphiTokenStream.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::fuzz::StartCore();
  // The tables and the source file setup must be ready before the first input, because each input
  // builds a token stream straight away.
  tw::parser::TDelphiLexTable::Load(TW_PARSER_TABLES_DIR);
  tw::delphi::TDelphiSourceFile::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tw;
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The path is the same for every input, so the old copy is removed first; otherwise its bytes
  // could be compared with the new input.
  const std::string& copy = fuzz::ScratchFile();
  ::unlink(copy.c_str());
  delphi::TDelphiSourceFile file;
  file.LoadFromText(input);
  {
    delphi::TCurrentSourceFile current(file);
    parser::TDelphiTokenStream stream(file);
    std::vector<std::unique_ptr<delphi::TDelphiSourceToken>> tokens;
    try {
      while (auto token = stream.NextToken()) tokens.push_back(std::move(token));
    } catch (const std::exception&) {
      // An invalid token ends the scan with its error: refused input.
      return 0;
    }
    std::unique_ptr<delphi::TDelphiWhiteSpace> rest = stream.RestOfInput();
    file.OpenOutputAs(copy);
    // Without tokens the rest is the whole accepted input, such as blanks or a comment, and is
    // written directly. Otherwise it hangs on the last token, which writes it after itself.
    if (tokens.empty()) {
      if (rest) rest->WriteSource();
    } else {
      tokens.back()->SetTrailing(std::move(rest));
      for (const auto& token : tokens) token->WriteSource();
    }
    // The output is closed before ReadBack opens the file, so that bytes still buffered are not
    // missed.
    file.CloseOutput();
  }
  const std::string written = fuzz::ReadBack(copy);
  if (written != input) fuzz::Differs("tokens", input, written);
  return 0;
}
