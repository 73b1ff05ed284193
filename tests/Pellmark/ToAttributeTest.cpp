// Associations turned into attributes on the Supplier View and the Client View.

#include "tests/Pellmark/ConversionFixture.h"

namespace tw::pellmark::test {
namespace {

using plat::TShift;

// TClient, TSupplier and TOther in the root category, with the given associations.
std::string Classes(const std::string& associations) {
  return R"({"logical": {"name": "Logical View", "classes": [
      {"id": "c", "name": "TClient"}, {"id": "s", "name": "TSupplier"}, {"id": "o", "name": "TOther"}]},
    "associations": [)" +
         associations + "]}";
}

// TClient navigates to TSupplier; the end at TSupplier carries every property the conversion
// copies.
const char* kToSupplier =
    R"({"name": "A", "derived": true, "roles": [{"name": "cli", "class": "c", "navigable": false},
        {"name": "sup", "class": "s", "navigable": true, "static": true, "export": "ProtectedAccess",
         "doc": "the supplier"}]})";

const char* kHead =
    "Model\n"
    "  Category \"Logical View\"\n"
    "    Class \"TClient\" PublicAccess\n";
const char* kSupAttribute =
    "      Attribute \"sup\" : \"TSupplier\" ProtectedAccess static derived\n"
    "        doc \"the supplier\"\n";
const char* kSupplierAndOther =
    "    Class \"TSupplier\" PublicAccess\n"
    "    Class \"TOther\" PublicAccess\n"
    "  Subsystem \"Component View\"\n";

struct SupplierCase {
  const char* what;
  std::string associations;
  std::string after;  // the dump
};

TEST_F(ConversionTest, SupplierViewTurnsTheSuppliersAssociationsIntoAttributes) {
  const SupplierCase cases[] = {
      {"navigable at the supplier", kToSupplier, std::string(kHead) + kSupAttribute + kSupplierAndOther},
      {"aggregate at the supplier",
       R"({"name": "A", "roles": [{"name": "cli", "class": "c", "navigable": false},
           {"name": "part", "class": "s", "navigable": false, "aggregate": true}]})",
       std::string(kHead) + "      Attribute \"part\" : \"TSupplier\" PublicAccess\n" + kSupplierAndOther},
      // Neither navigable nor aggregate at TSupplier (TSupplier is listed through TOther), and an
      // association whose far end has no class: both stay.
      {"left alone",
       std::string(kToSupplier) +
           R"(, {"name": "B", "roles": [{"name": "x", "class": "s", "navigable": false},
                  {"name": "y", "class": "o", "navigable": true}]},
                {"name": "G", "roles": [{"name": "ghost", "supplier": "TNowhere", "navigable": false},
                  {"name": "z", "class": "s", "navigable": true}]})",
       std::string(kHead) + kSupAttribute + kSupplierAndOther +
           "  Association \"B\"\n"
           "    Role1 \"x\" -> \"Logical View::TSupplier\" PublicAccess\n"
           "    Role2 \"y\" -> \"Logical View::TOther\" PublicAccess navigable\n"
           "  Association \"G\"\n"
           "    Role1 \"ghost\" -> \"TNowhere\" (unresolved) PublicAccess\n"
           "    Role2 \"z\" -> \"Logical View::TSupplier\" PublicAccess navigable\n"},
      // Named after the far role, the near role's other properties.
      {"self-association",
       R"({"name": "S", "roles": [{"name": "next", "class": "s", "navigable": true, "doc": "far"},
           {"name": "prev", "class": "s", "navigable": false, "doc": "near", "export": "ProtectedAccess"}]})",
       std::string(kHead) +
           "    Class \"TSupplier\" PublicAccess\n"
           "      Attribute \"next\" : \"TSupplier\" ProtectedAccess\n"
           "        doc \"near\"\n"
           "    Class \"TOther\" PublicAccess\n"
           "  Subsystem \"Component View\"\n"},
  };
  for (const SupplierCase& c : cases) {
    SCOPED_TRACE(c.what);
    TConverter& w = OpenOn(Classes(c.associations));
    driver.ClickItem(*w.LVAssoc, Item(*w.LVAssoc, "TSupplier"));
    driver.Click(*w.bbtnLeft);
    EXPECT_EQ(Dump(), c.after);
    EXPECT_EQ(Messages(), "");
    plat::Application().DestroyComponents();
  }
}

