/*
 * Starts the built program as a child process for the host tests and reads back what it left on
 * disk. TarnwickJob puts a job's command line together and passes it to Tarnwick, which adds the
 * program path and the environment before RunProgram starts it.
 */
#include "tests/host/HostProgram.h"

#include <sys/stat.h>

#include <algorithm>

namespace tw::test {

std::string TarnwickProgram() { return TARNWICK_PROGRAM; }
std::string TablesFolder() { return TW_PARSER_TABLES_DIR; }

TChildResult Tarnwick(const std::vector<std::string>& args, const std::filesystem::path& registryFolder,
                      TChildOptions options, int timeoutSeconds) {
  std::vector<std::string> argv{TarnwickProgram()};
  argv.insert(argv.end(), args.begin(), args.end());
  options.Environment.emplace_back("TARNWICK_REGISTRY_DIR", registryFolder.string());
  // The sanitizers' own reports would hide the program's exit code.
  options.Environment.emplace_back("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0:exitcode=99");
  return RunProgram(argv, options, timeoutSeconds);
}

TChildResult TarnwickJob(const std::string& job, std::vector<std::string> args,
                         const std::filesystem::path& workingFolder, const std::filesystem::path& registryFolder) {
  // Both insertions go to the front, so the job is added last: {"A.dpr"} for "reverse" becomes
  // reverse, --tables, the folder, A.dpr.
  if (job != "dump") args.insert(args.begin(), {"--tables", TablesFolder()});
  args.insert(args.begin(), job);
  TChildOptions options;
  options.WorkingFolder = workingFolder.string();
  return Tarnwick(args, registryFolder, options);
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Directory iteration has no defined order, and callers compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

unsigned ModeOf(const std::filesystem::path& file) {
  struct stat status {};
  // A file that cannot be examined gives 0, the same value as a file without any permission bits.
  if (::lstat(file.c_str(), &status) != 0) return 0;
  return static_cast<unsigned>(status.st_mode & 07777);
}

}  // namespace tw::test
