// The model utilities' identifiers, item kinds, tests, modifiability check, package paths and the
// parsing of qualified names, against the in-memory host.

#include "rose/RoseUtilities.h"

#include <gtest/gtest.h>

#include "platform/rosehost/HostTesting.h"
#include "rose/TypeKinds.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/support/RoseLibraryFixture.h"

namespace tw::rose {
namespace {

namespace host = plat::rosehost;

// Logical View: a class at the root; A (unit) with B inside; Shapes with TShape (assigned to the
// module "tshape") and the enumeration TColor; Locked (not loaded) with Deep; a read-only module.
constexpr char kModel[] = R"({
  "logical": {"name": "Logical View",
    "classes": [{"name": "TRootClass"}],
    "categories": [
      {"name": "A", "stereotype": "unit", "categories": [{"name": "B"}]},
      {"name": "Shapes", "classes": [
        {"name": "TShape", "modules": ["m1"],
         "attributes": [{"name": "FWidth"}],
         "operations": [{"name": "Draw", "params": [{"name": ""}]},
                        {"name": "Width", "stereotype": "property"}],
         "nested": [{"name": "TInner"}]},
        {"name": "TColor", "stereotype": "Enum", "attributes": [{"name": "clRed"}]},
        {"name": "TView", "stereotype": "Unit"}]},
      {"name": "Locked", "loaded": false, "categories": [{"name": "Deep"}]}]},
  "component": {"name": "Component View",
    "modules": [{"id": "m1", "name": "tshape"}, {"name": "Fixed", "modifiable": false}]},
  "associations": [{"name": "", "roles": [
      {"name": "FOwner", "supplier": "TShape"}, {"name": "", "supplier": "TRootClass"}]}]
})";

// The tests change names, stereotypes and even delete items, which is possible because SetUp loads
// the model anew for each of them. The members display, library and app used below are inherited
// from the base fixture.
class RoseUtilitiesTest : public test::TRoseLibraryTest {
 protected:
  void SetUp() override {
    TRoseLibraryTest::SetUp();
    LoadModel(kModel);
  }
  Category Cat(const std::string& path) {
    // An empty path stands for the root package, so the tables of paths below can include the root
    // as an ordinary case.
    return Wrap<Category>(path.empty() ? HostModel().RootCategory() : HostModel().FindCategories(path).at(0));
  }
  Class Cls(const std::string& path) { return Wrap<Class>(HostModel().FindClasses(path).at(0)); }
  Class Shape() { return Cls("Logical View::Shapes::TShape"); }
  TRoseUtilities& U() { return *theRoseUtilities; }
};

// ----- identifiers -----

struct IdentifierCase {
  const char* name;
  const char* defaultName;
  // This concerns punctuation such as the dot in "a.b". Characters that cannot be part of an
  // identifier at all are replaced whatever its value, as the two cases with U+2603 show.
  bool replacePunctuation;
  const char* identifier;
};

TEST_F(RoseUtilitiesTest, IdentifiersFromNames) {
  // Different obstacles are met in different ways. A blank between words becomes an underscore,
  // another character that is not allowed becomes X, a leading digit gets an underscore in front,
  // and a reserved word gets one behind. The cases stay separate so that a failure points to one
  // rule.
  const IdentifierCase cases[] = {
      {"   ", "Arg", true, "UnNamedItem"},        // blanks are a name, not the empty one
      {"", "Arg", true, "Arg"},                   // the empty name takes the default
      {"Gr\xC3\xA4\xC3\x9F" "e", "", true, "GraXe"},  // UTF-8 "Gräße": ä transliterated, ß not allowed
      {"caf\xC3\xA9", "", true, "cafe"},
      {"a\xE2\x98\x83" "b", "", true, "aXb"},    // a character outside Windows-1252
      {"a\xE2\x98\x83" "b", "", false, "aXb"},
      {"begin", "", true, "begin_"},              // a reserved word
      {"2D", "", true, "_2D"},
      {"a.b", "", true, "aXb"},
      {"a.b", "", false, "a.b"},
      {"my name", "", true, "my_name"},
  };
  for (const IdentifierCase& c : cases)
    EXPECT_EQ(U().IdentifierFromName(c.name, c.defaultName, c.replacePunctuation), c.identifier) << c.name;
}

