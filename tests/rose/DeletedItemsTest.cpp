// "Deleted Items" and "Unresolved References": the membership tests, the mirrors and the moves,
// and the copies the moves make, as scenarios over small models compared with their dumps.

#include <gtest/gtest.h>

#include "platform/rosehost/HostTesting.h"
#include "rose/RoseUtilities.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/support/RoseLibraryFixture.h"

namespace tw::rose {
namespace {

namespace host = plat::rosehost;

class DeletedItemsTest : public test::TRoseLibraryTest {
 protected:
  // Takes the first item found under the full path, so the small models here keep their paths
  // unique.
  Category Cat(const std::string& path) { return Wrap<Category>(HostModel().FindCategories(path).at(0)); }
  Class Cls(const std::string& path) { return Wrap<Class>(HostModel().FindClasses(path).at(0)); }
  // Looks through the owner's associations, counted from 1, for the far end with this name. A miss
  // marks the test as failed and returns an empty role, which the caller still goes on to use.
  Role RoleNamed(const Class& owner, const std::string& name) {
    const Collection<Association> associations = owner.GetAssociations();
    for (int i = 1; i <= associations.Count(); ++i) {
      const Role far = associations.GetAt(i).GetOtherRole(owner);
      if (far.Name() == name) return far;
    }
    ADD_FAILURE() << "no role " << name;
    return Role();
  }
  // The warnings logged, without their time.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    // Cuts a prefix of nine characters. A logged line shorter than that would make substr throw.
    for (const std::string& line : display.lines) out.push_back(line.substr(9));
    return out;
  }
  TRoseUtilities& U() { return *theRoseUtilities; }
};

// ----- classes -----

TEST_F(DeletedItemsTest, AClassMovedThreeTimesLeavesTheOlderOnesUnderBackupNames) {
  // The first move builds the path Draw::Shapes below "Deleted Items" and puts the class there.
  // The second finds "TShape" taken, so the older class becomes "TShape_backup" and the new one
  // gets the plain name. On the third move that backup name is taken too, and "second" becomes
  // "TShape_backup2". The plain name thus belongs to the latest arrival, and an unnumbered backup
  // is the oldest.
  LoadModel(R"({"logical": {"name": "Logical View", "categories": [{"name": "Draw", "categories": [
    {"name": "Shapes", "classes": [{"name": "TShape", "doc": "first"}]}]}]}})");
  Category shapes = Cat("Logical View::Draw::Shapes");
  U().MoveClass(shapes.Classes().GetAt(1));
  // The move has emptied the package, so the name is free again and the new class is item 1 for
  // the next move. The package itself stays, even when empty.
  shapes.AddClass("TShape").SetDocumentation("second");
  U().MoveClass(shapes.Classes().GetAt(1));
  shapes.AddClass("TShape").SetDocumentation("third");
  U().MoveClass(shapes.Classes().GetAt(1));
  EXPECT_EQ(Dump(),
            "Model\n"
            "  Category \"Logical View\"\n"
            "    Category \"Draw\"\n"
            "      Category \"Shapes\"\n"
            "    Category \"Deleted Items\"\n"
            "      Category \"Draw\"\n"
            "        Category \"Shapes\"\n"
            "          Class \"TShape_backup\" PublicAccess\n"
            "            doc \"first\"\n"
            "          Class \"TShape_backup2\" PublicAccess\n"
            "            doc \"second\"\n"
            "          Class \"TShape\" PublicAccess\n"
            "            doc \"third\"\n"
            "  Subsystem \"Component View\"\n");
  // Renaming the older class is not reported: three moves give three equal warnings, each with the
  // name the moved class had.
  EXPECT_EQ(Warnings(), std::vector<std::string>(3, "warning: Class \"TShape\" moved to Deleted Items Category"));
  // The mirror packages start without diagrams.
  EXPECT_EQ(Cat("Logical View::Deleted Items::Draw").ClassDiagrams().Count(), 0);
}

// TGone has one of each kind of member, including the role "FOther" to TOther, so each kind of
// move can be tried on something already deleted. TLive is the counterpart outside.
constexpr char kDeletedModel[] = R"({
  "logical": {"name": "Logical View", "categories": [
    {"name": "Deleted Items", "categories": [{"name": "Draw", "classes": [
      {"name": "TGone", "attributes": [{"name": "FX"}], "operations": [{"name": "Run"}]},
      {"name": "TOther"}]}]},
    {"name": "Draw", "classes": [{"name": "TLive"}]}]},
  "associations": [{"name": "", "roles": [
      {"name": "FOther", "supplier": "TOther"}, {"name": "", "supplier": "TGone", "navigable": false}]}]
})";

