#pragma once
// The engineering jobs of the command-line host: reverse engineering a Delphi project into a model,
// forward engineering a model into the project's code, and showing the symbol trees both sides
// give. Each starts the layers as the add-in's start would and drives the project's source tree.

#include <iosfwd>
#include <string>
#include <vector>

namespace tw::host {

int RunReverse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunForward(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunRefresh(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tw::host
