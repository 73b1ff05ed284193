// The fixture project reverse-engineered into an empty model and forward-engineered back: the
// model it gives, a second run without effect, files left byte for byte, a unit that no longer
// parses, a changed file and the re-binding, and a unit whose module is gone.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/EventLogger.h"
#include "delphi/Unit.h"
#include "parser/DelphiParser.h"
#include "platform/rosehost/HostTesting.h"
#include "rose/RoseUtilities.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/symbols/ShapesFixture.h"
#include "tests/symbols/UnitTestSupport.h"

namespace tw::test {
namespace {

namespace host = plat::rosehost;
using symbols::TUnitSymbol;

// Reverse fills the model from the Pascal sources and Forward writes the model back into them, so
// a test reverses first, changes one side, and then looks at the files, the model dump and the
// log. Both helpers call BuildTree before they start. SetUp opens the fixture files as a project
// again for each test, so no test sees another's edits.
class FixtureProjectTest : public TUnitTest {
 protected:
  void SetUp() override {
    TUnitTest::SetUp();
    OpenProject(FixtureFiles(), "Fixture.dpr");
  }
  void Reverse() {
    BuildTree();
    tree->ReverseEngineerSymbol();
  }
  void Forward() {
    BuildTree();
    tree->ForwardEngineerSymbol();
  }
  // The dump with the test's folder written as "<root>".
  std::string RootedDump() const {
    std::string text = Dump();
    const std::string root = folder->Path().string();
    // Makes the expected dump independent of where the test's folder lies: "/tmp/x/Shapes.pas"
    // becomes "<root>/Shapes.pas" when the folder is "/tmp/x". The search starts over after each
    // replacement and ends because the folder's path does not occur in "<root>" itself.
    for (std::size_t at = text.find(root); at != std::string::npos; at = text.find(root)) text.replace(at, root.size(), "<root>");
    return text;
  }
  // Reads the project again from its files, as the project reload does.
  void ReopenProject() {
    auto parse = [](const std::string& fileName) { return parser::TDelphiParser::ParseFile(fileName); };
    // The tree goes before the project: it holds a plain pointer to the project, and its unit
    // symbols point to the project's units.
    tree.reset();
    project.reset();
    project = delphi::TDelphiProject::OpenProject(nullptr, FilePath("Fixture.dpr").string(), parse);
    // A failed assertion leaves this helper alone, not the calling test.
    ASSERT_NE(project, nullptr);
    project->SetFileParser(parse);
    project->ComputeClosure(project.get());
  }
};

TEST_F(FixtureProjectTest, ReverseIntoAnEmptyModelGivesModulesCategoriesClassesAndRelations) {
  Reverse();
  // The whole dump is compared, so an extra element fails as well as a missing one. Folders become
  // nesting on both sides: Lib/Util/Utils.pas gives the categories Lib and Util around Utils, and
  // subsystems of the same names around its module. An ancestor that is a class gives an
  // InheritRelation, an interface a RealizeRelation. TComponent, which could not be resolved, gets
  // a placeholder class without Delphi properties.
  EXPECT_EQ(RootedDump(),
            "Model\n"
            "  Category \"Logical View\"\n"
            "    Category \"Shapes\" <<Unit>>\n"
            "      doc \"Shapes drawn on a canvas.\"\n"
            "      Class \"TCanvasHolder\" PublicAccess\n"
            "        property Delphi.Kind = \"class\"\n"
            "        module \"Component View::Shapes\"\n"
            "        InheritRelation \"\" -> \"Logical View::Unresolved References::TComponent\"\n"
            "      Class \"IDrawable\" <<Interface>> PublicAccess\n"
            "        property Delphi.Kind = \"interface\"\n"
            "        module \"Component View::Shapes\"\n"
            "        Operation \"Draw\" : \"\" PublicAccess\n"
            "          property Delphi.Operation_Kind = \"procedure\"\n"
            "      Class \"TShape\" PublicAccess\n"
            "        property Delphi.Kind = \"class\"\n"
            "        module \"Component View::Shapes\"\n"
            "      Class \"TCircle\" PublicAccess\n"
            "        property Delphi.Kind = \"class\"\n"
            "        module \"Component View::Shapes\"\n"
            "        InheritRelation \"\" -> \"Logical View::Shapes::TShape\"\n"
            "        RealizeRelation \"\" -> \"Logical View::Shapes::IDrawable\"\n"
            "    Category \"Unresolved References\"\n"
            "      Class \"TComponent\" PublicAccess\n"
            "    Category \"Lib\"\n"
            "      Category \"Util\"\n"
            "        Category \"Utils\" <<Unit>>\n"
            "          Class \"TItem\" PublicAccess\n"
            "            property Delphi.Kind = \"class\"\n"
            "            module \"Component View::Lib::Util::Utils\"\n"
            "  Subsystem \"Component View\"\n"
            "    Module \"Shapes\" <<Unit>> language \"Delphi\"\n"
            "      property Delphi.ComponentKind = \"unit\"\n"
            "      file \"<root>/Shapes.pas\"\n"
            "      class \"Logical View::Shapes::TCanvasHolder\"\n"
            "      class \"Logical View::Shapes::IDrawable\"\n"
            "      class \"Logical View::Shapes::TShape\"\n"
            "      class \"Logical View::Shapes::TCircle\"\n"
            "    Subsystem \"Lib\"\n"
            "      Subsystem \"Util\"\n"
            "        Module \"Utils\" <<Unit>> language \"Delphi\"\n"
            "          property Delphi.ComponentKind = \"unit\"\n"
            "          file \"<root>/Lib/Util/Utils.pas\"\n"
            "          class \"Logical View::Lib::Util::Utils::TItem\"\n");
  EXPECT_TRUE(Logged("error").empty());
  ASSERT_NE(UnitNamed("Shapes"), nullptr);
  // After a reverse run the symbol must find its two sides equal; otherwise a forward run would
  // have something to write.
  EXPECT_FALSE(UnitNamed("Shapes")->GetDiffers());
}

TEST_F(FixtureProjectTest, ASecondReverseRunChangesNothing) {
  Reverse();
  // An element that is removed and added again leaves the dump as it was, so the host's count of
  // changes is compared too.
  const int changes = host::testing::ChangeCount(HostModel());
  const std::string before = Dump();
  Reverse();
  EXPECT_EQ(host::testing::ChangeCount(HostModel()), changes) << testing::PrintToString(host::testing::JournalLines(HostModel()));
  EXPECT_EQ(Dump(), before);
}

TEST_F(FixtureProjectTest, ForwardOverTheUnchangedModelLeavesEveryFileAsItWas) {
  Reverse();
  Forward();
  EXPECT_EQ(FileBytes("Shapes.pas"), kShapesUnit);
  EXPECT_EQ(FileBytes("Lib/Util/Utils.pas"), kUtilsUnit);
  EXPECT_EQ(FileBytes("Fixture.dpr"), kFixtureProject);
  // Unchanged units are not written at all: no backup replaces the last real one.
  EXPECT_FALSE(std::filesystem::exists(FilePath("Shapes.pas~")));
  EXPECT_FALSE(std::filesystem::exists(FilePath("Lib/Util/Utils.pas~")));
  // The unit is not marked as changed in memory either, besides being left alone on disk.
  EXPECT_FALSE(project->UnitAt(1)->IsChanged());
}

TEST_F(FixtureProjectTest, ADocumentationChangeInTheModelRewritesOnlyThatUnit) {
  Reverse();
  // The unit's documentation sits on its category in the logical view, not on its module, so this
  // is the element to edit.
  Find("Shapes").SetDocumentation("Shapes and their outlines.");
  Forward();
  // The backup holds the text from before the run, which shows that the old file was kept when the
  // new one was written.
  EXPECT_EQ(FileBytes("Shapes.pas~"), kShapesUnit);
  EXPECT_NE(FileBytes("Shapes.pas").find("{Shapes and their outlines.}"), std::string::npos) << FileBytes("Shapes.pas");
  EXPECT_FALSE(std::filesystem::exists(FilePath("Lib/Util/Utils.pas~")));
}

TEST_F(FixtureProjectTest, AUnitThatNoLongerParsesKeepsItsFile) {
  Reverse();
  // The "begin" inside the interface section is what the parser cannot accept.
  const std::string broken = "unit Utils;\n\ninterface\n\nbegin\n\nimplementation\n\nend.\n";
  folder->Write("Lib/Util/Utils.pas", broken);
  ReopenProject();
  // The project still opens; the unreadable unit is just absent from it.
  EXPECT_EQ(project->FindUnit("Utils"), nullptr);
  // Drops what was logged while reopening, so that the errors counted below come from the forward
  // run.
  display.lines.clear();
  Forward();
  EXPECT_EQ(FileBytes("Lib/Util/Utils.pas"), broken);
  EXPECT_FALSE(std::filesystem::exists(FilePath("Lib/Util/Utils.pas~")));
  const std::vector<std::string> errors = Logged("error");
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(display.lines);
  EXPECT_EQ(errors[0], "Unit file exists but could not be read: " + FilePath("Lib/Util/Utils.pas").string());
  // The module is still in the model, so the unit keeps its symbol, but with no source behind it.
  // Forward must report this and not take the unit for a new one, which would overwrite the user's
  // file.
  EXPECT_EQ(UnitNamed("Utils")->GetDelphiUnit(), nullptr);
  EXPECT_EQ(FileBytes("Fixture.dpr"), kFixtureProject);
}

TEST_F(FixtureProjectTest, AModuleWithoutAFileGetsANewUnitInItsFolder) {
  Reverse();
  // The module gets a stereotype but no file. As it lies directly in the root subsystem, its unit
  // belongs beside the project file, hence the bare 'Extra.pas' in the uses clause.
  rose::Module module = rose::theRoseUtilities->FindOrAddModule(Model().RootSubsystem(), "Extra");
  module.SetStereotype("Unit");
  Forward();
  ASSERT_TRUE(std::filesystem::exists(FilePath("Extra.pas")));
  EXPECT_NE(FileBytes("Extra.pas").find("unit Extra;"), std::string::npos);
  EXPECT_NE(FileBytes("Fixture.dpr").find("Extra in 'Extra.pas'"), std::string::npos) << FileBytes("Fixture.dpr");
}

TEST_F(FixtureProjectTest, AChangedFileMakesTheTreeObsoleteAndTheRemapPairsTheNewUnit) {
  Reverse();
  BuildTree();
  TUnitSymbol* shapes = UnitNamed("Shapes");
  ASSERT_NE(shapes, nullptr);
  std::string changed = kShapesUnit;
  // Both phrases have 12 characters, so the file keeps its size and the change cannot be noticed
  // from the length.
  changed.replace(changed.find("Shapes drawn"), 12, "Figures seen");
  folder->Write("Shapes.pas", changed);
  // The rewrite can fall into the same clock tick as the first write, so the time is moved on by
  // five seconds to make the difference certain.
  std::filesystem::last_write_time(FilePath("Shapes.pas"),
                                   std::filesystem::last_write_time(FilePath("Shapes.pas")) + std::chrono::seconds(5));
  EXPECT_EQ(MessageOf([&] { shapes->CheckUnchanged(); }),
            "File has changed: " + FilePath("Shapes.pas").string());

  // Marking is offered to both units, but just the one whose file changed lets go of its source
  // and waits for a new one. Utils stays bound.
  for (TUnitSymbol* unit : {UnitNamed("Shapes"), UnitNamed("Utils")}) unit->MarkForRemap();
  EXPECT_TRUE(shapes->NeedsRemap());
  EXPECT_FALSE(UnitNamed("Utils")->NeedsRemap());
  EXPECT_EQ(shapes->GetDelphiUnit(), nullptr);
  auto parse = [](const std::string& fileName) { return parser::TDelphiParser::ParseFile(fileName); };
  // The old project is handed over so that unchanged units can live on in the new one. Utils
  // depends on this: an unmarked symbol accepts no unit but its own.
  project = delphi::TDelphiProject::OpenProject(std::move(project), FilePath("Fixture.dpr").string(), parse);
  ASSERT_NE(project, nullptr);
  project->SetFileParser(parse);
  project->ComputeClosure(project.get());
  // The tree's plain pointer still refers to the project that was moved away, so it is set before
  // any symbol is paired again.
  tree->Project = project.get();
  // Two passes, so that both symbols have their units before either one finishes.
  for (TUnitSymbol* unit : {UnitNamed("Shapes"), UnitNamed("Utils")}) unit->ReMapUnit(project->FindUnit(unit->Name()));
  for (TUnitSymbol* unit : {UnitNamed("Shapes"), UnitNamed("Utils")}) unit->FinishRemap();
  EXPECT_EQ(shapes->GetDelphiUnit(), project->FindUnit("Shapes"));
  EXPECT_FALSE(shapes->NeedsRemap());
  EXPECT_TRUE(shapes->GetDiffers()) << "the file's documentation now differs from the model's";
}

TEST_F(FixtureProjectTest, ReMapUnitWithAnotherUnitOfAnUnmarkedSymbolIsACorruptedTree) {
  Reverse();
  BuildTree();
  auto other = ParseUnit("Other.pas", "unit Other;\ninterface\nimplementation\nend.\n");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(MessageOf([&] { UnitNamed("Shapes")->ReMapUnit(other.get()); }),
            "Internal Error: TUnitSymbol: ReMapUnit: corrupted parse tree!");
  // Handing an unmarked symbol the unit it already has is allowed and keeps the binding.
  UnitNamed("Shapes")->ReMapUnit(UnitNamed("Shapes")->GetDelphiUnit());
  EXPECT_NE(UnitNamed("Shapes")->GetDelphiUnit(), nullptr);
}

TEST_F(FixtureProjectTest, AUnitWhoseModuleIsGoneLeavesTheProjectAndItsFileStays) {
  Reverse();
  // The module is deleted in the host's model directly, so the tree learns of it in the next run.
  for (host::HostModule* module : HostModel().GetAllModules()) {
    if (module->Name() == "Utils") host::testing::DeleteFromModel(*module);
  }
  display.lines.clear();
  Forward();
  // The unit leaves the project and the uses clause, while its source file stays on disk
  // unchanged.
  EXPECT_EQ(Logged("warning"), std::vector<std::string>{"Unit removed from project: unit Utils"});
  EXPECT_EQ(project->FindUnit("Utils"), nullptr);
  EXPECT_EQ(FileBytes("Lib/Util/Utils.pas"), kUtilsUnit);
  EXPECT_EQ(FileBytes("Fixture.dpr").find("Utils"), std::string::npos) << FileBytes("Fixture.dpr");
  // Later operations over the tree and the project reach nothing that was freed.
  tree->ForwardEngineerSymbol();
  tree->UpdateDiffers();
  EXPECT_EQ(UnitNamed("Utils"), nullptr);
  project->Save();
}

}  // namespace
}  // namespace tw::test
