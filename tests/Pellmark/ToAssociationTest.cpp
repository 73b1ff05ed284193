// Attributes turned into associations on the Supplier View and the Client View.

#include "tests/Pellmark/ConversionFixture.h"

namespace tw::pellmark::test {
namespace {

using plat::TShift;

// TClient has an attribute of type TSupplier that carries every property the conversion copies,
// and one of a type that is no class.
const char* kClientModel = R"({"logical": {"name": "Logical View", "classes": [
    {"id": "c", "name": "TClient", "attributes": [
      {"name": "Main", "type": "TSupplier", "doc": "the main part", "static": true, "derived": true,
       "export": "ProtectedAccess"},
      {"name": "Label", "type": "String"}]},
    {"id": "s", "name": "TSupplier"}]}})";

const char* kClientModelDump =
    "Model\n"
    "  Category \"Logical View\"\n"
    "    Class \"TClient\" PublicAccess\n"
    "      Attribute \"Main\" : \"TSupplier\" ProtectedAccess static derived\n"
    "        doc \"the main part\"\n"
    "      Attribute \"Label\" : \"String\" PrivateAccess\n"
    "    Class \"TSupplier\" PublicAccess\n"
    "  Subsystem \"Component View\"\n";

// The model after Main became an association: what stays the same for every check box.
std::string AfterMain(const std::string& supplierRole, const std::string& clientRole) {
  return "Model\n"
         "  Category \"Logical View\"\n"
         "    Class \"TClient\" PublicAccess\n"
         "      Attribute \"Label\" : \"String\" PrivateAccess\n"
         "    Class \"TSupplier\" PublicAccess\n"
         "  Subsystem \"Component View\"\n"
         "  Association \"\" derived\n"
         "    Role1 \"Main\" -> \"Logical View::TSupplier\" ProtectedAccess" +
         supplierRole +
         " static\n"
         "      doc \"the main part\"\n"
         "    Role2 \"\" -> \"Logical View::TClient\" PublicAccess" +
         clientRole + "\n";
}

struct NewAssociationCase {
  const char* what;
  int box;  // as ConversionTest::CheckBox
  std::string supplierRole;
  std::string clientRole;
  const char* listed;  // LVAssoc afterwards
};

TEST_F(ConversionTest, SupplierViewMakesANewAssociationAsTheCheckBoxesSay) {
  const NewAssociationCase cases[] = {
      {"General Association", 0, " navigable", "", "TSupplier [state 2] key TSupplier; clients\n"},
      {"Aggregation by Reference", 1, " aggregate", " ByReference", "TSupplier [state 2] key TSupplier; clients\n"},
      {"Aggregation by Value", 2, " aggregate", " ByValue", "TSupplier [state 2] key TSupplier; clients\n"},
      {"none checked", -1, "", "", ""},
  };
  for (const NewAssociationCase& c : cases) {
    SCOPED_TRACE(c.what);
    TConverter& w = OpenOn(kClientModel);
    ASSERT_EQ(Dump(), kClientModelDump);
    if (c.box != 0) CheckBox(w, c.box);
    driver.ClickItem(*w.LVAttr, Item(*w.LVAttr, "TSupplier"));
    driver.Click(*w.bbtnRight);
    EXPECT_EQ(Dump(), AfterMain(c.supplierRole, c.clientRole));
    // The view is rebuilt from the changed model.
    EXPECT_EQ(DumpSuppliers(*w.LVAttr), "");
    EXPECT_EQ(DumpSuppliers(*w.LVAssoc), c.listed);
    EXPECT_EQ(Messages(), "");
    plat::Application().DestroyComponents();
  }
}

// TLine has two attributes of type TPoint and a third of its own type; TPath holds a TPoint too.
const char* kLineModel = R"({"logical": {"name": "Logical View", "classes": [
    {"id": "l", "name": "TLine", "attributes": [
      {"name": "Start", "type": "TPoint", "doc": "first"}, {"name": "Next", "type": "TLine"},
      {"name": "Stop", "type": "TPoint", "doc": "last"}]},
    {"id": "p", "name": "TPoint"},
    {"id": "q", "name": "TPath", "attributes": [{"name": "Origin", "type": "TPoint"}]}]}})";

