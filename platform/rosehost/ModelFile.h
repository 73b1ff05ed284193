#pragma once
// The model file: a model of the host as JSON (UTF-8). The writer writes every field in one fixed
// order, two-space indented, so a file it wrote loads and saves again to the same bytes.

#include <string>

#include "platform/automation/ComPtr.h"
#include "platform/rosehost/HostModel.h"

namespace tw::plat::rosehost {

class HostApplication;

// Reads a model from JSON text; path becomes the model's default file name. Raises HostError with
// the file's name and the fault (bad JSON, a missing name, an id that names nothing, ...).
ComPtr<HostModel> ReadModel(const std::string& text, const std::string& path);
std::string WriteModel(const HostModel& model);

// Reads the file and makes its model the application's current one.
HostModel& LoadModel(HostApplication& app, const std::string& path);
// Writes through a temporary file in the same folder, so a failed write leaves the old file.
void SaveModel(const HostModel& model, const std::string& path);

}  // namespace tw::plat::rosehost
