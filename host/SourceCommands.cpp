#include "host/SourceCommands.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include <unistd.h>

#include "delphi/Project.h"
#include "delphi/SourceFile.h"
#include "delphi/Unit.h"
#include "parser/DelphiParser.h"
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

// Writes a parsed compilation unit to a copy: the copy must equal the file.
bool WritesBackUnchanged(delphi::TDelphiCompilationUnit& unit, const std::filesystem::path& copy) {
  delphi::TCurrentSourceFile current(unit);
  unit.OpenOutputAs(copy.string());
  unit.WriteSource();
  unit.CloseOutput();
  return ReadBytes(unit.GetFileName()) == ReadBytes(copy);
}

// A temporary folder, removed with its files at the end.
class TScratchFolder {
 public:
  TScratchFolder() {
    char pattern[] = "/tmp/tarnwick-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw tw::Exception("cannot create a temporary folder");
    path_ = pattern;
  }
  ~TScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// "--tables DIR" out of the arguments; the rest are file names.
std::string TakeTablesOption(const std::vector<std::string>& args, std::vector<std::string>& files) {
  std::string tables = DefaultTablesFolder();
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--tables" && i + 1 < args.size()) {
      tables = args[++i];
    } else {
      files.push_back(args[i]);
    }
  }
  return tables;
}

}  // namespace

// Parses a project and the units its uses clauses reach, and writes each file to a copy: every copy
// must equal its file, since nothing was edited.
int RunParse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> files;
  const std::string tables = TakeTablesOption(args, files);
  if (files.size() != 1) {
    err << "tarnwick parse: needs one project file (.dpr or .dpk)\n";
    return 2;
  }
  TScratchFolder scratch;
  int rc = 0;
  parser::TDelphiParser::LoadTables(tables);
  delphi::TDelphiSourceFile::Initialize();
  {
    std::unique_ptr<delphi::TDelphiProject> project =
        delphi::TDelphiProject::OpenProject(nullptr, std::filesystem::absolute(files[0]).string(),
                                            &parser::TDelphiParser::ParseFile);
    if (project == nullptr) {
      err << "tarnwick parse: " << files[0] << " could not be read\n";
      rc = 1;
    } else {
      project->ComputeClosure(project.get());
      const auto report = [&](delphi::TDelphiCompilationUnit& unit, const char* kind, const std::string& folder) {
        const bool same = WritesBackUnchanged(unit, scratch.Path() / "copy");
        std::error_code ec;
        std::filesystem::path shown = std::filesystem::relative(unit.GetFileName(), ec);
        if (ec || shown.empty()) shown = unit.GetFileName();
        out << kind << ' ' << unit.GetName() << " (" << shown.string() << folder << "): written back "
            << (same ? "byte-identical" : "DIFFERENT") << '\n';
        if (!same) rc = 1;
      };
      report(*project, "project", "");
      for (int32_t i = 1; i <= project->UnitCount(); ++i) {
        delphi::TDelphiUnit* unit = project->UnitAt(i);
        const std::string folder = project->GetUnitFolder(unit);
        report(*unit, "  unit", folder.empty() ? std::string() : ", folder " + folder);
      }
      for (const std::string& failed : project->GetFailedUnits()) out << "  not found or not parsed: " << failed << '\n';
    }
  }
  delphi::TDelphiSourceFile::Finalize();
  parser::TDelphiParser::FreeTables();
  return rc;
}

// Tokenizes each file and writes its tokens back, showing that every character is kept.
int RunTokens(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> files;
  const std::string tables = TakeTablesOption(args, files);
  if (files.empty()) {
    err << "tarnwick tokens: needs one or more Delphi source files\n";
    return 2;
  }
  TScratchFolder scratch;
  int rc = 0;
  parser::TDelphiLexTable::Load(tables);
  delphi::TDelphiSourceFile::Initialize();
  for (const std::string& name : files) {
    try {
      RoundTrip(name, scratch.Path() / "copy", out);
    } catch (const std::exception& e) {
      err << "tarnwick tokens: " << name << ": " << e.what() << '\n';
      rc = 1;
    }
  }
  delphi::TDelphiSourceFile::Finalize();
  parser::TDelphiLexTable::Free();
  return rc;
}

}  // namespace tw::host
