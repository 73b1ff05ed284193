// The model utilities' lookups by name, unique names, the two views kept in step, modules with
// their source files, and the order of classes, against the in-memory host.

#include <gtest/gtest.h>

#include "platform/rosehost/HostTesting.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/support/RoseLibraryFixture.h"

namespace tw::rose {
namespace {

namespace host = plat::rosehost;

// The model is built from near misses. Draw holds names that differ only in case, and a class and
// packages that share a name. Taken, OnlyClass and Beside spread A, A2 and A3 over classes and
// sub-packages in different ways for the unique name tests. The id "placed" ties the class TPlaced
// to the module Placed. On the component side, Files has one module per kind of source file
// question, and Fixed is marked as not modifiable while its module is not.
constexpr char kModel[] = R"({
  "logical": {"name": "Logical View", "categories": [
    {"name": "Draw", "classes": [{"name": "TShape", "doc": "first"}, {"name": "tshape", "doc": "second"},
                                 {"name": "shape"}],
     "categories": [{"name": "Shape"}, {"name": "SHAPE"}]},
    {"name": "Taken", "classes": [{"name": "A3"}], "categories": [{"name": "A"}, {"name": "A2"}]},
    {"name": "OnlyClass", "classes": [{"name": "A"}]},
    {"name": "Beside", "classes": [{"name": "A"}], "categories": [{"name": "A2"}]},
    {"name": "Units", "stereotype": "unit", "classes": [{"name": "TInUnit"}]},
    {"name": "Plain", "classes": [{"name": "TLoose"}, {"name": "TPlaced", "modules": ["placed"]}]}]},
  "component": {"name": "Component View",
    "modules": [{"id": "placed", "name": "Placed"}],
    "subsystems": [
      {"name": "X", "subsystems": [{"name": "Y", "modules": [{"name": "M"}]}]},
      {"name": "Files", "modules": [
        {"name": "Mixed", "files": [{"path": "notes.txt"}, {"path": "src\\Draw.PAS"}]},
        {"name": "Flagged", "files": [{"path": "old.pas", "flag4": true}, {"path": "new.pas"}]},
        {"name": "Pack", "files": [{"path": "Pack.dpk"}]},
        {"name": "Prog", "files": [{"path": "Main.DPR"}]},
        {"name": "Bare"}]},
      {"name": "Fixed", "modifiable": false, "modules": [{"name": "Frozen", "files": [{"path": "f.pas"}]}]},
      {"name": "SubBeside", "subsystems": [{"name": "A2"}], "modules": [{"name": "A"}]}]}
})";

// Cat and Cls ask the host directly by full path, so a test can compare what the utilities return
// with an item found without them. Sub and Mod go through the utilities' own lookups, and so
// ignore case and depend on the functions under test.
class RoseLookupsTest : public test::TRoseLibraryTest {
 protected:
  void SetUp() override {
    // The base SetUp runs before the model is loaded. LoadModel and the global utilities behind
    // U() come with the base fixture.
    TRoseLibraryTest::SetUp();
    LoadModel(kModel);
  }
  Category Root() { return Model().RootCategory(); }
  Subsystem RootSub() { return Model().RootSubsystem(); }
  // The first match is taken with at(0), so the path must name an existing package. A test that
  // expects a package to be absent cannot use this helper.
  Category Cat(const std::string& path) { return Wrap<Category>(HostModel().FindCategories(path).at(0)); }
  Class Cls(const std::string& path) { return Wrap<Class>(HostModel().FindClasses(path).at(0)); }
  // This finds direct children of the component root. A deeper subsystem such as X::Y needs a
  // second FindSubsystem starting from Sub("X").
  Subsystem Sub(const std::string& name) { return U().FindSubsystem(RootSub(), name); }
  Module Mod(const std::string& subsystem, const std::string& name) { return U().FindModule(Sub(subsystem), name); }
  std::vector<std::string> Journal() { return host::testing::JournalLines(HostModel()); }
  TRoseUtilities& U() { return *theRoseUtilities; }
};

