// The host's refusal rules, supplier resolution, association roles, tool properties and journal.

#include <gtest/gtest.h>

#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/HostTesting.h"

namespace tw::plat::rosehost {
namespace {

// Checks which changes the host accepts, with what message it refuses the others, and what it
// stores or derives afterwards. The tests call the host's typed methods directly, mostly from
// tables of inputs and expected answers, and Error turns each refusal into comparable text.
// Helpers from the testing namespace set conditions such as refused names, tool defaults or
// failing relation views. Steps within a test often build on earlier ones, so their order matters.
class HostRulesTest : public ::testing::Test {
 protected:
  // Both helpers hand out plain references that hold no count; they are good as long as app keeps
  // its current model.
  HostModel& M() { return *app->CurrentModel(); }
  HostCategory& Root() { return *M().RootCategory(); }
  ComPtr<HostApplication> app{new HostApplication};
};

// Gives one string for either outcome, so a table loop can compare accepted and refused inputs in
// the same way.
std::string Error(const std::function<void()>& f) {
  try {
    f();
  } catch (const HostError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST_F(HostRulesTest, CardinalityAndExportControlRefusals) {
  ComPtr<HostClass> a = Root().AddClass("TA");
  ComPtr<HostAssociation> assoc = a->AddAssociation("FB", "TA");
  HostRole& role = *assoc->Role1();
  struct Case {
    const char* text;
    bool accepted;
  };
  // Accepted are an empty text, a number, n or *, and a range whose lower end is a number. "0..n"
  // therefore passes while "n..1" does not, and a missing end, a third part, a blank or a sign is
  // refused.
  const Case cardinalities[] = {{"", true},      {"5", true},      {"10", true},    {"0..9", true}, {"3..7", true},
                                {"1..*", true},  {"0..n", true},   {"0..N", true},  {"n", true},    {"*", true},
                                {"1..", false},  {"..5", false},   {"a..b", false}, {"x", false},   {"0..1..2", false},
                                {" 5", false},   {"n..1", false},  {"-1", false}};
  for (const Case& c : cardinalities) {
    const std::string error = Error([&] { role.SetCardinality(c.text); });
    if (c.accepted) {
      EXPECT_EQ(error, "(no error)") << c.text;
      // The text is kept as given: "0..N" is not turned into "0..n".
      EXPECT_EQ(role.Cardinality(), c.text);
    } else {
      EXPECT_EQ(error, std::string("\"") + c.text + "\" is not a cardinality") << c.text;
    }
  }
  // Case is ignored but the whole word is needed, so "protectedaccess" passes and "Public" does
  // not. Unlike a cardinality, the empty text is refused.
  const Case exports[] = {{"PublicAccess", true},        {"protectedaccess", true}, {"PrivateAccess", true},
                          {"ImplementationAccess", true}, {"Public", false},         {"", false}};
  for (const Case& c : exports) {
    const std::string error = Error([&] { a->SetExportControl(c.text); });
    EXPECT_EQ(error == "(no error)", c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_EQ(a->ExportControl(), c.text);  // stored as given
    }
  }
  EXPECT_EQ(Error([&] { role.SetContainment("ByPointer"); }), "\"ByPointer\" is not a containment");
  EXPECT_NO_THROW(role.SetContainment("byvalue"));
}

TEST_F(HostRulesTest, NamesRefusedByTheHost) {
  ComPtr<HostCategory> pkg = Root().AddCategory("Shapes");
  ComPtr<HostClass> cls = Root().AddClass("TShape");
  // Refusal compares the exact spelling, so "bad name" is still accepted below. That rename also
  // sets up the next check, where "BAD NAME" collides with the class.
  testing::RefuseNames(M(), {"Bad Name"});
  EXPECT_EQ(Error([&] { cls->SetName("Bad Name"); }), "the name \"Bad Name\" is refused");
  EXPECT_NO_THROW(cls->SetName("bad name"));
  // A class and a sub-category of one package may not share a name.
  EXPECT_EQ(Error([&] { Root().AddCategory("BAD NAME"); }),
            "Category \"Logical View\" already holds a class named \"BAD NAME\"");
  // The clash check ignores case. Its message names the kind of the element already there and
  // quotes the name in the caller's spelling.
  EXPECT_EQ(Error([&] { cls->SetName("shapes"); }),
            "Category \"Logical View\" already holds a category named \"shapes\"");
  EXPECT_EQ(Error([&] { Root().AddClass("SHAPES"); }),
            "Category \"Logical View\" already holds a category named \"SHAPES\"");
  EXPECT_EQ(Error([&] { pkg->SetName("Bad Name"); }), "the name \"Bad Name\" is refused");
  EXPECT_NO_THROW(cls->SetName(""));  // empty names are allowed
}

TEST_F(HostRulesTest, SupplierTextsAreResolvedOnceAtCreation) {
  ComPtr<HostCategory> a = Root().AddCategory("A");
  ComPtr<HostCategory> b = Root().AddCategory("B");
  ComPtr<HostClass> first = a->AddClass("TBase");
  ComPtr<HostClass> second = b->AddClass("TBase");
  ComPtr<HostClass> client = Root().AddClass("TClient");
  struct Case {
    const char* supplier;
    HostClass* expected;
  };
  // A bare name finds the first class of that name, here the one in A. A path has to start at the
  // root name, so "B::TBase" finds nothing although B holds such a class. Case is ignored in both
  // forms.
  const Case cases[] = {{"TBase", first.Get()},
                        {"tbase", first.Get()},
                        {"Logical View::B::TBase", second.Get()},
                        {"logical view::b::tbase", second.Get()},
                        {"B::TBase", nullptr},
                        {"TMissing", nullptr}};
  for (const Case& c : cases) {
    // Each round leaves its relation on the client, including those without a class, so six exist
    // after the loop.
    ComPtr<HostRelation> r = client->AddInheritRel("", c.supplier);
    EXPECT_EQ(r->SupplierClass(), c.expected) << c.supplier;
    // An unresolved relation keeps the text it was given, while a resolved one answers with the
    // full name of its class.
    EXPECT_EQ(r->SupplierName(), c.expected ? c.expected->GetQualifiedName() : std::string(c.supplier));
  }
  // The supplier name follows the class; a later class of the name is not picked up.
  ComPtr<HostRelation> r = client->AddRealizeRel("", "TLater");
  ComPtr<HostClass> later = Root().AddClass("TLater");
  EXPECT_EQ(r->SupplierClass(), nullptr);
  first->SetName("TRenamed");
  // The first relation was made from "TBase", yet it now shows the new name, because the name is
  // taken from the class and not from the stored text.
  EXPECT_EQ(client->GetInheritRelations()[0]->SupplierName(), "Logical View::A::TRenamed");
  // Four of the six inherit relations have a class. They point to only two different classes, so
  // the list keeps duplicates.
  EXPECT_EQ(client->GetSuperclasses().size(), 4u);
}

TEST_F(HostRulesTest, RolesOfAnAssociationAndOfASelfAssociation) {
  ComPtr<HostClass> shape = Root().AddClass("TShape");
  ComPtr<HostClass> drawing = Root().AddClass("TDrawing");
  ComPtr<HostClass> stranger = Root().AddClass("TStranger");
  // Role1 takes the given name and the supplier's class; Role2 stands for the class the call was
  // made on and starts without a name.
  ComPtr<HostAssociation> a = shape->AddAssociation("FOwner", "TDrawing");
  EXPECT_EQ(a->Role1()->Name(), "FOwner");
  EXPECT_EQ(a->Role1()->Class(), drawing.Get());
  EXPECT_EQ(a->Role2()->Class(), shape.Get());
  EXPECT_EQ(a->Role2()->Name(), "");
  EXPECT_TRUE(a->Role1()->Navigable() && a->Role2()->Navigable());
  EXPECT_EQ(a->Role1()->ExportControl(), "PublicAccess");
  struct Case {
    HostAssociation* association;
    HostClass* cls;
    HostRole* corresponding;
    HostRole* other;
  };
  ComPtr<HostAssociation> self = shape->AddAssociation("FNext", "TShape");
  // The corresponding role is the one whose class was asked for. In a self association both roles
  // match, and Role2 is then the corresponding one. A class at neither end gets null for both.
  const Case cases[] = {
      {a.Get(), shape.Get(), a->Role2(), a->Role1()},
      {a.Get(), drawing.Get(), a->Role1(), a->Role2()},
      {a.Get(), stranger.Get(), nullptr, nullptr},
      {self.Get(), shape.Get(), self->Role2(), self->Role1()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.association->GetCorrespondingRole(c.cls), c.corresponding) << c.cls->Name();
    EXPECT_EQ(c.association->GetOtherRole(c.cls), c.other) << c.cls->Name();
  }
  // An association is listed at both of its classes, but a self association only once: TShape has
  // two and TDrawing one.
  EXPECT_EQ(shape->GetAssociations().size(), 2u);
  EXPECT_EQ(drawing->GetAssociations().size(), 1u);
  EXPECT_EQ(Error([&] { stranger->DeleteAssociation(a.Get()); }), "the association does not belong to the class");
  // Either end may delete the association, not only the class that created it. The local ComPtr
  // keeps the dead object available for the two checks that follow.
  drawing->DeleteAssociation(a.Get());
  EXPECT_EQ(a->Model(), nullptr);
  EXPECT_EQ(Error([&] { a->Role1(); }), "object has been deleted");
}

TEST_F(HostRulesTest, PropertyDefaultsAndOverrides) {
  ComPtr<HostClass> cls = Root().AddClass("TFoo");
  struct Case {
    const char* name;
    const char* value;
  };
  for (const Case& c : {Case{"Kind", ""}, Case{"ComponentKind", ""}, Case{"ClassDiagram", ""},
                        Case{"Operation_Abstract", "False"}, Case{"Published", "False"}, Case{"Mode", ""},
                        Case{"operation_abstract", "False"}})
    EXPECT_EQ(cls->GetPropertyValue("Delphi", c.name), c.value) << c.name;
  // A wrong property name and a wrong tool name give different messages, so a misspelling is not
  // mistaken for an unset value.
  EXPECT_EQ(Error([&] { cls->GetPropertyValue("Delphi", "Knd"); }), "unknown property \"Knd\" of tool \"Delphi\"");
  EXPECT_EQ(Error([&] { cls->GetPropertyValue("Pascal", "Kind"); }), "unknown tool \"Pascal\"");
  EXPECT_FALSE(cls->IsOverriddenProperty("Delphi", "Kind"));
  // An override equal to the default is still an override.
  EXPECT_TRUE(cls->OverrideProperty("Delphi", "Operation_Abstract", "False"));
  EXPECT_TRUE(cls->IsOverriddenProperty("Delphi", "Operation_Abstract"));
  cls->OverrideProperty("Delphi", "kind", "interface");
  EXPECT_EQ(cls->GetPropertyValue("Delphi", "Kind"), "interface");
  // The newest override is the last entry. It was set as "kind" but is stored under the name the
  // tool registered.
  EXPECT_EQ(cls->Raw().overrides.back().name, "Kind");  // the registered spelling
  const std::vector<PropertyValue> all = cls->GetAllProperties();
  // The list covers every registered property, not just the two overridden here, and an override
  // replaces the default in its place.
  ASSERT_EQ(all.size(), 24u);
  EXPECT_EQ(all[0].name, "ClassDiagram");
  EXPECT_EQ(all[2].name, "Kind");
  EXPECT_EQ(all[2].value, "interface");
  EXPECT_EQ(all[2].tool, "Delphi");
  // A fixture may change a default or add a tool.
  testing::SetToolDefault(M(), "Delphi", "ClassDiagram", "Main");
  // This adds one new property and so raises the count from 24 to 25; the call before it only
  // changes an existing default.
  testing::SetToolDefault(M(), "Notes", "Owner", "nobody");
  EXPECT_EQ(Root().GetPropertyValue("Delphi", "ClassDiagram"), "Main");
  EXPECT_EQ(Root().GetPropertyValue("Notes", "Owner"), "nobody");
  EXPECT_EQ(cls->GetAllProperties().size(), 25u);
}

TEST_F(HostRulesTest, JournalRecordsEveryMutatingCallAndCountsChanges) {
  ComPtr<HostClass> cls = Root().AddClass("TFoo");
  // Setting the name it already has is still recorded, but without the changed mark. The second of
  // the equal overrides behaves the same way.
  cls->SetName("TFoo");
  cls->SetStereotype("Unit");
  cls->OverrideProperty("Delphi", "Kind", "class");
  cls->OverrideProperty("Delphi", "Kind", "class");
  EXPECT_EQ(testing::JournalLines(M()),
            (std::vector<std::string>{"AddClass Logical View(TFoo) [changed]", "Name Logical View::TFoo(TFoo)",
                                      "Stereotype Logical View::TFoo(Unit) [changed]",
                                      "OverrideProperty Logical View::TFoo(Delphi, Kind, class) [changed]",
                                      "OverrideProperty Logical View::TFoo(Delphi, Kind, class)"}));
  // Five calls were recorded and three of them altered something.
  EXPECT_EQ(testing::ChangeCount(M()), 3);
}

TEST_F(HostRulesTest, DiagramViewsNeedBothEndsShown) {
  ComPtr<HostClass> a = Root().AddClass("TA");
  ComPtr<HostClass> b = Root().AddClass("TB");
  ComPtr<HostClassDiagram> d = Root().AddClassDiagram("Main");
  ComPtr<HostAssociation> assoc = a->AddAssociation("FB", "TB");
  ComPtr<HostRelation> inherit = a->AddInheritRel("", "TB");
  EXPECT_TRUE(d->AddClass(a.Get()));
  // False means the class is already shown; that is not an error.
  EXPECT_FALSE(d->AddClass(a.Get()));
  EXPECT_EQ(Error([&] { d->AddAssociation(assoc.Get()); }), "the classes of the association are not shown");
  EXPECT_EQ(Error([&] { d->AddRelationView(inherit.Get()); }), "the classes of the relation are not shown");
  EXPECT_TRUE(d->AddClass(b.Get()));
  EXPECT_TRUE(d->AddAssociation(assoc.Get()));
  EXPECT_TRUE(d->Exists(assoc.Get()));
  // Showing both classes does not create the view of their relation; it has to be added
  // explicitly.
  EXPECT_EQ(d->GetViewFrom(inherit.Get()), nullptr);
  // Both ends are shown by now, so the next refusal can come only from this switch, as its
  // different message confirms.
  testing::RefuseRelationViews(M(), true);
  EXPECT_EQ(Error([&] { d->AddRelationView(inherit.Get()); }), "the view could not be added");
  d->Layout();
  EXPECT_EQ(d->layouts, 1);
}

TEST_F(HostRulesTest, ModuleAssignmentIsOrderedOnBothSidesWithoutDuplicates) {
  ComPtr<HostClass> a = Root().AddClass("TA");
  ComPtr<HostClass> b = Root().AddClass("TB");
  ComPtr<HostModule> m1 = M().RootSubsystem()->AddModule("M1");
  ComPtr<HostModule> m2 = M().RootSubsystem()->AddModule("M2");
  b->AddAssignedModule(m1.Get());
  a->AddAssignedModule(m2.Get());
  a->AddAssignedModule(m1.Get());
  a->AddAssignedModule(m1.Get());
  // The order is that of assignment, not of creation: TA received M2 before M1, and the repeated
  // M1 adds nothing. M1 in turn lists TB first because it was assigned to TB first.
  EXPECT_EQ(a->GetAssignedModules(), (std::vector<HostModule*>{m2.Get(), m1.Get()}));
  EXPECT_EQ(m1->GetAssignedClasses(), (std::vector<HostClass*>{b.Get(), a.Get()}));
}

TEST_F(HostRulesTest, OutstandingReferencesCountOnlyTheClientsOwn) {
  ComPtr<HostClass> cls = Root().AddClass("TFoo");
  // The category holds the class too, but only the reference of the local pointer is counted.
  EXPECT_EQ(testing::OutstandingReferences(*cls), 1);
  {
    ComPtr<HostClass> again(cls);
    EXPECT_EQ(testing::OutstandingReferences(*cls), 2);
  }
  // The raw pointer stays good after the release because the category still owns the class.
  HostClass* raw = cls.Get();
  cls = nullptr;
  EXPECT_EQ(testing::OutstandingReferences(*raw), 0);
}

}  // namespace
}  // namespace tw::plat::rosehost
