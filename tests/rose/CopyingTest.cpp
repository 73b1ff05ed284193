// Copies of model items: the fields every item has, attributes, operations with their parameters,
// and roles with their associations.

#include <gtest/gtest.h>

#include "rose/RoseUtilities.h"
#include "tests/support/RoseLibraryFixture.h"

namespace tw::rose {
namespace {

// TSource holds what gets copied; the other classes are destinations. TTarget has "fname" and an
// association with far end "FShape", TOther has one with "fshape", so matching with and without
// regard to case can be told apart. "FLost" names a supplier that is no class in the model, and
// "FNone" has an empty one. The tool default "nobody" differs from the attribute's own "me", so a
// copied override is recognisable by its value.
constexpr char kModel[] = R"({
  "tools": {"Notes": {"Owner": "nobody"}},
  "logical": {"name": "Logical View", "categories": [{"name": "Draw", "classes": [
    {"id": "source", "name": "TSource", "attributes": [
       {"name": "FName", "type": "string", "stereotype": "field", "doc": "The name.",
        "props": {"Notes": {"Owner": "me"}}}],
     "operations": [{"name": "Paint", "returnType": "Boolean",
                     "params": [{"name": "Canvas", "type": "TCanvas"}, {"name": "Count", "type": "Integer"}]}]},
    {"id": "target", "name": "TTarget", "attributes": [{"name": "fname", "type": "old"}]},
    {"id": "other", "name": "TOther"},
    {"id": "shape", "name": "TShape"}]}]},
  "associations": [
    {"name": "", "roles": [{"name": "FShape", "class": "shape", "cardinality": "0..1"}, {"name": "", "class": "source"}]},
    {"name": "", "roles": [{"name": "FLost", "supplier": "Other::TMissing"}, {"name": "", "class": "source"}]},
    {"name": "", "roles": [{"name": "FNone", "supplier": ""}, {"name": "", "class": "source"}]},
    {"name": "", "roles": [{"name": "FShape", "class": "shape"}, {"name": "", "class": "target", "navigable": false}]},
    {"name": "", "roles": [{"name": "fshape", "class": "shape"}, {"name": "", "class": "other", "navigable": false}]}]
})";

class CopyingTest : public test::TRoseLibraryTest {
 protected:
  // The base fixture is set up before the model is loaded into its host.
  void SetUp() override {
    TRoseLibraryTest::SetUp();
    LoadModel(kModel);
  }
  Class Cls(const std::string& name) { return Wrap<Class>(HostModel().FindClasses("Logical View::Draw::" + name).at(0)); }
  // Finds a role of TSource by the name at the far end of its associations, since a class's role
  // is the end opposite to it. Collections count from 1. If nothing matches, the test is marked as
  // failed but goes on with an empty role.
  Role SourceRole(const std::string& name) {
    const Class source = Cls("TSource");
    const Collection<Association> associations = source.GetAssociations();
    for (int i = 1; i <= associations.Count(); ++i)
      if (associations.GetAt(i).GetOtherRole(source).Name() == name) return associations.GetAt(i).GetOtherRole(source);
    ADD_FAILURE() << "no role " << name;
    return Role();
  }
  TRoseUtilities& U() { return *theRoseUtilities; }
};

// "FName" meets the existing "fname", so attributes are matched without regard to case. The match
// is overwritten, name included: the count stays 1 and the spelling becomes "FName".
TEST_F(CopyingTest, AnAttributeOfTheSameNameIsUpdatedNotAddedTwice) {
  const Attribute source = Cls("TSource").Attributes().GetAt(1);
  U().CopyAttribute(source, Cls("TTarget"));
  const Collection<Attribute> attributes = Cls("TTarget").Attributes();
  ASSERT_EQ(attributes.Count(), 1);
  EXPECT_EQ(attributes.GetAt(1).Name(), "FName");
  EXPECT_EQ(attributes.GetAt(1).Type(), "string");
  EXPECT_EQ(attributes.GetAt(1).Documentation(), "The name.");
  EXPECT_EQ(attributes.GetAt(1).Stereotype(), "field");
}

