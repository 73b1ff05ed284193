// The typed wrappers against the in-memory host: every call crosses IDispatch.

#include "rose/RoseItems.h"

#include <gtest/gtest.h>

#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/HostClassObjects.h"
#include "platform/rosehost/HostTesting.h"
#include "platform/rosehost/ModelDump.h"
#include "platform/rosehost/ModelFile.h"

namespace tw::rose {
namespace {

namespace host = plat::rosehost;

// Drives the typed wrappers against a host that lives in the same process. A test gets a Model
// from App(), changes or reads it through wrappers, and then compares the result with what other
// wrappers return or with what the host objects report directly through app. Each test has its own
// fixture object and so its own host application, which keeps models from leaking between tests.
// Build supplies a shared small model, and Error turns a HostError into text that can be compared.
class RoseWrappersTest : public ::testing::Test {
 protected:
  // Every call wraps the same host object, so a test may build through one Application and read
  // back through another.
  Application App() { return Application(ComPtr<IDispatch>(app.Get())); }
  // Members are destroyed in reverse order of declaration, so app goes first and classes outlives
  // it.
  host::HostClassObjects classes;
  ComPtr<host::HostApplication> app{new host::HostApplication};
};

// Only HostError is turned into text; another exception type passes through and fails the test.
// The fixed text for a normal return makes a comparison with an expected message fail too when
// nothing was thrown.
std::string Error(const std::function<void()>& f) {
  try {
    f();
  } catch (const HostError& e) {
    return e.what();
  }
  return "(no error)";
}

// A small model made the way the system makes one.
void Build(const Model& model) {
  Category root = model.RootCategory();
  Category shapes = root.AddCategory("Shapes");
  shapes.SetStereotype("Unit");
  shapes.OverrideProperty("Delphi", "ClassDiagram", "Main");
  Class shape = shapes.AddClass("TShape");
  shape.SetDocumentation("The base.");
  // The name is set through a temporary wrapper, and ReadingBackThroughTheWrappers finds it again
  // through a new one, so the value lives in the host and not in the wrapper.
  shape.ExportControl().SetName("ProtectedAccess");
  Class circle = shapes.AddClass("TCircle");
  // TShape must exist by now: the host resolves the supplier text when the relation is made and
  // does not pick up a class added later.
  circle.AddInheritRel("", shape.GetQualifiedName());
  Attribute radius = circle.AddAttribute("FRadius", "Double", "");
  radius.Containment().SetName("ByValue");
  Operation draw = circle.AddOperation("Draw", "");
  draw.AddParameter("Canvas", "TCanvas", "", 1);
  // Position 1 inserts at the front, so Canvas, added a line earlier, moves to second place and
  // the dump lists First before it.
  draw.AddParameter("First", "Integer", "", 1);
  Association a = circle.AddAssociation("FOwner", "TShape");
  a.Role1().SetCardinality("0..1");
  a.Role2().SetNavigable(false);
  // A new category already has a diagram named "Main", and the lookup ignores case, so "main"
  // finds it without adding one.
  ClassDiagram main = shapes.ClassDiagrams().GetFirst("main");
  main.AddClass(shape);
  main.AddClass(circle);
  // Both classes have to be on the diagram before this call, because the host refuses a relation
  // view while an end is not shown.
  main.AddRelationView(circle.GetInheritRelations().GetAt(1));
  Subsystem root2 = model.RootSubsystem();
  Module unit = root2.AddModule("Shapes");
  unit.SetLanguage("Delphi");
  unit.AttachFile("Shapes.pas", 1);
  circle.AddAssignedModule(unit);
}

TEST_F(RoseWrappersTest, AModelBuiltThroughTheWrappersSavesAndLoadsToTheSameDump) {
  Build(App().CurrentModel());
  const std::string dump = host::Dump(*app->CurrentModel());
  ComPtr<host::HostModel> loaded = host::ReadModel(host::WriteModel(*app->CurrentModel()), "m.json");
  EXPECT_EQ(host::Dump(*loaded), dump);
  // Equal dumps would also result if a detail were missing from both, so parameter order and the
  // relation view are looked for in the text itself.
  EXPECT_NE(dump.find("Parameter \"First\" : \"Integer\"\n          Parameter \"Canvas\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("view InheritRelation \"Logical View::Shapes::TCircle\" -> \"Logical View::Shapes::TShape\""),
            std::string::npos)
      << dump;
}

// Client references still held on the elements of a category, its classes and their members.
long Outstanding(const host::HostCategory& category) {
  // Starts with the category's own count and adds its contents; the recursion below brings in
  // sub-categories at any depth. Associations are not reached from here, so the release test goes
  // through them separately.
  long n = category.OutstandingReferences();
  for (const auto& d : category.diagrams) n += d->OutstandingReferences();
  for (const auto& c : category.classes) {
    n += c->OutstandingReferences();
    for (const auto& a : c->attributes) n += a->OutstandingReferences();
    for (const auto& o : c->operations) {
      n += o->OutstandingReferences();
      for (const auto& p : o->params) n += p->OutstandingReferences();
    }
    for (const auto& r : c->inherits) n += r->OutstandingReferences();
  }
  for (const auto& k : category.categories) n += Outstanding(*k);
  return n;
}

TEST_F(RoseWrappersTest, WrappersReleaseEveryReferenceTheyTook) {
  // A plain reference, so that the test adds nothing to the counts it is about to check.
  host::HostModel& model = *app->CurrentModel();
  {
    Build(App().CurrentModel());
    Class circle = App().CurrentModel().RootCategory().Categories().GetAt(1).Classes().GetAt(2);
    // Shows that the count reacts while circle is still held; without this, the zero after the
    // block could come from a count that never moves.
    EXPECT_GT(Outstanding(*model.RootCategory()), 0);
  }
  EXPECT_EQ(Outstanding(*model.RootCategory()), 0);
  for (const auto& a : model.associations) {
    EXPECT_EQ(a->OutstandingReferences(), 0);
    // The two roles are objects with counts of their own, apart from that of their association.
    EXPECT_EQ(a->role1->OutstandingReferences() + a->role2->OutstandingReferences(), 0);
  }
  EXPECT_EQ(model.OutstandingReferences(), 0);
}

TEST_F(RoseWrappersTest, ReadingBackThroughTheWrappers) {
  Build(App().CurrentModel());
  Model model = App().CurrentModel();
  Category shapes = model.RootCategory().Categories().GetFirst("SHAPES");
  ASSERT_TRUE(shapes);
  EXPECT_TRUE(shapes.IsLoaded() && shapes.IsModifiable());
  EXPECT_FALSE(shapes.TopLevel());
  EXPECT_TRUE(shapes.ParentCategory().TopLevel());
  std::vector<std::string> names;
  for (Class c : shapes.Classes()) names.push_back(c.Name());
  EXPECT_EQ(names, (std::vector<std::string>{"TShape", "TCircle"}));
  Class circle = shapes.Classes().GetAt(2);
  Class shape = circle.GetSuperclasses().GetAt(1);
  // Two wrappers of one element are separate C++ objects, so Is compares the elements behind them.
  EXPECT_TRUE(shape.Is(shapes.Classes().GetAt(1)));
  EXPECT_EQ(shape.ExportControl().Name(), "ProtectedAccess");
  Association a = circle.GetAssociations().GetAt(1);
  // TCircle created the association and therefore stands at Role2. Its other role is Role1, which
  // leads to the supplier TShape.
  EXPECT_TRUE(a.GetCorrespondingRole(circle).Is(a.Role2()));
  EXPECT_TRUE(a.GetOtherRole(circle).GetClass().Is(shape));
  EXPECT_EQ(a.Role1().SupplierName(), "Logical View::Shapes::TShape");
  EXPECT_EQ(circle.Attributes().GetAt(1).Containment().Name(), "ByValue");
  EXPECT_EQ(circle.GetAssignedModules().GetAt(1).Files().GetAt(1).Path(), "Shapes.pas");
  EXPECT_EQ(model.GetAllModules().Count(), 1);
  EXPECT_EQ(model.FindClasses("logical view::shapes::tcircle").Count(), 1);
  EXPECT_EQ(circle.IdentifyClass(), "Class");
  EXPECT_EQ(circle.GetModel().GetFileName(), "");
  // The list holds registered properties with their effective values, so the override made in
  // Build appears as "Main" in the first entry.
  const Collection<PropertyEntry> props = shapes.GetAllProperties();
  EXPECT_EQ(props.GetAt(1).Name(), "ClassDiagram");
  EXPECT_EQ(props.GetAt(1).Value(), "Main");
  EXPECT_EQ(props.GetAt(1).ToolName(), "Delphi");
}

TEST_F(RoseWrappersTest, CastsFailuresAndDeadItems) {
  Model model = App().CurrentModel();
  Class cls = model.RootCategory().AddClass("TFoo");
  Item item = cls;
  EXPECT_TRUE(item.As<Class>());
  // As throws when the element lacks the interface, while TryAs gives an empty wrapper. As on an
  // empty Item does not throw either and stays empty.
  EXPECT_EQ(Error([&] { item.As<Category>(); }), "interface not supported");
  EXPECT_FALSE(item.TryAs<Category>());
  EXPECT_FALSE(Item().As<Class>());
  EXPECT_EQ(Error([&] { model.RootCategory().Classes().GetAt(5); }), "index 5 out of range 1..1");
  EXPECT_EQ(Error([&] { cls.AddAssociation("F", "TFoo").Role1().SetCardinality("lots"); }),
            "\"lots\" is not a cardinality");
  // The deletion happens on the host side while cls still holds its reference. From then on
  // GetModel answers empty and Name throws, but IdentifyClass still works.
  host::testing::DeleteFromModel(*app->CurrentModel()->RootCategory()->Classes()[0]);
  EXPECT_FALSE(cls.GetModel());
  EXPECT_EQ(Error([&] { cls.Name(); }), "object has been deleted");
  EXPECT_EQ(cls.IdentifyClass(), "Class");
}

TEST_F(RoseWrappersTest, ObjectsMadeByClassAndTheSelection) {
  Model model = App().CurrentModel();
  Class a = model.RootCategory().AddClass("TA");
  Collection<Class> list = NewClassCollection();
  list.Add(a);
  // A collection made by class accepts the same element twice: the count becomes 2, and IndexOf
  // gives the first position, 1. The collection a category hands out refuses changes, as checked
  // below.
  list.Add(a);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.IndexOf(a), 1);
  list.RemoveAll();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(Error([&] { model.RootCategory().Classes().RemoveAll(); }), "the collection cannot be changed");
  Model scratch = NewModel();
  EXPECT_FALSE(scratch.Is(App().CurrentModel()));
  EXPECT_EQ(scratch.RootCategory().Name(), "Logical View");
  host::testing::SetSelection(*app->CurrentModel(), {app->CurrentModel()->RootCategory()->Classes()[0]});
  EXPECT_TRUE(model.GetSelectedItems().GetAt(1).Is(a));
  EXPECT_TRUE(model.GetSelectionFallback().GetAt(1).Is(a));
}

TEST_F(RoseWrappersTest, TextsCrossAsUtf8AndTheCurrentModelIsAskedAnew) {
  // This one wrapper is kept across the model swap below. It finds the empty new model afterwards
  // only because CurrentModel asks the host on each call.
  Application application = App();
  Class cls = application.CurrentModel().RootCategory().AddClass("Größe");
  cls.SetDocumentation("Zeile 1\r\nZeile 2 – ünd");
  EXPECT_EQ(app->CurrentModel()->RootCategory()->Classes()[0]->Name(), "Größe");
  EXPECT_EQ(cls.Documentation(), "Zeile 1\r\nZeile 2 – ünd");
  ComPtr<host::HostModel> other = host::HostApplication::NewModel();
  app->SetCurrentModel(other.Get());
  EXPECT_EQ(application.CurrentModel().RootCategory().Classes().Count(), 0);
  // The first model was closed with the swap: its items are dead for those still holding them.
  EXPECT_FALSE(cls.GetModel());
}

TEST_F(RoseWrappersTest, AddInsAndContextMenus) {
  Application application = App();
  Collection<AddIn> addIns = application.GetAddInManager().AddIns();
  const int index = addIns.FindFirst("delphi");
  // Positions start at 1. The assertion stops the test here, since GetAt would be of no use with a
  // failed lookup.
  ASSERT_EQ(index, 1);
  AddIn delphi = addIns.GetAt(index);
  EXPECT_EQ(delphi.Name(), "Delphi");
  ContextMenuItem item = delphi.AddContextMenuItem(3, "Delphi Properties...", "DelphiProperties");
  item.SetMenuState(0);
  EXPECT_EQ(item.MenuState(), 0);
  EXPECT_EQ(item.InternalName(), "DelphiProperties");
  ASSERT_EQ(app->AddInManager()->Find("Delphi")->menuItems.size(), 1u);
  EXPECT_EQ(app->AddInManager()->Find("Delphi")->menuItems[0]->caption, "Delphi Properties...");
  application.SetAddInStarted(true);
  EXPECT_TRUE(app->startFlag);
  EXPECT_EQ(application.GetMainWnd(), 0);
}

}  // namespace
}  // namespace tw::rose