// ----- lookups -----

TEST_F(RoseLookupsTest, ItemsAreFoundWithoutRegardToCaseTheFirstMatchWinning) {
  const Category draw = U().FindCategory(Root(), "DRAW");
  ASSERT_TRUE(draw);
  EXPECT_EQ(draw.Name(), "Draw");
  // Both TShape and tshape match "TSHAPE", and their documentation is what tells them apart:
  // "first" belongs to the one listed first.
  EXPECT_EQ(U().FindClass(draw, "TSHAPE").Documentation(), "first");
  // Draw also has a class named shape, but a package lookup considers packages alone. Of Shape and
  // SHAPE, the earlier one is returned.
  EXPECT_EQ(U().FindCategory(draw, "shape").Name(), "Shape");
  EXPECT_FALSE(U().FindClass(draw, "TCircle"));
  EXPECT_TRUE(U().CategoryExists(Root(), "units"));
  // The whole name has to match. "Unit" is a mere beginning of Units, and the stereotype "unit" on
  // that package does not count as a name.
  EXPECT_FALSE(U().CategoryExists(Root(), "Unit"));
  EXPECT_EQ(U().FindModule(Sub("files"), "MIXED").Name(), "Mixed");
  EXPECT_EQ(U().FindSubsystem(Sub("x"), "y").Name(), "Y");
  // Y exists, but below X. The search does not descend into subsystems, so it gives a null item
  // from the root.
  EXPECT_FALSE(U().FindSubsystem(RootSub(), "Y"));
}

// The first half asks for existing items in a different case and expects the very same items back.
// The second half asks for missing ones and expects them to be made.
TEST_F(RoseLookupsTest, FindOrAddAddsOnlyWhatIsMissingWithExactlyTheName) {
  const Category draw = U().FindCategory(Root(), "Draw");
  EXPECT_TRUE(U().FindOrAddClass(draw, "TSHAPE").Is(U().FindClass(draw, "TShape")));
  EXPECT_TRUE(U().FindOrAddModule(Sub("Files"), "bare").Is(Mod("Files", "Bare")));
  EXPECT_TRUE(U().FindOrAddSubsystem(RootSub(), "x").Is(Sub("X")));
  EXPECT_TRUE(U().FindOrCreateCategory(Root(), "plain").Is(Cat("Logical View::Plain")));
  // An empty journal shows that the four calls above added nothing and did not rename the found
  // items to the spelling that was asked for.
  EXPECT_TRUE(Journal().empty());

  EXPECT_EQ(U().FindOrAddClass(draw, "TCircle").Name(), "TCircle");
  EXPECT_EQ(U().FindOrAddModule(Sub("Files"), "newUnit").Name(), "newUnit");
  EXPECT_EQ(U().FindOrAddSubsystem(RootSub(), "Extra").Name(), "Extra");
  // The whole journal is compared, in order, so an additional changing call during any of the
  // three additions would fail here, even if the resulting names were right.
  EXPECT_EQ(Journal(), (std::vector<std::string>{
                           "AddClass Logical View::Draw(TCircle) [changed]",
                           "AddModule Component View::Files(newUnit) [changed]",
                           "AddSubsystem Component View(Extra) [changed]",
                       }));
}