TEST_F(ConversionTest, EveryAttributeOfASupplierBecomesAnAssociationOfItsOwn) {
  TConverter& w = OpenOn(kLineModel);
  ASSERT_EQ(DumpSuppliers(*w.LVAttr), "TPoint [state 2] key TPoint; clients TLine TLine TPath\n"
                                      "TLine [state 2] key TLine; clients TLine\n");
  // A drop of the TPoint item on the associations list; TLine is entered twice and its second pass
  // finds nothing left to convert.
  EXPECT_TRUE(driver.DragItem(*w.LVAttr, Item(*w.LVAttr, "TPoint"), *w.LVAssoc));
  EXPECT_EQ(Dump(),
            "Model\n"
            "  Category \"Logical View\"\n"
            "    Class \"TLine\" PublicAccess\n"
            "      Attribute \"Next\" : \"TLine\" PrivateAccess\n"
            "    Class \"TPoint\" PublicAccess\n"
            "    Class \"TPath\" PublicAccess\n"
            "  Subsystem \"Component View\"\n"
            "  Association \"\"\n"
            "    Role1 \"Origin\" -> \"Logical View::TPoint\" PrivateAccess navigable\n"
            "    Role2 \"\" -> \"Logical View::TPath\" PublicAccess\n"
            "  Association \"\"\n"
            "    Role1 \"Stop\" -> \"Logical View::TPoint\" PrivateAccess navigable\n"
            "      doc \"last\"\n"
            "    Role2 \"\" -> \"Logical View::TLine\" PublicAccess\n"
            "  Association \"\"\n"
            "    Role1 \"Start\" -> \"Logical View::TPoint\" PrivateAccess navigable\n"
            "      doc \"first\"\n"
            "    Role2 \"\" -> \"Logical View::TLine\" PublicAccess\n");
  EXPECT_EQ(DumpSuppliers(*w.LVAttr), "TLine [state 2] key TLine; clients TLine\n");
  EXPECT_EQ(DumpSuppliers(*w.LVAssoc), "TPoint [state 2] key TPoint; clients\n");
  EXPECT_EQ(Messages(), "");
}

TEST_F(ConversionTest, AllRightConvertsEverySupplierOfTheList) {
  TConverter& w = OpenOn(kLineModel);
  driver.Click(*w.bbtnAllRight);
  EXPECT_EQ(DumpSuppliers(*w.LVAttr), "");
  EXPECT_EQ(DumpSuppliers(*w.LVAssoc, true), "TLine [state 2] key TLine; clients\n"
                                             "TPoint [state 2] key TPoint; clients\n");
  for (const char* name : {"TLine", "TPoint", "TPath"}) EXPECT_TRUE(ClassNamed(name).attributes.empty()) << name;
  EXPECT_EQ(Model().associations.size(), 4u);
  // Several items picked with Ctrl convert together as well.
  TConverter& again = OpenOn(kLineModel);
  driver.ClickItem(*again.LVAttr, Item(*again.LVAttr, "TPoint"));
  driver.ClickItem(*again.LVAttr, Item(*again.LVAttr, "TLine"), {TShift::ssCtrl});
  driver.Click(*again.bbtnRight);
  EXPECT_EQ(DumpSuppliers(*again.LVAttr), "");
  EXPECT_EQ(Model().associations.size(), 4u);
}

