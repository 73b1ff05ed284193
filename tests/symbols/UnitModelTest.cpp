// The unit against the model: its file name from the model, its texts, a module named after its
// file, a rename in the model, the unit's category and unit-level class, and files of other kinds.

#include <gtest/gtest.h>

#include "core/FeatureMapping.h"
#include "delphi/Unit.h"
#include "platform/rosehost/HostTesting.h"
#include "rose/RoseUtilities.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/symbols/UnitTestSupport.h"

namespace tw::test {
namespace {

namespace host = plat::rosehost;
using symbols::TUnitSymbol;

// Modules of units: Utils (no file) in Lib/Util, whose category is Lib::Util::Utils; Bare (no
// file, no category); Filed (with its file); Shapes.pas named after its file.
constexpr char kModel[] = R"({
  "logical": {"name": "Logical View", "categories": [
    {"name": "Lib", "categories": [{"name": "Util", "categories": [
      {"name": "Utils", "stereotype": "Unit", "doc": "Helpers."}]}]},
    {"name": "Shapes", "stereotype": "Unit", "doc": "Figures."}]},
  "component": {"name": "Component View",
    "modules": [
      {"name": "Bare", "stereotype": "Unit", "props": {"Delphi": {"ComponentKind": "unit"}}},
      {"name": "Filed", "stereotype": "Unit", "files": [{"path": "/elsewhere/Filed.pas"}]},
      {"name": "Shapes.pas", "stereotype": "Unit", "props": {"Delphi": {"ComponentKind": "unit"}}},
      {"name": "Tools", "files": [{"path": "/elsewhere/Tools.dpk"}]}],
    "subsystems": [{"name": "Lib", "subsystems": [{"name": "Util", "modules": [
      {"name": "Utils", "stereotype": "Unit", "props": {"Delphi": {"ComponentKind": "unit"}}}]}]}]}
})";

// The model is loaded before the project is opened and the tree built, because BuildTree starts
// from the model's root subsystem and category. P.dpr uses Shapes alone, so Shapes is the one unit
// with both a module and code; Utils, Bare and Filed exist as modules without a source file.
class UnitModelTest : public TUnitTest {
 protected:
  void SetUp() override {
    TUnitTest::SetUp();
    LoadModel(kModel);
    OpenProject({{"P.dpr", "program P;\nuses Shapes;\nbegin\nend.\n"},
                 {"Shapes.pas", "{Figures.}\nunit Shapes;\ninterface\nimplementation\nend.\n"}},
                "P.dpr");
    BuildTree();
  }
};

// A file path in the module wins, as for Filed. Without one the name is put together from the
// project's folder, the subsystems as folders and the unit's name: Utils in Lib and Util gives
// Lib/Util/Utils.pas, and Bare directly under the root gives Bare.pas.
TEST_F(UnitModelTest, TheFileNameOfAUnitWithoutCode) {
  EXPECT_EQ(UnitNamed("Utils")->UnitFileName(), (folder->Path() / "Lib" / "Util" / "Utils.pas").string());
  EXPECT_EQ(UnitNamed("Bare")->UnitFileName(), (folder->Path() / "Bare.pas").string());
  EXPECT_EQ(UnitNamed("Filed")->UnitFileName(), "/elsewhere/Filed.pas");
  // Loose is made straight from the symbol class and has neither a module nor code, so there is no
  // folder to start from and the bare name with .pas is the result.
  TUnitSymbol* loose = symbols::SymbolAs<TUnitSymbol>(TUnitSymbol::Class().CreateChild("Loose", *tree, tree->Units));
  EXPECT_EQ(loose->UnitFileName(), "Loose.pas");
  EXPECT_EQ(UnitNamed("Shapes")->UnitFileName(), (folder->Path() / "Shapes.pas").string());
}