TEST_F(RoseLookupsTest, ANewPackageHasNoDiagramsAndClashesWithAClassOfItsName) {
  const Category fresh = U().FindOrCreateCategory(Root(), "Fresh");
  EXPECT_EQ(fresh.GetQualifiedName(), "Logical View::Fresh");
  // The host gives a new package one diagram, as the ByHost line below shows, so the utilities
  // must take it away again. Calling AddCategory directly would leave it in place.
  EXPECT_EQ(fresh.ClassDiagrams().Count(), 0);
  EXPECT_EQ(Root().AddCategory("ByHost").ClassDiagrams().Count(), 1);  // what the host gives

  const Category draw = Cat("Logical View::Draw");
  // The class in Draw is spelled "shape", so the clash is found without regard to case, and the
  // message repeats the name as requested. Draw has a package Shape as well, yet it is the class
  // that is reported.
  EXPECT_EQ(test::MessageOf([&] { U().CreateCategory(draw, "Shape"); }),
            "Category Logical View::Draw::Shape could not be created; it conflicts with class Shape");
  // Draw began with the packages Shape and SHAPE. A count of two after the exception means that
  // the refused package was not left behind in the model.
  EXPECT_EQ(draw.Categories().Count(), 2);
}

// ----- unique names -----

TEST_F(RoseLookupsTest, UniqueNamesAreFreeAmongBothKindsOfChildren) {
  // Taken has the packages A and A2 and the class A3. The plain name A is taken, A2 is taken, A3
  // is taken by the other kind of child, and A4 is the first free one. Numbering starts at 2.
  EXPECT_EQ(U().UniqueNameInCategory("A", Cat("Logical View::Taken")), "A4");
  EXPECT_EQ(U().UniqueNameInCategory("A", Cat("Logical View::OnlyClass")), "A2");
  // A free name comes back as it was given, without a number.
  EXPECT_EQ(U().UniqueNameInCategory("B", Cat("Logical View::Taken")), "B");
  EXPECT_EQ(U().UniqueNameInSubsystem("Q", RootSub()), "Q");
}

// A candidate the class pass settles must be tried against the sub-packages again: A2 is taken.
TEST_F(RoseLookupsTest, AUniqueNameIsNeverAnExistingSubPackage) {
  // Beside holds the class A and the package A2. The class forces a move from A to A2, which
  // clears the classes but meets the package, so the answer has to go on to A3.
  EXPECT_EQ(U().UniqueNameInCategory("A", Cat("Logical View::Beside")), "A3");
  // The same trap with a module A and a subsystem A2. The lower-case "a" still clashes with both,
  // and the result keeps the caller's spelling of the stem: a3, not A3.
  EXPECT_EQ(U().UniqueNameInSubsystem("a", Sub("SubBeside")), "a3");
}

// ----- the two views -----

TEST_F(RoseLookupsTest, TheRootsStandForEachOther) {
  // The two roots have different names, Logical View and Component View, so they are paired
  // because they are roots. Below them, packages are paired by name.
  EXPECT_TRUE(U().GetAssociatedCategory(RootSub()).Is(Root()));
  EXPECT_TRUE(U().GetAssociatedSubsystem(Root()).Is(RootSub()));
  // A module is sought in the subsystem that belongs to the parent of the package. The root
  // package has no parent, so a nil category reaches GetAssociatedSubsystem, which is why the
  // message carries that function's name.
  EXPECT_EQ(test::MessageOf([&] { U().GetAssociatedModule(Root()); }),
            "Internal Error: GetAssociatedSubsystem: nil category");
  // A null argument raises an error in both directions instead of giving a null item back. Callers
  // therefore have to test for null before they ask for the other view.
  EXPECT_EQ(test::MessageOf([&] { U().GetAssociatedCategory(Subsystem()); }),
            "Internal Error: GetAssociatedCategory: nil subsystem");
  EXPECT_EQ(test::MessageOf([&] { U().GetAssociatedCategory(Module()); }),
            "Internal Error: GetAssociatedCategory: nil module");
  EXPECT_EQ(test::MessageOf([&] { U().GetAssociatedSubsystem(Category()); }),
            "Internal Error: GetAssociatedSubsystem: nil category");
  // Neither pairing the roots nor the failed calls may leave a trace in the model.
  EXPECT_TRUE(Journal().empty());
}

