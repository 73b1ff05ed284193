// Project components over small models: which modules are projects, registering a project file
// (renaming a component, replacing its file, creating one, failures logged), the default folder,
// the two project-file dialogs and the default file name of a module.

#include "rose/DelphiProjectChooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/rosehost/HostTesting.h"
#include "platform/widgets/OpenDialog.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"
#include "tests/support/RoseLibraryFixture.h"

namespace tw::rose {
namespace {

namespace host = plat::rosehost;

// The root subsystem holds the program MyApp (an old project file), the unit Shapes, the package
// Tools by its "ComponentKind"; a project one level deeper is no component of the model.
constexpr char kModel[] = R"({
  "fileName": "/work/models/shapes.mdl",
  "component": {"name": "Component View",
    "modules": [
      {"name": "MyApp", "language": "Delphi", "files": [{"path": "C:\\Old\\MyApp.dpr"}, {"path": "notes.txt"}]},
      {"name": "Shapes", "files": [{"path": "Shapes.pas"}]},
      {"name": "Tools", "props": {"Delphi": {"ComponentKind": "package"}}}],
    "subsystems": [{"name": "Sub", "modules": [{"name": "Deep", "files": [{"path": "Deep.dpr"}]}]}]}
})";

// Runs the project chooser and the default module file names against one small model, loaded again
// for each test. Registering a project file looks for a component of that name directly in the
// root subsystem, creates one if there is none, and then brings its name, project file and
// language up to date. The tests follow these steps through the host's journal and the resulting
// modules. A refused change reaches the user as lines in display and not the caller as an
// exception.
class DelphiProjectChooserTest : public test::TRoseLibraryTest {
 protected:
  void SetUp() override {
    TRoseLibraryTest::SetUp();
    LoadModel(kModel);
    // The dialogs are reached through a global function and outlive the fixture, so what an
    // earlier test left there is removed. Without an answerer a dialog behaves as if it were
    // cancelled.
    plat::FileDialogs().SetAnswerer(nullptr);
    plat::FileDialogs().ClearShown();
  }
  void TearDown() override {
    // Drops the answerer a test may have set, so that it cannot answer dialogs in later tests.
    plat::FileDialogs().SetAnswerer(nullptr);
    plat::FileDialogs().ClearShown();
    TRoseLibraryTest::TearDown();
  }

  static std::vector<std::string> Names(const Collection<Module>& modules) {
    std::vector<std::string> names;
    for (Module module : modules) names.push_back(module.Name());
    return names;
  }
  // Keeps the order of the module's file list, which lets a test see that a replaced file moved to
  // the end.
  static std::vector<std::string> Files(const Module& module) {
    std::vector<std::string> paths;
    for (FileEntry entry : module.Files()) paths.push_back(entry.Path());
    return paths;
  }
  // Answers the journal lines after the first count. The count has to come from an earlier
  // JournalSize on the same model: one larger than the journal would put the start iterator past
  // the end.
  std::vector<std::string> JournalSince(std::size_t count) {
    const std::vector<std::string> journal = host::testing::JournalLines(HostModel());
    return std::vector<std::string>(journal.begin() + static_cast<long>(count), journal.end());
  }
  std::size_t JournalSize() { return host::testing::JournalLines(HostModel()).size(); }
  Subsystem Root() { return Model().RootSubsystem(); }
};

TEST_F(DelphiProjectChooserTest, ProjectComponentsAreTheProgramsLibrariesAndPackagesOfTheRootSubsystem) {
  // MyApp counts through its .dpr file although it has no "ComponentKind", and Tools through that
  // property although it has no file. Shapes has just a .pas file and is left out.
  EXPECT_EQ(Names(TDelphiProjectChooser::GetProjectComponents()), (std::vector<std::string>{"MyApp", "Tools"}));
}

TEST_F(DelphiProjectChooserTest, RegisteringRenamesTheComponentOfTheSameNameAndReplacesItsProjectFile) {
  // Taken after the model is loaded, so that just the lines of the registration are counted.
  const std::size_t before = JournalSize();
  const Module component = TDelphiProjectChooser::RegisterProject("C:\\Work\\MyApp.dpr");
  ASSERT_TRUE(component);
  // GetAt counts from 1, so this is MyApp, the component that was there before.
  EXPECT_TRUE(component.Is(Root().Modules().GetAt(1)));
  EXPECT_EQ(component.Name(), "MyApp.dpr");
  // The old .dpr is gone and the new path stands last, while notes.txt, which is no project file,
  // stays.
  EXPECT_EQ(Files(component), (std::vector<std::string>{"notes.txt", "C:\\Work\\MyApp.dpr"}));
  EXPECT_EQ(component.Language(), "Delphi");
  EXPECT_TRUE(display.lines.empty());
  EXPECT_EQ(JournalSince(before).size(), 4u);  // name, old file removed, new file attached, language

  // Registering it again: the language is put once more and nothing changes.
  const std::size_t again = JournalSize();
  // The component is now called "MyApp.dpr", so this also shows that a name with the extension is
  // found again.
  EXPECT_TRUE(TDelphiProjectChooser::RegisterProject("C:\\Work\\MyApp.dpr").Is(component));
  EXPECT_EQ(JournalSince(again), (std::vector<std::string>{"Language Component View::MyApp.dpr(Delphi)"}));
}

