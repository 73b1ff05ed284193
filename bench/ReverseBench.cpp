// Reverse engineering of generated projects into an empty model: the project file uses N units, ten
// to a folder, each with two classes, one derived from a class of the unit before it. Each pass
// parses the project, builds the source tree and reverse-engineers the whole of it into a new, empty
// model. The counter per_unit is the time of a pass divided by the number of units.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/FeatureMapping.h"
#include "delphi/SourceFile.h"
#include "parser/DelphiParser.h"
#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/HostClassObjects.h"
#include "rose/RoseLibrary.h"
#include "symbols/SourceTree.h"
#include "symbols/SymbolLibrary.h"

namespace {

namespace fs = std::filesystem;
using namespace tw;

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string UnitName(int i) { return "Unit" + std::to_string(i); }

// The project and its units under the folder; answers the project file.
fs::path GenerateProject(const fs::path& folder, int units) {
  std::string uses;
  for (int i = 1; i <= units; ++i) {
    const std::string sub = "Pkg" + std::to_string((i - 1) / 10 + 1);
    const std::string name = UnitName(i);
    uses += std::string(i == 1 ? "" : ",\n") + "  " + name + " in '" + sub + "\\" + name + ".pas'";
    std::string text = "unit " + name + ";\n\ninterface\n\n";
    if (i > 1) text += "uses\n  " + UnitName(i - 1) + ";\n\n";
    text += "type\n  { The first class of " + name + ". }\n  TFirst" + std::to_string(i) + " = class(" +
            (i > 1 ? "TSecond" + std::to_string(i - 1) : std::string("TObject")) + ")\n  end;\n\n";
    text += "  TSecond" + std::to_string(i) + " = class(TFirst" + std::to_string(i) + ")\n  end;\n\n";
    text += "implementation\n\nend.\n";
    WriteFile(folder / sub / (name + ".pas"), text);
  }
  const fs::path project = folder / "Big.dpr";
  WriteFile(project, "program Big;\n\nuses\n" + uses + ";\n\nbegin\nend.\n");
  return project;
}

// The layers as the add-in's start leaves them, for the benchmark's lifetime.
class Session {
 public:
  Session() {
    char pattern[] = "/tmp/tarnwick-bench-XXXXXX";
    folder_ = ::mkdtemp(pattern);
    ::setenv("TARNWICK_REGISTRY_DIR", (folder_ / "registry").c_str(), 1);
    fs::create_directories(folder_ / "registry");
    application_ = plat::ComPtr<plat::rosehost::HostApplication>(new plat::rosehost::HostApplication);
    rose::TRoseLibrary::SetApplication(rose::Application(plat::ComPtr<plat::IDispatch>(application_.Get())));
    delphi::TDelphiSourceFile::Initialize();
    core::TFeatureMapping::Initialize();
    parser::TDelphiParser::LoadTables(TW_PARSER_TABLES_DIR);
  }
  ~Session() {
    parser::TDelphiParser::FreeTables();
    core::TFeatureMapping::Finalize();
    delphi::TDelphiSourceFile::Finalize();
    rose::TRoseLibrary::SetApplication(rose::Application());
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  const fs::path& Folder() const { return folder_; }
  // A new, empty model made current.
  void NewModel() { application_->SetCurrentModel(plat::rosehost::HostApplication::NewModel().Get()); }

 private:
  plat::rosehost::HostClassObjects classObjects_;
  symbols::TSymbolLibrary library_;
  fs::path folder_;
  plat::ComPtr<plat::rosehost::HostApplication> application_;
};

void ReverseIntoEmptyModel(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  Session session;
  const fs::path project = GenerateProject(session.Folder() / "project", units);
  for (auto _ : state) {
    session.NewModel();
    std::unique_ptr<symbols::TSourceTree> tree = symbols::TSourceTree::CreateForProject(project.string());
    tree->ReverseEngineerCurrent();
    benchmark::DoNotOptimize(tree.get());
  }
  state.counters["per_unit"] =
      benchmark::Counter(static_cast<double>(units), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

BENCHMARK(ReverseIntoEmptyModel)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
