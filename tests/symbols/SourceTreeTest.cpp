// The source tree over a small project with a unit at the top and one two folders down: the whole
// reverse run and the model it gives, a run without effect, forward runs on a node and on the whole
// project, files changed on disk before a walk, items deleted in the model, a project that does not
// parse, the re-read that keeps the project object, the project component, and package symbols made
// from the model's subsystems and from the code's folders.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/dialogs/MessageBoxes.h"
#include "platform/rosehost/HostElements.h"
#include "platform/rosehost/HostModel.h"
#include "platform/rosehost/HostTesting.h"
#include "rose/RoseUtilities.h"
#include "symbols/ClassSymbol.h"
#include "symbols/SourceTree.h"
#include "symbols/UnitSymbol.h"
#include "tests/symbols/SymbolTestSupport.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
namespace host = plat::rosehost;
using symbols::TPackageSymbol;
using symbols::TSourceTree;
using symbols::TUnitSymbol;

const char* const kDemo =
    "program Demo;\n\nuses\n  Shapes in 'Shapes.pas',\n  Utils in 'Lib\\Util\\Utils.pas';\n\nbegin\nend.\n";
const char* const kShapes =
    "unit Shapes;\n\ninterface\n\nuses\n  Utils;\n\ntype\n  TShape = class(TObject)\n  end;\n\n"
    "  TCircle = class(TShape)\n  end;\n\nimplementation\n\nend.\n";
const char* const kUtils = "unit Utils;\n\ninterface\n\ntype\n  THelper = class\n  end;\n\nimplementation\n\nend.\n";
const char* const kShapesWithoutCircle =
    "unit Shapes;\n\ninterface\n\nuses\n  Utils;\n\ntype\n  TShape = class(TObject)\n  end;\n\n"
    "implementation\n\nend.\n";

// A class in the root category that belongs to no module.
const char* const kLooseClassModel = R"({"logical": {"name": "Logical View", "classes": [{"id": "loose", "name": "TLoose"}]}})";

class SourceTreeTest : public TSymbolTest {
 protected:
  void SetUp() override {
    TSymbolTest::SetUp();
    folder->Write("Demo.dpr", kDemo);
    folder->Write("Shapes.pas", kShapes);
    folder->Write("Lib/Util/Utils.pas", kUtils);
    plat::MessageBoxes().ClearShown();
  }
  void TearDown() override {
    tree.reset();
    plat::MessageBoxes().ClearShown();
    TSymbolTest::TearDown();
  }
  std::string ProjectFile() const { return (folder->Path() / "Demo.dpr").string(); }
  std::string FileBytes(const std::string& name) const { return TempFolder::Read(folder->Path() / name); }
  TSourceTree& Open() {
    tree.reset();
    tree = TSourceTree::CreateForProject(ProjectFile());
    return *tree;
  }
  // A new tree over the files, reverse-engineered as a whole.
  void ReverseAll() {
    Open().ReverseEngineerCurrent();
  }
  symbols::TSourceSymbol* Node(const std::string& dotted) {
    const auto name = delphi::TDelphiQualifiedName::CreateFromText(dotted);
    return tree->FindByQualifiedName(name.get());
  }
  // Makes the node current; fails the test when it is not in the tree.
  void MakeCurrent(const std::string& dotted) {
    symbols::TSourceSymbol* node = Node(dotted);
    ASSERT_NE(node, tree.get()) << dotted;
    tree->SetCurrentSymbol(node);
  }
  // Rewrites a file with new bytes and a later time stamp, as an editor outside would.
  void EditOnDisk(const std::string& name, const std::string& bytes) {
    const fs::path path = folder->Path() / name;
    const fs::file_time_type before = fs::last_write_time(path);
    folder->Write(name, bytes);
    fs::last_write_time(path, before + std::chrono::seconds(10));
  }
  host::HostItem& HostItemOf(const rose::Item& item) const { return *dynamic_cast<host::HostItem*>(item.Dispatch()); }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const plat::TShownMessageBox& box : plat::MessageBoxes().Shown()) texts.push_back(box.text);
    return texts;
  }
  static bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Every symbol shown in the trees (the normal ones) whose sides differ, by tree path.
  static void CollectDiffering(symbols::TSourceSymbol& symbol, std::vector<std::string>& out) {
    if (symbol.GetDiffers()) out.push_back(symbol.TreePath()->GetText());
    for (int32_t i = 1; i <= symbol.ChildCount(); ++i) {
      symbols::TSourceSymbol* child = symbol.ChildAt(i);
      if (child->GetState() == symbols::TSymbolState::Normal) CollectDiffering(*child, out);
    }
  }
  // The dump with the test's folder written as "<root>".
  std::string RootedDump() const {
    std::string text = Dump();
    const std::string root = folder->Path().string();
    for (std::size_t at = text.find(root); at != std::string::npos; at = text.find(root)) text.replace(at, root.size(), "<root>");
    return text;
  }

  std::unique_ptr<TSourceTree> tree;
};

