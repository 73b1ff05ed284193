#include "host/SourceCommands.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include <unistd.h>

#include "delphi/SourceFile.h"
#include "parser/DelphiLexTable.h"
#include "parser/DelphiTokenStream.h"
#include "platform/sysutils/Exception.h"

namespace tw::host {
namespace {

// The parser tables of a build or an installation: lib/tables beside the program's bin folder.
std::string DefaultTablesFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "tables";
  return (self.parent_path().parent_path() / "lib" / "tables").string();
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Scans one file into source tokens and writes them to a copy: the copy must equal the file.
void RoundTrip(const std::string& name, const std::filesystem::path& copy, std::ostream& out) {
  delphi::TDelphiSourceFile file;
  file.SetFileName(name);
  std::size_t count = 0;
  {
    delphi::TCurrentSourceFile current(file);
    parser::TDelphiTokenStream stream(file);
    std::vector<std::unique_ptr<delphi::TDelphiSourceToken>> tokens;
    while (auto token = stream.NextToken()) tokens.push_back(std::move(token));
    std::unique_ptr<delphi::TDelphiWhiteSpace> rest = stream.RestOfInput();
    count = tokens.size();
    file.OpenOutputAs(copy.string());
    if (tokens.empty()) {
      if (rest) rest->WriteSource();
    } else {
      tokens.back()->SetTrailing(std::move(rest));
      for (const auto& token : tokens) token->WriteSource();
    }
    file.CloseOutput();
  }
  const bool same = ReadBytes(name) == ReadBytes(copy);
  out << name << ": " << count << " tokens, written back " << (same ? "byte-identical" : "DIFFERENT") << '\n';
  if (!same) throw tw::Exception("the tokens of " + name + " do not give the file back");
}

}  // namespace

// Tokenizes each file and writes its tokens back, showing that every character is kept.
int RunTokens(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string tables = DefaultTablesFolder();
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--tables" && i + 1 < args.size()) {
      tables = args[++i];
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.empty()) {
    err << "tarnwick tokens: needs one or more Delphi source files\n";
    return 2;
  }
  char pattern[] = "/tmp/tarnwick-tokens-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    err << "tarnwick tokens: cannot create a temporary folder\n";
    return 1;
  }
  const std::filesystem::path scratch(pattern);
  int rc = 0;
  parser::TDelphiLexTable::Load(tables);
  delphi::TDelphiSourceFile::Initialize();
  for (const std::string& name : files) {
    try {
      RoundTrip(name, scratch / "copy", out);
    } catch (const std::exception& e) {
      err << "tarnwick tokens: " << name << ": " << e.what() << '\n';
      rc = 1;
    }
  }
  delphi::TDelphiSourceFile::Finalize();
  parser::TDelphiLexTable::Free();
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return rc;
}

}  // namespace tw::host