// TClient's attribute Main : TSupplier, and an association already joining the two classes whose
// end at TSupplier is unnamed and not navigable (TSupplier navigates to TClient).
std::string ReuseModel(bool clientEndAggregate, const char* supplierEndName = "") {
  return std::string(R"({"logical": {"name": "Logical View", "classes": [
    {"id": "c", "name": "TClient", "attributes": [{"name": "Main", "type": "TSupplier", "doc": "kept"}]},
    {"id": "s", "name": "TSupplier"}]},
  "associations": [{"name": "Link", "roles": [
    {"name": ")") + supplierEndName + R"(", "class": "s", "navigable": false},
    {"name": "owner", "class": "c", "navigable": true, "aggregate": )" +
         (clientEndAggregate ? "true" : "false") + "}]}]}";
}

struct ReuseCase {
  const char* what;
  bool clientEndAggregate;
  int box;
  bool clientView;
  const char* supplierEnd;  // Role1 of Link afterwards
  const char* clientEnd;    // Role2 of Link afterwards
};

TEST_F(ConversionTest, AnAssociationAlreadyJoiningTheClassesIsReused) {
  const char* plain = "    Role2 \"owner\" -> \"Logical View::TClient\" PublicAccess navigable\n";
  const char* aggregate = "    Role2 \"owner\" -> \"Logical View::TClient\" PublicAccess navigable aggregate\n";
  const ReuseCase cases[] = {
      {"Supplier View, General Association", false, 0, false,
       "    Role1 \"Main\" -> \"Logical View::TSupplier\" PrivateAccess navigable\n", plain},
      // The Supplier View always makes the supplier's end navigable.
      {"Supplier View, none checked", false, -1, false,
       "    Role1 \"Main\" -> \"Logical View::TSupplier\" PrivateAccess navigable\n", plain},
      {"Supplier View, by value", false, 2, false,
       "    Role1 \"Main\" -> \"Logical View::TSupplier\" PrivateAccess navigable aggregate\n",
       "    Role2 \"owner\" -> \"Logical View::TClient\" PublicAccess navigable ByValue\n"},
      // An aggregating client's end: navigable, and no containment whatever the boxes say.
      {"Supplier View, by value, client's end aggregate", true, 2, false,
       "    Role1 \"Main\" -> \"Logical View::TSupplier\" PrivateAccess navigable\n", aggregate},
      {"Client View, General Association", false, 0, true,
       "    Role1 \"Main\" -> \"Logical View::TSupplier\" PrivateAccess navigable\n", plain},
      // The Client View keeps the navigability of a reused association.
      {"Client View, none checked", false, -1, true,
       "    Role1 \"Main\" -> \"Logical View::TSupplier\" PrivateAccess\n", plain},
      {"Client View, by reference", false, 1, true,
       "    Role1 \"Main\" -> \"Logical View::TSupplier\" PrivateAccess aggregate\n",
       "    Role2 \"owner\" -> \"Logical View::TClient\" PublicAccess navigable ByReference\n"},
      {"Client View, by reference, client's end aggregate", true, 1, true,
       "    Role1 \"Main\" -> \"Logical View::TSupplier\" PrivateAccess navigable\n", aggregate},
  };
  for (const ReuseCase& c : cases) {
    SCOPED_TRACE(c.what);
    TConverter& w = OpenOn(ReuseModel(c.clientEndAggregate));
    if (c.box != 0) CheckBox(w, c.box);
    if (c.clientView) {
      ShowClientView(w);
      EXPECT_TRUE(driver.DragNode(*w.MTAttr, Node(*w.MTAttr, "Main : TSupplier"), *w.MTAssoc));
    } else {
      driver.ClickItem(*w.LVAttr, Item(*w.LVAttr, "TSupplier"));
      driver.Click(*w.bbtnRight);
    }
    EXPECT_EQ(Dump(), std::string("Model\n"
                                  "  Category \"Logical View\"\n"
                                  "    Class \"TClient\" PublicAccess\n"
                                  "    Class \"TSupplier\" PublicAccess\n"
                                  "  Subsystem \"Component View\"\n"
                                  "  Association \"Link\"\n") +
                          c.supplierEnd + "      doc \"kept\"\n" + c.clientEnd);
    EXPECT_EQ(Messages(), "");
    plat::Application().DestroyComponents();
  }
}

TEST_F(ConversionTest, AnAssociationWhoseSupplierEndIsNamedIsNotTakenOver) {
  for (bool clientView : {false, true}) {
    SCOPED_TRACE(clientView ? "Client View" : "Supplier View");
    TConverter& w = OpenOn(ReuseModel(false, "spare"));
    if (clientView) {
      ShowClientView(w);
      driver.ClickNode(*w.MTAttr, Node(*w.MTAttr, "Main : TSupplier"));
      driver.Click(*w.SbbnRight);
    } else {
      driver.ClickItem(*w.LVAttr, Item(*w.LVAttr, "TSupplier"));
      driver.Click(*w.bbtnRight);
    }
    const std::string dump = Dump();
    EXPECT_NE(dump.find("    Role1 \"spare\" -> \"Logical View::TSupplier\" PublicAccess\n"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("    Role1 \"Main\" -> \"Logical View::TSupplier\" PrivateAccess navigable\n"),
              std::string::npos)
        << dump;
    EXPECT_EQ(Model().associations.size(), 2u);
    plat::Application().DestroyComponents();
  }
}

// An association whose end at the supplier already carries the attribute's name (the attribute was
// converted into it before, or the association was drawn by hand) is the attribute's own: it is
// reused on both views, and no second association of that name is made.
TEST_F(ConversionTest, AnAssociationWhoseSupplierEndHasTheAttributesNameIsReused) {
  for (bool clientView : {false, true}) {
    SCOPED_TRACE(clientView ? "Client View" : "Supplier View");
    TConverter& w = OpenOn(ReuseModel(false, "Main"));
    if (clientView) {
      ShowClientView(w);
      driver.ClickNode(*w.MTAttr, Node(*w.MTAttr, "Main : TSupplier"));
      driver.Click(*w.SbbnRight);
    } else {
      driver.ClickItem(*w.LVAttr, Item(*w.LVAttr, "TSupplier"));
      driver.Click(*w.bbtnRight);
    }
    EXPECT_EQ(Dump(), "Model\n"
                      "  Category \"Logical View\"\n"
                      "    Class \"TClient\" PublicAccess\n"
                      "    Class \"TSupplier\" PublicAccess\n"
                      "  Subsystem \"Component View\"\n"
                      "  Association \"Link\"\n"
                      "    Role1 \"Main\" -> \"Logical View::TSupplier\" PrivateAccess navigable\n"
                      "      doc \"kept\"\n"
                      "    Role2 \"owner\" -> \"Logical View::TClient\" PublicAccess navigable\n");
    EXPECT_EQ(Messages(), "");
    plat::Application().DestroyComponents();
  }
}

// Of an unnamed association and one whose supplier end has the attribute's name, the named one is
// taken, wherever it stands, and the unnamed one is left as it was.
TEST_F(ConversionTest, TheAssociationNamedAfterTheAttributeIsPreferredToAnUnnamedOne) {
  const char* model = R"({"logical": {"name": "Logical View", "classes": [
    {"id": "c", "name": "TClient", "attributes": [{"name": "Main", "type": "TSupplier"}]},
    {"id": "s", "name": "TSupplier"}]},
  "associations": [
    {"name": "Spare", "roles": [{"name": "", "class": "s", "navigable": false},
                                {"name": "", "class": "c", "navigable": false}]},
    {"name": "Link", "roles": [{"name": "Main", "class": "s", "navigable": false},
                               {"name": "", "class": "c", "navigable": false}]}]})";
  for (bool clientView : {false, true}) {
    SCOPED_TRACE(clientView ? "Client View" : "Supplier View");
    TConverter& w = OpenOn(model);
    if (clientView) {
      ShowClientView(w);
      driver.ClickNode(*w.MTAttr, Node(*w.MTAttr, "Main : TSupplier"));
      driver.Click(*w.SbbnRight);
    } else {
      driver.ClickItem(*w.LVAttr, Item(*w.LVAttr, "TSupplier"));
      driver.Click(*w.bbtnRight);
    }
    const std::string dump = Dump();
    EXPECT_NE(dump.find("  Association \"Spare\"\n"
                        "    Role1 \"\" -> \"Logical View::TSupplier\" PublicAccess\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("  Association \"Link\"\n"
                        "    Role1 \"Main\" -> \"Logical View::TSupplier\" PrivateAccess navigable\n"),
              std::string::npos)
        << dump;
    EXPECT_EQ(Model().associations.size(), 2u);
    plat::Application().DestroyComponents();
  }
}

