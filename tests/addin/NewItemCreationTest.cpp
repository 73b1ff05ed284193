// New items made from a model item: each is written into a throw-away Delphi context and read back,
// so it carries what reverse engineering gives such a declaration; nothing is written to disk.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/DelphiNewItems.h"
#include "core/EventLogger.h"
#include "platform/rosehost/HostTesting.h"
#include "tests/addin/AddinFixture.h"
#include "tests/support/ExceptionMessage.h"

namespace tw::addin {
namespace {

namespace host = plat::rosehost;

// The unit Shapes (category and module) with TShape; the program Demo with TMain; the subsystem Lib
// beside a module NewUnit.
constexpr char kModel[] = R"({
  "logical": {"name": "Logical View", "categories": [
    {"name": "Shapes", "stereotype": "Unit", "classes": [
      {"id": "shape", "name": "TShape", "modules": ["shapes"],
       "attributes": [{"name": "FCount", "type": "Integer"}, {"name": "Total", "type": "Integer"}],
       "operations": [{"name": "NewFunction", "returnType": "Integer"},
                      {"name": "GetWidth", "returnType": "Integer"},
                      {"name": "Set_Height", "params": [{"name": "Value", "type": "Integer"}]}]}]},
    {"name": "Demo", "stereotype": "Unit", "classes": [{"id": "main", "name": "TMain", "modules": ["demo"]}]}]},
  "component": {"name": "Component View", "modules": [
    {"id": "shapes", "name": "Shapes", "stereotype": "Unit", "files": [{"path": "Shapes.pas"}], "classes": ["shape"]},
    {"id": "demo", "name": "Demo", "stereotype": "Program", "files": [{"path": "Demo.dpr"}], "classes": ["main"]},
    {"id": "newunit", "name": "NewUnit", "stereotype": "Unit"}],
    "subsystems": [{"name": "Lib"}]}
})";

// Each test gets its own fixture and a freshly loaded kModel, so names such as NewAttribute are
// free again at the start of every test. Within one test the items add up, which the numbered
// names rely on.
class NewItemCreationTest : public test::TAddinTest {
 protected:
  void SetUp() override {
    // This override replaces the base SetUp, so the base has to be called, and before the model is
    // loaded.
    TAddinTest::SetUp();
    LoadModel(kModel);
  }
  // Creates the item and answers "new item / context" by name.
  std::string Create(const rose::Item& item, const std::string& caption) {
    // Both start out null. When CreateNewItem makes nothing they are still null, and the answer
    // reads "none / none".
    rose::Item newItem;
    rose::Item context;
    TDelphiNewItems::CreateNewItem(item, caption, newItem, context);
    return (newItem ? newItem.Name() : "none") + " / " + (context ? context.Name() : "none");
  }
  rose::Module Module(const std::string& name) const { return Model().GetAllModules().GetFirst(name); }
};

