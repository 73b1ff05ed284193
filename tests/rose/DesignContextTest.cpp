// The design context over small models: finding and creating its category with the category's
// diagram, the owner's map entries and the two-categories warning, showing a class with the
// classes it relates to and their views, and the CLASS_DIAGRAMS switch.

#include "rose/DesignContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/FeatureMapping.h"
#include "platform/rosehost/HostTesting.h"
#include "rose/RoseUtilities.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/support/RoseLibraryFixture.h"

namespace tw::rose {
namespace {

namespace host = plat::rosehost;

// Shapes shows its classes on "Main". TA inherits from TBase (shown nowhere yet) and from TGone
// in "Deleted Items", realizes IShape, depends on TUtil and has two associations: one navigable
// toward TB, one whose far end (toward TC) is not navigable.
constexpr char kModel[] = R"({
  "logical": {"name": "Logical View",
    "categories": [
      {"name": "Shapes", "props": {"Delphi": {"ClassDiagram": "Main"}},
       "diagrams": [{"name": "Main"}, {"name": "Other"}],
       "categories": [{"name": "Found"}],
       "classes": [
         {"id": "ta", "name": "TA",
          "inherits": [{"name": "", "class": "tbase"}, {"name": "", "class": "tgone"}],
          "realizes": [{"name": "", "class": "ishape"}],
          "dependencies": [{"name": "", "class": "tutil"}]},
         {"id": "tb", "name": "TB"},
         {"id": "tc", "name": "TC"},
         {"id": "tbase", "name": "TBase"},
         {"id": "ishape", "name": "IShape", "stereotype": "Interface"},
         {"id": "tutil", "name": "TUtil"}]},
      {"name": "Plain"},
      {"name": "Locked", "modifiable": false, "categories": [{"name": "Inside"}]},
      {"name": "Deleted Items", "classes": [{"id": "tgone", "name": "TGone"}]}]},
  "associations": [
    {"name": "", "roles": [{"name": "FB", "class": "tb"}, {"name": "", "class": "ta", "navigable": false}]},
    {"name": "", "roles": [{"name": "FC", "class": "tc", "navigable": false}, {"name": "", "class": "ta"}]}]
})";

// The owner's side of the calls, recorded in order.
class TRecordingOwner : public TDesignContextOwner {
 public:
  std::string ContextDescription() const override { return "Unit Shapes"; }
  void CheckContextCategory(const Category& category) const override {
    if (theRoseUtilities->IsDeadItem(category)) throw tw::Exception("A Rose object has been deleted for Unit Shapes");
  }
  void RegisterContextCategory(const Category& category) override { calls.push_back("register " + category.Name()); }
  // A category deleted in the model can no longer be found in the map: the owner raises.
  void UnregisterContextCategory(const Category& category) override {
    CheckContextCategory(category);
    calls.push_back("unregister " + category.Name());
  }
  std::vector<std::string> calls;
};

class DesignContextTest : public test::TRoseLibraryTest {
 protected:
  void SetUp() override {
    TRoseLibraryTest::SetUp();
    LoadModel(kModel);
    core::theFeatureMapping = std::make_unique<core::TFeatureMapping>();
  }
  void TearDown() override {
    core::theFeatureMapping.reset();
    TRoseLibraryTest::TearDown();
  }

  static void SetClassDiagrams(bool on) {
    core::theFeatureMapping->Enabled[static_cast<std::size_t>(core::TFeature::CLASS_DIAGRAMS)] = on;
  }
  Category Cat(const std::string& path) { return Wrap<Category>(HostModel().FindCategories(path).at(0)); }
  Class Cls(const std::string& path) { return Wrap<Class>(HostModel().FindClasses(path).at(0)); }
  std::vector<std::string> Journal() { return host::testing::JournalLines(HostModel()); }
  // The journal's lines after the first count of them.
  std::vector<std::string> JournalSince(std::size_t count) {
    const std::vector<std::string> journal = Journal();
    return std::vector<std::string>(journal.begin() + static_cast<long>(count), journal.end());
  }
  // The views of a diagram of a category, as the dump shows them.
  std::string Views(const std::string& categoryPath, const std::string& diagram) {
    std::string text;
    for (const auto& d : HostModel().FindCategories(categoryPath).at(0)->diagrams) {
      if (d->Raw().name != diagram) continue;
      for (const auto& v : d->views) text += v->Item()->GetQualifiedName() + "\n";
    }
    return text;
  }
  int Layouts(const std::string& categoryPath, const std::string& diagram) {
    for (const auto& d : HostModel().FindCategories(categoryPath).at(0)->diagrams)
      if (d->Raw().name == diagram) return d->layouts;
    return -1;
  }

  TRecordingOwner owner;
};

