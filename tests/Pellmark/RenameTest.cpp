// Renaming packages, classes, attributes and roles by editing the captions of the window.

#include "tests/Pellmark/ConversionFixture.h"

namespace tw::pellmark::test {
namespace {

// TOwner has two attributes of type TPart and one of a type spelled like it in another case;
// TOwner navigates to TPart and to a role without a class. "Shapes" holds TShape.
const char* kRenameModel = R"({"logical": {"name": "Logical View", "classes": [
    {"id": "owner", "name": "TOwner", "attributes": [
      {"name": "Main", "type": "TPart"}, {"name": "Spare", "type": "TPart"}, {"name": "Low", "type": "tpart"}]},
    {"id": "part", "name": "TPart", "attributes": [{"name": "Owner", "type": "TOwner"}]}],
  "categories": [{"name": "Shapes", "classes": [{"id": "shape", "name": "TShape"}]}]},
  "associations": [
    {"name": "Pieces", "roles": [{"name": "whole", "class": "owner", "navigable": false},
                                 {"name": "piece", "class": "part", "navigable": true}]},
    {"name": "Ghost", "roles": [{"name": "mine", "class": "owner", "navigable": false},
                                {"name": "ghost", "supplier": "TMissing", "navigable": true}]}]})";

// Every loop turn in these tests opens the model afresh and ends by destroying the window, so no
// case sees the renames of the one before.
class RenameTest : public ConversionTest {
 protected:
  // The types of TOwner's attributes, in order.
  std::string OwnerTypes() {
    // The types are read from the model and not from the captions, which lets a test tell a
    // retyped attribute from a tree that merely shows another name. Each type is followed by a
    // blank, so expected strings end in one: "TPart TPart tpart ". TOwner is looked up by name and
    // must keep it.
    std::string types;
    for (const auto& attribute : ClassNamed("TOwner").attributes) types += attribute->type + " ";
    return types;
  }

  // The captions of the tree, two blanks per level.
  static std::string Captions(const plat::TCustomTreeView& tree) {
    std::string text;
    for (const plat::TTreeNode* node : tree.Items().All()) {
      // A node at level 0 gets no indent and one at level 1 gets two blanks, so the text shows the
      // nesting as well as the captions.
      text += std::string(static_cast<size_t>(2 * node->Level()), ' ') + node->Text() + "\n";
    }
    return text;
  }
};

TEST_F(RenameTest, EditingAPackageRenamesItAndNothingElse) {
  TConverter& w = OpenOn(kRenameModel);
  // The count is taken before the edit, to compare with the one after it: a new package name must
  // leave the chosen classes alone.
  const int32_t chosen = w.ChosenList().Count();
  driver.SwitchTab(*w.PageSetQuor, *w.TabSelect);
  EXPECT_TRUE(driver.EditLabel(*w.mtSelector, Node(*w.mtSelector, "Shapes"), "Forms"));
  EXPECT_EQ(Model().RootCategory()->categories.front()->Raw().name, "Forms");
  EXPECT_NO_THROW(Node(*w.mtSelector, "Forms"));
  EXPECT_EQ(w.ChosenList().Count(), chosen);
  EXPECT_EQ(Messages(), "");
}

