/*
 * Both jobs load a model file into a fresh HostApplication, then print it or write it back. They
 * return 2 for malformed arguments, 1 with a message on err when a HostError is caught, and 0
 * otherwise.
 */
#include "host/ModelCommands.h"

#include <ostream>

#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/ModelDump.h"
#include "platform/rosehost/ModelFile.h"

namespace tw::host {

using namespace tw::plat::rosehost;

// The model of a file as an indented text tree.
int RunDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "tarnwick dump: needs one model file\n";
    return 2;
  }
  ComPtr<HostApplication> app(new HostApplication);
  try {
    out << Dump(LoadModel(*app, args[0]));
  } catch (const HostError& e) {
    err << "tarnwick dump: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

// Loads a model file and saves it, in place or to the file after -o.
int RunResave(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string in, target;
  bool wellFormed = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // "a.json -o b.json" reads a.json and writes b.json. A trailing or repeated -o fails this test
    // and the next, so it ends as malformed, as does a second input file.
    if (args[i] == "-o" && i + 1 < args.size() && target.empty()) {
      target = args[++i];
    } else if (in.empty() && args[i] != "-o") {
      in = args[i];
    } else {
      wellFormed = false;
    }
  }
  if (in.empty() || !wellFormed) {
    err << "tarnwick resave: needs one model file (and -o OUT.json)\n";
    return 2;
  }
  if (target.empty()) target = in;
  ComPtr<HostApplication> app(new HostApplication);
  try {
    // The load finishes before the save starts, so a failed load never reaches the target, even in
    // place.
    SaveModel(LoadModel(*app, in), target);
  } catch (const HostError& e) {
    err << "tarnwick resave: " << e.what() << '\n';
    return 1;
  }
  out << "saved " << target << '\n';
  return 0;
}

}  // namespace tw::host