// The lines of the host's dump below the first line holding the text, up to the next line as
// little indented as that one.
std::string DumpOf(const std::string& dump, const std::string& heading) {
  // The first match wins, so a heading should include the closing quote where one name begins
  // another: without it, NewFunction would also match NewFunction2.
  const std::size_t start = dump.find(heading);
  if (start == std::string::npos) return "(no " + heading + ")";
  // On the first line rfind gives npos, and adding 1 wraps it to 0, the start of the dump.
  const std::size_t lineStart = dump.rfind('\n', start) + 1;
  // The column where the heading starts serves as its indentation, so the heading must begin with
  // the first word of its line.
  const std::size_t indent = start - lineStart;
  std::string result;
  std::size_t at = lineStart;
  bool first = true;
  while (at < dump.size()) {
    const std::size_t end = dump.find('\n', at);
    const std::string line = dump.substr(at, end - at);
    const std::size_t lineIndent = line.find_first_not_of(' ');
    // The heading's own line is as little indented as the limit, hence the exception for the first
    // one. For a class indented by 2, members at 4 are taken and the next line at 2 or less ends
    // the block.
    if (!first && lineIndent <= indent) break;
    // Cutting the heading's indentation from each line lets the expected texts start at column
    // zero, however deep the item lies in the model.
    result += line.substr(indent) + "\n";
    first = false;
    // A last line without a line break has been taken by now; going on would compute the next
    // start from npos.
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return result;
}

TEST_F(NewItemCreationTest, SubsystemsGetUnitsWithoutFilesAndDirectories) {
  // NewUnit already exists beside Lib in the component view, so the first free name is NewUnit2.
  EXPECT_EQ(Create(Model().RootSubsystem(), "Unit"), "NewUnit2 / Component View");
  EXPECT_EQ(DumpOf(Dump(), "Module \"NewUnit2\""),
            "Module \"NewUnit2\" <<Unit>> language \"Delphi\"\n"
            "  property Delphi.ComponentKind = \"unit\"\n");
  // A unit is made on both sides: the module above and a category of the same name and stereotype.
  EXPECT_NE(Dump().find("Category \"NewUnit2\" <<Unit>>"), std::string::npos);
  EXPECT_EQ(Create(Subsystem("Lib"), "Directory"), "NewDirectory / Lib");
  EXPECT_EQ(Create(Subsystem("Lib"), "Directory"), "NewDirectory2 / Lib");
  EXPECT_EQ(DumpOf(Dump(), "Subsystem \"Lib\""),
            "Subsystem \"Lib\"\n"
            "  Subsystem \"NewDirectory\"\n"
            "  Subsystem \"NewDirectory2\"\n");
  // The model starts without a category Lib. Making directories below the subsystem also makes the
  // matching categories, parent included.
  EXPECT_EQ(DumpOf(Dump(), "Category \"Lib\""),
            "Category \"Lib\"\n"
            "  Category \"NewDirectory\"\n"
            "  Category \"NewDirectory2\"\n");
}

TEST_F(NewItemCreationTest, ModulesGetClassesAndUnitLevelDeclarations) {
  EXPECT_EQ(Create(Module("Shapes"), "Class"), "TNewClass / Shapes");
  EXPECT_EQ(Create(Module("Shapes"), "Class"), "TNewClass2 / Shapes");
  EXPECT_EQ(Create(Module("Shapes"), "Variable"), "NewVariable / Shapes");
  // The category's block is cut out first, so the class and attribute texts below can't be matched
  // in another unit. In it classes are indented by 2 and their members by 4.
  const std::string shapes = DumpOf(Dump(), "Category \"Shapes\"");
  EXPECT_NE(shapes.find("  Class \"TNewClass\" PublicAccess\n    property Delphi.Kind = \"class\"\n"
                        "    module \"Component View::Shapes\"\n"),
            std::string::npos)
      << shapes;
  EXPECT_NE(shapes.find("  Class \"TNewClass2\" PublicAccess"), std::string::npos) << shapes;
  // The variable is indented by 4, so it is held as an attribute of a class inside the category,
  // not by the category itself.
  EXPECT_NE(shapes.find("    Attribute \"NewVariable\" : \"Integer\" PublicAccess\n"), std::string::npos) << shapes;
}

TEST_F(NewItemCreationTest, AClassGetsAPrivateIntegerAttributeMadeLast) {
  EXPECT_EQ(Create(Cls("Shapes::TShape"), "Attribute"), "NewAttribute / TShape");
  EXPECT_EQ(Create(Cls("Shapes::TShape"), "Attribute"), "NewAttribute2 / TShape");
  // Comparing the whole block also proves the order: new attributes come after FCount and Total,
  // and the existing operations are unchanged.
  EXPECT_EQ(DumpOf(Dump(), "Class \"TShape\""),
            "Class \"TShape\" PublicAccess\n"
            "  module \"Component View::Shapes\"\n"
            "  Attribute \"FCount\" : \"Integer\" PrivateAccess\n"
            "  Attribute \"Total\" : \"Integer\" PrivateAccess\n"
            "  Attribute \"NewAttribute\" : \"Integer\" PrivateAccess\n"
            "  Attribute \"NewAttribute2\" : \"Integer\" PrivateAccess\n"
            "  Operation \"NewFunction\" : \"Integer\" PublicAccess\n"
            "  Operation \"GetWidth\" : \"Integer\" PublicAccess\n"
            "  Operation \"Set_Height\" : \"\" PublicAccess\n"
            "    Parameter \"Value\" : \"Integer\"\n");
}

// Demo is a program, not a unit, so both its module and the class in it are turned down with a
// warning that names Demo. A class with the stereotype Record is turned down too, even inside a
// proper unit.
TEST_F(NewItemCreationTest, NothingIsMadeOutsideAUnitOrForAClassOfAnotherKind) {
  const std::string before = Dump();
  EXPECT_EQ(Create(Module("Demo"), "Class"), "none / none");
  EXPECT_EQ(Create(Cls("Demo::TMain"), "Attribute"), "none / none");
  EXPECT_EQ(display.Logged("warning"), (std::vector<std::string>{"Not a unit, no new item created: Demo",
                                                                 "Not a unit, no new item created: Demo"}));
  Cls("Shapes::TShape").SetStereotype("Record");
  EXPECT_EQ(Create(Cls("Shapes::TShape"), "Attribute"), "none / none");
  // The stereotype is put back so that the final dump can equal the first one; any other
  // difference would mean a refused attempt had changed the model.
  Cls("Shapes::TShape").SetStereotype("");
  EXPECT_EQ(Dump(), before);
}

TEST_F(NewItemCreationTest, AnUnknownCaptionIsAnInternalError) {
  // The caption is looked up in the list that belongs to the item's kind, so for a class the
  // message names NewClassItems.
  EXPECT_EQ(test::MessageOf([&] { Create(Cls("Shapes::TShape"), "Thing"); }),
            "Internal Error: unknown NewClassItems: Thing");
}

TEST_F(NewItemCreationTest, AChosenNewItemEntryCreatesRefreshesAndOpensTheEditor) {
  test::RecordingActions actions;
  // The menu entry works on the current selection, so it must be set before MenuSelected. The
  // refresh is told the owner and the new item, and only then is the editor opened on the new
  // item.
  Select({Cls("Shapes::TShape")});
  EXPECT_TRUE(TDelphiContextMenu::MenuSelected("Class_Attribute", actions));
  EXPECT_EQ(actions.calls, (std::vector<std::string>{"RefreshRoseItem TShape / NewAttribute",
                                                     "EditRoseItem NewAttribute / none"}));
  // A unit package makes its item in the associated module.
  actions.calls.clear();
  Select({Package("Shapes")});
  EXPECT_TRUE(TDelphiContextMenu::MenuSelected("Subsystem_Class", actions));
  EXPECT_EQ(actions.calls, (std::vector<std::string>{"RefreshRoseItem Shapes / TNewClass",
                                                     "EditRoseItem TNewClass / none"}));
}

TEST_F(NewItemCreationTest, ARoleGoesToAnUnknownSupplier) {
  // The item handed back is the new role, not the association that holds it. The role points at
  // the placeholder class UnknownSupplier, while the unnamed second role points back to TShape.
  EXPECT_EQ(Create(Cls("Shapes::TShape"), "Role"), "NewSupplier / TShape");
  EXPECT_NE(Dump().find("  Association \"\"\n"
                        "    Role1 \"NewSupplier\" -> \"Logical View::Unresolved References::UnknownSupplier\" "
                        "PrivateAccess navigable\n"
                        "    Role2 \"\" -> \"Logical View::Shapes::TShape\" PublicAccess\n"),
            std::string::npos)
      << Dump();
}

TEST_F(NewItemCreationTest, FieldsGetPropertiesAndPropertiesGetIndexes) {
  // Total has no leading F to drop, so the property gets a P in front: PTotal. A field named
  // FCount gives Count instead. This caption makes no accessors, so the property reads and writes
  // the field directly.
  EXPECT_EQ(Create(Attr("Shapes::TShape", "Total"), "Property"), "PTotal / TShape");
  // This must come before the Index lines, which look NewProperty up in the model. Made from the
  // class and not from a field, it has neither a read nor a write entry.
  EXPECT_EQ(Create(Cls("Shapes::TShape"), "Property"), "NewProperty / TShape");
  EXPECT_EQ(Create(Op("Shapes::TShape", "NewProperty"), "Index"), "Index / NewProperty");
  EXPECT_EQ(Create(Op("Shapes::TShape", "NewProperty"), "Index"), "Index2 / NewProperty");
  EXPECT_EQ(DumpOf(Dump(), "Operation \"PTotal\""),
            "Operation \"PTotal\" <<Property>> : \"Integer\" PublicAccess\n"
            "  property Delphi.Property_Read = \"Total\"\n"
            "  property Delphi.Property_Write = \"Total\"\n");
  EXPECT_EQ(DumpOf(Dump(), "Operation \"NewProperty\""),
            "Operation \"NewProperty\" <<Property>> : \"Integer\" PublicAccess\n"
            "  Parameter \"Index\" : \"Integer\"\n"
            "    property Delphi.Mode = \"const\"\n"
            "  Parameter \"Index2\" : \"Integer\"\n"
            "    property Delphi.Mode = \"const\"\n");
}

TEST_F(NewItemCreationTest, RoutinesTakeTheFirstFreeName) {
  // A name only has to be free within its owner: TShape already has NewFunction and gets
  // NewFunction2, while the unit level can still use NewFunction.
  EXPECT_EQ(Create(Cls("Shapes::TShape"), "Function"), "NewFunction2 / TShape");
  EXPECT_EQ(Create(Cls("Shapes::TShape"), "Procedure"), "NewProcedure / TShape");
  EXPECT_EQ(Create(Module("Shapes"), "Function"), "NewFunction / Shapes");
  EXPECT_EQ(DumpOf(Dump(), "Operation \"NewFunction2\""),
            "Operation \"NewFunction2\" : \"Integer\" PublicAccess\n"
            "  property Delphi.Operation_Kind = \"function\"\n");
}

TEST_F(NewItemCreationTest, AFieldGetsAccessorsAndAPropertyThroughThemMadeLast) {
  // FCount loses its F, giving Get_Count, Set_Count and Count. Of the three items made, the
  // property is the one handed back.
  EXPECT_EQ(Create(Attr("Shapes::TShape", "FCount"), "Property with Get/Set"), "Count / TShape");
  const std::string shape = DumpOf(Dump(), "Class \"TShape\"");
  // The accessors stand before the property that names them. The setter has no result type and
  // takes the value as a const parameter of the field's type.
  EXPECT_NE(shape.find("  Operation \"Get_Count\" : \"Integer\" ProtectedAccess\n"
                       "    property Delphi.Operation_Kind = \"function\"\n"
                       "  Operation \"Set_Count\" : \"\" ProtectedAccess\n"
                       "    property Delphi.Operation_Kind = \"procedure\"\n"
                       "    Parameter \"Arg\" : \"Integer\"\n"
                       "      property Delphi.Mode = \"const\"\n"
                       "  Operation \"Count\" <<Property>> : \"Integer\" PublicAccess\n"
                       "    property Delphi.Property_Read = \"Get_Count\"\n"
                       "    property Delphi.Property_Write = \"Set_Count\"\n"),
            std::string::npos)
      << shape;
  // The block has to end with the property, so nothing of the class may follow it.
  EXPECT_TRUE(shape.ends_with("  Operation \"Count\" <<Property>> : \"Integer\" PublicAccess\n"
                              "    property Delphi.Property_Read = \"Get_Count\"\n"
                              "    property Delphi.Property_Write = \"Set_Count\"\n"))
      << shape;
}

// The host refusing one member of a several-step creation: the steps before it stay in the model,
// none after it is made, and the refusal reaches the caller.
TEST_F(NewItemCreationTest, AHostRefusalHalfWayKeepsTheEarlierItemsAndRaises) {
  struct Case {
    const char* caption;
    const char* refused;
    std::vector<std::string> kept;
    std::vector<std::string> missing;
  };
  // The rows fix the order of creation: getter, setter, property, and destructor before
  // constructor. Refusing Set_Count, for example, leaves Get_Count in place, and Count is never
  // reached.
  const Case cases[] = {
      {"Property with Get/Set", "Get_Count", {}, {"Get_Count", "Set_Count", "Count"}},
      {"Property with Get/Set", "Set_Count", {"Get_Count"}, {"Set_Count", "Count"}},
      {"Property with Get/Set", "Count", {"Get_Count", "Set_Count"}, {"Count"}},
      {"Constructor/Destructor", "Create", {"Destroy"}, {"Create"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " refusing " + c.refused);
    // Items kept by one case would disturb the next: the Get_Count left by the second row would
    // already be there in the third. The refusal is set up after the load because it applies to
    // the current host model.
    LoadModel(kModel);
    host::testing::RefuseCreations(HostModel(), {c.refused});
    // Logged lines add up over the loop, so they are cleared to let each case expect exactly one
    // error.
    display.lines.clear();
    // A class and an attribute are different types, so both are wrapped as rose::Item to give the
    // conditional one common type.
    const rose::Item item = std::string(c.caption) == "Constructor/Destructor"
                                ? rose::Item(Cls("Shapes::TShape"))
                                : rose::Item(Attr("Shapes::TShape", "FCount"));
    const std::string refusal =
        std::string("the operation \"") + c.refused + "\" cannot be added to Logical View::Shapes::TShape";
    // The exception and the log carry the same refusal followed by the step that was under way;
    // the exception separates them with a carriage return, the log with a bar.
    EXPECT_TRUE(test::MessageOf([&] { Create(item, c.caption); }).starts_with(refusal + "\rwhile creating "));
    const std::vector<std::string> errors = display.Logged("error");
    // An assertion that stops the test, because the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(display.lines);
    EXPECT_TRUE(errors[0].starts_with(refusal + "|while creating ")) << errors[0];
    const rose::Class shape = Cls("Shapes::TShape");
    for (const std::string& name : c.kept) EXPECT_TRUE(shape.Operations().GetFirst(name)) << name;
    for (const std::string& name : c.missing) EXPECT_FALSE(shape.Operations().GetFirst(name)) << name;
    // The flag has to be true again although the creation was left through an exception.
    EXPECT_TRUE(core::theEventLog->LogErrors) << "afterwards errors are only logged again";
  }
}

// A chosen entry whose creation the host refuses ends before the windows refresh or open anything.
TEST_F(NewItemCreationTest, ARefusedCreationFromAnEntryReachesTheHostBeforeAnyWindowIsTouched) {
  // TShape already has NewFunction, so the name asked of the host is NewFunction2, and that is the
  // one to refuse.
  host::testing::RefuseCreations(HostModel(), {"NewFunction2"});
  test::RecordingActions actions;
  Select({Cls("Shapes::TShape")});
  EXPECT_TRUE(test::MessageOf([&] { TDelphiContextMenu::MenuSelected("Class_Function", actions); })
                  .starts_with("the operation \"NewFunction2\" cannot be added to Logical View::Shapes::TShape"));
  EXPECT_TRUE(actions.calls.empty()) << testing::PrintToString(actions.calls);
}

TEST_F(NewItemCreationTest, OperationsGiveParametersAndPropertiesNamedAfterThem) {
  EXPECT_EQ(Create(Op("Shapes::TShape", "NewFunction"), "Parameter"), "Arg / NewFunction");
  // The accessor prefix is dropped with or without an underscore: GetWidth gives Width, Set_Height
  // gives Height. A getter fills only the read entry and a setter only the write entry.
  EXPECT_EQ(Create(Op("Shapes::TShape", "GetWidth"), "Property"), "Width / TShape");
  EXPECT_EQ(Create(Op("Shapes::TShape", "Set_Height"), "Property"), "Height / TShape");
  EXPECT_EQ(DumpOf(Dump(), "Operation \"Width\""),
            "Operation \"Width\" <<Property>> : \"Integer\" PublicAccess\n"
            "  property Delphi.Property_Read = \"GetWidth\"\n");
  // Set_Height returns nothing, yet the property is an Integer like the setter's parameter Value.
  EXPECT_EQ(DumpOf(Dump(), "Operation \"Height\""),
            "Operation \"Height\" <<Property>> : \"Integer\" PublicAccess\n"
            "  property Delphi.Property_Write = \"Set_Height\"\n");
  EXPECT_NE(DumpOf(Dump(), "Operation \"NewFunction\"").find("  Parameter \"Arg\" : \"Integer\"\n"),
            std::string::npos);
}

TEST_F(NewItemCreationTest, ConstructorAndDestructorAreMadeInTurn) {
  // Two operations are made but one is handed back: Create, the last. The destructor comes first
  // and is marked as an override; the constructor has no binding.
  EXPECT_EQ(Create(Cls("Shapes::TShape"), "Constructor/Destructor"), "Create / TShape");
  const std::string shape = DumpOf(Dump(), "Class \"TShape\"");
  EXPECT_NE(shape.find("  Operation \"Destroy\" : \"\" PublicAccess\n"
                       "    property Delphi.Operation_Kind = \"destructor\"\n"
                       "    property Delphi.Operation_Binding = \"override\"\n"
                       "  Operation \"Create\" : \"\" PublicAccess\n"
                       "    property Delphi.Operation_Kind = \"constructor\"\n"),
            std::string::npos)
      << shape;
}

}  // namespace
}  // namespace tw::addin