TEST_F(RenameTest, RenamingASupplierRetypesTheAttributesOfItsClients) {
  // TPart stands in both lists, in LVAttr through the attributes Main and Spare and in LVAssoc
  // through the navigable role "piece", so the same rename can start from either.
  for (bool inAssociationsList : {false, true}) {
    SCOPED_TRACE(inAssociationsList ? "LVAssoc" : "LVAttr");
    TConverter& w = OpenOn(kRenameModel);
    // TOwner is listed twice as a client because two of its attributes name TPart. The type
    // "tpart" makes no entry, as types are matched with their case.
    ASSERT_EQ(DumpSuppliers(*w.LVAttr), "TPart [state 2] key TPart; clients TOwner TOwner\n"
                                        "TOwner [state 2] key TOwner; clients TPart\n");
    plat::TListView& list = inAssociationsList ? *w.LVAssoc : *w.LVAttr;
    EXPECT_TRUE(driver.EditLabel(list, Item(list, "TPart"), "TPiece"));
    EXPECT_EQ(ClassNamed("TPiece").Raw().name, "TPiece");
    // Only the types that named it exactly; TPart's own attribute is not its client's.
    EXPECT_EQ(OwnerTypes(), "TPiece TPiece tpart ");
    EXPECT_EQ(ClassNamed("TPiece").attributes.front()->type, "TOwner");
    // Both lists show the new name.
    EXPECT_EQ(DumpSuppliers(*w.LVAttr), "TPiece [state 2] key TPiece; clients TOwner TOwner\n"
                                        "TOwner [state 2] key TOwner; clients TPiece\n");
    // Suppliers reached by an association are listed without clients, and the role "ghost", which
    // has no class, makes no row.
    EXPECT_EQ(DumpSuppliers(*w.LVAssoc), "TPiece [state 2] key TPiece; clients\n");
    EXPECT_EQ(Messages(), "");
    // The window goes last in the turn, since w and list refer to it and its parts.
    plat::Application().DestroyComponents();
  }
}

TEST_F(RenameTest, RenamingAClassNodeChangesTheCaptionsOfBothTrees) {
  for (bool inAssociationTree : {false, true}) {
    SCOPED_TRACE(inAssociationTree ? "MTAssoc" : "MTAttr");
    TConverter& w = OpenOn(kRenameModel);
    ShowClientView(w);
    TMultTree& tree = inAssociationTree ? *w.MTAssoc : *w.MTAttr;
    EXPECT_TRUE(driver.EditLabel(tree, Node(tree, "TPart"), "TPiece"));
    // The new name also replaces the type shown behind Main and Spare, while "tpart" stays because
    // it is spelled differently.
    EXPECT_EQ(Captions(*w.MTAttr),
              "TOwner\n"
              "  Main : TPiece\n"
              "  Spare : TPiece\n"
              "  Low : tpart\n"
              "TPiece\n"
              "  Owner : TOwner\n"
              "TShape\n");
    // TPiece has no member here, because the role "whole" at its association's other end is not
    // navigable. The question mark stands for the class that "ghost" lacks.
    EXPECT_EQ(Captions(*w.MTAssoc),
              "TOwner\n"
              "  piece - TPiece\n"
              "  ghost - ?\n"
              "TPiece\n"
              "TShape\n");
    // The model's attribute types stay; the next rebuild shows them again.
    EXPECT_EQ(OwnerTypes(), "TPart TPart tpart ");
    // Leaving the Client View and showing it again rebuilds the trees from the model. Main reads
    // TPart again although the class is now TPiece: unlike a rename in the supplier lists, one in
    // these trees does not retype attributes.
    driver.SwitchTab(*w.PageSetQuor, *w.TabTarget);
    ShowClientView(w);
    EXPECT_NO_THROW(Node(*w.MTAttr, "Main : TPart"));
    EXPECT_EQ(Messages(), "");
    plat::Application().DestroyComponents();
  }
}

// One edit: the node with the caption in node gets the text in typed, and must then show the
// caption in shown.
struct CaptionCase {
  const char* what;
  const char* node;
  const char* typed;
  const char* shown;
  const char* name;  // of the attribute or role afterwards
};

