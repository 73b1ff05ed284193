// The Supplier View's lists and the Client View's trees as they are built from the chosen classes.

#include "tests/Pellmark/ConverterFixture.h"
#include "tests/Pellmark/ViewDumps.h"

#include "Utilities/Pellmark/TraverseUnit.h"
#include "platform/widgets/Dumps.h"

namespace tw::pellmark::test {
namespace {

// The root category holds TClient (with the given attributes) and TSupplier, which has neither
// attributes nor associations of its own; the sub-package "Far" holds TFar. Only the root package
// is searched in these tests, so TFar is never chosen.
std::string CaseModel(const std::string& clientAttributes, const std::string& associations) {
  // Both arguments are pasted between the brackets of a JSON array: pass objects separated by
  // commas, or an empty text for an empty array. The ids c, s and f are what Role takes as its
  // class id.
  return R"({"logical": {"name": "Logical View", "classes": [
      {"id": "c", "name": "TClient", "attributes": [)" +
         clientAttributes + R"(]},
      {"id": "s", "name": "TSupplier"}],
    "categories": [{"name": "Far", "classes": [{"id": "f", "name": "TFar"}]}]},
  "associations": [)" +
         associations + "]}";
}

// The name and type go into the JSON unescaped, so they must not contain quotes or backslashes.
std::string Attribute(const char* name, const char* type) {
  return std::string(R"({"name": ")") + name + R"(", "type": ")" + type + R"("})";
}

// A role at the class of the given id (none: a role whose class names nothing in the model).
std::string Role(const char* name, const char* classId, bool navigable, bool aggregate = false) {
  // The first character of classId is read to choose between the two forms, so pass an empty text
  // for no class, not a null pointer.
  std::string role = std::string(R"({"name": ")") + name + R"(", )";
  role += *classId != '\0' ? std::string(R"("class": ")") + classId + R"(", )" : R"("supplier": "TMissing", )";
  return role + R"("navigable": )" + (navigable ? "true" : "false") + R"(, "aggregate": )" +
         (aggregate ? "true" : "false") + "}";
}

// The order of the roles matters little to the views, which look for the far role from each class
// in turn; an association can thus be listed from both ends.
std::string Association(const char* name, const std::string& role1, const std::string& role2) {
  return std::string(R"({"name": ")") + name + R"(", "roles": [)" + role1 + ", " + role2 + "]}";
}

// Fixture for the table-driven tests below, which open a fresh window over a fresh model for each
// row.
class ViewRefreshTest : public ConverterTest {
 protected:
  // Starts a window over the model, then picks the root package alone and shows the Supplier View.
  TConverter& OpenOnRootPackage(const std::string& modelText) {
    // The application is stored before the window is opened, because Open gets only a plain
    // pointer to it.
    apps.push_back(MakeApplication(modelText));
    TConverter& w = Open(apps.back().Get());
    driver.SwitchTab(*w.PageSetQuor, *w.TabSelect);
    driver.ClickNode(*w.mtSelector, Package(w, "Logical View"));
    // Showing the tab is what builds the supplier lists, so the package must be picked first.
    // Callers can read LVAttr and LVAssoc at once, but must switch to TabSource before reading the
    // client trees.
    driver.SwitchTab(*w.PageSetQuor, *w.TabTarget);
    return w;
  }

  // Holds a reference to each application until the fixture goes, so the model of an earlier row
  // is not dropped while a later row runs.
  std::vector<ComPtr<HostApplication>> apps;
};

// Expected text for one set of associations. The child lines in clientNodes start with two blanks,
// and the name in braces is that of the association the node carries, not of the far class.
struct AssociationCase {
  const char* what;
  std::string associations;
  const char* suppliers;    // LVAssoc
  const char* clientNodes;  // the children of TClient in MTAssoc
};

// A far role counts when it is navigable or aggregate. The supplier list also needs its class to
// be among the chosen ones, while the client tree does not: TFar gives no supplier item but still
// the node "far - TFar". Two associations to TSupplier give one supplier item but two nodes. Items
// in LVAssoc have a key and no clients.
TEST_F(ViewRefreshTest, AssociationsListTheirChosenNavigableOrAggregateFarClasses) {
  const AssociationCase cases[] = {
      {"navigable far role", Association("A", Role("cli", "c", false), Role("sup", "s", true)),
       "TSupplier [state 2] key TSupplier; clients\n", "  sup - TSupplier [state 4] {A}\n"},
      {"aggregate far role, not navigable", Association("A", Role("cli", "c", false), Role("sup", "s", false, true)),
       "TSupplier [state 2] key TSupplier; clients\n", "  sup - TSupplier [state 4] {A}\n"},
      {"far role neither navigable nor aggregate", Association("A", Role("cli", "c", true), Role("sup", "s", false)),
       // Seen from TSupplier the far role is TClient's, which is navigable.
       "TClient [state 2] key TClient; clients\n", ""},
      {"both ends navigable", Association("A", Role("cli", "c", true), Role("sup", "s", true)),
       "TSupplier [state 2] key TSupplier; clients\nTClient [state 2] key TClient; clients\n",
       "  sup - TSupplier [state 4] {A}\n"},
      {"far class not chosen", Association("A", Role("cli", "c", false), Role("far", "f", true)), "",
       "  far - TFar [state 4] {A}\n"},
      {"navigable self-association", Association("A", Role("next", "c", true), Role("prev", "c", false)),
       "TClient [state 2] key TClient; clients\n", "  next - TClient [state 4] {A}\n"},
      {"far role without class", Association("A", Role("cli", "c", false), Role("ghost", "", true)), "",
       "  ghost - ? [state 4] {A}\n"},
      {"two associations to one supplier",
       Association("A", Role("cli", "c", false), Role("first", "s", true)) + ", " +
           Association("B", Role("cli", "c", false), Role("second", "s", false, true)),
       "TSupplier [state 2] key TSupplier; clients\n",
       "  first - TSupplier [state 4] {A}\n  second - TSupplier [state 4] {B}\n"},
  };
  for (const AssociationCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The model has no attributes here, so LVAttr must stay empty whatever the associations are.
    TConverter& w = OpenOnRootPackage(CaseModel("", c.associations));
    EXPECT_EQ(DumpSuppliers(*w.LVAssoc), c.suppliers);
    EXPECT_EQ(DumpSuppliers(*w.LVAttr), "");
    driver.SwitchTab(*w.PageSetQuor, *w.TabSource);
    const std::string tree = DumpClientTree(*w.MTAssoc);
    // Keeps only TClient's part of the tree by cutting at the class node of TSupplier. The search
    // text includes the state and the braces, so a child such as "sup - TSupplier [state 4] {A}"
    // does not end the cut early. Without the cut, the row where only TClient's end is navigable
    // would also show TSupplier's child.
    EXPECT_EQ(tree.substr(0, tree.find("TSupplier [state 2] {TSupplier}")),
              std::string("TClient [state 2] {TClient}\n") + c.clientNodes);
  }
}

// Expected supplier items for one set of attributes on TClient; TSupplier has none, so each client
// listed is TClient.
struct AttributeCase {
  const char* what;
  std::string attributes;
  const char* suppliers;  // LVAttr
};

// The type text is matched to a chosen class with case respected. Each matching attribute adds its
// owner as a client, duplicates included: Main and Spare, both of type TSupplier, give one item
// with "clients TClient TClient". Items follow the order of the attributes, and a class may be its
// own supplier.
TEST_F(ViewRefreshTest, AttributesListTheChosenClassNamedExactlyByTheirType) {
  const AttributeCase cases[] = {
      {"one attribute of a chosen class's type", Attribute("Main", "TSupplier"),
       "TSupplier [state 2] key TSupplier; clients TClient\n"},
      {"two attributes of that type", Attribute("Main", "TSupplier") + ", " + Attribute("Spare", "TSupplier"),
       "TSupplier [state 2] key TSupplier; clients TClient TClient\n"},
      {"type differing in case only", Attribute("Main", "tsupplier"), ""},
      {"case-only difference after an exact one",
       Attribute("Main", "TSupplier") + ", " + Attribute("Lower", "TSUPPLIER"),
       "TSupplier [state 2] key TSupplier; clients TClient\n"},
      {"type naming a class not chosen", Attribute("Far", "TFar"), ""},
      {"type naming no class", Attribute("Width", "Integer"), ""},
      {"type naming its own class", Attribute("Next", "TClient") + ", " + Attribute("Main", "TSupplier"),
       "TClient [state 2] key TClient; clients TClient\nTSupplier [state 2] key TSupplier; clients TClient\n"},
  };
  for (const AttributeCase& c : cases) {
    SCOPED_TRACE(c.what);
    TConverter& w = OpenOnRootPackage(CaseModel(c.attributes, ""));
    EXPECT_EQ(DumpSuppliers(*w.LVAttr), c.suppliers);
    EXPECT_EQ(DumpSuppliers(*w.LVAssoc), "");
  }
}

// TOwner has attributes and associations of every kind; TLone has neither, and its class node is
// still shown in both client trees.
const char* kClientsModel = R"({"logical": {"name": "Logical View", "classes": [
    {"id": "owner", "name": "TOwner", "attributes": [
      {"name": "Main", "type": "TPart"}, {"name": "Label", "type": "String"}]},
    {"id": "part", "name": "TPart", "attributes": [{"name": "Owner", "type": "TOwner"}]},
    {"id": "lone", "name": "TLone"}],
  "categories": [{"name": "Far", "classes": [{"id": "far", "name": "TFar"}]}]},
  "associations": [
    {"name": "ToFar", "roles": [{"name": "owner", "class": "owner", "navigable": false},
                                {"name": "far", "class": "far", "navigable": true}]},
    {"name": "Hidden", "roles": [{"name": "back", "class": "owner", "navigable": false},
                                 {"name": "hidden", "class": "part", "navigable": false}]},
    {"name": "Pieces", "roles": [{"name": "whole", "class": "owner", "navigable": false},
                                 {"name": "piece", "class": "part", "navigable": false, "aggregate": true}]},
    {"name": "Ghost", "roles": [{"name": "mine", "class": "owner", "navigable": false},
                                {"name": "ghost", "supplier": "TMissing", "navigable": true}]}]})";

// Follows one model through both views and back, to show that what is displayed depends on the
// chosen classes and not on how often a tab was opened.
TEST_F(ViewRefreshTest, ClientTreesShowEveryChosenClassWithItsAttributesAndListedAssociations) {
  TConverter& w = OpenOnRootPackage(kClientsModel);
  driver.SwitchTab(*w.PageSetQuor, *w.TabSource);
  // Attributes are shown whatever their type names, so "Label : String" appears here although it
  // yields no supplier item. The braces show that a child node carries the attribute itself.
  EXPECT_EQ(DumpClientTree(*w.MTAttr),
            "TOwner [state 2] {TOwner}\n"
            "  Main : TPart [state 3] {Main}\n"
            "  Label : String [state 3] {Label}\n"
            "TPart [state 2] {TPart}\n"
            "  Owner : TOwner [state 3] {Owner}\n"
            "TLone [state 2] {TLone}\n");
  // Hidden is missing because its far role is neither navigable nor aggregate. TPart has no
  // children for the same reason: seen from it, the far roles "back" and "whole" at TOwner are
  // neither.
  EXPECT_EQ(DumpClientTree(*w.MTAssoc),
            "TOwner [state 2] {TOwner}\n"
            "  far - TFar [state 4] {ToFar}\n"
            "  piece - TPart [state 4] {Pieces}\n"
            "  ghost - ? [state 4] {Ghost}\n"
            "TPart [state 2] {TPart}\n"
            "TLone [state 2] {TLone}\n");
  // Each tree carries its own node objects; the trees are left collapsed.
  EXPECT_NE(w.MTAttr->Items().GetFirstNode()->Object(), w.MTAssoc->Items().GetFirstNode()->Object());
  for (TMultTree* tree : {w.MTAttr, w.MTAssoc}) {
    for (plat::TTreeNode* node : tree->Items().TopLevel()) EXPECT_FALSE(node->Expanded()) << node->Text();
  }

  // Showing a view again builds it anew rather than adding to it.
  driver.SwitchTab(*w.PageSetQuor, *w.TabTarget);
  // The first two lines come from LVAttr (Main and Owner), the third from LVAssoc (Pieces). ToFar
  // adds nothing because TFar is not chosen, and Ghost adds nothing because its role has no class.
  const std::string suppliers = DumpSuppliers(*w.LVAttr) + DumpSuppliers(*w.LVAssoc);
  EXPECT_EQ(suppliers,
            "TPart [state 2] key TPart; clients TOwner\n"
            "TOwner [state 2] key TOwner; clients TPart\n"
            "TPart [state 2] key TPart; clients\n");
  driver.SwitchTab(*w.PageSetQuor, *w.TabSource);
  driver.SwitchTab(*w.PageSetQuor, *w.TabTarget);
  EXPECT_EQ(DumpSuppliers(*w.LVAttr) + DumpSuppliers(*w.LVAssoc), suppliers);
  driver.SwitchTab(*w.PageSetQuor, *w.TabSource);
  // Three class nodes plus three children in each tree; a rebuild that did not clear first would
  // give 12.
  EXPECT_EQ(w.MTAttr->Items().Count(), 6);
  EXPECT_EQ(w.MTAssoc->Items().Count(), 6);
}

// A new window already yields classes without any click, so the selection has to be removed
// explicitly to reach the empty state.
TEST_F(ViewRefreshTest, NothingSelectedLeavesBothViewsEmpty) {
  ComPtr<HostApplication> app = MakeApplication(kClientsModel);
  TConverter& w = Open(app.Get());
  driver.SwitchTab(*w.PageSetQuor, *w.TabSource);
  // Both views must have been filled before, otherwise finding them empty at the end would not
  // show that the rebuild cleared them.
  ASSERT_GT(w.MTAttr->Items().Count(), 0);
  driver.SwitchTab(*w.PageSetQuor, *w.TabTarget);
  ASSERT_GT(w.LVAttr->Items().Count(), 0);

  driver.SwitchTab(*w.PageSetQuor, *w.TabSelect);
  driver.ClickNode(*w.mtSelector, Package(w, "Far"));
  // Clicking a node first and then the empty space leaves no node selected; the views change only
  // when their tabs are shown again.
  driver.ClickEmptySpace(*w.mtSelector);
  driver.SwitchTab(*w.PageSetQuor, *w.TabTarget);
  EXPECT_EQ(plat::DumpList(*w.LVAttr) + plat::DumpList(*w.LVAssoc), "");
  driver.SwitchTab(*w.PageSetQuor, *w.TabSource);
  EXPECT_EQ(plat::DumpTree(*w.MTAttr) + plat::DumpTree(*w.MTAssoc), "");
  EXPECT_TRUE(plat::MessageBoxes().Shown().empty());
}

// Calls the caption and node functions of TTraverse directly, since the fault cases pair values
// that the normal walk over a class's own associations would not produce.
TEST_F(ViewRefreshTest, AssociationCaptionNeedsTheAssociationTheClassAndAFarRole) {
  ComPtr<HostApplication> app = MakeApplication(kClientsModel);
  plat::Variant owner;
  plat::Variant ghost;
  plat::Variant lone;
  {
    const plat::Variant root = RoseGet(plat::Variant(app), "currentModel");
    const plat::Variant classes = RoseGet(RoseGet(root, "rootCategory"), "classes");
    // Collections count from 1: TOwner is the first class and TLone the third. Ghost is the fourth
    // association of TOwner, as getAssociations also returns Hidden, which the views leave out.
    owner = RoseGet(classes, "GetAt", {plat::Variant(int32_t{1})});
    lone = RoseGet(classes, "GetAt", {plat::Variant(int32_t{3})});
    const plat::Variant associations = RoseGet(owner, "getAssociations");
    ghost = RoseGet(associations, "GetAt", {plat::Variant(int32_t{4})});
  }
  EXPECT_EQ(TTraverse::AssociationCaption(ghost, owner), "ghost - ?");
  // The integer 0 stands for a value that holds no object. TLone is a valid class, but Ghost has
  // it at neither end, so no role can be called the far one.
  const struct {
    const char* what;
    plat::Variant association;
    plat::Variant cls;
  } faults[] = {
      {"no association", plat::Variant(), owner},
      {"no class", ghost, plat::Variant(int32_t{0})},
      {"a class at neither end: no far role", ghost, lone},
  };
  for (const auto& f : faults) {
    EXPECT_THROW(TTraverse::AssociationCaption(f.association, f.cls), tw::Exception) << f.what;
  }

  // Adding the node checks the same way and leaves no node behind.
  TConverter& w = Open(app.Get());
  // No tab has been switched in this window, so MTAssoc has not been filled yet and a count above
  // 0 could only come from the failed call.
  TTraverse traverse(w);
  EXPECT_THROW(traverse.AddAssociationNode(nullptr, ghost, lone), tw::Exception);
  EXPECT_EQ(w.MTAssoc->Items().Count(), 0);
}

}  // namespace
}  // namespace tw::pellmark::test