TEST_F(ConversionTest, AnAssociationNeededTheOtherWayIsKeptWithTheSupplierEndCleared) {
  TConverter& w = OpenOn(Classes(R"({"name": "Both", "roles": [
      {"name": "cli", "class": "c", "navigable": true},
      {"name": "sup", "class": "s", "navigable": true, "aggregate": true, "containment": "ByValue",
       "doc": "gone"}]})"));
  ASSERT_EQ(DumpSuppliers(*w.LVAssoc), "TSupplier [state 2] key TSupplier; clients\n"
                                       "TClient [state 2] key TClient; clients\n");
  // A drop of TSupplier on the attribute-types list.
  EXPECT_TRUE(driver.DragItem(*w.LVAssoc, Item(*w.LVAssoc, "TSupplier"), *w.LVAttr));
  EXPECT_EQ(Dump(), std::string(kHead) + "      Attribute \"sup\" : \"TSupplier\" PublicAccess\n" +
                        "        doc \"gone\"\n" + kSupplierAndOther +
                        "  Association \"Both\"\n"
                        "    Role1 \"cli\" -> \"Logical View::TClient\" PublicAccess navigable\n"
                        "    Role2 \"\" -> \"Logical View::TSupplier\" PublicAccess\n");
  EXPECT_EQ(DumpSuppliers(*w.LVAssoc), "TClient [state 2] key TClient; clients\n");
  // The other direction in turn: TSupplier is no longer listed, so the association goes.
  driver.ClickItem(*w.LVAssoc, Item(*w.LVAssoc, "TClient"));
  driver.Click(*w.bbtnLeft);
  EXPECT_EQ(Dump(), std::string(kHead) + "      Attribute \"sup\" : \"TSupplier\" PublicAccess\n" +
                        "        doc \"gone\"\n" +
                        "    Class \"TSupplier\" PublicAccess\n"
                        "      Attribute \"cli\" : \"TClient\" PublicAccess\n"
                        "    Class \"TOther\" PublicAccess\n"
                        "  Subsystem \"Component View\"\n");
  EXPECT_EQ(DumpSuppliers(*w.LVAssoc), "");
  EXPECT_EQ(Messages(), "");
}

// TClient navigates to TSupplier and to TOther; TOther navigates to TSupplier.
const std::string kThreeSuppliers = Classes(
    R"({"name": "A", "roles": [{"name": "cli", "class": "c", "navigable": false},
        {"name": "sup", "class": "s", "navigable": true}]},
       {"name": "B", "roles": [{"name": "cli", "class": "c", "navigable": false},
        {"name": "oth", "class": "o", "navigable": true}]},
       {"name": "C", "roles": [{"name": "from", "class": "o", "navigable": false},
        {"name": "to", "class": "s", "navigable": true}]})");

TEST_F(ConversionTest, SeveralSuppliersAreTakenWhenTheCommandStarts) {
  const std::string after = std::string(kHead) +
                            "      Attribute \"oth\" : \"TOther\" PublicAccess\n"
                            "      Attribute \"sup\" : \"TSupplier\" PublicAccess\n"
                            "    Class \"TSupplier\" PublicAccess\n"
                            "    Class \"TOther\" PublicAccess\n"
                            "      Attribute \"to\" : \"TSupplier\" PublicAccess\n"
                            "  Subsystem \"Component View\"\n";
  {
    TConverter& w = OpenOn(kThreeSuppliers);
    ASSERT_EQ(DumpSuppliers(*w.LVAssoc), "TSupplier [state 2] key TSupplier; clients\n"
                                         "TOther [state 2] key TOther; clients\n");
    driver.Click(*w.bbtnAllLeft);
    EXPECT_EQ(DumpSuppliers(*w.LVAssoc), "");
  }
  EXPECT_EQ(Dump(), after);
  plat::Application().DestroyComponents();
  {
    // Picked with Ctrl: TSupplier is converted first, while TOther is still listed as a supplier,
    // so C is kept with TSupplier's end cleared; TOther's own end of C is not navigable, so its
    // turn leaves C as it is.
    TConverter& w = OpenOn(kThreeSuppliers);
    driver.ClickItem(*w.LVAssoc, Item(*w.LVAssoc, "TSupplier"));
    driver.ClickItem(*w.LVAssoc, Item(*w.LVAssoc, "TOther"), {TShift::ssCtrl});
    driver.Click(*w.bbtnLeft);
    EXPECT_EQ(DumpSuppliers(*w.LVAssoc), "");
  }
  EXPECT_EQ(Dump(), std::string(kHead) +
                        "      Attribute \"sup\" : \"TSupplier\" PublicAccess\n"
                        "      Attribute \"oth\" : \"TOther\" PublicAccess\n"
                        "    Class \"TSupplier\" PublicAccess\n"
                        "    Class \"TOther\" PublicAccess\n"
                        "      Attribute \"to\" : \"TSupplier\" PublicAccess\n"
                        "  Subsystem \"Component View\"\n"
                        "  Association \"C\"\n"
                        "    Role1 \"from\" -> \"Logical View::TOther\" PublicAccess\n"
                        "    Role2 \"\" -> \"Logical View::TSupplier\" PublicAccess\n");
  EXPECT_EQ(Messages(), "");
}