TEST_F(RoseUtilitiesTest, AnUnnamedItemIsNamedAfterItsKind) {
  Class shape = Shape();
  EXPECT_EQ(U().ItemIdentifier(shape, true), "TShape");
  shape.SetName("");
  // With the name gone, the identifier is made from the kind of item, so generated text still has
  // something to call it by.
  EXPECT_EQ(U().ItemIdentifier(shape, true), "theClass");
  EXPECT_EQ(U().ItemIdentifier(Cat("Logical View::A"), true), "A");
}

TEST_F(RoseUtilitiesTest, UnnamedParametersOfOneOperationGetNumberedNames) {
  // The model gives Draw one parameter with an empty name. The same parameter is passed again and
  // again below, standing in for several unnamed ones of one operation.
  const Parameter unnamed = Shape().Operations().GetAt(1).Parameters().GetAt(1);
  // Without a list there is nothing to compare with, so the plain default comes back however often
  // it is asked for.
  EXPECT_EQ(U().ParameterIdentifier(unnamed, nullptr), "Arg");
  std::vector<std::string> used;
  // The function adds the name it returns to the list, and that is how the next call knows to go
  // on to Arg2 and then Arg3. The caller has to pass the same list for all parameters of an
  // operation and a new one for the next operation.
  EXPECT_EQ(U().ParameterIdentifier(unnamed, &used), "Arg");
  EXPECT_EQ(U().ParameterIdentifier(unnamed, &used), "Arg2");
  EXPECT_EQ(U().ParameterIdentifier(unnamed, &used), "Arg3");
  EXPECT_EQ(used, (std::vector<std::string>{"Arg", "Arg2", "Arg3"}));

  // Pascal identifiers ignore case, so "arg" in the list already rules out "Arg".
  std::vector<std::string> holdsArg{"arg"};
  EXPECT_EQ(U().ParameterIdentifier(unnamed, &holdsArg), "Arg2");
}

TEST_F(RoseUtilitiesTest, RepairingANameLogsWhetherTheModelTookIt) {
  Class shape = Shape();
  // The comparison with the current name is exact. An equal name returns early, without a message
  // and without touching the model.
  U().RepairItemName(shape, "TShape", shape);  // the same name: nothing
  EXPECT_TRUE(display.lines.empty());

  U().RepairItemName(shape, "tshape", shape);  // differs in case only: repaired
  EXPECT_EQ(shape.Name(), "tshape");
  ASSERT_EQ(display.lines.size(), 2u);
  EXPECT_EQ(display.lines[0], "09:05:07 warning: Class name \"TShape\" is invalid. \"tshape\" used instead. Model fixed.");
  // The path already shows the new name, so the line that names the item is written after the
  // rename. The message above it still quotes the old name, which must therefore be kept before
  // the change.
  EXPECT_EQ(display.lines[1], "                  while processing Logical View::Shapes::tshape");

  // The sizes checked below count from here. The two lines of the first repair would otherwise be
  // included.
  display.lines.clear();
  // From now on the host rejects this one name. The repair must notice that the model did not take
  // it and must not claim "Model fixed".
  host::testing::RefuseNames(HostModel(), {"T Shape"});
  U().RepairItemName(shape, "T Shape", shape);
  // The old name is still in place, so the caller has to work with the replacement name itself and
  // cannot rely on reading it from the model.
  EXPECT_EQ(shape.Name(), "tshape");
  ASSERT_EQ(display.lines.size(), 2u);
  EXPECT_EQ(display.lines[0],
            "09:05:07 warning: Class name \"tshape\" is invalid. \"T Shape\" used instead. Model could not be updated.");
  EXPECT_EQ(display.lines[1], "                  while processing Logical View::Shapes::tshape");

  // The count stays at two, the lines of the refused repair: a null item adds no message.
  U().RepairItemName(Class(), "X", shape);  // no item: nothing
  EXPECT_EQ(display.lines.size(), 2u);
}

// ----- kinds and tests -----