TEST_F(DelphiProjectChooserTest, APackageFileWithoutAComponentMakesAProgramComponent) {
  const Module component = TDelphiProjectChooser::RegisterProject("C:\\Work\\Gadgets.dpk");
  ASSERT_TRUE(component);
  EXPECT_EQ(component.Name(), "Gadgets.dpk");
  EXPECT_TRUE(component.ParentSubsystem().Is(Root()));
  EXPECT_EQ(Files(component), (std::vector<std::string>{"C:\\Work\\Gadgets.dpk"}));
  // The extension does not decide the kind of a created component: a .dpk gives "program" as well.
  EXPECT_EQ(DelphiModelProperties::GetToolProperty(component, "ComponentKind"), "program");
  EXPECT_EQ(component.Stereotype(), "program");
  EXPECT_EQ(component.Language(), "Delphi");
  // The package component Tools is found by name, whatever its kind.
  EXPECT_TRUE(TDelphiProjectChooser::RegisterProject("/src/tools.dpk").Is(Root().Modules().GetAt(3)));
  // The match ignores case and the folder, but the new name takes the file's own spelling, so
  // Tools becomes "tools.dpk".
  EXPECT_EQ(Root().Modules().GetAt(3).Name(), "tools.dpk");
}

TEST_F(DelphiProjectChooserTest, AProjectInASubSubsystemIsNotFoundSoASecondComponentIsMade) {
  const Module component = TDelphiProjectChooser::RegisterProject("Deep.dpr");
  ASSERT_TRUE(component);
  EXPECT_TRUE(component.ParentSubsystem().Is(Root()));
  // The new component is added after the existing ones, and the deeper Deep keeps its name and
  // place.
  EXPECT_EQ(Names(Root().Modules()), (std::vector<std::string>{"MyApp", "Shapes", "Tools", "Deep.dpr"}));
  EXPECT_EQ(Root().Subsystems().GetAt(1).Modules().GetAt(1).Name(), "Deep");
}

TEST_F(DelphiProjectChooserTest, ARefusedModelChangeIsLoggedAndTheComponentAnsweredAsFarAsItWasMade) {
  // Makes the root subsystem read only, which blocks adding a module to it.
  host::testing::SetModifiable(*HostModel().RootSubsystem(), false);
  Module created;
  EXPECT_NO_THROW(created = TDelphiProjectChooser::RegisterProject("C:\\Work\\Other.dpr"));
  // The refusal came before a component existed, so the answer is empty.
  EXPECT_FALSE(created);
  ASSERT_EQ(display.lines.size(), 2u);
  EXPECT_EQ(display.lines[0],
            "09:05:07 error: Subsystem \"Component View\" is read only, and so cannot be modified.");
  // The second line names the component by its file name and is indented to stand under the
  // message text.
  EXPECT_EQ(display.lines[1], "                while updating component \"Other.dpr\"");

  // Emptied so that the count below covers the second registration alone.
  display.lines.clear();
  Module found;
  EXPECT_NO_THROW(found = TDelphiProjectChooser::RegisterProject("C:\\Work\\MyApp.dpr"));
  // Here the component was found before the first change was refused, so it is still answered.
  EXPECT_TRUE(found.Is(Root().Modules().GetAt(1)));
  ASSERT_EQ(display.lines.size(), 2u);
  EXPECT_EQ(display.lines[1], "                while updating component \"MyApp.dpr\"");
}

