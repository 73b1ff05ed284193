#pragma once
// The jobs on model files: dump a model as a text tree, load and save it again.

#include <iosfwd>
#include <string>
#include <vector>

namespace tw::host {

int RunDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunResave(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tw::host