// The module Shapes.pas and the source unit Shapes must meet in one symbol: it has the module on
// one side and the Delphi unit on the other. It does not differ because the category's
// documentation and the comment above the unit hold the same text, "Figures.".
TEST_F(UnitModelTest, AModuleNamedAfterItsFileIsTheUnitOfThatName) {
  TUnitSymbol* shapes = UnitNamed("Shapes");
  ASSERT_NE(shapes, nullptr);
  EXPECT_EQ(shapes->GetModule().Name(), "Shapes.pas") << "the module keeps its name";
  EXPECT_NE(shapes->GetDelphiUnit(), nullptr);
  EXPECT_FALSE(shapes->GetDiffers());
  EXPECT_EQ(UnitNamed("Tools"), nullptr) << "a package module is no unit";
  EXPECT_TRUE(Logged("warning").empty()) << testing::PrintToString(display.lines);
}

// One letter's case is enough to differ: the model now says "figures." while the code still says
// "Figures.". The change goes directly into the model, so UpdateDiffers has to run before the flag
// is read.
TEST_F(UnitModelTest, DocumentationDiffersExactly) {
  TUnitSymbol* shapes = UnitNamed("Shapes");
  Find("Shapes").SetDocumentation("figures.");
  shapes->UpdateDiffers();
  EXPECT_TRUE(shapes->GetDiffers());
  EXPECT_TRUE(UnitNamed("Bare")->GetDiffers()) << "no code";
}

TEST_F(UnitModelTest, PreviewOfAUnitAndOfOneWhoseModuleIsGone) {
  EXPECT_EQ(UnitNamed("Utils")->PreviewText(), "Component Lib::Util::Utils");
  // The symbol is fetched before its module is deleted, since the check is about a symbol that
  // outlives its model item.
  TUnitSymbol* bare = UnitNamed("Bare");
  for (host::HostModule* module : HostModel().GetAllModules()) {
    if (module->Name() == "Bare") host::testing::DeleteFromModel(*module);
  }
  EXPECT_EQ(bare->PreviewText(), "This component as been deleted.");
}

// The order matters: the refresh takes the new name from the module into the symbol, and the
// forward step then writes that name into the code. The file on disk stays Shapes.pas.
TEST_F(UnitModelTest, ARenameInTheModelRenamesTheUnitAndItsUsesEntryButNotTheFile) {
  TUnitSymbol* shapes = UnitNamed("Shapes");
  shapes->GetModule().SetName("Figures");
  shapes->RefreshSymbol();
  EXPECT_EQ(shapes->Name(), "Figures");
  shapes->ForwardEngineerSymbol();
  EXPECT_EQ(FileBytes("Shapes.pas"), "{Figures.}\nunit Figures;\ninterface\nimplementation\nend.\n");
  // Unit name and file name no longer agree, so the entry needs an "in" part; by the name alone
  // Figures would be sought in Figures.pas, which does not exist.
  EXPECT_EQ(FileBytes("P.dpr"), "program P;\n\nuses\n   Figures in 'Shapes.pas';\nbegin\nend.\n");
  EXPECT_FALSE(std::filesystem::exists(FilePath("Figures.pas")));
}

TEST_F(UnitModelTest, AProgramFileIsNoUnit) {
  // The project object is itself the source file P.dpr, so it can be passed here as a candidate.
  // The result is null and a warning names the file; no error is raised.
  EXPECT_EQ(TUnitSymbol::CreateUnitForSourceFile(project.get(), *tree, tree->Units), nullptr);
  EXPECT_EQ(Logged("warning"), std::vector<std::string>{"program files cannot be units:|" + FilePath("P.dpr").string()});
}

// ---- the unit's category and unit-level class

constexpr char kUnitClassModel[] = R"({
  "logical": {"name": "Logical View", "classes": [
    {"id": "foo", "name": "Foo", "modules": ["mfoo"]},
    {"id": "temp", "name": "Foo_<temp>"}]},
  "component": {"name": "Component View", "modules": [
    {"id": "mfoo", "name": "Foo", "stereotype": "Unit", "classes": ["foo"],
     "props": {"Delphi": {"ComponentKind": "unit"}}}]}
})";