// TClient's attributes: one of a class's type, one of a type that names no class, one of an
// integer type; an association whose far end has no class lies among TClient's associations.
const char* kClientViewModel = R"({"logical": {"name": "Logical View", "classes": [
    {"id": "c", "name": "TClient", "attributes": [
      {"name": "Main", "type": "TSupplier"}, {"name": "Lost", "type": "TMissing"},
      {"name": "Width", "type": "Integer"}]},
    {"id": "s", "name": "TSupplier", "attributes": [{"name": "Back", "type": "TClient"}]}]},
  "associations": [{"name": "Ghost", "roles": [
    {"name": "ghost", "supplier": "TNowhere", "navigable": true},
    {"name": "", "class": "c", "navigable": false}]}]})";

TEST_F(ConversionTest, ClientViewConvertsThePickedAttributeNodes) {
  TConverter& w = OpenOn(kClientViewModel);
  ShowClientView(w);
  const std::string before = Dump();
  // A class node picked with them converts nothing; an attribute whose type names no class stays.
  driver.ClickNode(*w.MTAttr, Node(*w.MTAttr, "Main : TSupplier"), {TShift::ssCtrl});
  driver.ClickNode(*w.MTAttr, Node(*w.MTAttr, "Lost : TMissing"), {TShift::ssCtrl});
  driver.ClickNode(*w.MTAttr, Node(*w.MTAttr, "TSupplier"), {TShift::ssCtrl});
  driver.Click(*w.SbbnRight);
  EXPECT_EQ(Messages(), "");
  EXPECT_EQ(Dump(),
            "Model\n"
            "  Category \"Logical View\"\n"
            "    Class \"TClient\" PublicAccess\n"
            "      Attribute \"Lost\" : \"TMissing\" PrivateAccess\n"
            "      Attribute \"Width\" : \"Integer\" PrivateAccess\n"
            "    Class \"TSupplier\" PublicAccess\n"
            "      Attribute \"Back\" : \"TClient\" PrivateAccess\n"
            "  Subsystem \"Component View\"\n"
            "  Association \"Ghost\"\n"
            "    Role1 \"ghost\" -> \"TNowhere\" (unresolved) PublicAccess navigable\n"
            "    Role2 \"\" -> \"Logical View::TClient\" PublicAccess\n"
            "  Association \"\"\n"
            "    Role1 \"Main\" -> \"Logical View::TSupplier\" PrivateAccess navigable\n"
            "    Role2 \"\" -> \"Logical View::TClient\" PublicAccess\n")
      << "before:\n"
      << before;
  // Both trees are rebuilt and fully expanded.
  EXPECT_EQ(DumpClientTree(*w.MTAttr),
            "TClient [state 2] {TClient}\n"
            "  Lost : TMissing [state 3] {Lost}\n"
            "  Width : Integer [state 3] {Width}\n"
            "TSupplier [state 2] {TSupplier}\n"
            "  Back : TClient [state 3] {Back}\n");
  EXPECT_EQ(DumpClientTree(*w.MTAssoc),
            "TClient [state 2] {TClient}\n"
            "  ghost - ? [state 4] {Ghost}\n"
            "  Main - TSupplier [state 4] {}\n"
            "TSupplier [state 2] {TSupplier}\n");
  for (TMultTree* tree : {w.MTAttr, w.MTAssoc}) {
    for (plat::TTreeNode* node : tree->Items().TopLevel()) {
      if (node->HasChildren()) {
        EXPECT_TRUE(node->Expanded()) << node->Text();
      }
    }
  }
}

