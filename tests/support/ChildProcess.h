#pragma once
// Runs code or a program in a child process under conditions a test cannot set in its own process:
// a file-size limit (a full disk, as far as a write can tell), another user (so that a file without
// read permission really cannot be read, also when the tests run as root), its own environment.

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tw::test {

struct TChildOptions {
  // RLIMIT_FSIZE in bytes; SIGXFSZ is ignored, so a write beyond it fails with EFBIG.
  std::optional<rlim_t> FileSizeLimit;
  // Runs as the user "nobody" when the tests run as root; as the same user otherwise.
  bool AsOtherUser = false;
  // Variables set (or, with an empty value, removed) in the child's environment.
  std::vector<std::pair<std::string, std::string>> Environment;
  // The child's working folder; the parent's when empty.
  std::string WorkingFolder;
};

struct TChildResult {
  int ExitCode = -1;  // -1 when the child ended by a signal
  int Signal = 0;
  std::string Out;
  std::string Err;
};

// Runs the action in a forked child; its answer becomes the child's standard output.
TChildResult RunInChild(const std::function<std::string()>& action, const TChildOptions& options = {});

// Runs the program with the arguments and waits for it (killing it after timeoutSeconds).
TChildResult RunProgram(const std::vector<std::string>& argv, const TChildOptions& options = {},
                        int timeoutSeconds = 120);

// Starts the program with its standard output on a pipe that the caller holds (and need not read)
// and its standard error on /dev/null; answers the process id and the pipe's reading end. The caller waits for the child.
std::pair<pid_t, int> StartProgram(const std::vector<std::string>& argv, const TChildOptions& options = {});

// Whether the child can run as another user (root can; others run as themselves).
bool CanRunAsOtherUser();

}  // namespace tw::test