TEST_F(SourceTreeTest, AWholeReverseRunGivesPackagesModulesCategoriesAndTheProjectComponent) {
  LoadModel(kLooseClassModel);
  ReverseAll();
  const std::string dump = RootedDump();
  for (const char* part : {
           "    Category \"Shapes\" <<Unit>>\n"
           "      Class \"TShape\" PublicAccess\n",
           "      Class \"TCircle\" PublicAccess\n"
           "        property Delphi.Kind = \"class\"\n"
           "        module \"Component View::Shapes\"\n"
           "        InheritRelation \"\" -> \"Logical View::Shapes::TShape\"\n",
           "    Category \"Lib\"\n",
           "      Category \"Util\"\n",
           "        Category \"Utils\" <<Unit>>\n"
           "          Class \"THelper\" PublicAccess\n",
           "    Module \"Demo.dpr\" <<program>> language \"Delphi\"\n"
           "      property Delphi.ComponentKind = \"program\"\n"
           "      file \"<root>/Demo.dpr\"\n",
           "    Module \"Shapes\" <<Unit>> language \"Delphi\"\n",
           "    Subsystem \"Lib\"\n"
           "      Subsystem \"Util\"\n"
           "        Module \"Utils\" <<Unit>> language \"Delphi\"\n",
           "  Category \"Logical View\"\n"
           "    Class \"TLoose\" PublicAccess\n"
           "    Category \"Shapes\" <<Unit>>\n",
       }) {
    EXPECT_NE(dump.find(part), std::string::npos) << part << "\nin\n" << dump;
  }
  // The class of no module stays as it was: no module, no code.
  EXPECT_EQ(FileBytes("Shapes.pas"), kShapes);
  EXPECT_EQ(dump.find("TLoose\" PublicAccess\n    property"), std::string::npos) << dump;
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));

  // A second run changes nothing, and the trees then show no symbol whose sides differ.
  const int changes = host::testing::ChangeCount(HostModel());
  ReverseAll();
  EXPECT_EQ(host::testing::ChangeCount(HostModel()), changes);
  Open();
  std::vector<std::string> differing;
  CollectDiffering(*tree, differing);
  EXPECT_TRUE(differing.empty()) << testing::PrintToString(differing);
  // The loose class has its symbol, found through the map, but is not shown.
  symbols::TSourceSymbol* loose = tree->FindSymbolForRoseItem(Find("TLoose"));
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->GetState(), symbols::TSymbolState::CreatedInThisPass);
}

TEST_F(SourceTreeTest, UnitsArePlacedInOnePackagePerFolderLevel) {
  Open();
  auto* lib = symbols::SymbolAs<TPackageSymbol>(tree->FindChild("Lib", TPackageSymbol::Class()));
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(lib->GetParent(), tree.get());
  auto* utils = symbols::SymbolAs<TUnitSymbol>(tree->FindChild("Utils", TUnitSymbol::Class()));
  ASSERT_NE(utils, nullptr);
  EXPECT_EQ(utils->GetParent()->Name(), "Util");
  EXPECT_EQ(utils->GetParent()->GetParent(), lib);
  EXPECT_EQ(symbols::SymbolAs<TUnitSymbol>(tree->FindChild("Shapes", TUnitSymbol::Class()))->GetParent(), tree.get());
  EXPECT_EQ(lib->GetDelphiItem(), tree->DelphiProject.get());
  EXPECT_EQ(lib->SourceText(), folder->Path().string() + "/Lib\\");
  // A dotted name that no scope of the asking symbol holds is sought in every unit.
  const auto name = delphi::TDelphiQualifiedName::CreateFromText("THelper");
  symbols::TSourceSymbol* helper = tree->FindQualified(name.get(), symbols::TClassSymbol::Class());
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->GetParent(), utils);
}

