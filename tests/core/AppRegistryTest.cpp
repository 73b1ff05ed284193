/*
 * Checks how settings are read from the machine's and the user's registry hives and how the
 * feature switches and window positions follow from them. Both hives are files in a sandbox: the
 * fixture writes machine values straight into the file and user values through the registry class
 * itself. The tests then read through the class, or load the file to see what was stored. Warnings
 * are checked in the lines the log's display has collected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/AppRegistry.h"
#include "core/FeatureMapping.h"
#include "platform/registry/RegistryHive.h"
#include "tests/support/CoreLibraryFixture.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

using core::TAppRegistry;
using core::TFeature;

class AppRegistryTest : public TCoreLibraryTest {
 protected:
  // Goes past the registry class, which raises on a write to the machine key.
  void WriteMachine(const std::string& name, const std::string& value) {
    plat::RegistryHive hive = plat::RegistryHive::Load(sandbox.MachineHive());
    hive.CreateKey("Software\\Corvane\\Tarnwick 3.x");
    hive.WriteValue("Software\\Corvane\\Tarnwick 3.x", name, value);
    hive.Save(sandbox.MachineHive());
  }
  void WriteUser(const std::string& name, const std::string& value) {
    TAppRegistry::CreateCurrentUser()->WriteString(name, value);
  }

  RegistrySandbox sandbox;
};

// Stands in for a form and just holds four numbers. The constructor takes them in the order of the
// stored text: top, left, height, width.
class Bounds : public core::TFormBounds {
 public:
  Bounds(int t, int l, int h, int w) : top(t), left(l), height(h), width(w) {}
  int GetTop() const override { return top; }
  int GetLeft() const override { return left; }
  int GetHeight() const override { return height; }
  int GetWidth() const override { return width; }
  void SetTop(int v) override { top = v; }
  void SetLeft(int v) override { left = v; }
  void SetHeight(int v) override { height = v; }
  void SetWidth(int v) override { width = v; }
  int top, left, height, width;
};

TEST_F(AppRegistryTest, MissingMachineKeyRaisesWithItsPath) {
  // The message is part of the check, so the raise is caught by hand; FAIL covers the case that
  // nothing is raised.
  try {
    TAppRegistry::ReadMachineString("ParserTablesPath");
    FAIL() << "expected a raise";
  } catch (const tw::Exception& e) {
    EXPECT_STREQ(e.what(), "registry key not found: HKEY_LOCAL_MACHINE\\Software");
  }
  // Now the first two levels exist and only the last is missing. The message names the path down
  // to the first missing level: "Software" above, the full path here.
  plat::RegistryHive hive;
  hive.CreateKey("Software\\Corvane");
  hive.Save(sandbox.MachineHive());
  try {
    TAppRegistry::ReadMachineBool("ConnectToRelay");
    FAIL() << "expected a raise";
  } catch (const tw::Exception& e) {
    EXPECT_STREQ(e.what(), "registry key not found: HKEY_LOCAL_MACHINE\\Software\\Corvane\\Tarnwick 3.x");
  }
}

TEST_F(AppRegistryTest, MachineValuesAreReadWithoutRegardToCaseAndNeverWritten) {
  WriteMachine("ParserTablesPath", "/opt/tables");
  EXPECT_EQ(TAppRegistry::ReadMachineString("parsertablespath"), "/opt/tables");
  const auto machine = TAppRegistry::CreateLocalMachine();
  EXPECT_THROW(machine->WriteString("Version", "9"), tw::Exception);
  EXPECT_TRUE(display.lines.empty());
}

TEST_F(AppRegistryTest, MissingTextValueWarnsWithKeyPathAndReadsEmpty) {
  WriteMachine("Version", "3.1");
  EXPECT_EQ(TAppRegistry::ReadMachineString("HelpFilePath"), "");
  // The whole line is compared, the time included, so the test depends on a log clock that stands
  // still.
  EXPECT_EQ(display.lines, std::vector<std::string>{
                               "09:05:07 warning: registry value not found: "
                               "HKEY_LOCAL_MACHINE\\Software\\Corvane\\Tarnwick 3.x\\HelpFilePath"});
  EXPECT_TRUE(core::theEventLog->HasWarnings());
}

TEST_F(AppRegistryTest, BooleanTexts) {
  struct Case {
    const char* text;
    bool value;
  };
  // Only the word "true" counts, in any case; "yes" and "1" are false like the empty text.
  const Case cases[] = {{"True", true}, {"TRUE", true}, {"true", true}, {"yes", false}, {"1", false}, {"", false}};
  for (const Case& c : cases) {
    WriteUser("SaveWindowPositions", c.text);
    EXPECT_EQ(TAppRegistry::CreateCurrentUser()->ReadBool("SaveWindowPositions"), c.value) << c.text;
  }
  EXPECT_FALSE(TAppRegistry::CreateCurrentUser()->ReadBool("NoSuchValue"));
  EXPECT_TRUE(display.lines.empty()) << "a missing Boolean gives no warning";
}

TEST_F(AppRegistryTest, PerUserKeyIsCreatedLevelByLevelAndWrittenThrough) {
  EXPECT_FALSE(std::filesystem::exists(sandbox.UserHive()));
  WriteUser("MainForm", "1,2,3,4");
  // The file is loaded on its own, which shows that the write reached the disk and created every
  // level of the key. The lookups in other case must succeed too.
  const plat::RegistryHive hive = plat::RegistryHive::Load(sandbox.UserHive());
  EXPECT_TRUE(hive.KeyExists("Software"));
  EXPECT_TRUE(hive.KeyExists("software\\corvane"));
  EXPECT_EQ(hive.ReadValue("Software\\Corvane\\Tarnwick 3.x", "mainform"), "1,2,3,4");
  const std::string text = TempFolder::Read(sandbox.UserHive());
  EXPECT_NE(text.find("[Software\\Corvane\\Tarnwick 3.x]\n\"MainForm\"=\"1,2,3,4\""), std::string::npos) << text;
}

TEST_F(AppRegistryTest, HiveFileKeepsEscapedTextsAndPreservesCase) {
  WriteUser("Odd", "quote \" back \\ line\nend");
  // This write has to load the file with the escaped text of the first one. Its name differs only
  // in case, so it replaces the text, while the spelling "Odd" of the first write stays.
  WriteUser("ODD", "again \"x\"");
  const auto key = TAppRegistry::CreateCurrentUser();
  EXPECT_EQ(key->ReadString("odd"), "again \"x\"");
  EXPECT_EQ(key->GetValueNames(), std::vector<std::string>{"Odd"});
}

TEST_F(AppRegistryTest, MalformedHiveFileIsRefused) {
  // The temporary stream closes at the end of the statement, so the file is complete when it is
  // read.
  std::ofstream(sandbox.UserHive()) << "\"Value\"=\"outside any key\"\n";
  EXPECT_THROW(TAppRegistry::CreateCurrentUser(), tw::Exception);
}

TEST_F(AppRegistryTest, WindowPositions) {
  Bounds saved(5, 6, 70, 80);
  TAppRegistry::CreateCurrentUser()->SaveFormPosition("EventsForm", saved);
  EXPECT_EQ(TAppRegistry::CreateCurrentUser()->ReadString("EventsForm"), "5,6,70,80");

  struct Case {
    const char* text;
    int top, left, height, width;
  };
  // A part that is no number reads as 0 and so do the missing ones: "10,x" gives 10, 0, 0, 0. A
  // fifth number is ignored.
  const Case cases[] = {{"10,20,300,400", 10, 20, 300, 400}, {"10,x", 10, 0, 0, 0}, {"-3,4,5", -3, 4, 5, 0},
                        {"", 0, 0, 0, 0},                   {"1,2,3,4,5", 1, 2, 3, 4}};
  for (const Case& c : cases) {
    WriteUser("MainForm", c.text);
    // None of the cases expects a 9, so a bound the load left untouched would show.
    Bounds b(9, 9, 9, 9);
    TAppRegistry::CreateCurrentUser()->LoadFormPosition("MainForm", b);
    EXPECT_EQ((std::vector<int>{b.top, b.left, b.height, b.width}),
              (std::vector<int>{c.top, c.left, c.height, c.width}))
        << c.text;
  }
  // Drops what the cases above may have logged, so that the one line counted below belongs to the
  // missing value.
  display.lines.clear();
  Bounds b(9, 9, 9, 9);
  TAppRegistry::CreateCurrentUser()->LoadFormPosition("Missing", b);
  EXPECT_EQ(b.top + b.left + b.height + b.width, 0);
  EXPECT_EQ(display.lines.size(), 1u);
}

TEST_F(AppRegistryTest, IgnoredFeatures) {
  struct Case {
    const char* text;  // nullptr: no value
    std::vector<TFeature> off;
  };
  // The names are found in any case and with any separator, even none: the last text runs two
  // names together and still switches both off.
  const std::vector<Case> cases = {
      {nullptr, {}},
      {"", {}},
      {"class_diagrams, documentation", {TFeature::CLASS_DIAGRAMS, TFeature::DOCUMENTATION}},
      {"Unit_Operations", {TFeature::UNIT_OPERATIONS}},
      {"NON_CLASS_TYPES;UNIT_IMPLEMENTATION", {TFeature::NON_CLASS_TYPES, TFeature::UNIT_IMPLEMENTATION}},
      {"class_attributesclass_properties", {TFeature::CLASS_ATTRIBUTES, TFeature::CLASS_PROPERTIES}},
  };
  for (const Case& c : cases) {
    // Starts from no hive at all; otherwise the text of the case before would remain, and the case
    // without a value would not be one.
    std::filesystem::remove(sandbox.UserHive());
    if (c.text != nullptr) WriteUser("IgnoredFeatures", c.text);
    // The mapping is made after the value is written, since it has to pick up the text of this
    // case.
    core::TFeatureMapping::Initialize();
    ASSERT_NE(core::theFeatureMapping, nullptr);
    // Goes through all features, not just the listed ones, so a feature switched off by mistake is
    // caught as well.
    for (int i = 0; i < core::kFeatureCount; ++i) {
      const auto f = static_cast<TFeature>(i);
      const bool off = std::find(c.off.begin(), c.off.end(), f) != c.off.end();
      EXPECT_EQ(core::theFeatureMapping->IsEnabled(f), !off)
          << (c.text ? c.text : "(none)") << " " << core::FeatureName(f);
    }
    core::TFeatureMapping::Finalize();
    EXPECT_EQ(core::theFeatureMapping, nullptr);
  }
  EXPECT_TRUE(display.lines.empty()) << "a missing IgnoredFeatures gives no warning";
}

}  // namespace
}  // namespace tw::test
