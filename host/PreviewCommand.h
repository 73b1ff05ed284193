#pragma once
// The code preview job of the command-line host: the preview of one item of a model file, found by
// its qualified name as the model dump shows it.

#include <iosfwd>
#include <string>
#include <vector>

namespace tw::host {

int RunPreview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tw::host