// The model after a reverse run, with class TSquare derived from TShape added to the category and
// the module Shapes as a user would add it.
void AddSquare(const rose::Model& model) {
  rose::Category shapes = model.RootCategory().Categories().GetFirst("Shapes");
  rose::Class square = shapes.AddClass("TSquare");
  square.AddInheritRel("", "TShape");
  square.AddAssignedModule(model.RootSubsystem().Modules().GetFirst("Shapes"));
}

TEST_F(SourceTreeTest, ForwardOnANodeWritesOnlyItsUnit) {
  ReverseAll();
  AddSquare(Model());
  const fs::file_time_type utilsTime = fs::last_write_time(folder->Path() / "Lib/Util/Utils.pas");
  const fs::file_time_type demoTime = fs::last_write_time(folder->Path() / "Demo.dpr");
  Open();
  MakeCurrent("Shapes.TSquare");
  tree->ForwardEngineerCurrent();
  const std::string shapes = FileBytes("Shapes.pas");
  EXPECT_NE(shapes.find("TSquare = class (TShape)"), std::string::npos) << shapes;
  EXPECT_EQ(FileBytes("Shapes.pas~"), kShapes);
  EXPECT_EQ(FileBytes("Lib/Util/Utils.pas"), kUtils);
  EXPECT_EQ(FileBytes("Demo.dpr"), kDemo);
  EXPECT_EQ(fs::last_write_time(folder->Path() / "Lib/Util/Utils.pas"), utilsTime);
  EXPECT_EQ(fs::last_write_time(folder->Path() / "Demo.dpr"), demoTime);
  EXPECT_FALSE(fs::exists(folder->Path() / "Lib/Util/Utils.pas~"));
  // After the run the project is read again and the new class is bound to its code.
  symbols::TSourceSymbol* square = Node("Shapes.TSquare");
  ASSERT_NE(square, tree.get());
  EXPECT_NE(square->GetDelphiItem(), nullptr);
}

TEST_F(SourceTreeTest, ForwardWithNoCurrentSymbolRunsOnTheWholeProject) {
  ReverseAll();
  AddSquare(Model());
  display.lines.clear();
  Open().ForwardEngineerCurrent();
  const std::vector<std::string> informed = Logged("inform");
  const auto first = std::find_if(informed.begin(), informed.end(),
                                  [](const std::string& line) { return line.find("engineering") != std::string::npos; });
  ASSERT_NE(first, informed.end());
  EXPECT_EQ(*first, "Forward engineering entire system...");
  EXPECT_NE(FileBytes("Shapes.pas").find("TSquare"), std::string::npos);
  EXPECT_EQ(FileBytes("Lib/Util/Utils.pas"), kUtils);
  EXPECT_EQ(FileBytes("Demo.dpr"), kDemo);
}

TEST_F(SourceTreeTest, AUnitEditedOnDiskIsReadAgainBeforeTheWalk) {
  ReverseAll();
  Open();
  MakeCurrent("Shapes.TCircle");
  const std::string edited = std::string(kShapes).insert(0, "{ edited outside }\n");
  EditOnDisk("Shapes.pas", edited);
  display.lines.clear();
  tree->ReverseEngineerCurrent();
  EXPECT_TRUE(Contains(Logged("warning"), "File has changed: " + (folder->Path() / "Shapes.pas").string()))
      << testing::PrintToString(Logged("warning"));
  EXPECT_TRUE(Contains(Logged("inform"), "Reverse engineering Shapes.TCircle..."))
      << testing::PrintToString(Logged("inform"));
  EXPECT_TRUE(Boxes().empty()) << testing::PrintToString(Boxes());
}