// Has no SetUp of its own: a test calls SetUpUnit first, with the model it needs. The source unit
// declares nothing, so a unit-level class comes either from the model or from the walk under test.
class UnitClassTest : public TUnitTest {
 protected:
  // The unit is named in the program's uses clause so that it belongs to the project BuildTree
  // goes through. The unit's file is named after unitName, so the two agree and no "in" part is
  // needed.
  void SetUpUnit(const std::string& model, const std::string& unitName = "Foo") {
    LoadModel(model);
    OpenProject({{"P.dpr", "program P;\nuses " + unitName + ";\nbegin\nend.\n"},
                 {unitName + ".pas", "unit " + unitName + ";\ninterface\nimplementation\nend.\n"}},
                "P.dpr");
    BuildTree();
  }
};

// Class Foo and the new category Foo would both sit in the root under one name. The class
// therefore steps aside under a temporary name, the category is made, and the class ends inside it
// as Foo::Foo.
TEST_F(UnitClassTest, AModuleClassNamedLikeTheUnitMovesIntoTheNewUnitCategory) {
  SetUpUnit(kUnitClassModel);
  TUnitSymbol* foo = UnitNamed("Foo");
  // Checked before the walk: building the tree has already been enough to recognise the class, and
  // it must not appear as a child type of the unit as well.
  EXPECT_TRUE(foo->PeekUnitClass()) << "the module's class of the unit's name is the unit-level class";
  EXPECT_EQ(foo->ChildCount(), 0) << "and makes no type";
  foo->ReverseEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(display.lines);
  const rose::Class cls = Find("Foo::Foo").As<rose::Class>();
  ASSERT_TRUE(cls) << Dump();
  EXPECT_EQ(cls.Stereotype(), "Unit");
  EXPECT_EQ(Find("Foo").Stereotype(), "Unit");
  EXPECT_TRUE(Find("Foo_<temp>")) << "the class that had the temporary name keeps it";
  // The class went through the first free temporary name.
  const std::vector<std::string> journal = host::testing::JournalLines(HostModel());
  // The final model no longer shows the detour, so the journal is searched for it. Foo_<temp> is
  // taken by another class in this model, which makes Foo_<temp>2 the next candidate.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Name Logical View::Foo_<temp>2(Foo_<temp>2) [changed]"), journal.end())
      << testing::PrintToString(journal);
}

TEST_F(UnitClassTest, ARefusedChangeGivesTheUnitLevelClassItsNameBack) {
  // The class is named in another case; the unit's own spelling is refused, so making the
  // category fails after the class took the temporary name.
  std::string model = kUnitClassModel;
  // The search text includes "modules" to hit the class and not the module, which is also named
  // Foo. The 13 characters replaced are just the name pair, so the rest of the line stays valid
  // JSON.
  model.replace(model.find("\"name\": \"Foo\", \"modules\""), 13, "\"name\": \"foo\"");
  SetUpUnit(model);
  host::testing::RefuseNames(HostModel(), {"Foo"});
  UnitNamed("Foo")->ReverseEngineerSymbol();
  EXPECT_EQ(Logged("error").size(), 1u) << testing::PrintToString(display.lines);
  EXPECT_TRUE(Find("foo")) << Dump();
  // Foo_<temp>2 is the name the class would be left with if the failure did not undo the first
  // rename.
  for (const host::HostClass* cls : HostModel().AllClasses()) EXPECT_NE(cls->Name(), "Foo_<temp>2") << Dump();
}

// No class here bears the unit's name. TBar, the module's first class, lies in a category named
// Foo like the unit, and that is enough to take this category as the unit's.
TEST_F(UnitClassTest, AFirstModuleClassInACategoryOfTheUnitsNameGivesTheCategory) {
  SetUpUnit(R"({
    "logical": {"name": "Logical View", "categories": [{"name": "Foo", "classes": [
      {"id": "tbar", "name": "TBar", "modules": ["mfoo"]}]}]},
    "component": {"name": "Component View", "modules": [
      {"id": "mfoo", "name": "Foo", "classes": ["tbar"], "props": {"Delphi": {"ComponentKind": "unit"}}}]}})");
  TUnitSymbol* foo = UnitNamed("Foo");
  EXPECT_TRUE(foo->GetCategory().Is(Find("Foo")));
  // The count is read after the category was found, so an equal count afterwards proves that
  // EnsureUnitCategory leaves an existing category untouched.
  const int changes = host::testing::ChangeCount(HostModel());
  foo->EnsureUnitCategory();
  EXPECT_EQ(host::testing::ChangeCount(HostModel()), changes);
}

