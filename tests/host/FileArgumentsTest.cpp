// File arguments that are no regular file, and jobs interrupted by a signal.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/host/HostProgram.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// The whole of stderr is compared, so each kind of path has its own fixed wording: a directory, a
// device and a missing name inside an existing directory are told apart.
TEST(FileArgumentsTest, AFileArgumentThatIsNoRegularFileIsAnError) {
  TempFolder folder;
  const std::string dir = (folder.Path() / "Units").string();
  fs::create_directory(dir);
  const std::string tables = TablesFolder();
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"identifiers", dir}, "tarnwick identifiers: " + dir + ": it is a directory\n"},
      {{"identifiers", "/dev/zero"}, "tarnwick identifiers: /dev/zero: it is not a regular file\n"},
      {{"identifiers", dir + "/names.txt"}, "tarnwick identifiers: " + dir + "/names.txt: no such file\n"},
      {{"tokens", "--tables", tables, "/dev/zero"}, "tarnwick tokens: /dev/zero: it is not a regular file\n"},
      {{"tokens", "--tables", tables, dir}, "tarnwick tokens: " + dir + ": it is a directory\n"},
      {{"parse", "--tables", tables, dir}, "tarnwick parse: " + dir + ": it is a directory\n"},
      {{"parse", "--tables", tables, "/dev/zero"}, "tarnwick parse: /dev/zero: it is not a regular file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    // A read of /dev/zero never reaches an end, so a job that did not turn it down first would run
    // on until it is stopped. The limit of 30 seconds replaces the default of 120 to fail sooner.
    const TChildResult r = Tarnwick(c.args, folder.Path(), {}, 30);
    EXPECT_EQ(r.ExitCode, 1) << r.Signal;
    EXPECT_EQ(r.Err, c.error);
  }
}

// The scratch folders the job made below tmp.
std::vector<std::string> ScratchFolders(const fs::path& tmp) {
  std::vector<std::string> found;
  // Searching backwards from position 0 can match only at the start of the name, so this is a
  // prefix test.
  for (const std::string& name : FolderEntries(tmp))
    if (name.rfind("tarnwick-", 0) == 0) found.push_back(name);
  return found;
}

TEST(FileArgumentsTest, AnInterruptedParseRemovesItsScratchFolder) {
  TempFolder folder;
  const fs::path unit = folder.Write("src/Small.pas", "unit Small;\n\ninterface\n\nimplementation\n\nend.\n");
  const fs::path tmp = folder.Path() / "tmp";
  // It must exist before ScratchFolders looks into it, since iterating over a missing folder
  // throws.
  fs::create_directory(tmp);
  // Enough units that the report fills the pipe nobody reads: the job then waits, mid-way, for the
  // signal.
  std::vector<std::string> argv{TarnwickProgram(), "parse", "--tables", TablesFolder()};
  for (int i = 0; i < 3000; ++i) argv.push_back(unit.string());
  // Both rounds share tmp, so the second relies on the first having left it empty: a leftover
  // folder would end the wait below before the new job had made its own.
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    TChildOptions options;
    options.Environment = {{"TMPDIR", tmp.string()}, {"TARNWICK_REGISTRY_DIR", folder.Path().string()}};
    const auto [pid, output] = StartProgram(argv, options);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ScratchFolders(tmp).empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(ScratchFolders(tmp).size(), 1u);
    // The scratch folder shows only that the job has begun; the pause gives it time to get into
    // the parsing and fill the pipe.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(pid, signal);
    // The pipe is closed only after the job has ended. Closing it earlier would make the job's
    // blocked write fail, and it could then end for that reason instead of the signal.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(output);
    // The job must die of the signal itself; an ordinary exit with a code such as 143 for SIGTERM
    // does not pass.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(ScratchFolders(tmp), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace tw::test
