#include "host/EngineeringCommands.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "core/EventLogger.h"
#include "host/FileArguments.h"
#include "host/HostLayers.h"
#include "host/ServerJob.h"
#include "host/SourceCommands.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/files/Paths.h"
#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/HostTesting.h"
#include "platform/rosehost/ModelFile.h"
#include "platform/text/Unicode.h"
#include "symbols/SourceTree.h"

namespace tw::host {
namespace {

namespace fs = std::filesystem;
using plat::rosehost::HostApplication;
using plat::rosehost::HostModel;

// What the engineering jobs are told on their command line.
struct TEngineeringOptions {
  std::string Tables = DefaultTablesFolder();
  std::string Node;
  bool RaiseErrors = false;
  std::string Out;
  std::string Project;
  std::string Model;
};

// Which options a job takes.
struct TJobOptions {
  const char* Job;
  bool Node;
  bool Out;
};

// The options and the two files out of the arguments; none (with the usage error printed) when they
// are malformed.
std::optional<TEngineeringOptions> TakeArguments(const std::vector<std::string>& args, const TJobOptions& job,
                                                 std::ostream& err) {
  TEngineeringOptions options;
  std::vector<std::string> files;
  auto needs = [&](std::size_t i, const char* what) {
    if (i + 1 < args.size()) return true;
    err << "tarnwick " << job.Job << ": " << args[i] << " needs " << what << '\n';
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--tables") {
      if (!needs(i, "a folder")) return std::nullopt;
      options.Tables = args[++i];
    } else if (job.Node && arg == "--node") {
      if (!needs(i, "a node name")) return std::nullopt;
      options.Node = args[++i];
    } else if (job.Node && arg == "--raise-errors") {
      options.RaiseErrors = true;
    } else if (job.Out && arg == "-o") {
      if (!needs(i, "a model file")) return std::nullopt;
      options.Out = args[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      err << "tarnwick " << job.Job << ": unknown option " << plat::EscapedForDisplay(arg) << '\n';
      return std::nullopt;
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) {
    err << "tarnwick " << job.Job << ": needs a project file (.dpr) and a model file (.json)\n";
    return std::nullopt;
  }
  options.Project = files[0];
  options.Model = files[1];
  return options;
}

// The model of the file made the application's current one: a new model of that name when the file
// does not exist.
HostModel& OpenModel(HostApplication& application, const std::string& file) {
  if (fs::exists(plat::ResolvePath(file))) return plat::rosehost::LoadModel(application, file);
  plat::ComPtr<HostModel> model = HostApplication::NewModel();
  model->loadedFrom = file;
  application.SetCurrentModel(model.Get());
  return *model;
}

// The layers started inside the program as the add-in's start starts them, over the model of the
// file made the application's current one; stopped in reverse order, the previous application
// given back.
class TEngineeringSession {
 public:
  TEngineeringSession(const TEngineeringOptions& options) : application_(new HostApplication) {
    model_ = &OpenModel(*application_, options.Model);
    layers_ = std::make_unique<THostLayers>(application_, options.Tables, options.RaiseErrors);
    plat::MessageBoxes().ClearShown();
  }
  // The tree goes before the layers it was built on.
  ~TEngineeringSession() { Tree.reset(); }
  TEngineeringSession(const TEngineeringSession&) = delete;
  TEngineeringSession& operator=(const TEngineeringSession&) = delete;

  // Parses the project into a new source tree.
  void Open(const std::string& projectFile) { Tree = symbols::TSourceTree::CreateForProject(AbsoluteFile(projectFile)); }

  std::unique_ptr<symbols::TSourceTree> Tree;

 private:
  plat::ComPtr<HostApplication> application_;
  HostModel* model_ = nullptr;
  std::unique_ptr<THostLayers> layers_;
};

// Each warning box shown, on standard error: its caption, then its lines.
void PrintBoxes(std::ostream& err) {
  for (const plat::TShownMessageBox& box : plat::MessageBoxes().Shown()) {
    err << box.caption << ":";
    std::string line;
    for (char c : box.text) {
      if (c == '\r' || c == '\n') {
        err << ' ' << line << '\n';
        line.clear();
        err << ' ';
      } else {
        line += c;
      }
    }
    err << ' ' << line << '\n';
  }
}

// The job's status: 1 when an error was logged.
int Finish(std::ostream& err) {
  PrintBoxes(err);
  return core::theEventLog->HasErrors() ? 1 : 0;
}

// The project file must exist, and when the add-in opens it, have an extension: the add-in gives
// a name without one the extension ".dpr", so it would work on another file than the one named,
// or make a new project there.
bool CheckProject(const TEngineeringOptions& options, const char* job, bool opensInAddin, std::ostream& err) {
  if (std::optional<std::string> problem = FileArgumentProblem(options.Project)) {
    err << "tarnwick " << job << ": " << plat::EscapedForDisplay(*problem) << '\n';
    return false;
  }
  if (opensInAddin && fs::path(options.Project).filename().string().find('.') == std::string::npos) {
    err << "tarnwick " << job << ": " << plat::EscapedForDisplay(options.Project)
        << ": a project file is named with its extension (.dpr or .dpk)\n";
    return false;
  }
  if (fs::exists(plat::ResolvePath(options.Model))) {
    if (std::optional<std::string> problem = FileArgumentProblem(options.Model)) {
      err << "tarnwick " << job << ": " << plat::EscapedForDisplay(*problem) << '\n';
      return false;
    }
  }
  return true;
}

// One symbol a line, indented by depth, "*" before one that differs; symbols made only for the
// logical view in this pass are left out.
void PrintTree(symbols::TSourceSymbol& symbol, int depth, bool modelSide, std::ostream& out) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << (symbol.GetDiffers() ? "*" : "")
      << (modelSide ? symbol.GetName() : symbol.DelphiName()) << '\n';
  for (int32_t i = 1; i <= symbol.ChildCount(); ++i) {
    symbols::TSourceSymbol* child = symbol.ChildAt(i);
    if (child->GetState() == symbols::TSymbolState::Normal) PrintTree(*child, depth + 1, modelSide, out);
  }
}

template <class Body>
int RunJob(const char* job, std::ostream& err, Body body) {
  try {
    return body();
  } catch (const std::exception& e) {
    err << "tarnwick " << job << ": " << plat::EscapedForDisplay(e.what()) << '\n';
    PrintBoxes(err);
    return 1;
  }
}

// The project opened by the loaded add-in's Server and the engineering method run on the whole
// project, or on the dotted node with --node; then what the job does with the model, told the
// model's change count from before the run.
int RunEngineering(const TEngineeringOptions& options, const char* job, const char* whole, const char* node,
                   std::ostream& err, const std::function<int(HostModel&, int, TServerJob&)>& done) {
  plat::ComPtr<HostApplication> application(new HostApplication);
  HostModel* model = nullptr;
  try {
    model = &OpenModel(*application, options.Model);
  } catch (const std::exception& e) {
    err << "tarnwick " << job << ": " << plat::EscapedForDisplay(e.what()) << '\n';
    return 1;
  }
  const int before = plat::rosehost::testing::ChangeCount(*model);
  return RunThroughServer(job, *application, options.Tables, err, [&](TServerJob& server) {
    server.Start(options.RaiseErrors);
    server.Work("OpenDelphiProject", {plat::Variant::FromUtf8(AbsoluteFile(options.Project))});
    if (options.Node.empty()) {
      server.Work(whole);
    } else {
      server.Work(node, {plat::Variant::FromUtf8(options.Node)});
    }
    server.Stop();
    return done(*model, before, server);
  });
}

}  // namespace

// Reverse-engineers the project (or the node) into the model and saves the model, in place or to
// the file after -o.
int RunReverse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<TEngineeringOptions> options = TakeArguments(args, {"reverse", true, true}, err);
  if (!options) return 2;
  if (!CheckProject(*options, "reverse", true, err)) return 1;
  return RunEngineering(*options, "reverse", "ReverseEngineer", "ReverseEngineerNode", err,
                        [&](HostModel& model, int, TServerJob& server) {
                          const std::string target = options->Out.empty() ? options->Model : options->Out;
                          plat::rosehost::SaveModel(model, target);
                          out << "saved " << target << '\n';
                          return server.ErrorLogged() ? 1 : 0;
                        });
}

