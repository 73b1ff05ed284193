#pragma once
// The jobs of the command-line host, one per subcommand.

#include <iosfwd>
#include <string>
#include <vector>

namespace tw::host {

struct TCommand {
  const char* name;
  const char* usage;
  const char* summary;
  int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

const std::vector<TCommand>& Commands();
void PrintHelp(std::ostream& out);

}  // namespace tw::host
