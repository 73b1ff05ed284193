#pragma once
// The model file: a model of the host as JSON (UTF-8). The writer writes every field in one fixed
// order, two-space indented, so a file it wrote loads and saves again to the same bytes.

#include <cstddef>
#include <string>

#include "platform/automation/ComPtr.h"
#include "platform/rosehost/HostModel.h"

namespace tw::plat::rosehost {

class HostApplication;

// How deep the reader lets objects and lists nest: far above any real model (each package or class
// nested in another adds two levels).
constexpr std::size_t kMaxModelNesting = 1000;

// Reads a model from JSON text; path becomes the model's default file name. Raises HostError with
// the file's name and the fault (bad JSON, nesting deeper than kMaxModelNesting, a field of the wrong
// type, a missing name, an id used twice or naming nothing, ...); bytes that are no valid UTF-8 are
// shown escaped.
ComPtr<HostModel> ReadModel(const std::string& text, const std::string& path);
std::string WriteModel(const HostModel& model);

// Reads the file and makes its model the application's current one. Only a regular file is read
// ("cannot read the model file <path>: it is a directory", ...).
HostModel& LoadModel(HostApplication& app, const std::string& path);
// Writes through platform/files' replacing file: a temporary file in the same folder replaces the
// file (keeping its permissions; a symbolic link is written through), so a failed write leaves the
// old file; the error names the reason.
void SaveModel(const HostModel& model, const std::string& path);

}  // namespace tw::plat::rosehost