// Each call has to be a silent no-op, which also covers "Deleted Items" itself and the root
// package, neither of which may be moved. An unchanged dump alone would not show a move that was
// made and undone, so the test also checks that nothing was logged or journalled.
TEST_F(DeletedItemsTest, ItemsInDeletedItemsAreNeverMovedAgain) {
  LoadModel(kDeletedModel);
  const std::string before = Dump();
  const Class gone = Cls("Logical View::Deleted Items::Draw::TGone");
  U().MoveClass(gone);
  U().MoveCategory(Cat("Logical View::Deleted Items::Draw"));
  U().MoveCategory(Cat("Logical View::Deleted Items"));
  U().MoveCategory(Model().RootCategory());
  U().MoveAttribute(gone.Attributes().GetAt(1));
  U().MoveOperation(gone.Operations().GetAt(1));
  U().MoveRole(RoleNamed(gone, "FOther"));
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(display.lines.empty());
  EXPECT_TRUE(host::testing::JournalLines(HostModel()).empty());
}

TEST_F(DeletedItemsTest, MembershipOfTheSpecialPlaces) {
  LoadModel(kDeletedModel);
  const Category deleted = Cat("Logical View::Deleted Items");
  // Two different questions are asked here. IsDeletedItems asks whether a package is the special
  // place itself, so the Draw package inside it gives false. IsInDeletedItems asks whether a
  // package lies there, so that same Draw gives true while the live Draw gives false.
  EXPECT_TRUE(U().IsDeletedItems(deleted));
  EXPECT_FALSE(U().IsDeletedItems(Cat("Logical View::Deleted Items::Draw")));
  EXPECT_FALSE(U().IsDeletedItems(Category()));
  // An empty item counts as being in "Deleted Items", although it is not the place itself. The
  // class and role tests below answer the same way for empty items, so callers cannot take true as
  // proof that the item exists.
  EXPECT_TRUE(U().IsInDeletedItems(Category()));
  EXPECT_FALSE(U().IsInDeletedItems(Model().RootCategory()));
  EXPECT_TRUE(U().IsInDeletedItems(Cat("Logical View::Deleted Items::Draw")));
  EXPECT_FALSE(U().IsInDeletedItems(Cat("Logical View::Draw")));
  EXPECT_TRUE(U().IsClassInDeletedItems(Class()));
  EXPECT_TRUE(U().IsClassInDeletedItems(Cls("Logical View::Deleted Items::Draw::TGone")));
  EXPECT_FALSE(U().IsClassInDeletedItems(Cls("Logical View::Draw::TLive")));
  EXPECT_TRUE(U().IsRoleInDeletedItems(Role()));
  EXPECT_TRUE(U().IsRoleInDeletedItems(RoleNamed(Cls("Logical View::Deleted Items::Draw::TGone"), "FOther")));
  EXPECT_TRUE(U().DeletedItems().Is(deleted));

  // The find method only looks: it gives an empty result until UnresolvedClass has created the
  // package together with its first class.
  EXPECT_FALSE(U().FindUnresolvedReferences());
  const Class missing = U().UnresolvedClass("TMissing");
  EXPECT_EQ(missing.GetQualifiedName(), "Logical View::Unresolved References::TMissing");
  EXPECT_TRUE(U().FindUnresolvedReferences());
  EXPECT_TRUE(U().IsUnresolvedReferences(missing.ParentCategory()));
  // The name is matched without regard to case, so "tmissing" returns the class made above instead
  // of adding a second one.
  EXPECT_TRUE(U().UnresolvedClass("tmissing").Is(missing));

  // The model has no such subsystem, so this call creates it below the root of the component view;
  // the last line shows that a further call returns the same one.
  const Subsystem deletedModules = U().DeletedItemsSubsystem();
  EXPECT_EQ(deletedModules.GetQualifiedName(), "Component View::Deleted Items");
  EXPECT_TRUE(U().IsDeletedItemsSubsystem(deletedModules));
  EXPECT_FALSE(U().IsDeletedItemsSubsystem(Model().RootSubsystem()));
  EXPECT_TRUE(U().DeletedItemsSubsystem().Is(deletedModules));
}