// Forward-engineers the model (or the node) into the project's files, each rewritten file backed up
// with "~"; the model is saved when the run changed it.
int RunForward(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<TEngineeringOptions> options = TakeArguments(args, {"forward", true, false}, err);
  if (!options) return 2;
  if (!CheckProject(*options, "forward", true, err)) return 1;
  return RunEngineering(*options, "forward", "ForwardEngineer", "ForwardEngineerNode", err,
                        [&](HostModel& model, int before, TServerJob& server) {
                          if (plat::rosehost::testing::ChangeCount(model) != before) {
                            plat::rosehost::SaveModel(model, options->Model);
                            out << "saved " << options->Model << '\n';
                          }
                          return server.ErrorLogged() ? 1 : 0;
                        });
}

// The symbol tree as the model names it, then as the code names it.
int RunRefresh(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<TEngineeringOptions> options = TakeArguments(args, {"refresh", false, false}, err);
  if (!options) return 2;
  if (!CheckProject(*options, "refresh", false, err)) return 1;
  return RunJob("refresh", err, [&] {
    TEngineeringSession session(*options);
    session.Open(options->Project);
    out << "model:\n";
    PrintTree(*session.Tree, 0, true, out);
    out << "code:\n";
    PrintTree(*session.Tree, 0, false, out);
    return Finish(err);
  });
}

}  // namespace tw::host