// On the Client View: TClient navigates to TSupplier, to a role without a class and to itself;
// TClient and TOther navigate to each other.
const std::string kClientViewAssociations = Classes(
    R"({"name": "A", "derived": true, "roles": [{"name": "cli", "class": "c", "navigable": false},
        {"name": "sup", "class": "s", "navigable": true, "doc": "to the supplier", "static": true}]},
       {"name": "G", "roles": [{"name": "mine", "class": "c", "navigable": false},
        {"name": "ghost", "supplier": "TNowhere", "navigable": true}]},
       {"name": "S", "roles": [{"name": "next", "class": "c", "navigable": true, "doc": "far"},
        {"name": "prev", "class": "c", "navigable": false, "doc": "near"}]},
       {"name": "B", "roles": [{"name": "mate", "class": "c", "navigable": true},
        {"name": "other", "class": "o", "navigable": true}]})");

// The associations of kClientViewAssociations as the dump shows them.
const std::string kA =
    "  Association \"A\" derived\n"
    "    Role1 \"cli\" -> \"Logical View::TClient\" PublicAccess\n"
    "    Role2 \"sup\" -> \"Logical View::TSupplier\" PublicAccess navigable static\n"
    "      doc \"to the supplier\"\n";
const std::string kG =
    "  Association \"G\"\n"
    "    Role1 \"mine\" -> \"Logical View::TClient\" PublicAccess\n"
    "    Role2 \"ghost\" -> \"TNowhere\" (unresolved) PublicAccess navigable\n";
const std::string kS =
    "  Association \"S\"\n"
    "    Role1 \"next\" -> \"Logical View::TClient\" PublicAccess navigable\n"
    "      doc \"far\"\n"
    "    Role2 \"prev\" -> \"Logical View::TClient\" PublicAccess\n"
    "      doc \"near\"\n";
const std::string kB =
    "  Association \"B\"\n"
    "    Role1 \"mate\" -> \"Logical View::TClient\" PublicAccess navigable\n"
    "    Role2 \"other\" -> \"Logical View::TOther\" PublicAccess navigable\n";

struct NodeCase {
  const char* what;
  const char* node;       // under TClient in MTAssoc
  const char* attribute;  // what TClient gets
  std::string remaining;  // the associations afterwards
};

TEST_F(ConversionTest, ClientViewTurnsAnAssociationNodeIntoAnAttribute) {
  const NodeCase cases[] = {
      {"navigable far end", "sup - TSupplier",
       "      Attribute \"sup\" : \"TSupplier\" PublicAccess static derived\n"
       "        doc \"to the supplier\"\n",
       kG + kS + kB},
      {"far end without a class", "ghost - ?", "      Attribute \"ghost\" : \"?\" PublicAccess\n", kA + kS + kB},
      // Seen from TClient the far role of the self-association is "next"; the association goes.
      {"self-association", "next - TClient",
       "      Attribute \"next\" : \"TClient\" PublicAccess\n"
       "        doc \"far\"\n",
       kA + kG + kB},
      // Also shown under TOther: kept, with TOther's end cleared.
      {"shown under its supplier too", "other - TOther", "      Attribute \"other\" : \"TOther\" PublicAccess\n",
       kA + kG + kS +
           "  Association \"B\"\n"
           "    Role1 \"mate\" -> \"Logical View::TClient\" PublicAccess navigable\n"
           "    Role2 \"\" -> \"Logical View::TOther\" PublicAccess\n"},
  };
  for (const NodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    TConverter& w = OpenOn(kClientViewAssociations);
    ShowClientView(w);
    EXPECT_TRUE(driver.DragNode(*w.MTAssoc, Node(*w.MTAssoc, c.node), *w.MTAttr));
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Dump(), std::string(kHead) + c.attribute + kSupplierAndOther + c.remaining);
    // The node went with its association; the trees were rebuilt and expanded.
    EXPECT_THROW(Node(*w.MTAssoc, c.node), std::runtime_error);
    EXPECT_TRUE(w.MTAssoc->Items().GetFirstNode()->Expanded());
    plat::Application().DestroyComponents();
  }
}