TEST_F(RoseLookupsTest, ASubsystemPathMakesTheMissingPackages) {
  const Subsystem y = U().FindSubsystem(Sub("X"), "Y");
  // The logical view starts without an X, so both X and Y are made on the way down, and the
  // package for Y is returned.
  EXPECT_EQ(U().GetAssociatedCategory(y).GetQualifiedName(), "Logical View::X::Y");
  // A module is treated as one more level of the path: M in the subsystem X::Y belongs to a
  // package M inside X::Y.
  EXPECT_EQ(U().GetAssociatedCategory(U().FindModule(y, "M")).GetQualifiedName(), "Logical View::X::Y::M");
  // The packages made along the way follow the same rule as those made by FindOrCreateCategory: no
  // diagram of the host's is left in them.
  EXPECT_EQ(Cat("Logical View::X").ClassDiagrams().Count(), 0);
  // Found again, not made twice.
  EXPECT_TRUE(U().GetAssociatedCategory(y).Is(Cat("Logical View::X::Y")));
  EXPECT_EQ(Cat("Logical View::X").Categories().Count(), 1);

  // Now the other direction: the packages P and Q are made first, and the component view has to
  // follow.
  const Category b = U().FindOrCreateCategory(U().FindOrCreateCategory(Root(), "P"), "Q");
  EXPECT_EQ(U().GetAssociatedSubsystem(b).GetQualifiedName(), "Component View::P::Q");
  // The line above made a subsystem Q in P. The module is also named Q and also lies in P, so the
  // two have equal qualified names but are separate items of different kinds.
  EXPECT_EQ(U().GetAssociatedModule(b).GetQualifiedName(), "Component View::P::Q");
  // The parent is the subsystem P, not the subsystem Q that was made two lines earlier.
  EXPECT_TRUE(U().GetAssociatedModule(b).ParentSubsystem().Is(U().FindSubsystem(RootSub(), "P")));
}

TEST_F(RoseLookupsTest, AClassWithoutAModuleIsGivenOne) {
  // A class with a module keeps it; nothing changes.
  EXPECT_TRUE(U().ModuleOfClass(Cls("Logical View::Plain::TPlaced")).Is(RootSub().Modules().GetAt(1)));
  // This has to be checked before the calls below, which do change the model.
  EXPECT_TRUE(Journal().empty());

  // Units has the stereotype "unit", so its classes share a module named after the package. That
  // module lies where the package lies, directly below the root.
  const Module unitModule = U().ModuleOfClass(Cls("Logical View::Units::TInUnit"));
  EXPECT_EQ(unitModule.GetQualifiedName(), "Component View::Units");
  // Plain is an ordinary package, so the class gets a module of its own, named TLoose plus "Unit",
  // in a subsystem Plain that has to be made first.
  const Module ownModule = U().ModuleOfClass(Cls("Logical View::Plain::TLoose"));
  EXPECT_EQ(ownModule.GetQualifiedName(), "Component View::Plain::TLooseUnit");
  for (const Module& m : {unitModule, ownModule}) {
    EXPECT_EQ(m.Language(), "Delphi");
    EXPECT_EQ(m.Stereotype(), "Unit");
  }
  // The new module is also assigned to the class. GetAt counts from 1, here and for the other
  // collections.
  EXPECT_TRUE(Cls("Logical View::Plain::TLoose").GetAssignedModules().GetAt(1).Is(ownModule));
  // Asking again must return the module made above. A second module for the same class would show
  // up here as a different item.
  EXPECT_TRUE(U().ModuleOfClass(Cls("Logical View::Units::TInUnit")).Is(unitModule));
}

// ----- modules and their source files -----

TEST_F(RoseLookupsTest, TheSourceFileIsTheFirstDelphiFileNotFlagged) {
  // notes.txt comes first but is no Delphi file, so it is passed over. The extension matches in
  // capitals, and the path is returned just as the model has it.
  EXPECT_EQ(U().GetModuleSourceFile(Mod("Files", "Mixed")), "src\\Draw.PAS");
  // old.pas comes first and has the right extension, but its flag4 is set, so the next entry is
  // used.
  EXPECT_EQ(U().GetModuleSourceFile(Mod("Files", "Flagged")), "new.pas");
  // A module without files gives an empty path, not an error.
  EXPECT_EQ(U().GetModuleSourceFile(Mod("Files", "Bare")), "");
}