TEST_F(ConversionTest, AllRightOnTheClientViewConvertsEveryAttributeNode) {
  TConverter& w = OpenOn(kClientViewModel);
  CheckBox(w, 2);
  driver.SwitchTab(*w.PageSetQuor, *w.TabSource);
  driver.Click(*w.SbbtnAllRight);
  EXPECT_EQ(Messages(), "");
  EXPECT_EQ(DumpClientTree(*w.MTAttr),
            "TClient [state 2] {TClient}\n"
            "  Lost : TMissing [state 3] {Lost}\n"
            "  Width : Integer [state 3] {Width}\n"
            "TSupplier [state 2] {TSupplier}\n");
  // Back is converted after Main and finds the association made for Main, whose end at TClient is
  // unnamed: it takes that end over. The end at TSupplier aggregates, so TClient's end becomes
  // navigable; it keeps the containment Main's conversion gave it.
  const std::string dump = Dump();
  EXPECT_EQ(dump.substr(dump.find("  Association \"\"\n")),
            "  Association \"\"\n"
            "    Role1 \"Main\" -> \"Logical View::TSupplier\" PrivateAccess aggregate\n"
            "    Role2 \"Back\" -> \"Logical View::TClient\" PrivateAccess navigable ByValue\n");
  EXPECT_EQ(Model().associations.size(), 2u);
}