TEST_F(RoseUtilitiesTest, ItemKindsFollowTheHostsKindTextStereotypesAndOwners) {
  Class shape = Shape();
  const Operation draw = shape.Operations().GetAt(1);
  // The host's kind text is not enough for some items. An operation with the stereotype "property"
  // is a property, and an attribute is an enumeration value when its owner is an enumeration, as
  // with clRed in TColor. An association and a null item both give Unknown instead of an error.
  struct Case {
    Item item;
    TRoseItemKind kind;
  } const cases[] = {
      {shape, TRoseItemKind::Class},
      {shape.Attributes().GetAt(1), TRoseItemKind::Attribute},
      {draw, TRoseItemKind::Operation},
      {shape.Operations().GetAt(2), TRoseItemKind::Property},  // stereotype "property" in lower case
      {draw.Parameters().GetAt(1), TRoseItemKind::Parameter},
      {Cls("Logical View::Shapes::TColor").Attributes().GetAt(1), TRoseItemKind::EnumValue},
      {shape.GetAssociations().GetAt(1).Role1(), TRoseItemKind::Role},
      {Cat("Logical View::A"), TRoseItemKind::Category},
      {Model().RootSubsystem(), TRoseItemKind::Subsystem},
      {Model().RootSubsystem().Modules().GetAt(1), TRoseItemKind::Module},
      {shape.GetAssociations().GetAt(1), TRoseItemKind::Unknown},  // a kind text outside the table
      {Item(), TRoseItemKind::Unknown},
  };
  for (const Case& c : cases)
    EXPECT_EQ(U().ItemKind(c.item), c.kind) << (c.item ? c.item.IdentifyClass() + " " + c.item.Name() : "nil");
  EXPECT_EQ(TRoseUtilities::ItemKindName(TRoseItemKind::EnumValue), "EnumValue");
  EXPECT_EQ(TRoseUtilities::ItemKindName(TRoseItemKind::Unknown), "Unknown");
}

TEST_F(RoseUtilitiesTest, AnItemDeletedInTheModelIsDeadAndOfUnknownKind) {
  // The handle is taken before the deletion and kept across it. It is not null afterwards, and
  // that is the state the dead item test is meant to detect.
  const Class shape = Shape();
  EXPECT_TRUE(U().IsLiveItem(shape));
  EXPECT_FALSE(U().IsDeadItem(shape));
  host::testing::DeleteFromModel(*HostModel().FindClasses("Logical View::Shapes::TShape").at(0));
  EXPECT_FALSE(U().IsLiveItem(shape));
  EXPECT_TRUE(U().IsDeadItem(shape));
  // ItemKind is usable on a dead item: it answers Unknown and does not raise.
  EXPECT_EQ(U().ItemKind(shape), TRoseItemKind::Unknown);
  // A null item is neither live nor dead. Code that treats "not live" as "dead" would therefore go
  // wrong for null.
  EXPECT_FALSE(U().IsLiveItem(Item()));
  EXPECT_FALSE(U().IsDeadItem(Item()));
}

TEST_F(RoseUtilitiesTest, StereotypeTests) {
  Class shape = Shape();
  EXPECT_FALSE(U().IsInterfaceClass(shape));
  U().SetInterfaceClass(shape, true);
  EXPECT_EQ(shape.Stereotype(), "Interface");
  // The lower-case spelling is already an interface as far as the test goes. Had the setter
  // written its own spelling regardless, the next check would find "Interface".
  shape.SetStereotype("interface");
  U().SetInterfaceClass(shape, true);  // already an interface: the stereotype stays as written
  EXPECT_EQ(shape.Stereotype(), "interface");
  // Turning the interface off clears the stereotype completely, which makes the class an ordinary
  // one again.
  U().SetInterfaceClass(shape, false);
  EXPECT_EQ(shape.Stereotype(), "");
  EXPECT_FALSE(U().IsInterfaceClass(Class()));

  EXPECT_TRUE(U().IsNestedClass(Cls("Logical View::Shapes::TShape::TInner")));
  EXPECT_FALSE(U().IsNestedClass(shape));

  // The module is named "tshape" and the class TShape, so the two names are compared without
  // regard to case.
  EXPECT_TRUE(U().IsUnitClass(shape));                                  // its first module bears its name
  EXPECT_TRUE(U().IsUnitClass(Cls("Logical View::Shapes::TView")));    // the stereotype
  EXPECT_FALSE(U().IsUnitClass(Cls("Logical View::Shapes::TColor")));  // no modules
  EXPECT_TRUE(U().IsUnitCategory(Cat("Logical View::A")));
  EXPECT_FALSE(U().IsUnitCategory(Cat("Logical View::Shapes")));
}