TEST_F(RoseLookupsTest, SettingTheSourceFileReplacesOnlyDelphiFiles) {
  Module mixed = Mod("Files", "Mixed");
  // Mixed holds notes.txt and src\Draw.PAS. Setting the path removes the second and attaches the
  // new file, so the count stays at two and the text file remains first.
  U().SetModuleSourceFile(mixed, "src\\Shapes.pas");
  EXPECT_EQ(U().GetModuleSourceFile(mixed), "src\\Shapes.pas");
  const Collection<FileEntry> files = mixed.Files();
  ASSERT_EQ(files.Count(), 2);
  EXPECT_EQ(files.GetAt(1).Path(), "notes.txt");

  host::HostModel& model = HostModel();
  // The first change has already been recorded. Without clearing the journal, the check for an
  // empty one below would fail even if the second call did nothing.
  model.ClearJournal();
  U().SetModuleSourceFile(mixed, "src\\Shapes.pas");  // the same path again: no call that changes
  EXPECT_TRUE(Journal().empty());

  Module pack = Mod("Files", "Pack");
  // A .dpk file counts as a Delphi file too, so it is replaced. Were it not recognised, the module
  // would end up with two entries.
  U().SetModuleSourceFile(pack, "lib\\Pack.dpk");
  ASSERT_EQ(pack.Files().Count(), 1);
  EXPECT_EQ(pack.Files().GetAt(1).Path(), "lib\\Pack.dpk");

  Module flagged = Mod("Files", "Flagged");
  // Flagged has old.pas, which is flagged, and new.pas, which is not. Removal follows the same
  // rule as the lookup: new.pas goes and old.pas is left alone.
  U().SetModuleSourceFile(flagged, "  ");  // a blank path removes and attaches nothing
  ASSERT_EQ(flagged.Files().Count(), 1);
  EXPECT_EQ(flagged.Files().GetAt(1).Path(), "old.pas");  // a flagged entry stays
}

TEST_F(RoseLookupsTest, SourceFilesOfAModuleInAReadOnlySubsystemStay) {
  Module frozen = Mod("Fixed", "Frozen");
  // The module itself is not marked as fixed. It is the subsystem around it that refuses, and so
  // the subsystem is what the message names.
  EXPECT_EQ(test::MessageOf([&] { U().SetModuleSourceFile(frozen, "g.pas"); }),
            "Subsystem \"Component View::Fixed\" is read only, and so cannot be modified.");
  EXPECT_EQ(test::MessageOf([&] {
              U().CreateModuleForFile(core::TDelphiUnitKind::Unit, "New", Sub("Fixed"), "n.pas");
            }),
            "Subsystem \"Component View::Fixed\" is read only, and so cannot be modified.");
  // The check has to come before any change. If the old file were removed first and the refusal
  // raised afterwards, f.pas would be missing here.
  EXPECT_EQ(U().GetModuleSourceFile(frozen), "f.pas");
  EXPECT_TRUE(Journal().empty());
}

TEST_F(RoseLookupsTest, AModuleForAFileCarriesItsKind) {
  // The kind is handed over by the caller and stored twice, as the ComponentKind property and as
  // the stereotype, both in lower case.
  const Module module = U().CreateModuleForFile(core::TDelphiUnitKind::Program, "Draw", Sub("Files"), "Draw.dpr");
  EXPECT_EQ(module.GetQualifiedName(), "Component View::Files::Draw");
  EXPECT_EQ(U().GetModuleSourceFile(module), "Draw.dpr");
  EXPECT_EQ(DelphiModelProperties::GetToolProperty(module, "ComponentKind"), "program");
  EXPECT_EQ(module.Stereotype(), "program");
  // Reading the kind back closes the circle: what was written for a program is understood again as
  // a program.
  EXPECT_EQ(U().ModuleUnitKind(module), core::TDelphiUnitKind::Program);
}