TEST_F(DesignContextTest, ACreatedCategoryGetsItsStereotypeItsNamedDiagramAndAPlaceOnTheParentsDiagram) {
  host::testing::SetToolDefault(HostModel(), "Delphi", "ClassDiagram", "Overview");
  const std::size_t before = Journal().size();
  TDesignContext context(&owner);
  context.EnsureCategory(Cat("Logical View::Shapes"), "Circles", "Unit");

  const Category circles = context.GetCategory();
  ASSERT_TRUE(circles);
  EXPECT_EQ(circles.GetQualifiedName(), "Logical View::Shapes::Circles");
  EXPECT_EQ(circles.Stereotype(), "Unit");
  EXPECT_TRUE(context.CreatedCategory());
  ASSERT_TRUE(context.Diagram());
  EXPECT_EQ(context.Diagram().Name(), "Overview");
  EXPECT_EQ(Views("Logical View::Shapes", "Main"), "Logical View::Shapes::Circles\n");
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"register Circles"}));

  EXPECT_EQ(JournalSince(before),
            (std::vector<std::string>{
                "AddCategory Logical View::Shapes(Circles) [changed]",
                "DeleteClassDiagram Logical View::Shapes::Circles(Main) [changed]",  // a new category's own
                "AddClassDiagram Logical View::Shapes::Circles(Overview) [changed]",
                "Stereotype Logical View::Shapes::Circles(Unit) [changed]",
                "AddCategory Logical View::Shapes::Main(Logical View::Shapes::Circles) [changed]",
            }));

  // Created here: the diagram is laid out (and again on every later call).
  context.LayoutIfCreated();
  context.LayoutIfCreated();
  EXPECT_EQ(Layouts("Logical View::Shapes::Circles", "Overview"), 2);
}

TEST_F(DesignContextTest, AFoundCategoryGetsNoDiagramAndIsNotLaidOut) {
  host::testing::SetToolDefault(HostModel(), "Delphi", "ClassDiagram", "Overview");
  const std::size_t before = Journal().size();
  TDesignContext context(&owner);
  context.EnsureCategory(Cat("Logical View::Shapes"), "FOUND", "Unit");
  EXPECT_EQ(context.GetCategory().GetQualifiedName(), "Logical View::Shapes::Found");
  EXPECT_FALSE(context.CreatedCategory());
  EXPECT_EQ(Journal().size(), before);
  // The existing category's property names a diagram it does not have: it is not created.
  EXPECT_FALSE(context.Diagram());
  context.EnsureDiagram();
  EXPECT_FALSE(context.Diagram());
  context.LayoutIfCreated();
  EXPECT_EQ(Journal().size(), before);

  // A context that has its category already looks nothing up.
  context.EnsureCategory(Cat("Logical View::Plain"), "Other", "");
  EXPECT_EQ(context.GetCategory().GetQualifiedName(), "Logical View::Shapes::Found");
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"register Found"}));
}

TEST_F(DesignContextTest, AReadOnlyParentRaisesBeforeAnythingIsLookedUpOrCreated) {
  TDesignContext context(&owner);
  for (const char* name : {"Inside", "New"}) {
    EXPECT_EQ(test::MessageOf([&] { context.EnsureCategory(Cat("Logical View::Locked"), name, ""); }),
              "Category \"Logical View::Locked\" is read only, and so cannot be modified.");
  }
  EXPECT_FALSE(context.GetCategory());
  EXPECT_TRUE(owner.calls.empty());
}

TEST_F(DesignContextTest, TwoLiveCategoriesForOneOwnerWarnAndTheLatterWins) {
  {
    TDesignContext context(&owner);
    context.SetCategory(Cat("Logical View::Shapes"));
    context.SetCategory(Cat("Logical View::Shapes"));  // the same one again: no warning
    EXPECT_TRUE(display.lines.empty());
    context.SetCategory(Cat("Logical View::Plain"));
    EXPECT_TRUE(context.GetCategory().Is(Cat("Logical View::Plain")));
    ASSERT_EQ(display.lines.size(), 4u);
    EXPECT_EQ(display.lines[0], "09:05:07 warning: Category Shapes");
    EXPECT_EQ(display.lines[1], "                  and category Plain");
    EXPECT_EQ(display.lines[2], "                  are both associated with Unit Shapes");
    EXPECT_EQ(display.lines[3], "                  Using the latter.");
  }
  // The context's end takes its category out of the owner's map.
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"register Shapes", "unregister Shapes", "register Shapes",
                                                   "unregister Shapes", "register Plain", "unregister Plain"}));
}

