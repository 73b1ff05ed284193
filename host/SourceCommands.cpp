#include "host/SourceCommands.h"

#include <filesystem>
#include <iterator>
#include <memory>
#include <ostream>

#include "core/DelphiUtilities.h"
#include "core/EventLogger.h"
#include "delphi/Project.h"
#include "delphi/SourceFile.h"
#include "delphi/Unit.h"
#include "host/FileArguments.h"
#include "host/ScratchFolder.h"
#include "parser/DelphiLexTable.h"
#include "parser/DelphiParser.h"
#include "parser/DelphiTokenStream.h"
#include "platform/files/Paths.h"
#include "platform/sysutils/Exception.h"
#include "platform/text/AsciiText.h"
#include "platform/text/Unicode.h"

namespace tw::host {
namespace {

namespace fs = std::filesystem;

// The bytes of a file; empty when it cannot be read (the copies compared are the job's own).
std::string ReadBytes(const fs::path& file) {
  plat::TReadResult read = plat::TryReadFileBytes(file);
  return std::move(read.Bytes);
}

// Scans one file into source tokens and writes them to a copy: the copy must equal the file.
void RoundTrip(const std::string& name, const fs::path& copy, std::ostream& out) {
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
bool WritesBackUnchanged(delphi::TDelphiCompilationUnit& unit, const fs::path& copy) {
  delphi::TCurrentSourceFile current(unit);
  unit.OpenOutputAs(copy.string());
  unit.WriteSource();
  unit.CloseOutput();
  return ReadBytes(unit.GetFileName()) == ReadBytes(copy);
}

// The options of the source jobs; the rest of the arguments are file names.
struct TSourceOptions {
  std::string Tables = DefaultTablesFolder();
  bool Quiet = false;
  std::vector<std::string> Files;
};

// "--tables DIR" and, where allowed, "--quiet" out of the arguments. False on a malformed option.
bool TakeOptions(const std::vector<std::string>& args, bool allowQuiet, TSourceOptions& options, std::ostream& err,
                 const char* job) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--tables") {
      if (i + 1 >= args.size()) {
        err << "tarnwick " << job << ": --tables needs a folder\n";
        return false;
      }
      options.Tables = args[++i];
    } else if (allowQuiet && args[i] == "--quiet") {
      options.Quiet = true;
    } else {
      options.Files.push_back(args[i]);
    }
  }
  return true;
}

// Hands on only the error entries of the log (with their continuation lines) while it is installed;
// the log's previous display comes back when it goes.
class TErrorsOnlyDisplay : public core::TEventDisplayCallback {
 public:
  TErrorsOnlyDisplay() : previous_(core::theEventLog->GetDisplay()) { core::theEventLog->SetDisplay(this); }
  ~TErrorsOnlyDisplay() override { core::theEventLog->SetDisplay(previous_); }
  void Show() override {}
  void Clear() override {}
  void Alert() override {}
  void Add(const std::string& line) override {
    // «hh:mm:ss kind: text», continuation lines blank up to the text.
    if (line.size() > 9 && line[0] != ' ') showing_ = line.compare(9, 7, "error: ") == 0;
    if (showing_ && previous_ != nullptr) previous_->Add(line);
  }

 private:
  core::TEventDisplayCallback* previous_;
  bool showing_ = false;
};

// The counts of a parse job and its report.
class TParseReport {
 public:
  TParseReport(std::ostream& out, bool quiet) : out_(out), quiet_(quiet) {}

  void WrittenBack(const std::string& kind, const std::string& name, const std::string& file,
                   const std::string& folder, bool same) {
    ++parsed_;
    if (!same) ++differ_;
    if (quiet_ && same) return;
    out_ << kind << ' ' << name << " (" << ShownPath(file) << folder << "): written back "
         << (same ? "byte-identical" : "DIFFERENT") << '\n';
  }
  void Failed(const std::string& line) {
    ++failed_;
    out_ << line << '\n';
  }
  void Note(const std::string& line) {
    if (!quiet_) out_ << line << '\n';
  }
  // «N parsed, M failed, K differ».
  void Summary() const { out_ << parsed_ << " parsed, " << failed_ << " failed, " << differ_ << " differ\n"; }
  bool AllGood() const { return failed_ == 0 && differ_ == 0; }

 private:
  std::ostream& out_;
  bool quiet_;
  int parsed_ = 0;
  int failed_ = 0;
  int differ_ = 0;
};

std::string KindWord(const delphi::TDelphiCompilationUnit& unit) {
  return core::theDelphiUtilities->UnitKindToStr(unit.Kind());
}

std::string BaseNameUpper(const std::string& file) {
  std::string_view name = plat::FileNamePart(file);
  const std::size_t dot = name.rfind('.');
  return plat::AsciiUpperCase(dot == std::string_view::npos ? name : name.substr(0, dot));
}

bool IsProjectFile(const std::string& file) {
  const std::string extension = plat::AsciiLowerCase(fs::path(file).extension().string());
  return extension == ".dpr" || extension == ".dpk";
}

