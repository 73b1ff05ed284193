/*
 * Runs a session file against one of two add-in libraries and saves the resulting model. RunAddin
 * and RunPellmark differ only in the names they pass and in two flags: whether --tables is taken,
 * and whether the object is activated and deactivated or just started. TakeArguments checks the
 * command line, then RunSessionJob does the work. The status is 2 for a bad command line, 1 for a
 * failed job and 0 once the model is saved.
 */
#include "host/SessionCommands.h"

#include <fstream>
#include <optional>
#include <ostream>

#include "host/FileArguments.h"
#include "host/ServerLibraries.h"
#include "host/Session.h"
#include "host/SourceCommands.h"
#include "platform/automation/DispatchCall.h"
#include "platform/files/Paths.h"
#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/ModelFile.h"
#include "platform/text/Unicode.h"
#include "platform/widgets/Desktop.h"

namespace tw::host {
namespace {

using plat::rosehost::HostApplication;

struct TSessionOptions {
  std::string Model;
  std::string Session;
  std::string Out;
  std::string Tables = DefaultTablesFolder();
};

// An empty result means that the message is already on err. If an option is repeated, the last one
// holds.
std::optional<TSessionOptions> TakeArguments(const std::vector<std::string>& args, const char* job, bool tables,
                                             std::ostream& err) {
  TSessionOptions options;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if ((arg == "-o" || (tables && arg == "--tables"))) {
      if (i + 1 >= args.size()) {
        err << "tarnwick " << job << ": " << arg << " needs " << (arg == "-o" ? "a model file" : "a folder") << '\n';
        return std::nullopt;
      }
      (arg == "-o" ? options.Out : options.Tables) = args[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      err << "tarnwick " << job << ": unknown option " << plat::EscapedForDisplay(arg) << '\n';
      return std::nullopt;
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) {
    err << "tarnwick " << job << ": needs a model file (.json) and a session file\n";
    return std::nullopt;
  }
  options.Model = files[0];
  options.Session = files[1];
  for (const std::string& file : files) {
    if (std::optional<std::string> problem = FileArgumentProblem(file)) {
      err << "tarnwick " << job << ": " << plat::EscapedForDisplay(*problem) << '\n';
      return std::nullopt;
    }
  }
  return options;
}

// Loads the model, runs what the job does around the session, and saves the model when all went
// well. The object is released before the application.
int RunSessionJob(const TSessionOptions& options, const char* job, const char* library, const char* progId,
                  bool activate, std::ostream& out, std::ostream& err) {
  // Opened first, so that an unreadable session file ends the job before a model or library is
  // loaded.
  std::ifstream session(plat::ResolvePath(options.Session), std::ios::binary);
  if (!session) {
    err << "tarnwick " << job << ": cannot read " << plat::EscapedForDisplay(options.Session) << '\n';
    return 1;
  }
  // Declared outside the try block, so that it outlives object, also when an exception unwinds the
  // block.
  plat::ComPtr<HostApplication> application(new HostApplication);
  int status = 1;
  try {
    plat::rosehost::HostModel& model = plat::rosehost::LoadModel(*application, options.Model);
    // Written before the library is loaded and activated, so that the value is in place when the
    // add-in first runs.
    if (activate) SetParserTablesPath(options.Tables);
    RegisterLibrary(library);
    plat::ComPtr<plat::IDispatch> object = CreateAddinObject(progId);
    plat::ComPtr<plat::IDispatch> host(static_cast<plat::IDispatch*>(application.Get()));
    plat::DispatchInvokeByName(object.Get(), activate ? "OnActivate" : "Start", plat::InvokeKind::Method,
                               plat::DispArgs(std::vector<plat::Variant>{plat::Variant(host)}));
    plat::TDesktop::ProcessMessages();
    // A failed step gives false here and has already printed its message; OnDeactivate still
    // follows it. An exception that leaves this block skips that call.
    const bool done = TSession(*application, object, out).Run(session, options.Session, err);
    if (activate) {
      plat::DispatchInvokeByName(object.Get(), "OnDeactivate", plat::InvokeKind::Method,
                                 plat::DispArgs(std::vector<plat::Variant>{plat::Variant(host)}));
    }
    plat::TDesktop::ProcessMessages();
    object = nullptr;
    // After a failed step nothing is saved and status keeps its 1. Without -o the model is written
    // back over the file it was loaded from.
    if (done) {
      plat::rosehost::SaveModel(model, options.Out.empty() ? options.Model : options.Out);
      status = 0;
    }
  } catch (const std::exception& e) {
    err << "tarnwick " << job << ": " << e.what() << '\n';
    status = 1;
  }
  return status;
}

}  // namespace

int RunAddin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<TSessionOptions> options = TakeArguments(args, "addin", true, err);
  if (!options) return 2;
  return RunSessionJob(*options, "addin", "TarnwickServer.so", "TarnwickServer.Server", true, out, err);
}

int RunPellmark(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<TSessionOptions> options = TakeArguments(args, "pellmark", false, err);
  if (!options) return 2;
  return RunSessionJob(*options, "pellmark", "Pellmark.so", "Pellmark.Quor", false, out, err);
}

}  // namespace tw::host