// A top-level "deleted items" in lower case is the place things go, yet not the place whose contents
// count as deleted.
TEST_F(DeletedItemsTest, ALowerCaseDeletedItemsIsReusedButNotRecognised) {
  LoadModel(R"({"logical": {"name": "Logical View", "categories": [
    {"name": "deleted items", "classes": [{"name": "TOld"}]},
    {"name": "Draw", "classes": [{"name": "TShape"}]}]}})");
  const Category lower = Cat("Logical View::deleted items");
  // The lookup for a destination ignores case, while the membership tests compare the name
  // exactly. The same package therefore passes here and fails in the next two checks.
  EXPECT_TRUE(U().DeletedItems().Is(lower));
  EXPECT_FALSE(U().IsDeletedItems(lower));
  EXPECT_FALSE(U().IsClassInDeletedItems(Cls("Logical View::deleted items::TOld")));
  U().MoveClass(Cls("Logical View::Draw::TShape"));
  // The mirror package Draw is built inside the lower-case package, and no second "Deleted Items"
  // appears beside it. The warning below also uses the name as the model spells it.
  EXPECT_EQ(Dump(),
            "Model\n"
            "  Category \"Logical View\"\n"
            "    Category \"deleted items\"\n"
            "      Class \"TOld\" PublicAccess\n"
            "      Category \"Draw\"\n"
            "        Class \"TShape\" PublicAccess\n"
            "    Category \"Draw\"\n"
            "  Subsystem \"Component View\"\n");
  EXPECT_EQ(Warnings(), std::vector<std::string>{"warning: Class \"TShape\" moved to deleted items Category"});
  // Its contents are not treated as deleted: they move like any other class.
  EXPECT_FALSE(U().IsClassInDeletedItems(Cls("Logical View::deleted items::Draw::TShape")));
}

// The move needs a package Draw inside "Deleted Items", but a class already has that name there.
// The mirror path is made before the class is touched, so the exception leaves the model as it
// was, and no warning claims a move that did not happen.
TEST_F(DeletedItemsTest, AMirrorPackageThatClashesWithAClassMovesNothing) {
  LoadModel(R"({"logical": {"name": "Logical View", "categories": [
    {"name": "Deleted Items", "classes": [{"name": "Draw"}]},
    {"name": "Draw", "classes": [{"name": "TShape"}]}]}})");
  const std::string before = Dump();
  EXPECT_EQ(test::MessageOf([&] { U().MoveClass(Cls("Logical View::Draw::TShape")); }),
            "Category Logical View::Deleted Items::Draw could not be created; it conflicts with class Draw");
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(display.lines.empty());
}

// ----- packages, modules and members -----

constexpr char kMembersModel[] = R"({
  "tools": {"Notes": {"Owner": ""}},
  "logical": {"name": "Logical View", "categories": [
    {"name": "Deleted Items", "categories": [{"name": "Draw", "categories": [{"name": "Old", "doc": "older"}]}]},
    {"name": "Draw", "classes": [
      {"name": "TDrawing",
       "attributes": [{"name": "FName", "type": "string", "init": "'x'", "export": "ProtectedAccess",
                       "static": true, "derived": true, "containment": "ByValue", "stereotype": "field",
                       "doc": "The name.", "props": {"Delphi": {"Published": "True"}, "Notes": {"Owner": "me"}}}],
       "operations": [{"name": "Paint", "returnType": "Boolean", "export": "PrivateAccess",
                       "props": {"Delphi": {"Operation_Binding": "virtual"}},
                       "extra": {"415": "guarded", "418": "pre", "425": "qual", "427": true},
                       "params": [{"name": "Canvas", "type": "TCanvas", "default": "nil", "extra": {"412": true}},
                                  {"name": "Count", "type": "Integer", "props": {"Delphi": {"Mode": "var"}}}]}]}],
     "categories": [{"name": "Old", "doc": "newer", "classes": [{"name": "TOldThing"}]}]}]},
  "component": {"name": "Component View", "subsystems": [
    {"name": "Deleted Items", "modules": [{"name": "Draw", "doc": "older"}]},
    {"name": "Lib", "modules": [{"name": "Draw", "doc": "newer", "files": [{"path": "Draw.pas"}]}]}]}
})";