TEST_F(ConversionTest, AllLeftOnTheClientViewConvertsEveryAssociationNode) {
  TConverter& w = OpenOn(kClientViewAssociations);
  driver.SwitchTab(*w.PageSetQuor, *w.TabSource);
  driver.Click(*w.SbbtnAllLeft);
  EXPECT_EQ(Messages(), "");
  // B is shown under both classes: converted from TOther first (the higher index), it is kept with
  // TClient's end cleared; then from TClient, where it is no longer shown under TOther, and goes.
  EXPECT_EQ(Dump(), std::string(kHead) +
                        "      Attribute \"other\" : \"TOther\" PublicAccess\n"
                        "      Attribute \"next\" : \"TClient\" PublicAccess\n"
                        "        doc \"far\"\n"
                        "      Attribute \"ghost\" : \"?\" PublicAccess\n"
                        "      Attribute \"sup\" : \"TSupplier\" PublicAccess static derived\n"
                        "        doc \"to the supplier\"\n"
                        "    Class \"TSupplier\" PublicAccess\n"
                        "    Class \"TOther\" PublicAccess\n"
                        "      Attribute \"mate\" : \"TClient\" PublicAccess\n"
                        "  Subsystem \"Component View\"\n");
  EXPECT_EQ(DumpClientTree(*w.MTAssoc), "TClient [state 2] {TClient}\n"
                                        "TSupplier [state 2] {TSupplier}\n"
                                        "TOther [state 2] {TOther}\n");
}

TEST_F(ConversionTest, ClientViewFailuresAreReportedAndChangeNothing) {
  TConverter& w = OpenOn(kClientViewAssociations);
  ShowClientView(w);
  host::testing::SetModifiable(*Model().RootCategory(), false);
  const std::string before = Dump();
  driver.ClickNode(*w.MTAssoc, Node(*w.MTAssoc, "sup - TSupplier"));
  driver.Click(*w.SbbtnLeft);
  EXPECT_EQ(Messages(), "Category \"Logical View\" is write protected\n");
  EXPECT_EQ(Dump(), before);
  EXPECT_NO_THROW(Node(*w.MTAssoc, "sup - TSupplier"));

  // The client deleted behind the window's back: the association no longer has it at an end.
  plat::MessageBoxes().ClearShown();
  host::testing::SetModifiable(*Model().RootCategory(), true);
  host::testing::DeleteFromModel(ClassNamed("TOther"));
  const std::string withoutOther = Dump();
  driver.ClickNode(*w.MTAssoc, Node(*w.MTAssoc, "mate - TClient"));
  driver.Click(*w.SbbtnLeft);
  EXPECT_EQ(Messages(),
            "Assertion failed: converting an association needs the association, its class and the far role\n");
  EXPECT_EQ(Dump(), withoutOther);
  EXPECT_TRUE(w.Showing());
}

TEST_F(ConversionTest, AKeptAssociationIsClearedAfterTheAttributeIsMade) {
  TConverter& w = OpenOn(kClientViewAssociations);
  ShowClientView(w);
  Model().ClearJournal();
  driver.ClickNode(*w.MTAssoc, Node(*w.MTAssoc, "other - TOther"));
  driver.Click(*w.SbbtnLeft);
  std::string journal;
  for (const std::string& line : host::testing::JournalLines(Model())) journal += line + "\n";
  // The host names TOther's end after the class at the other end, TClient.
  EXPECT_EQ(journal,
            "AddAttribute Logical View::TClient(other, TOther, ) [changed]\n"
            "Documentation Logical View::TClient::other()\n"
            "Derived Logical View::TClient::other(False)\n"
            "Static Logical View::TClient::other(False)\n"
            "ExportControl Logical View::TClient::other(PublicAccess) [changed]\n"
            "Name Logical View::TClient::() [changed]\n"
            "Aggregate Logical View::TClient::(False)\n"
            "Navigable Logical View::TClient::(False) [changed]\n"
            "Documentation Logical View::TClient::()\n"
            "Containment Logical View::TClient::(Unspecified)\n");
}

}  // namespace
}  // namespace tw::pellmark::test