TEST_F(RoseLookupsTest, TheUnitKindOfAModule) {
  Module bare = Mod("Files", "Bare");
  // A ComponentKind that is not blank decides by itself, trimmed and without regard to case. If it
  // is blank, the extension of the source file decides, so Prog with Main.DPR is a program. With
  // neither, the module is a unit. The "gadget" case shows the order: the unknown text already
  // settles the answer, and Main.DPR is no longer consulted.
  struct Case {
    Module module;
    const char* componentKind;
    core::TDelphiUnitKind kind;
  } const cases[] = {
      {Mod("Files", "Prog"), "", core::TDelphiUnitKind::Program},  // ".DPR" in capitals
      {Mod("Files", "Pack"), " ", core::TDelphiUnitKind::Package},
      {Mod("Files", "Mixed"), "", core::TDelphiUnitKind::Unit},
      {bare, "", core::TDelphiUnitKind::Unit},
      {bare, "library", core::TDelphiUnitKind::Library},
      {bare, " Package ", core::TDelphiUnitKind::Package},
      {Mod("Files", "Prog"), "gadget", core::TDelphiUnitKind::Unit},  // no unit kind: a unit
  };
  // Bare and Prog appear more than once and are the same modules in the model. The property is
  // written anew in each turn, so a value from an earlier case cannot leak into a later one.
  for (const Case& c : cases) {
    Module m = c.module;
    m.OverrideProperty("Delphi", "ComponentKind", c.componentKind);
    EXPECT_EQ(U().ModuleUnitKind(m), c.kind) << m.Name() << " " << c.componentKind;
  }
}

// ----- ordering classes -----

TEST_F(RoseLookupsTest, SortingPutsEachPackagesClassesTogetherInTheirOrder) {
  Category a = U().FindOrCreateCategory(Root(), "A");
  Category b = U().FindOrCreateCategory(Root(), "B");
  const Class a1 = a.AddClass("A1"), a2 = a.AddClass("A2"), b1 = b.AddClass("B1"), b2 = b.AddClass("B2");
  Collection<Class> mixed = NewClassCollection();
  // The classes go in with the packages interleaved and each package's pair reversed, so the sort
  // has to repair both the grouping and the order inside a package.
  for (const Class& c : {b2, a2, b1, a1}) mixed.Add(c);

  // The result is a collection of its own. The check of the first entry of the input below holds
  // only because the sort does not work in place.
  const Collection<Class> sorted = U().SortedClasses(mixed);
  std::string names;
  for (const Class c : sorted) names += c.Name() + " ";
  EXPECT_EQ(names, "A1 A2 B1 B2 ");
  EXPECT_EQ(mixed.GetAt(1).Name(), "B2");  // the input is left as it was

  EXPECT_TRUE(U().SameClasses(mixed, mixed));
  EXPECT_FALSE(U().SameClasses(mixed, sorted));  // the same classes in another order
  // These are two separately built collections, so equality rests on the classes they hold and
  // their order, not on being the same collection.
  EXPECT_TRUE(U().SameClasses(sorted, U().SortedClasses(mixed)));
  Collection<Class> fewer = NewClassCollection();
  // a1 is also the first class of the sorted list, so a comparison that stopped at the end of the
  // shorter list would wrongly call the two equal.
  fewer.Add(a1);
  EXPECT_FALSE(U().SameClasses(fewer, sorted));
  // A negative result puts the first argument earlier: A1 was added to its package before A2.
  EXPECT_EQ(U().CompareClasses(TClassItem{a1}, TClassItem{a2}), -1);
}

}  // namespace
}  // namespace tw::rose