TEST_F(ConversionTest, RefusedChangesAreReportedAndTheWindowStays) {
  // A write-protected package: the first change is refused, nothing changes.
  TConverter& w = OpenOn(kClientModel);
  host::testing::SetModifiable(*Model().RootCategory(), false);
  const std::string before = Dump();
  driver.ClickItem(*w.LVAttr, Item(*w.LVAttr, "TSupplier"));
  driver.Click(*w.bbtnRight);
  EXPECT_EQ(Messages(), "Category \"Logical View\" is write protected\n");
  EXPECT_EQ(Dump(), before);
  driver.SwitchTab(*w.PageSetQuor, *w.TabSource);
  driver.ChoosePopupItem(*w.MTAttr, {5, 200}, "Expand");
  driver.ClickNode(*w.MTAttr, Node(*w.MTAttr, "Main : TSupplier"));
  driver.Click(*w.SbbnRight);
  EXPECT_EQ(Messages(), "Category \"Logical View\" is write protected\n"
                        "Category \"Logical View\" is write protected\n");
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(w.Showing());

  // An attribute deleted behind the window's back.
  plat::MessageBoxes().ClearShown();
  host::testing::SetModifiable(*Model().RootCategory(), true);
  host::testing::DeleteFromModel(*ClassNamed("TClient").attributes.front());
  driver.Click(*w.SbbnRight);
  EXPECT_EQ(Messages(), "object has been deleted\n");
  EXPECT_TRUE(Model().associations.empty());
}

std::string JournalText(host::HostModel& model) {
  std::string text;
  for (const std::string& line : host::testing::JournalLines(model)) text += line + "\n";
  return text;
}

TEST_F(ConversionTest, TheAttributeGoesOnlyAfterEverythingWasCopied) {
  TConverter& w = OpenOn(kClientModel);
  CheckBox(w, 1);
  Model().ClearJournal();
  driver.ClickItem(*w.LVAttr, Item(*w.LVAttr, "TSupplier"));
  driver.Click(*w.bbtnRight);
  // The host names a role after the class at the other end: "TSupplier::" is the client's end,
  // "TClient::Main" the supplier's.
  EXPECT_EQ(JournalText(Model()),
            "AddAssociation Logical View::TClient(Main, TSupplier) [changed]\n"
            "Navigable Logical View::TSupplier::(False) [changed]\n"
            "Navigable Logical View::TClient::Main(False) [changed]\n"
            "Aggregate Logical View::TClient::Main(True) [changed]\n"
            "Containment Logical View::TSupplier::(ByReference) [changed]\n"
            "Documentation Logical View::TClient::Main(the main part) [changed]\n"
            "Derived Logical View::TClient::(True) [changed]\n"
            "Static Logical View::TClient::Main(True) [changed]\n"
            "ExportControl Logical View::TClient::Main(ProtectedAccess) [changed]\n"
            "DeleteAttribute Logical View::TClient(Main) [changed]\n");
}

}  // namespace
}  // namespace tw::pellmark::test