TEST_F(RenameTest, EditingAMemberCaptionRenamesOnlyTheMember) {
  // Only the text before the colon or dash counts, without its trailing blanks; the rest of the
  // caption comes from the model. "Size   :" thus gives the name "Size" and the caption "Size :
  // TPart", and a typed "TOther" is dropped.
  const CaptionCase cases[] = {
      {"attribute, another type typed", "Main : TPart", "Size : TOther", "Size : TPart", "Size"},
      {"attribute, no colon", "Main : TPart", "Size", "Size : TPart", "Size"},
      {"attribute, blanks before the colon", "Main : TPart", "Size   :", "Size : TPart", "Size"},
      {"role, another class typed", "piece - TPart", "part - TOther", "part - TPart", "part"},
      {"role, no dash", "piece - TPart", "part", "part - TPart", "part"},
      {"role without a class", "ghost - ?", "spook - TThing", "spook - ?", "spook"},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(c.what);
    TConverter& w = OpenOn(kRenameModel);
    ShowClientView(w);
    // The old caption decides the tree, not the typed text, which may lack its separator: "Main :
    // TPart" is an attribute, "piece - TPart" a role.
    const bool attribute = std::string(c.node).find(':') != std::string::npos;
    TMultTree& tree = attribute ? *w.MTAttr : *w.MTAssoc;
    plat::TTreeNode& node = Node(tree, c.node);
    EXPECT_TRUE(driver.EditLabel(tree, node, c.typed));
    // The same node is read after the edit, so the caption has to change in place, without a
    // rebuild of the tree.
    EXPECT_EQ(node.Text(), c.shown);
    const auto* item = dynamic_cast<const TNodeItem*>(node.Object());
    ASSERT_NE(item, nullptr);
    if (attribute) {
      EXPECT_EQ(RoseText(item->Object(), "name"), c.name);
      EXPECT_EQ(RoseText(item->Object(), "type"), "TPart");
    } else {
      // The arrow after the quoted name ties the match to a role's line in the dump; a class or
      // attribute of that name would not do.
      EXPECT_NE(Dump().find("\"" + std::string(c.name) + "\" -> "), std::string::npos) << Dump();
    }
    EXPECT_EQ(Messages(), "");
    plat::Application().DestroyComponents();
  }
}

TEST_F(RenameTest, ARefusedRenameIsReportedAndTheCaptionKeepsTheModelsName) {
  TConverter& w = OpenOn(kRenameModel);
  // The refusal is set after OpenOn so that it applies to the model just opened. "TBad" serves the
  // class edits and "Bad" the attribute edit.
  host::testing::RefuseNames(Model(), {"TBad", "Bad"});
  const std::string before = Dump();
  // EditLabel returns true for a refused name too, so its result does not tell whether the model
  // took the name; the message and the unchanged dump do.
  EXPECT_TRUE(driver.EditLabel(*w.LVAttr, Item(*w.LVAttr, "TPart"), "TBad"));
  EXPECT_EQ(Messages(), "the name \"TBad\" is refused\n");
  EXPECT_EQ(Dump(), before);
  EXPECT_NO_THROW(Item(*w.LVAttr, "TPart"));
  EXPECT_NO_THROW(Item(*w.LVAssoc, "TPart"));

  // Messages pile up until cleared, as the two expected together below show, so each part starts
  // with none.
  plat::MessageBoxes().ClearShown();
  ShowClientView(w);
  EXPECT_TRUE(driver.EditLabel(*w.MTAttr, Node(*w.MTAttr, "Main : TPart"), "Bad : TPart"));
  EXPECT_TRUE(driver.EditLabel(*w.MTAssoc, Node(*w.MTAssoc, "TPart"), "TBad"));
  EXPECT_EQ(Messages(), "the name \"Bad\" is refused\nthe name \"TBad\" is refused\n");
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Captions(*w.MTAttr),
            "TOwner\n  Main : TPart\n  Spare : TPart\n  Low : tpart\nTPart\n  Owner : TOwner\nTShape\n");
  EXPECT_EQ(Captions(*w.MTAssoc), "TOwner\n  piece - TPart\n  ghost - ?\nTPart\nTShape\n");

  // A write-protected package.
  plat::MessageBoxes().ClearShown();
  // Here the package itself is locked, so even an acceptable name is refused, with a message that
  // gives the package's full path.
  host::testing::SetModifiable(*Model().RootCategory()->categories.front(), false);
  driver.SwitchTab(*w.PageSetQuor, *w.TabSelect);
  EXPECT_TRUE(driver.EditLabel(*w.mtSelector, Node(*w.mtSelector, "Shapes"), "Forms"));
  EXPECT_EQ(Messages(), "Category \"Logical View::Shapes\" is write protected\n");
  EXPECT_NO_THROW(Node(*w.mtSelector, "Shapes"));
  EXPECT_EQ(Model().RootCategory()->categories.front()->Raw().name, "Shapes");
  // A refusal ends in a message only; the window stays open.
  EXPECT_TRUE(w.Showing());
}

}  // namespace
}  // namespace tw::pellmark::test
