#pragma once
// Jobs of the command-line host on Delphi source files.

#include <iosfwd>
#include <string>
#include <vector>

namespace tw::host {

// The parser tables of a build or an installation: lib/tables beside the program's bin folder.
std::string DefaultTablesFolder();
// The file as it exists (matched without case where the exact name does not exist), absolute by
// path arithmetic: a symbolic link stays as the user named it.
std::string AbsoluteFile(const std::string& file);

int RunTokens(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunParse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tw::host