// Packages and modules move whole, contents included, and an older namesake at the destination
// gets a backup name. An attribute or operation needs a class to hold it, so a TDrawing is made
// under "Deleted Items" and receives copies, while the live TDrawing stays without them. The model
// fills in nearly every field of these members, so a field that copying drops is missing from the
// dump.
TEST_F(DeletedItemsTest, APackageAModuleAnAttributeAndAnOperationMoved) {
  LoadModel(kMembersModel);
  const Class drawing = Cls("Logical View::Draw::TDrawing");
  U().MoveCategory(Cat("Logical View::Draw::Old"));
  // The module goes directly into the "Deleted Items" subsystem, with no mirror of Lib, unlike a
  // package, whose parent path is rebuilt. Its namesake there is an older Draw, which becomes
  // "Draw_backup".
  U().MoveModule(U().FindModule(U().FindSubsystem(Model().RootSubsystem(), "Lib"), "Draw"));
  U().MoveAttribute(drawing.Attributes().GetAt(1));
  // The second member goes to the mirror class that the attribute's move has just made, so the
  // dump shows one TDrawing there with both.
  U().MoveOperation(drawing.Operations().GetAt(1));
  EXPECT_EQ(Dump(),
            "Model\n"
            "  tool default Notes.Owner = \"\"\n"
            "  Category \"Logical View\"\n"
            "    Category \"Deleted Items\"\n"
            "      Category \"Draw\"\n"
            "        Class \"TDrawing\" PublicAccess\n"
            "          Attribute \"FName\" <<field>> : \"string\" = \"'x'\" ProtectedAccess ByValue static derived\n"
            "            property Delphi.Published = \"True\"\n"
            "            property Notes.Owner = \"me\"\n"
            "            doc \"The name.\"\n"
            "          Operation \"Paint\" : \"Boolean\" PrivateAccess concurrency \"guarded\" flag427\n"
            "            text418 \"pre\"\n"
            "            text425 \"qual\"\n"
            "            property Delphi.Operation_Binding = \"virtual\"\n"
            "            Parameter \"Canvas\" : \"TCanvas\" = \"nil\" flag412\n"
            "            Parameter \"Count\" : \"Integer\"\n"
            "              property Delphi.Mode = \"var\"\n"
            "        Category \"Old_backup\"\n"
            "          doc \"older\"\n"
            "        Category \"Old\"\n"
            "          doc \"newer\"\n"
            "          Class \"TOldThing\" PublicAccess\n"
            "    Category \"Draw\"\n"
            "      Class \"TDrawing\" PublicAccess\n"
            "  Subsystem \"Component View\"\n"
            "    Subsystem \"Deleted Items\"\n"
            "      Module \"Draw_backup\" language \"\"\n"
            "        doc \"older\"\n"
            "      Module \"Draw\" language \"\"\n"
            "        doc \"newer\"\n"
            "        file \"Draw.pas\"\n"
            "    Subsystem \"Lib\"\n");
  // One warning for each call, in the order of the calls. Making the mirror class and renaming the
  // older items add none.
  EXPECT_EQ(Warnings(), (std::vector<std::string>{
                            "warning: Category \"Old\" moved to Deleted Items Category",
                            "warning: Module \"Draw\" moved to Deleted Items Subsystem",
                            "warning: Attribute \"FName\" moved to Deleted Items Category",
                            "warning: Operation \"Paint\" moved to Deleted Items Category",
                        }));
}

// ----- roles -----

constexpr char kRolesModel[] = R"({
  "logical": {"name": "Logical View", "categories": [{"name": "Draw", "classes": [
    {"id": "drawing", "name": "TDrawing"}, {"name": "TShape"}, {"name": "TPen"}]}]},
  "associations": [
    {"name": "shapes", "roles": [
      {"name": "FShapes", "supplier": "TShape", "cardinality": "0..*", "aggregate": true, "stereotype": "list",
       "export": "PrivateAccess", "containment": "ByReference", "extra": {"629": "ordered"},
       "props": {"Delphi": {"Array_Range": "0..9"}}},
      {"name": "", "class": "drawing", "navigable": false}]},
    {"name": "pen", "roles": [
      {"name": "FPen", "supplier": "TPen", "cardinality": "1"},
      {"name": "FOwner", "class": "drawing"}]}]
})";

