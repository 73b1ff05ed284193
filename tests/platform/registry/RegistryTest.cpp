// The file-backed registry: every hive is read once and again only when its file changed, found
// through an index of its keys, and saved through the replacing file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/registry/HiveCache.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryHive.h"
#include "platform/sysutils/Exception.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

std::string HiveWith(int keys) {
  std::string text = "; registry hive\n";
  for (int i = 0; i < keys; ++i) {
    text += "[Software\\Corvane\\Key" + std::to_string(i) + "]\n\"Value\"=\"" + std::to_string(i * 7) + "\"\n";
  }
  return text;
}

TEST(RegistryTest, AHiveIsParsedOnceForManyCallsEvenWithManyKeys) {
  RegistrySandbox sandbox;
  constexpr int kKeys = 32000;
  {
    std::ofstream(sandbox.UserHive(), std::ios::binary) << HiveWith(kKeys);
  }
  const int before = plat::THiveCache::Parses();
  plat::TRegistry registry;
  for (int i = 0; i < kKeys; i += 1) {
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\Software\\Corvane\\KEY" + std::to_string(i)));
    ASSERT_EQ(registry.ReadString("value"), std::to_string(i * 7));
  }
  EXPECT_FALSE(registry.OpenKeyReadOnly("\\Software\\Corvane\\Key32000"));
  EXPECT_EQ(registry.GetKeyNames().size(), 0u);  // Key31999 has no sub-keys
  EXPECT_EQ(plat::THiveCache::Parses() - before, 1);
}

TEST(RegistryTest, AChangedFileIsReadAgain) {
  RegistrySandbox sandbox;
  plat::TRegistry registry;
  ASSERT_TRUE(registry.OpenKey("\\Software\\Corvane", true));
  registry.WriteString("Mode", "aaaa");
  EXPECT_EQ(registry.ReadString("Mode"), "aaaa");
  // Someone else's edit that keeps the size (and, within a clock tick, the time stamp).
  std::string text = TempFolder::Read(sandbox.UserHive());
  text.replace(text.find("aaaa"), 4, "bbbb");
  { std::ofstream(sandbox.UserHive(), std::ios::binary | std::ios::trunc) << text; }
  EXPECT_EQ(registry.ReadString("Mode"), "bbbb");
  // Deleted: an empty hive.
  fs::remove(sandbox.UserHive());
  EXPECT_FALSE(registry.ValueExists("Mode"));
  // A folder in its place: an error, not an empty hive.
  fs::create_directory(sandbox.UserHive());
  EXPECT_EQ(MessageOf([&] { registry.ReadString("Mode"); }),
            "cannot read the settings file " + sandbox.UserHive().string() + ": it is a directory");
  EXPECT_EQ(MessageOf([&] { registry.WriteString("Mode", "c"); }),
            "cannot read the settings file " + sandbox.UserHive().string() + ": it is a directory");
  EXPECT_TRUE(fs::is_directory(sandbox.UserHive()));
}

TEST(RegistryTest, KeysDeletedAndCreatedAreFoundThroughTheIndex) {
  plat::RegistryHive hive = plat::RegistryHive::Parse(HiveWith(5), "h.reg");
  EXPECT_TRUE(hive.DeleteKey("software\\corvane\\key2"));
  EXPECT_FALSE(hive.KeyExists("Software\\Corvane\\Key2"));
  EXPECT_EQ(hive.ReadValue("SOFTWARE\\CORVANE\\KEY4", "VALUE"), "28");
  hive.CreateKey("Software\\Corvane\\Key2\\Sub");
  EXPECT_EQ(hive.SubKeyNames("Software\\Corvane\\Key2"), std::vector<std::string>{"Sub"});
  EXPECT_TRUE(hive.DeleteKey("Software\\Corvane"));
  EXPECT_EQ(hive.SubKeyNames("Software"), std::vector<std::string>{});
  EXPECT_FALSE(hive.KeyExists("Software\\Corvane\\Key4"));
}

TEST(RegistryTest, ASaveNeverFollowsALinkPlantedUnderATemporaryName) {
  RegistrySandbox sandbox;
  const fs::path victim = sandbox.Folder() / "victim.txt";
  { std::ofstream(victim) << "precious"; }
  // The name earlier saves used, made beforehand by someone sharing the folder.
  fs::create_symlink(victim, sandbox.UserHive().string() + ".tmp" + std::to_string(::getpid()));
  plat::TRegistry registry;
  ASSERT_TRUE(registry.OpenKey("\\Software", true));
  registry.WriteString("Name", "value");
  EXPECT_EQ(TempFolder::Read(victim), "precious");
  EXPECT_EQ(plat::RegistryHive::Load(sandbox.UserHive()).ReadValue("Software", "Name"), "value");
}

}  // namespace
}  // namespace tw::test