// Overridden properties of every tool are copied; values a property only takes from its tool's
// defaults are not made overrides on the copy.
TEST_F(CopyingTest, OnlyOverriddenPropertiesAreCopied) {
  const Attribute source = Cls("TSource").Attributes().GetAt(1);
  U().CopyAttribute(source, Cls("TOther"));
  // TOther starts without attributes, so the copy is the first one.
  const Attribute copy = Cls("TOther").Attributes().GetAt(1);
  EXPECT_TRUE(copy.IsOverriddenProperty("Notes", "Owner"));
  EXPECT_EQ(copy.GetPropertyValue("Notes", "Owner"), "me");
  EXPECT_FALSE(copy.IsOverriddenProperty("Delphi", "Published"));
  EXPECT_FALSE(copy.IsOverriddenProperty("Delphi", "Mode"));
}

// Operations, unlike attributes, are not matched by name: two copies of "Paint" give two
// operations, each with its own parameters in the source's order.
TEST_F(CopyingTest, AnOperationIsCopiedAsANewOneEachTime) {
  const Operation source = Cls("TSource").Operations().GetAt(1);
  U().CopyOperation(source, Cls("TTarget"));
  U().CopyOperation(source, Cls("TTarget"));
  const Collection<Operation> operations = Cls("TTarget").Operations();
  ASSERT_EQ(operations.Count(), 2);
  for (const Operation op : operations) {
    EXPECT_EQ(op.Name(), "Paint");
    EXPECT_EQ(op.ReturnType(), "Boolean");
    const Collection<Parameter> parameters = op.Parameters();
    // An assertion rather than an expectation, because the lines below read parameters 1 and 2 and
    // must not run if they are missing.
    ASSERT_EQ(parameters.Count(), 2);
    EXPECT_EQ(parameters.GetAt(1).Name() + ":" + parameters.GetAt(1).Type(), "Canvas:TCanvas");
    EXPECT_EQ(parameters.GetAt(2).Name() + ":" + parameters.GetAt(2).Type(), "Count:Integer");
  }
}

// TTarget already has a far end "FShape" on the same class, so no association is added. The
// existing one had no cardinality and now takes "0..1" from the source, so reuse still copies the
// role's fields.
TEST_F(CopyingTest, ARoleReusesTheAssociationWhoseFarEndMatchesExactly) {
  const int before = Cls("TTarget").GetAssociations().Count();
  U().CopyRole(SourceRole("FShape"), Cls("TTarget"));
  EXPECT_EQ(Cls("TTarget").GetAssociations().Count(), before);
  const Role reused = Cls("TTarget").GetAssociations().GetAt(1).GetOtherRole(Cls("TTarget"));
  EXPECT_EQ(reused.Cardinality(), "0..1");

  // A far-end role whose name differs in case only is not the copy.
  const int others = Cls("TOther").GetAssociations().Count();
  // TOther has only "fshape", so a second association is made. This is stricter than for
  // attributes, where a difference in case still counts as a match.
  U().CopyRole(SourceRole("FShape"), Cls("TOther"));
  const Collection<Association> associations = Cls("TOther").GetAssociations();
  ASSERT_EQ(associations.Count(), others + 1);
  // A new association goes to the end, so the last index finds it.
  const Association added = associations.GetAt(associations.Count());
  EXPECT_EQ(added.GetOtherRole(Cls("TOther")).Name(), "FShape");
  EXPECT_EQ(added.GetOtherRole(Cls("TOther")).Cardinality(), "0..1");
  EXPECT_TRUE(added.GetOtherRole(Cls("TOther")).Navigable());
  // The copying class's own end stays non-navigable, so the new association leads from TOther to
  // TShape and not back.
  EXPECT_FALSE(added.GetCorrespondingRole(Cls("TOther")).Navigable());
}

// Neither supplier resolves to a class, so the copies carry just a name. "Other::TMissing" loses
// its qualifier and becomes "TMissing"; an empty supplier becomes "UnknownSupplier".
TEST_F(CopyingTest, ARoleWithoutAClassKeepsItsSuppliersLastNameAsAnIdentifier) {
  U().CopyRole(SourceRole("FLost"), Cls("TTarget"));
  U().CopyRole(SourceRole("FNone"), Cls("TTarget"));
  const Class target = Cls("TTarget");
  std::vector<std::string> copies;
  for (const Association a : target.GetAssociations()) {
    const Role far = a.GetOtherRole(target);
    // TTarget's existing "FShape" association has a class at its far end and is skipped here,
    // which leaves the two copies in the order they were made.
    if (!far.GetClass()) copies.push_back(far.Name() + " -> " + far.SupplierName());
  }
  EXPECT_EQ(copies, (std::vector<std::string>{"FLost -> TMissing", "FNone -> UnknownSupplier"}));
}

}  // namespace
}  // namespace tw::rose