TEST_F(RoseUtilitiesTest, TypeKindsComeFromTheStereotypeWithoutRegardToCase) {
  EXPECT_EQ(TypeKindFromStereotype("record"), TTypeSymbolKind::Record);
  EXPECT_EQ(TypeKindFromStereotype("ProcType"), TTypeSymbolKind::ProcType);
  EXPECT_EQ(TypeKindFromStereotype("UnknownType"), TTypeSymbolKind::UnknownType);
  // An empty or unknown stereotype means an ordinary class, so there is no error value that
  // callers would have to handle.
  EXPECT_EQ(TypeKindFromStereotype(""), TTypeSymbolKind::Class);
  EXPECT_EQ(TypeKindFromStereotype("Gadget"), TTypeSymbolKind::Class);
  EXPECT_EQ(TypeKindOfRoseClass(Cls("Logical View::Shapes::TColor")), TTypeSymbolKind::Enum);
  EXPECT_EQ(TypeKindName(TTypeSymbolKind::Class), "Class");
  // The name of this kind is "Class", but its stereotype is empty. Written to the model and read
  // back, the empty text gives Class again, as checked above.
  EXPECT_EQ(TypeKindStereotype(TTypeSymbolKind::Class), "");
  EXPECT_EQ(TypeKindName(TTypeSymbolKind::NewTypeId), "NewTypeId");
}

TEST_F(RoseUtilitiesTest, UnitsThatMayNotBeChangedRaiseWithTheirReason) {
  // Locked is marked as not loaded in the model. The message gives the reason, so this case can be
  // told from a read-only unit.
  EXPECT_EQ(test::MessageOf([&] { U().CheckModifiable(Cat("Logical View::Locked")); }),
            "Category \"Logical View::Locked\" is not loaded, and so cannot be modified.");
  // The second module of the component root is Fixed, whose modifiable flag is off.
  EXPECT_EQ(test::MessageOf([&] { U().CheckModifiable(Model().RootSubsystem().Modules().GetAt(2)); }),
            "Module \"Component View::Fixed\" is read only, and so cannot be modified.");
  EXPECT_EQ(test::MessageOf([&] { U().CheckModifiable(Cat("Logical View::A")); }), "(no exception)");
  // A null unit passes without an exception. A caller that needs an existing unit has to check
  // that separately.
  EXPECT_EQ(test::MessageOf([&] { U().CheckModifiable(ControlledUnit()); }), "(no exception)");
}

// ----- paths and qualified names -----

