// Reading files that may be no regular file, and the replacing file under a full disk.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/files/Paths.h"
#include "platform/files/ReplacingFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using plat::TReadProblem;

// A pipe and /dev/zero must be refused by their type before any read: opening a pipe without a
// writer blocks, and /dev/zero never ends.
TEST(FilesTest, OnlyARegularFileIsReadAndEveryOtherCaseSaysWhy) {
  TempFolder folder;
  // The length 12 keeps the zero byte inside the literal: 5 + 1 + 4 + 2 characters. Without it the
  // string would stop at "bytes", and the comparison below would no longer show that zero bytes
  // and CR LF come back unchanged.
  const fs::path file = folder.Write("a.txt", std::string("bytes\0kept\r\n", 12));
  fs::create_directory(folder.Path() / "dir");
  ASSERT_EQ(::mkfifo((folder.Path() / "pipe").c_str(), 0600), 0);
  fs::create_symlink(file, folder.Path() / "link");
  struct Case {
    fs::path path;
    TReadProblem problem;
    const char* reason;
  };
  // A link is judged by its target. A path that goes through a regular file, as a.txt/below does,
  // counts as missing just like a name that is not there.
  const Case cases[] = {
      {file, TReadProblem::None, ""},
      {folder.Path() / "link", TReadProblem::None, ""},
      {folder.Path() / "missing.txt", TReadProblem::Missing, "no such file"},
      {folder.Path() / "a.txt" / "below", TReadProblem::Missing, "no such file"},
      {folder.Path() / "dir", TReadProblem::Directory, "it is a directory"},
      {folder.Path() / "pipe", TReadProblem::NotRegular, "it is not a regular file"},
      {"/dev/zero", TReadProblem::NotRegular, "it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    const plat::TReadResult read = plat::TryReadFileBytes(c.path);
    EXPECT_EQ(read.Problem, c.problem);
    EXPECT_EQ(read.Reason, c.reason);
    // The check without a read has to give the same reason as the read itself, and an empty one
    // for a readable file.
    EXPECT_EQ(plat::NotReadableReason(c.path), c.reason);
    if (c.problem == TReadProblem::None) {
      EXPECT_EQ(read.Bytes, std::string("bytes\0kept\r\n", 12));
    }
  }
  EXPECT_EQ(MessageOf([&] { plat::ReadFileBytes(folder.Path() / "dir"); }),
            "Cannot read file " + (folder.Path() / "dir").string() + ": it is a directory");
}

TEST(FilesTest, AFileWithoutReadPermissionSaysSo) {
  TempFolder folder;
  // The other user must be able to pass through the folder, or the refusal would come from the
  // folder and not from the file's own mode.
  fs::permissions(folder.Path(), fs::perms::all);
  const fs::path file = folder.Write("secret.txt", "x");
  fs::permissions(file, fs::perms::none);
  TChildOptions options;
  // Root reads a file whatever its mode bits say, so the read has to run under another user.
  options.AsOtherUser = true;
  const TChildResult r = RunInChild(
      [&] {
        const plat::TReadResult read = plat::TryReadFileBytes(file);
        return read.Reason + "|" + plat::NotReadableReason(file);
      },
      options);
  EXPECT_EQ(r.Out, "Permission denied|Permission denied");
}

TEST(FilesTest, AWriteThatFailsLeavesTheFileAsItWasAndNoTemporaryFile) {
  TempFolder folder;
  const fs::path file = folder.Write("unit.pas", "old text");
  TChildOptions options;
  // The limit stands in for a full disk: 100000 bytes do not fit into 4096. It is set for the
  // child, so the test process can still write its own files.
  options.FileSizeLimit = 4096;
  const TChildResult r = RunInChild(
      [&] {
        plat::TReplacingFile out(file);
        out.Write(std::string(100000, 'x'));
        out.Commit();
        return std::string("committed");
      },
      options);
  EXPECT_EQ(r.Out, "exception: Cannot write file " + file.string() + ": File too large");
  EXPECT_EQ(TempFolder::Read(file), "old text");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) names.push_back(entry.path().filename().string());
  // The whole folder is compared, so a temporary file left under whatever name would show.
  EXPECT_EQ(names, std::vector<std::string>{"unit.pas"});
}

}  // namespace
}  // namespace tw::test
