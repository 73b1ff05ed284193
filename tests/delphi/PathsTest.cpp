// File names with either separator, matched without case when the exact name is missing.

#include <gtest/gtest.h>

#include "platform/files/Paths.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

TEST(PathsTest, BothSeparatorsSeparate) {
  EXPECT_EQ(plat::NativePath("Other Units\\Sub/Unit1.pas"), "Other Units/Sub/Unit1.pas");
  EXPECT_EQ(plat::FileNamePart("a\\b/c.pas"), "c.pas");
  // The folder keeps its last separator as it was written, so folder and file name joined give the
  // original text again.
  EXPECT_EQ(plat::FolderPart("a/b\\c.pas"), "a/b\\");
  EXPECT_EQ(plat::FileNamePart("c.pas"), "c.pas");
  EXPECT_EQ(plat::FolderPart("c.pas"), "");
}

TEST(PathsTest, ResolvesEveryPartWithoutCase) {
  TempFolder folder;
  const auto real = folder.Write("Src/Units/Unit1.pas", "x");
  const std::string root = folder.Path().string();
  // Folder names, file name and extension all differ in case from the disk, and the answer carries
  // the spelling on disk.
  EXPECT_EQ(plat::ResolvePath(root + "/src\\UNITS/unit1.PAS"), real);
  EXPECT_EQ(plat::ResolvePath(real.string()), real);
  // Even "src", which does match a folder, keeps the caller's spelling when the file is missing.
  EXPECT_EQ(plat::ResolvePath(root + "/src/Missing.pas"), root + "/src/Missing.pas") << "unchanged when not found";
  EXPECT_TRUE(plat::PathExists(root + "\\SRC\\units\\Unit1.pas"));
  EXPECT_FALSE(plat::PathExists(root + "/Src/Units/Unit2.pas"));
  EXPECT_FALSE(plat::PathExists(""));
}

}  // namespace
}  // namespace tw::test
