// The settings hive under faults, through the real program: a hive that cannot be read or parsed
// stops the job with an error and stays as it was; a hive that is written keeps its permissions and
// its symbolic link, and a failed write leaves the old hive and no temporary file.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/host/HostProgram.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

const char* const kHive =
    "; registry hive\n[Software]\n[Software\\Corvane]\n[Software\\Corvane\\Tarnwick 3.x]\n"
    "\"IgnoredFeatures\"=\"documentation\"\n";

TEST(SettingsFilesTest, AHiveThatCannotBeReadStopsTheJobAndIsNeverWritten) {
  struct Case {
    const char* name;
    bool otherUser;  // the hive without read permission, read by another user
    const char* reason;
  };
  const Case cases[] = {
      {"a folder in the hive's place", false, "it is a directory"},
      {"no read permission", true, "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder registry;
    // A folder anyone may write in: only the hive itself is protected.
    fs::permissions(registry.Path(), fs::perms::all);
    const fs::path hive = registry.Path() / "user.reg";
    if (c.otherUser) {
      registry.Write("user.reg", kHive);
      fs::permissions(hive, fs::perms::none);
    } else {
      fs::create_directory(hive);
    }
    TChildOptions options;
    options.AsOtherUser = c.otherUser;
    const TChildResult r = Tarnwick({"features"}, registry.Path(), options);
    EXPECT_EQ(r.ExitCode, 1) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find("cannot read the settings file " + hive.string() + ": " + c.reason), std::string::npos) << r.Err;
    EXPECT_EQ(FolderEntries(registry.Path()), std::vector<std::string>{"user.reg"});
    if (c.otherUser) {
      fs::permissions(hive, fs::perms::owner_read);
      EXPECT_EQ(TempFolder::Read(hive), kHive);
    }
  }
}

TEST(SettingsFilesTest, AHiveThatDoesNotParseIsRefusedAndLeftAsItIs) {
  TempFolder registry;
  const std::string damaged = "; registry hive\n[Software]\n\"IgnoredFeatures\"=\"documentation\n";
  const fs::path hive = registry.Write("user.reg", damaged);
  const TChildResult r = Tarnwick({"features"}, registry.Path());
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Out, "");
  EXPECT_NE(r.Err.find("cannot read the settings file " + hive.string() + ": line 3: bad value data"), std::string::npos)
      << r.Err;
  EXPECT_EQ(TempFolder::Read(hive), damaged);
  EXPECT_EQ(FolderEntries(registry.Path()), std::vector<std::string>{"user.reg"});
}

// A hive without the system's key: the job creates the key, so it writes the hive.
const char* const kHiveWithoutKey = "; registry hive\n[Software]\n[Software\\Other]\n\"Kept\"=\"yes\"\n";

TEST(SettingsFilesTest, AWrittenHiveKeepsItsPermissionsAndItsSymbolicLink) {
  TempFolder registry;
  const fs::path real = registry.Write("real/settings.reg", kHiveWithoutKey);
  fs::permissions(real, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_symlink(real, registry.Path() / "user.reg");
  const TChildResult r = Tarnwick({"features"}, registry.Path());
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_TRUE(fs::is_symlink(registry.Path() / "user.reg"));
  EXPECT_EQ(ModeOf(real), 0444u);
  const std::string written = TempFolder::Read(real);
  EXPECT_NE(written.find("[Software\\Corvane\\Tarnwick 3.x]"), std::string::npos);
  EXPECT_NE(written.find("\"Kept\"=\"yes\""), std::string::npos);
  EXPECT_EQ(FolderEntries(registry.Path()), (std::vector<std::string>{"real", "user.reg"}));
  EXPECT_EQ(FolderEntries(registry.Path() / "real"), std::vector<std::string>{"settings.reg"});
}

TEST(SettingsFilesTest, AFailedWriteLeavesTheOldHiveAndNoTemporaryFile) {
  TempFolder registry;
  std::string old = kHiveWithoutKey;
  for (int i = 0; i < 200; ++i) old += "\"Value" + std::to_string(i) + "\"=\"some text to make the hive large\"\n";
  const fs::path hive = registry.Write("user.reg", old);
  TChildOptions options;
  options.FileSizeLimit = old.size() / 2;  // less than the new hive, more than the error message
  const TChildResult r = Tarnwick({"features"}, registry.Path(), options);
  EXPECT_EQ(r.ExitCode, 1) << r.Err;
  EXPECT_NE(r.Err.find("cannot write the settings file " + hive.string() + ": File too large"), std::string::npos)
      << r.Err;
  EXPECT_EQ(TempFolder::Read(hive), old);
  EXPECT_EQ(FolderEntries(registry.Path()), std::vector<std::string>{"user.reg"});
}

}  // namespace
}  // namespace tw::test
