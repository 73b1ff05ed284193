/*
 * Forks a child, puts it under the requested conditions and reports how it ended. RunInChild calls
 * a function in the child and RunProgram executes a program; both let Wait poll for the end and
 * only then read the output from files in a temporary folder. StartProgram does not wait and hands
 * the process id and a pipe to its caller. A failed setup step ends the child with code 126 and a
 * failed exec with 127, through _exit, so the parent's exit handlers do not run in the child.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

// Serves as both the user id and the group id.
constexpr uid_t kNobody = 65534;

// What every child does first: its environment, limits and user.
void PrepareChild(const TChildOptions& options) {
  for (const auto& [name, value] : options.Environment) {
    // An empty value means removal, so a variable cannot be set to an empty text this way.
    if (value.empty()) ::unsetenv(name.c_str());
    else ::setenv(name.c_str(), value.c_str(), 1);
  }
  // Entered before the user changes, as the other user may have no access to the folder.
  if (!options.WorkingFolder.empty() && ::chdir(options.WorkingFolder.c_str()) != 0) ::_exit(126);
  // An ignored signal stays ignored across execv, so this also holds for a program started
  // afterwards.
  if (options.FileSizeLimit) {
    ::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit {*options.FileSizeLimit, *options.FileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
  if (options.AsOtherUser && ::geteuid() == 0) {
    // The groups must go before the user: after setuid the process no longer has the right to
    // change them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(126);
  }
}

void Redirect(int fd, const std::string& file) {
  const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (out < 0 || ::dup2(out, fd) < 0) ::_exit(126);
  ::close(out);
}

// Polls every 5 ms, because waitpid itself has no timeout. A child killed at the deadline is
// reported with Signal SIGKILL and ExitCode -1, like one that another process killed.
TChildResult Wait(pid_t pid, int timeoutSeconds) {
  TChildResult result;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) throw std::runtime_error("waitpid failed");
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.Signal = WTERMSIG(status);
  return result;
}

// The pointers lead into the caller's strings, which must stay alive and unchanged until execv.
// The closing null marks the end of the list.
std::vector<char*> Argv(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

}  // namespace

// The same condition under which PrepareChild changes the user; the two must stay in step.
bool CanRunAsOtherUser() { return ::geteuid() == 0; }

TChildResult RunInChild(const std::function<std::string()>& action, const TChildOptions& options) {
  TempFolder folder;
  // The other user must be able to write its answer.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
  const std::string out = (folder.Path() / "out").string();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    PrepareChild(options);
    std::string answer;
    try {
      answer = action();
    } catch (const std::exception& e) {
      // An exception cannot cross into the parent process, so its text travels as the answer.
      answer = std::string("exception: ") + e.what();
    }
    // Written before any limit could stop it: the answer is small, and the folder is the parent's.
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd >= 0) {
      const ssize_t written = ::write(fd, answer.data(), answer.size());
      static_cast<void>(written);
      ::close(fd);
    }
    ::_exit(0);
  }
  TChildResult result = Wait(pid, 120);
  result.Out = TempFolder::Read(out);
  return result;
}

TChildResult RunProgram(const std::vector<std::string>& argv, const TChildOptions& options, int timeoutSeconds) {
  TempFolder folder;
  // The other user must be able to write its output.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
  const std::string out = (folder.Path() / "out").string();
  const std::string err = (folder.Path() / "err").string();
  std::vector<char*> args = Argv(argv);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // The files are opened before PrepareChild, so neither the size limit nor the change of user
    // or folder affects opening them.
    Redirect(STDOUT_FILENO, out);
    Redirect(STDERR_FILENO, err);
    PrepareChild(options);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  TChildResult result = Wait(pid, timeoutSeconds);
  result.Out = TempFolder::Read(out);
  result.Err = TempFolder::Read(err);
  return result;
}

std::pair<pid_t, int> StartProgram(const std::vector<std::string>& argv, const TChildOptions& options) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  std::vector<char*> args = Argv(argv);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(fds[0]);
    if (::dup2(fds[1], STDOUT_FILENO) < 0) ::_exit(126);
    ::close(fds[1]);
    Redirect(STDERR_FILENO, "/dev/null");
    PrepareChild(options);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  // The parent's writing end is closed by now, so a reader sees the end of the data once the
  // child's side closes. The caller must close this descriptor.
  return {pid, fds[0]};
}

}  // namespace tw::test
