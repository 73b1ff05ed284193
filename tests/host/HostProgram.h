#pragma once
// The real tarnwick program, run on scratch folders as a user would run it.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace tw::test {

// Runs tarnwick with the arguments; its settings are those of registryFolder (TARNWICK_REGISTRY_DIR).
TChildResult Tarnwick(const std::vector<std::string>& args, const std::filesystem::path& registryFolder,
                      TChildOptions options = {}, int timeoutSeconds = 120);

// Runs the job of tarnwick in the working folder, with the parser tables of this build given to every
// job but "dump" (which reads no code).
TChildResult TarnwickJob(const std::string& job, std::vector<std::string> args,
                         const std::filesystem::path& workingFolder, const std::filesystem::path& registryFolder);

// The program and the parser tables of this build.
std::string TarnwickProgram();
std::string TablesFolder();

// The names in a folder, sorted (to show that nothing was added or left behind).
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

// The permission bits of a file (not following a symbolic link when the file is one).
unsigned ModeOf(const std::filesystem::path& file);

}  // namespace tw::test