TEST_F(SourceTreeTest, AProjectFileEditedOnDiskIsReadAgainAndItsNewUnitsGetSymbols) {
  ReverseAll();
  Open();
  MakeCurrent("Shapes.TCircle");
  folder->Write("More.pas", "unit More;\n\ninterface\n\ntype\n  TMore = class\n  end;\n\nimplementation\n\nend.\n");
  EditOnDisk("Demo.dpr",
             "program Demo;\n\nuses\n  Shapes in 'Shapes.pas',\n  Utils in 'Lib\\Util\\Utils.pas',\n"
             "  More in 'More.pas';\n\nbegin\nend.\n");
  display.lines.clear();
  tree->ReverseEngineerCurrent();
  EXPECT_TRUE(Contains(Logged("warning"), "File has changed: " + ProjectFile()))
      << testing::PrintToString(Logged("warning"));
  EXPECT_TRUE(Contains(Logged("inform"), "Reverse engineering Shapes.TCircle..."))
      << testing::PrintToString(Logged("inform"));
  // The re-read project's new unit has its symbol, placed at the top, with its code side only.
  auto* more = symbols::SymbolAs<TUnitSymbol>(tree->FindChild("More", TUnitSymbol::Class()));
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->GetParent(), tree.get());
  EXPECT_NE(more->GetDelphiItem(), nullptr);
  EXPECT_FALSE(Find("More"));
}

TEST_F(SourceTreeTest, AClassRemovedFromItsFileBeforeTheWalkAbortsIt) {
  Open();
  MakeCurrent("Shapes.TCircle");
  EditOnDisk("Shapes.pas", kShapesWithoutCircle);
  display.lines.clear();
  tree->ForwardEngineerCurrent();
  EXPECT_TRUE(Contains(Logged("warning"), "Not found, operation aborted for Shapes.TCircle"))
      << testing::PrintToString(Logged("warning"));
  EXPECT_EQ(FileBytes("Shapes.pas"), kShapesWithoutCircle);
  EXPECT_FALSE(fs::exists(folder->Path() / "Shapes.pas~"));
  EXPECT_FALSE(Contains(Logged("inform"), "Forward engineering Shapes.TCircle..."));
  // The deepest surviving part of the path stays current.
  EXPECT_EQ(tree->CurrentSymbol()->Name(), "Shapes");
}

TEST_F(SourceTreeTest, AnItemDeletedInTheModelDuringTheWalkRebuildsTheTree) {
  ReverseAll();
  Open();
  MakeCurrent("Shapes.TCircle");
  host::testing::DeleteFromModel(HostItemOf(Find("Shapes::TCircle")));
  tree->ForwardEngineerCurrent();
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
  const std::string tail = "\rA Refresh will be done.";
  ASSERT_GE(boxes[0].size(), tail.size());
  EXPECT_EQ(boxes[0].substr(boxes[0].size() - tail.size()), tail) << boxes[0];
  // Rebuilt: the class now has only its code side.
  symbols::TSourceSymbol* circle = Node("Shapes.TCircle");
  ASSERT_NE(circle, tree.get());
  EXPECT_FALSE(circle->PeekRoseItem());
  EXPECT_EQ(FileBytes("Shapes.pas"), kShapes);
}

TEST_F(SourceTreeTest, AProjectThatDoesNotParseLeavesAnEmptyTree) {
  folder->Write("Demo.dpr", "program Demo;\n\nuses\n  Shapes in 'Shapes.pas'\n\nbegin\nend\n");
  Open();
  const std::string warning = "Delphi project could not be processed.\rNo code/model updating can be done.";
  EXPECT_EQ(Boxes(), std::vector<std::string>{warning});
  EXPECT_EQ(tree->ChildCount(), 0);
  EXPECT_EQ(tree->DelphiProject, nullptr);
  tree->SetCurrentSymbol(tree.get());
  EXPECT_EQ(tree->CurrentSymbol(), tree.get());
  tree->ReloadProject();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{warning, warning}));
  EXPECT_EQ(tree->ChildCount(), 0);
}

