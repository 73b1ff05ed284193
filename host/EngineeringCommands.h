#pragma once
// The engineering jobs of the command-line host: reverse engineering a Delphi project into a model
// and forward engineering a model into the project's code run through the Server object of the
// loaded add-in library, as the modelling host calls it; showing the symbol trees both sides give
// starts the layers inside the program and prints the project's source tree.

#include <iosfwd>
#include <string>
#include <vector>

namespace tw::host {

int RunReverse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunForward(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunRefresh(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tw::host
