// Model files under faults, through the real program: deep nesting, bytes that are no UTF-8, files
// that are no regular file, full disks, read-only files and symbolic links.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/host/HostProgram.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

std::string ExampleModel() { return TempFolder::Read(fs::path(TARNWICK_EXAMPLES_DIR) / "model.json"); }

// The file is well-formed JSON, so its depth is the only ground for refusing it.
TEST(ModelFilesTest, AModelNestedTooDeeplyIsRefusedWithoutACrash) {
  TempFolder folder;
  std::string deep = R"({"logical": {"name": "Logical View", "categories": [)";
  for (int i = 0; i < 100000; ++i) deep += R"({"name": "P", "categories": [)";
  for (int i = 0; i < 100000; ++i) deep += "]}";
  deep += "]}}\n";
  const fs::path model = folder.Write("deep.json", deep);
  for (const char* job : {"dump", "resave"}) {
    SCOPED_TRACE(job);
    const TChildResult r = Tarnwick({job, model.string()}, folder.Path());
    EXPECT_EQ(r.ExitCode, 1) << r.Signal;
    EXPECT_NE(r.Err.find("model file " + model.string() + ": nested more than 1000 levels deep at line 1"),
              std::string::npos)
        << r.Err.substr(0, 400);
    // Without -o, resave writes to the file it read, so a refused model must still hold its old
    // bytes.
    EXPECT_EQ(TempFolder::Read(model), deep);
  }
}

TEST(ModelFilesTest, BytesThatAreNoUtf8AreShownEscaped) {
  TempFolder folder;
  // The byte 0xFF occurs nowhere in valid UTF-8, and it stands both in the file name and in the
  // text. The trailing comma is a JSON error of its own, so the file cannot be read in any case.
  const fs::path model = folder.Write("bad\xff.json", "{\"logical\": {\"name\": \"Logical \xff\xfe View\"}, \"x\": 1,}");
  const TChildResult r = Tarnwick({"dump", model.string()}, folder.Path());
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Err.find('\xff'), std::string::npos) << r.Err;
  // The name's single byte must appear as the four characters \xFF.
  EXPECT_NE(r.Err.find("model file " + folder.Path().string() + "/bad\\xFF.json: "), std::string::npos) << r.Err;
}

TEST(ModelFilesTest, AModelFileMustBeARegularFile) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "model.json");
  struct Case {
    std::string file;
    const char* reason;
  };
  const Case cases[] = {
      {(folder.Path() / "model.json").string(), "it is a directory"},
      {"/dev/zero", "it is not a regular file"},
      {(folder.Path() / "missing.json").string(), "no such file"},
  };
  for (const Case& c : cases) {
    for (const char* job : {"dump", "resave"}) {
      SCOPED_TRACE(c.file + " " + job);
      // The shorter limit matters for /dev/zero, which would otherwise supply bytes without end.
      const TChildResult r = Tarnwick({job, c.file}, folder.Path(), {}, 30);
      EXPECT_EQ(r.ExitCode, 1);
      EXPECT_EQ(r.Err, std::string("tarnwick ") + job + ": cannot read the model file " + c.file + ": " + c.reason + "\n");
    }
  }
}

TEST(ModelFilesTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  TempFolder folder;
  const std::string original = ExampleModel();
  const fs::path model = folder.Write("model.json", original);
  TChildOptions options;
  // With half the size as the limit, the write starts and then fails partway: a model of 1000
  // bytes stops at 500. A save straight into the old file would leave it cut short.
  options.FileSizeLimit = original.size() / 2;
  const TChildResult r = Tarnwick({"resave", model.string()}, folder.Path(), options);
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Err, "tarnwick resave: cannot write the model file " + model.string() + ": File too large\n");
  EXPECT_EQ(TempFolder::Read(model), original);
  // The folder also serves as the settings folder, so the list covers whatever the job might leave
  // there too.
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"model.json"});
}

TEST(ModelFilesTest, ASavedModelKeepsItsPermissionsAndItsSymbolicLink) {
  TempFolder folder;
  const std::string original = ExampleModel();
  const fs::path real = folder.Write("models/real.json", original);
  // This replaces the mode with 0444, so the file is read-only even for its owner when the job
  // saves it.
  fs::permissions(real, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const fs::path link = folder.Path() / "model.json";
  // The target is relative to the folder of the link, and the check below wants that text back
  // unchanged, not turned into an absolute path.
  fs::create_symlink("models/real.json", link);
  const TChildResult r = Tarnwick({"resave", link.string(), "-o", link.string()}, folder.Path());
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "models/real.json");
  // ModeOf does not follow links, so it has to be given the real file; the link would report its
  // own mode.
  EXPECT_EQ(ModeOf(real), 0444u);
  EXPECT_EQ(TempFolder::Read(real), original);
  // A temporary file would most likely lie beside the real file, not beside the link, so that
  // folder is checked.
  EXPECT_EQ(FolderEntries(folder.Path() / "models"), std::vector<std::string>{"real.json"});
}

}  // namespace
}  // namespace tw::test