// A project and the units its uses clauses reach, each written back to a copy.
void ParseProject(const std::string& file, const fs::path& copy, TParseReport& report) {
  const std::string path = AbsoluteFile(file);
  // The files whose parse answered none (the parser logged why), and those that are no unit.
  std::vector<std::string> notParsed;
  std::vector<std::string> notUnits;
  bool first = true;
  auto parse = [&](const std::string& fileName) -> std::unique_ptr<delphi::TDelphiCompilationUnit> {
    std::unique_ptr<delphi::TDelphiCompilationUnit> unit = parser::TDelphiParser::ParseFile(fileName);
    const bool project = first;
    first = false;
    if (unit == nullptr) {
      if (!project) notParsed.push_back(fileName);
    } else if (!project && dynamic_cast<delphi::TDelphiUnit*>(unit.get()) == nullptr) {
      notUnits.push_back(fileName);
    }
    return unit;
  };
  std::unique_ptr<delphi::TDelphiProject> project = delphi::TDelphiProject::OpenProject(nullptr, path, parse);
  if (project == nullptr) {
    report.Failed("project " + ShownPath(path) + ": not parsed");
    return;
  }
  project->ComputeClosure(project.get());
  report.WrittenBack("project", project->GetName(), project->GetFileName(), "", WritesBackUnchanged(*project, copy));
  for (int32_t i = 1; i <= project->UnitCount(); ++i) {
    delphi::TDelphiUnit* unit = project->UnitAt(i);
    const std::string folder = project->GetUnitFolder(unit);
    report.WrittenBack("  unit", unit->GetName(), unit->GetFileName(), folder.empty() ? "" : ", folder " + folder,
                       WritesBackUnchanged(*unit, copy));
  }
  std::vector<std::string> reported;
  for (const std::string& failed : notParsed) {
    report.Failed("  not parsed: " + ShownPath(failed));
    reported.push_back(BaseNameUpper(failed));
  }
  for (const std::string& failed : notUnits) {
    report.Failed("  not a unit: " + ShownPath(failed));
    reported.push_back(BaseNameUpper(failed));
  }
  // Units found nowhere beside the project, its units or on its search path: mostly the compiler's
  // own library (SysUtils, Classes, ...), which a project does not hold.
  for (const std::string& name : project->GetLastFailedUnits()) {
    bool known = false;
    for (const std::string& r : reported) known = known || r == name;
    if (!known) report.Note("  not found: " + name);
  }
}

// One unit (or any other compilation unit) on its own, written back to a copy.
void ParseOneFile(const std::string& file, const fs::path& copy, TParseReport& report) {
  const std::string path = AbsoluteFile(file);
  std::unique_ptr<delphi::TDelphiCompilationUnit> unit = parser::TDelphiParser::ParseFile(path);
  if (unit == nullptr) {
    report.Failed("not parsed: " + ShownPath(path));
    return;
  }
  std::string name;
  {
    // The name token reads the unit's own text.
    delphi::TCurrentSourceFile current(*unit);
    name = unit->GetName();
  }
  report.WrittenBack(KindWord(*unit), name, unit->GetFileName(), "", WritesBackUnchanged(*unit, copy));
}

}  // namespace

std::string DefaultTablesFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "tables";
  return (self.parent_path().parent_path() / "lib" / "tables").string();
}

// A symbolic link's units are found beside the link.
std::string AbsoluteFile(const std::string& file) {
  return fs::absolute(plat::ResolvePath(file)).lexically_normal().string();
}

// Parses each file given (a project with the units its uses clauses reach, or a single unit) and
// writes each file to a copy: every copy must equal its file, since nothing was edited. Ends with
// «N parsed, M failed, K differ»; fails when anything failed or differed.
int RunParse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TSourceOptions options;
  if (!TakeOptions(args, true, options, err, "parse")) return 2;
  if (options.Files.empty()) {
    err << "tarnwick parse: needs one or more project files (.dpr, .dpk) or unit files (.pas)\n";
    return 2;
  }
  TScratchFolder scratch;
  std::unique_ptr<TErrorsOnlyDisplay> quiet = options.Quiet ? std::make_unique<TErrorsOnlyDisplay>() : nullptr;
  TParseReport report(out, options.Quiet);
  parser::TDelphiParser::LoadTables(options.Tables);
  delphi::TDelphiSourceFile::Initialize();
  for (const std::string& file : options.Files) {
    // A missing project file is an error here, never a new project.
    if (std::optional<std::string> problem = FileArgumentProblem(file)) {
      err << "tarnwick parse: " << plat::EscapedForDisplay(*problem) << '\n';
      report.Failed("not parsed: " + plat::EscapedForDisplay(file));
      continue;
    }
    try {
      if (IsProjectFile(file)) {
        ParseProject(file, scratch.Path() / "copy", report);
      } else {
        ParseOneFile(file, scratch.Path() / "copy", report);
      }
    } catch (const std::exception& e) {
      err << "tarnwick parse: " << plat::EscapedForDisplay(file) << ": " << plat::EscapedForDisplay(e.what()) << '\n';
      report.Failed("not parsed: " + plat::EscapedForDisplay(file));
    }
  }
  delphi::TDelphiSourceFile::Finalize();
  parser::TDelphiParser::FreeTables();
  report.Summary();
  return report.AllGood() ? 0 : 1;
}

// Tokenizes each file and writes its tokens back, showing that every character is kept.
int RunTokens(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TSourceOptions options;
  if (!TakeOptions(args, false, options, err, "tokens")) return 2;
  if (options.Files.empty()) {
    err << "tarnwick tokens: needs one or more Delphi source files\n";
    return 2;
  }
  TScratchFolder scratch;
  int rc = 0;
  parser::TDelphiLexTable::Load(options.Tables);
  delphi::TDelphiSourceFile::Initialize();
  for (const std::string& name : options.Files) {
    if (std::optional<std::string> problem = FileArgumentProblem(name)) {
      err << "tarnwick tokens: " << plat::EscapedForDisplay(*problem) << '\n';
      rc = 1;
      continue;
    }
    try {
      RoundTrip(name, scratch.Path() / "copy", out);
    } catch (const std::exception& e) {
      err << "tarnwick tokens: " << plat::EscapedForDisplay(name) << ": " << plat::EscapedForDisplay(e.what()) << '\n';
      rc = 1;
    }
  }
  delphi::TDelphiSourceFile::Finalize();
  parser::TDelphiLexTable::Free();
  return rc;
}

}  // namespace tw::host