TEST_F(SourceTreeTest, ASecondRefreshOfUnchangedFilesKeepsTheProjectObject) {
  ReverseAll();
  Open();
  const delphi::TDelphiProject* project = tree->DelphiProject.get();
  ASSERT_NE(project, nullptr);
  const int32_t children = tree->ChildCount();
  tree->RefreshSymbol();
  EXPECT_EQ(tree->DelphiProject.get(), project);
  EXPECT_EQ(tree->ChildCount(), children);
  EXPECT_NE(tree->FindChild("Utils", TUnitSymbol::Class()), nullptr);
  // The symbols freed by the rebuild left no entries in the new map: every model item it answers
  // belongs to a symbol of the new tree.
  for (const char* path : {"Shapes", "Shapes::TShape", "Shapes::TCircle", "Lib", "Lib::Util::Utils::THelper"}) {
    SCOPED_TRACE(path);
    const rose::Item item = Find(path);
    symbols::TSourceSymbol* symbol = tree->FindSymbolForRoseItem(item);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->Root(), tree.get());
  }
}

TEST_F(SourceTreeTest, ARefusedProjectComponentIsLoggedOnceAndNothingElseIsTried) {
  Open();
  host::testing::SetModifiable(*dynamic_cast<host::HostControlledUnit*>(Model().RootSubsystem().Dispatch()), false);
  display.lines.clear();
  EXPECT_NO_THROW(tree->UpdateRoseItem());
  EXPECT_EQ(Logged("error").size(), 1u) << testing::PrintToString(Logged("error"));
  EXPECT_EQ(Model().RootSubsystem().Modules().Count(), 0);
}

TEST_F(SourceTreeTest, APackageMadeFromTheCodeIsShownOnItsParentsDiagramAndItsOwnIsLaidOutOnce) {
  LoadModel(R"({"logical": {"name": "Logical View", "diagrams": [{"name": "Main"}]}})");
  host::testing::SetToolDefault(HostModel(), "Delphi", "ClassDiagram", "Main");
  ReverseAll();
  auto layouts = [&](const std::string& path) {
    const rose::Category category = path.empty() ? Model().RootCategory() : Find(path).As<rose::Category>();
    auto* diagram = dynamic_cast<host::HostClassDiagram*>(category.ClassDiagrams().GetFirst("Main").Dispatch());
    return diagram == nullptr ? -1 : diagram->layouts;
  };
  EXPECT_EQ(layouts("Lib"), 1);
  EXPECT_EQ(layouts("Lib::Util"), 1);
  // The root category was not made by this run.
  EXPECT_EQ(layouts(""), 0);
  const std::string dump = RootedDump();
  for (const char* part : {"  Category \"Logical View\"\n"
                           "    ClassDiagram \"Main\"\n"
                           "      view Category \"Logical View::Shapes\"\n"
                           "      view Category \"Logical View::Lib\"\n",
                           "    Category \"Lib\"\n"
                           "      ClassDiagram \"Main\"\n"
                           "        view Category \"Logical View::Lib::Util\"\n"}) {
    EXPECT_NE(dump.find(part), std::string::npos) << part << "\nin\n" << dump;
  }
}

TEST_F(SourceTreeTest, TwoSubsystemsWhoseNamesDifferInCaseGiveOnePackage) {
  LoadModel(R"({"component": {"name": "Component View", "subsystems": [{"name": "Lib"}, {"name": "LIB"}]}})");
  Open();
  int packages = 0;
  for (symbols::TSourceSymbol* sub : tree->SubPackages) packages += sub->NameIs("lib") ? 1 : 0;
  EXPECT_EQ(packages, 1);
  EXPECT_TRUE(Contains(Logged("error"), "Duplicate symbol: Subsystem Lib")) << testing::PrintToString(Logged("error"));
}

TEST_F(SourceTreeTest, ADeletedSubsystemsPreviewSaysSo) {
  LoadModel(R"({"component": {"name": "Component View", "subsystems": [{"name": "Lib"}]}})");
  Open();
  auto* lib = symbols::SymbolAs<TPackageSymbol>(tree->FindChild("Lib", TPackageSymbol::Class()));
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(lib->PreviewText(), "Subsystem Lib");
  host::testing::DeleteFromModel(HostItemOf(Model().RootSubsystem().Subsystems().GetFirst("Lib")));
  EXPECT_EQ(lib->PreviewText(), "This subsystem has been deleted.");
  EXPECT_EQ(lib->Description(), "This subsystem has been deleted.");
}

}  // namespace
}  // namespace tw::test