// In both cases the copy is a new association without a name, from a mirror of TDrawing to the
// live TShape or TPen: the owner is mirrored, the class it refers to is not. Both copies share one
// mirror class. What happens to the original depends on whether its other end still leads
// somewhere.
TEST_F(DeletedItemsTest, ARoleMovedWithAndWithoutANavigableOtherEnd) {
  LoadModel(kRolesModel);
  const Class drawing = Cls("Logical View::Draw::TDrawing");
  U().MoveRole(RoleNamed(drawing, "FShapes"));  // the other end is not navigable: the association goes
  U().MoveRole(RoleNamed(drawing, "FPen"));     // it is: the association stays, this end cleared
  // "shapes" is gone, while "pen" is kept for the sake of "FOwner". Its first end still refers to
  // TPen but has lost its name, cardinality and navigability. The copy of "FPen" has a blank,
  // non-navigable second end, so "FOwner" is not carried over.
  EXPECT_EQ(Dump(),
            "Model\n"
            "  Category \"Logical View\"\n"
            "    Category \"Draw\"\n"
            "      Class \"TDrawing\" PublicAccess\n"
            "      Class \"TShape\" PublicAccess\n"
            "      Class \"TPen\" PublicAccess\n"
            "    Category \"Deleted Items\"\n"
            "      Category \"Draw\"\n"
            "        Class \"TDrawing\" PublicAccess\n"
            "  Subsystem \"Component View\"\n"
            "  Association \"pen\"\n"
            "    Role1 \"\" -> \"Logical View::Draw::TPen\" PublicAccess\n"
            "    Role2 \"FOwner\" -> \"Logical View::Draw::TDrawing\" PublicAccess navigable\n"
            "  Association \"\"\n"
            "    Role1 \"FShapes\" -> \"Logical View::Draw::TShape\" <<list>> PrivateAccess navigable aggregate "
            "cardinality \"0..*\" ByReference text629 \"ordered\"\n"
            "      property Delphi.Array_Range = \"0..9\"\n"
            "    Role2 \"\" -> \"Logical View::Deleted Items::Draw::TDrawing\" PublicAccess\n"
            "  Association \"\"\n"
            "    Role1 \"FPen\" -> \"Logical View::Draw::TPen\" PublicAccess navigable cardinality \"1\"\n"
            "    Role2 \"\" -> \"Logical View::Deleted Items::Draw::TDrawing\" PublicAccess\n");
  EXPECT_EQ(Warnings(), (std::vector<std::string>{
                            "warning: Role \"FShapes\" moved to Deleted Items Category",
                            "warning: Role \"FPen\" moved to Deleted Items Category",
                        }));
}

// Clearing changes the original association just as a move does, but leaves no trace: no "Deleted
// Items" package appears and nothing is logged. "FPen" is blanked because "FOwner" is navigable;
// clearing "FShapes" removes its whole association.
TEST_F(DeletedItemsTest, ClearingARoleNeitherCopiesNorReports) {
  LoadModel(kRolesModel);
  const Class drawing = Cls("Logical View::Draw::TDrawing");
  U().ClearRole(RoleNamed(drawing, "FPen"));
  U().ClearRole(RoleNamed(drawing, "FShapes"));
  EXPECT_EQ(Dump(),
            "Model\n"
            "  Category \"Logical View\"\n"
            "    Category \"Draw\"\n"
            "      Class \"TDrawing\" PublicAccess\n"
            "      Class \"TShape\" PublicAccess\n"
            "      Class \"TPen\" PublicAccess\n"
            "  Subsystem \"Component View\"\n"
            "  Association \"pen\"\n"
            "    Role1 \"\" -> \"Logical View::Draw::TPen\" PublicAccess\n"
            "    Role2 \"FOwner\" -> \"Logical View::Draw::TDrawing\" PublicAccess navigable\n");
  EXPECT_TRUE(display.lines.empty());
}

// A role's owner is the class at the opposite end, and here that end names "TMissing", which is
// not in the model. Both operations need the owner, so both raise before changing anything.
TEST_F(DeletedItemsTest, ARoleWithoutAnOwnerIsNotMoved) {
  LoadModel(R"({"logical": {"name": "Logical View", "classes": [{"name": "TShape"}]},
    "associations": [{"name": "", "roles": [{"name": "FLost", "supplier": "TShape"},
                                            {"name": "", "supplier": "TMissing"}]}]})");
  const std::string before = Dump();
  // With no owner to start from, the role is reached through TShape, the class it refers to. That
  // is also the class in the error text, so "Logical View::TShape::FLost" does not name the
  // missing parent.
  const Role lost = Cls("Logical View::TShape").GetAssociations().GetAt(1).Role1();
  EXPECT_EQ(test::MessageOf([&] { U().MoveRole(lost); }),
            "Internal Error: internal error: no parent class for Logical View::TShape::FLost");
  EXPECT_EQ(test::MessageOf([&] { U().ClearRole(lost); }),
            "Internal Error: internal error: no parent class for Logical View::TShape::FLost");
  EXPECT_EQ(Dump(), before);
}

}  // namespace
}  // namespace tw::rose