TEST_F(DelphiProjectChooserTest, ARefusedNameIsLoggedToo) {
  // Refuses this one name and leaves the model modifiable, so the failure comes from the rename
  // itself.
  host::testing::RefuseNames(HostModel(), {"MyApp.dpr"});
  Module found;
  EXPECT_NO_THROW(found = TDelphiProjectChooser::RegisterProject("C:\\Work\\MyApp.dpr"));
  EXPECT_TRUE(found.Is(Root().Modules().GetAt(1)));
  ASSERT_FALSE(display.lines.empty());
  // Looks at the last line alone, since the host's own wording for a refused name is not part of
  // this test.
  EXPECT_EQ(display.lines.back(), "                while updating component \"MyApp.dpr\"");
  // Nothing after the rename ran: the old file stays.
  EXPECT_EQ(Files(found), (std::vector<std::string>{"C:\\Old\\MyApp.dpr", "notes.txt"}));
}

TEST_F(DelphiProjectChooserTest, TheDefaultFolderIsTheModelFilesFolderOrTheCurrentOne) {
  EXPECT_EQ(TDelphiProjectChooser::GetDefaultDirectory(), "/work/models/");
  // The path is cleared in both fields, which leaves a model without a file. The folder then comes
  // from the current directory and, unlike "/work/models/", has no slash at its end.
  HostModel().fileNameField.clear();
  HostModel().loadedFrom.clear();
  EXPECT_EQ(TDelphiProjectChooser::GetDefaultDirectory(), std::filesystem::current_path().string());
}

TEST_F(DelphiProjectChooserTest, TheProjectDialogsShowTheirTextsAndACancelAnswersTheEmptyText) {
  EXPECT_EQ(TDelphiProjectChooser::NewProjectDialog(), "");
  EXPECT_EQ(TDelphiProjectChooser::OpenProjectDialog(), "");
  // Cancelled dialogs are recorded too, in the order of the calls: the new project first, then the
  // open one.
  ASSERT_EQ(plat::FileDialogs().Shown().size(), 2u);
  const plat::TShownFileDialog& created = plat::FileDialogs().Shown()[0];
  EXPECT_EQ(created.title, "Tarnwick: New Project");
  // A new project may hit an existing file and asks before overwriting it; opening demands a file
  // that exists.
  EXPECT_EQ(created.options,
            (plat::TOpenOptions{plat::TOpenOption::ofHideReadOnly, plat::TOpenOption::ofOverwritePrompt}));
  EXPECT_EQ(created.initialDir, "/work/models/");
  EXPECT_EQ(created.fileName, "NewProject.dpr");
  EXPECT_EQ(created.defaultExt, "dpr");
  EXPECT_EQ(created.filter, "Delphi Projects (*.dpr, *.dpk)|*.dpr;*.dpk");
  const plat::TShownFileDialog& opened = plat::FileDialogs().Shown()[1];
  EXPECT_EQ(opened.title, "Tarnwick: Open Project");
  EXPECT_EQ(opened.options,
            (plat::TOpenOptions{plat::TOpenOption::ofHideReadOnly, plat::TOpenOption::ofFileMustExist}));
  EXPECT_EQ(opened.initialDir, "/work/models/");
  EXPECT_EQ(opened.fileName, "");
  EXPECT_EQ(opened.defaultExt, "dpr");
  EXPECT_EQ(opened.filter, created.filter);

  // The answer has no extension, so the default one is added and "Fresh" becomes "Fresh.dpr". The
  // references taken above are not used after this point, where a further dialog is added to the
  // list.
  plat::FileDialogs().SetAnswerer([](const plat::TShownFileDialog&) { return std::string("/work/models/Fresh"); });
  EXPECT_EQ(TDelphiProjectChooser::NewProjectDialog(), "/work/models/Fresh.dpr");
}

TEST_F(DelphiProjectChooserTest, TheDefaultFileNameOfAModuleFollowsItsKind) {
  const Collection<Module> modules = Root().Modules();
  // The name is the default folder, the module's name and an extension chosen by kind: .pas for a
  // unit, .dpk for a package, .dpr for a program.
  EXPECT_EQ(theRoseUtilities->DefaultModuleFileName(modules.GetAt(2)), "/work/models/Shapes.pas");
  EXPECT_EQ(theRoseUtilities->DefaultModuleFileName(modules.GetAt(3)), "/work/models/Tools.dpk");
  // The file already attached, "C:\Old\MyApp.dpr", has no influence on the folder of the default
  // name.
  EXPECT_EQ(theRoseUtilities->DefaultModuleFileName(modules.GetAt(1)), "/work/models/MyApp.dpr");
  HostModel().fileNameField.clear();
  HostModel().loadedFrom.clear();
  // The current directory comes without a closing slash, so the separator has to be put in when
  // the name is joined.
  EXPECT_EQ(theRoseUtilities->DefaultModuleFileName(modules.GetAt(2)),
            (std::filesystem::current_path() / "Shapes.pas").string());
}

}  // namespace
}  // namespace tw::rose