// The deleted class would fit in every other way: it has the unit's name, is assigned to the
// module and lies in a category Foo. Its place under Deleted Items alone rules it out, so the walk
// makes a new category and a new class.
TEST_F(UnitClassTest, ClassesInDeletedItemsAreNeverTaken) {
  SetUpUnit(R"({
    "logical": {"name": "Logical View", "categories": [{"name": "Deleted Items", "categories": [
      {"name": "Foo", "classes": [{"id": "gone", "name": "Foo", "modules": ["mfoo"]}]}]}]},
    "component": {"name": "Component View", "modules": [
      {"id": "mfoo", "name": "Foo", "classes": ["gone"], "props": {"Delphi": {"ComponentKind": "unit"}}}]}})");
  TUnitSymbol* foo = UnitNamed("Foo");
  EXPECT_FALSE(foo->PeekUnitClass());
  EXPECT_FALSE(foo->FirstModuleClass());
  foo->ReverseEngineerSymbol();
  EXPECT_TRUE(foo->GetCategory().Is(Find("Foo"))) << Dump();
  const rose::Class created = foo->GetUnitClass();
  ASSERT_TRUE(created);
  EXPECT_FALSE(created.Is(Find("Deleted Items::Foo::Foo")));
  EXPECT_EQ(created.Documentation(),
            "Associated with the Foo unit to hold its unit-level var, procedure and function declarations.");
  EXPECT_EQ(created.Stereotype(), "Unit");
  EXPECT_TRUE(created.GetAssignedModules().Exists(foo->GetModule()));
  // The class is registered to the unit symbol itself, not to a type symbol below it.
  EXPECT_EQ(tree->FindSymbolForRoseItem(created), foo);
}

TEST_F(UnitClassTest, WithBothUnitFeaturesOffNoUnitLevelClassIsMade) {
  SetUpUnit(R"({"logical": {"name": "Logical View"}, "component": {"name": "Component View"}})");
  // The mapping is global, so it is replaced just for this test and reset at the end; otherwise
  // the two disabled features would carry over into later tests. The EXPECT checks do not leave
  // the test, so a failed one still reaches the reset.
  core::theFeatureMapping = std::make_unique<core::TFeatureMapping>();
  core::theFeatureMapping->Enabled[static_cast<std::size_t>(core::TFeature::UNIT_ATTRIBUTES)] = false;
  core::theFeatureMapping->Enabled[static_cast<std::size_t>(core::TFeature::UNIT_OPERATIONS)] = false;
  TUnitSymbol* foo = UnitNamed("Foo");
  foo->ReverseEngineerSymbol();
  EXPECT_FALSE(foo->GetUnitClass());
  EXPECT_FALSE(Find("Foo::Foo")) << Dump();
  core::theFeatureMapping.reset();
}

TEST_F(UnitClassTest, TwoClassesClaimingTheUnitWarnAndTheLatterWins) {
  SetUpUnit(R"({
    "logical": {"name": "Logical View", "classes": [{"id": "a", "name": "Foo"}, {"id": "b", "name": "FOO"}]},
    "component": {"name": "Component View"}})");
  TUnitSymbol* foo = UnitNamed("Foo");
  foo->SetUnitClass(Find("Foo").As<rose::Class>());
  // Positions count from 1, so 2 is the class FOO. It is fetched by position because its name
  // differs from the first one's in case alone.
  const rose::Class second = Model().RootCategory().Classes().GetAt(2);
  foo->SetUnitClass(second);
  EXPECT_EQ(Logged("warning"), std::vector<std::string>{"Class Logical View::Foo|and class Logical View::FOO|are both "
                                                        "associated with unit Foo|Using the latter."});
  EXPECT_EQ(tree->FindSymbolForRoseItem(second), foo);
  // Taking the second class must also drop the first from the map, or two model items would lead
  // to the same unit.
  EXPECT_EQ(tree->FindSymbolForRoseItem(Find("Foo")), nullptr);
}

}  // namespace
}  // namespace tw::test
