// tarnwick: the command-line stand-in for the modelling host. Each job is a subcommand.

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "core/EventLogger.h"
#include "host/Commands.h"
#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/HostClassObjects.h"
#include "symbols/SymbolLibrary.h"

namespace {

// Prints the log's lines on standard error, as the messages window would show them.
class ConsoleDisplay : public tw::core::TEventDisplayCallback {
 public:
  void Show() override {}
  void Clear() override {}
  void Add(const std::string& line) override { std::cerr << line << '\n'; }
  void Alert() override {}
};

}  // namespace

int main(int argc, char** argv) {
  // A write beyond the file-size limit fails with EFBIG, like a full disk, instead of killing the
  // program, so the half-written temporary file is removed and the error reported.
  ::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    tw::host::PrintHelp(std::cout);
    return args.empty() ? 2 : 0;
  }
  // The host's classes made by class id, the library objects of the symbol layer (the core's
  // first, then the type kinds' tables and the model utilities) and the application they work on,
  // as the modelling host would set them up.
  tw::plat::rosehost::HostClassObjects classObjects;
  tw::symbols::TSymbolLibrary library;
  tw::plat::ComPtr<tw::plat::rosehost::HostApplication> application(new tw::plat::rosehost::HostApplication);
  tw::rose::TRoseLibrary::SetApplication(tw::rose::Application(tw::plat::ComPtr<tw::plat::IDispatch>(application.Get())));
  ConsoleDisplay display;
  tw::core::theEventLog->SetDisplay(&display);
  int rc = 2;
  bool found = false;
  try {
    for (const tw::host::TCommand& c : tw::host::Commands()) {
      if (args[0] == c.name) {
        found = true;
        rc = c.run(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
        break;
      }
    }
    if (!found) {
      std::cerr << "tarnwick: unknown command '" << args[0] << "' (see tarnwick --help)\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "tarnwick: " << e.what() << '\n';
    rc = 1;
  }
  tw::core::theEventLog->SetDisplay(nullptr);
  return rc;
}