TEST_F(DesignContextTest, ACategoryDeletedInTheModelIsReportedByTheOwnerAndTheContextStillEndsQuietly) {
  {
    TDesignContext context(&owner);
    context.SetCategory(Cat("Logical View::Plain"));
    host::testing::DeleteFromModel(*HostModel().FindCategories("Logical View::Plain").at(0));
    EXPECT_EQ(test::MessageOf([&] { context.GetCategory(); }), "A Rose object has been deleted for Unit Shapes");
    // Ending the context fails to take the dead category out of the map; the failure is swallowed.
  }
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"register Plain"}));
  EXPECT_TRUE(display.lines.empty());
  // A temporary context has no owner to ask.
  TDesignContext temporary(nullptr);
  temporary.SetCategory(Cat("Logical View::Shapes"));
  EXPECT_TRUE(temporary.GetCategory());
}

TEST_F(DesignContextTest, AClassIsShownAfterTheClassesItRelatesToAndThenTheViewsOfItsRelations) {
  TDesignContext context(&owner);
  context.SetCategory(Cat("Logical View::Shapes"));
  const std::size_t before = Journal().size();
  context.AddClassToDiagram(Cls("Logical View::Shapes::TA"));

  EXPECT_EQ(JournalSince(before),
            (std::vector<std::string>{
                "AddClass Logical View::Shapes::Main(Logical View::Shapes::TBase) [changed]",
                "AddClass Logical View::Shapes::Main(Logical View::Shapes::IShape) [changed]",
                "AddClass Logical View::Shapes::Main(Logical View::Shapes::TB) [changed]",
                "AddClass Logical View::Shapes::Main(Logical View::Shapes::TUtil) [changed]",
                "AddClass Logical View::Shapes::Main(Logical View::Shapes::TA) [changed]",
                "AddRelationView Logical View::Shapes::Main(Logical View::Shapes::TA::) [changed]",
                "AddRelationView Logical View::Shapes::Main(Logical View::Shapes::TA::) [changed]",
                "AddAssociation Logical View::Shapes::Main(Logical View::Shapes::TA::) [changed]",
            }));
  // TGone lies in "Deleted Items": neither it nor its relation is shown, and nothing is reported;
  // TC lies behind a role that is not navigable.
  EXPECT_TRUE(display.lines.empty());
  EXPECT_EQ(Views("Logical View::Shapes", "Other"), "");
  // A diagram is only laid out for a category created through the context.
  context.LayoutIfCreated();
  EXPECT_EQ(Layouts("Logical View::Shapes", "Main"), 0);
}

TEST_F(DesignContextTest, ViewsTheHostRefusesAreReportedWithTheDiagramsQualifiedName) {
  host::testing::RefuseRelationViews(HostModel(), true);
  TDesignContext context(&owner);
  context.SetCategory(Cat("Logical View::Shapes"));
  context.AddClassToDiagram(Cls("Logical View::Shapes::TA"));
  std::vector<std::string> firstLines;
  for (const std::string& line : display.lines)
    if (line.rfind("09:05:07 ", 0) == 0) firstLines.push_back(line);
  EXPECT_EQ(firstLines, (std::vector<std::string>{
                            "09:05:07 warning: Inherit relation from TA to TBase could not be added to diagram.",
                            "09:05:07 warning: Realize relation from TA to IShape could not be added to diagram.",
                            "09:05:07 warning: Association from TA to TB could not be added to diagram.",
                        }));
  ASSERT_EQ(display.lines.size(), 6u);
  EXPECT_EQ(display.lines[5], "                  It needs to be manually added to diagram \"Shapes::Main\"");
}

TEST_F(DesignContextTest, WithClassDiagramsOffNoDiagramIsReadCreatedOrChanged) {
  SetClassDiagrams(false);
  host::testing::SetToolDefault(HostModel(), "Delphi", "ClassDiagram", "Overview");
  const std::size_t before = Journal().size();
  TDesignContext context(&owner);
  context.EnsureCategory(Cat("Logical View::Shapes"), "Circles", "");
  EXPECT_FALSE(context.Diagram());
  context.LayoutIfCreated();
  TDesignContext shapes(&owner);
  shapes.SetCategory(Cat("Logical View::Shapes"));
  shapes.AddClassToDiagram(Cls("Logical View::Shapes::TA"));
  EXPECT_FALSE(shapes.Diagram());
  EXPECT_EQ(JournalSince(before),
            (std::vector<std::string>{"AddCategory Logical View::Shapes(Circles) [changed]",
                                      "DeleteClassDiagram Logical View::Shapes::Circles(Main) [changed]"}));
}

TEST_F(DesignContextTest, RenamingChangesTheCategoryWhenThereIsOne) {
  TDesignContext context(&owner);
  context.RenameCategory("Nothing");
  context.SetCategory(Cat("Logical View::Plain"));
  context.RenameCategory("Simple");
  EXPECT_EQ(Cat("Logical View::Simple").Name(), "Simple");
}

}  // namespace
}  // namespace tw::rose
