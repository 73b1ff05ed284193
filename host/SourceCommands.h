#pragma once
// Jobs of the command-line host on Delphi source files.

#include <iosfwd>
#include <string>
#include <vector>

namespace tw::host {

int RunTokens(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunParse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tw::host
