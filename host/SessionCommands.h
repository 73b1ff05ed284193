#pragma once
// The jobs that load a library as the modelling host does and run a session on it: the add-in
// (TarnwickServer) activated over a model, and Pellmark's converter started over one.

#include <iosfwd>
#include <string>
#include <vector>

namespace tw::host {

int RunAddin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunPellmark(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tw::host