TEST_F(RoseUtilitiesTest, DirectoriesAndQualifiedNamesOfPackages) {
  // The root's own name is left out of both results. The directory ends with a backslash for each
  // package, so a file name can be appended directly, and the root gives an empty text instead of
  // a lone backslash.
  struct Case {
    const char* path;
    const char* directory;
    const char* qualified;
  } const cases[] = {
      {"", "", ""},
      {"Logical View::A", "A\\", "A"},
      {"Logical View::A::B", "A\\B\\", "A::B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U().CategoryDirectory(Cat(c.path)), c.directory) << c.path;
    EXPECT_EQ(U().CategoryQualifiedName(Cat(c.path)), c.qualified) << c.path;
  }
  EXPECT_EQ(U().CategoryDirectory(Category()), "");
  // The root contributes an empty package name, but the separator is still written, so a class at
  // the root starts with "::". A class in a package has no such start.
  EXPECT_EQ(U().ClassQualifiedName(Cls("Logical View::TRootClass")), "::TRootClass");
  EXPECT_EQ(U().ClassQualifiedName(Shape()), "Shapes::TShape");
}

// A package name never leads a unit's folder out of the project root.
TEST_F(RoseUtilitiesTest, EachPackageNameIsOneFolderName) {
  // A name that is empty or consists of one or two dots becomes "_" as a whole. Slashes,
  // backslashes and colons are replaced one by one, so "C:" gives "C_". Dots inside a longer name
  // are kept, as in "x..y".
  struct Case {
    const char* name;
    const char* directory;
  } const cases[] = {
      {"..", "A\\_\\"}, {".", "A\\_\\"}, {"a/b", "A\\a_b\\"}, {"a\\b", "A\\a_b\\"}, {"C:", "A\\C_\\"},
      {"", "A\\_\\"},   {"x..y", "A\\x..y\\"},
  };
  // The handle is fetched once, before the renaming starts. Looking the package up by its path
  // inside the loop would fail after the first new name.
  Category inner = Cat("Logical View::A::B");
  for (const Case& c : cases) {
    inner.SetName(c.name);
    EXPECT_EQ(U().CategoryDirectory(inner), c.directory) << c.name;
  }
  Category top = Cat("Logical View::A");
  // The rule holds for the first folder as well, where ".." would point above the project root
  // itself.
  top.SetName("..");
  EXPECT_EQ(U().CategoryDirectory(top), "_\\");
}

TEST_F(RoseUtilitiesTest, LastAndNextNameComponents) {
  EXPECT_EQ(U().LastNameComponent("A::B::C"), "C");
  // Parentheses around a component are dropped, so "(T)" and "T" give the same name.
  EXPECT_EQ(U().LastNameComponent("(T)"), "T");
  EXPECT_EQ(U().LastNameComponent("T"), "T");
  EXPECT_EQ(U().LastNameComponent(""), "");

  // Positions count from 1 and are passed by reference. In "A::B" the name takes place 1 and the
  // separator places 2 and 3, so the position moves to 4, the start of B.
  int position = 1;
  EXPECT_EQ(U().NextNameComponent("A::B", position), "A");
  EXPECT_EQ(position, 4);
  // B has no separator after it, so it is not returned. The empty result ends a loop over the
  // leading components, and the unchanged position still points at the last one.
  EXPECT_EQ(U().NextNameComponent("A::B", position), "");
  EXPECT_EQ(position, 4);

  position = 1;
  EXPECT_EQ(U().NextNameComponent("(P)::Q", position), "P");
  EXPECT_EQ(position, 4);
  position = 1;
  // The same rule applied to a name without a separator: there are no leading components, and the
  // position is not moved.
  EXPECT_EQ(U().NextNameComponent("Alone", position), "");
  EXPECT_EQ(position, 1);
}

TEST_F(RoseUtilitiesTest, SupplierIdentifiers) {
  // When the item exists its own name is used, and the text, which could be out of date, is not
  // looked at.
  EXPECT_EQ(U().SupplierIdentifier(Shape(), "ignored::X"), "TShape");
  EXPECT_EQ(U().SupplierIdentifier(Item(), "Logical View::Shapes::TShape"), "TShape");
  // The text ends with the separator, so its last component is empty. A fixed name takes its
  // place, and the caller never gets an empty identifier.
  EXPECT_EQ(U().SupplierIdentifier(Item(), "Logical View::"), "UnknownSupplier");
  EXPECT_EQ(U().SupplierIdentifier(Item(), "P::T.x"), "T.x");  // punctuation kept in type names
}

TEST_F(RoseUtilitiesTest, SupplierExistsLooksAtThePackagePathOnly) {
  // The walk starts at the root's name and follows the packages, leaving out the last component.
  // For "Logical View::A::C::TFoo", A is found but C is not among its children, so the answer is
  // false whatever TFoo is. Where the walk cannot look further, at a class or at an unloaded
  // package, the answer is true.
  struct Case {
    const char* text;
    bool exists;
  } const cases[] = {
      {"Logical View::Shapes::TMissing", true},  // the final name is not looked up
      {"Logical View::TMissing", true},
      {"logical view::Shapes::TShape", false},   // the root's name counts case
      {"Other::Shapes::TShape", false},
      {"Logical View::Missing::TShape", false},
      {"Logical View::shapes::TShape", true},    // packages are found without case
      {"Logical View::TRootClass::X::Y", true},  // a class met on the way counts as found
      {"Logical View::Locked::Nowhere::X", true},  // an unloaded package ends the search as found
      {"Logical View::A::B::TFoo", true},
      {"Logical View::A::C::TFoo", false},
  };
  for (const Case& c : cases) EXPECT_EQ(U().SupplierExists(Class(), c.text), c.exists) << c.text;
  // A supplier class that is present settles the question at once. The text is not examined, and
  // so even one that could not be parsed as a path gives true.
  EXPECT_TRUE(U().SupplierExists(Shape(), "nothing at all"));
}

// ----- library lifetime -----

TEST_F(RoseUtilitiesTest, UnloadingFreesTheUtilitiesAndReleasesTheApplication) {
  EXPECT_NE(theRoseUtilities, nullptr);
  EXPECT_TRUE(theRoseApplication);
  // The count is taken just before the unload. The check after it is on the difference, so it does
  // not matter how many references the fixture itself holds.
  const long held = host::testing::OutstandingReferences(*app);
  // Destroying the library object is the unload. Both globals are empty afterwards, so U() must
  // not be called from here on.
  library.reset();
  EXPECT_EQ(theRoseUtilities, nullptr);
  EXPECT_FALSE(theRoseApplication);
  // Exactly one reference goes, matching the one global application handle. A smaller drop would
  // mean a leaked reference, a larger one a release too many.
  EXPECT_EQ(host::testing::OutstandingReferences(*app), held - 1);
}

}  // namespace
}  // namespace tw::rose
