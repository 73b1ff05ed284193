// The add-in's context-menu entries: registration through the host's add-in "Delphi", enabling for
// the selected item, carrying out a chosen entry and dropping the entries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/DelphiContextMenu.h"
#include "platform/rosehost/HostApplication.h"
#include "tests/addin/AddinFixture.h"
#include "tests/support/ExceptionMessage.h"

namespace tw::addin {
namespace {

namespace host = plat::rosehost;
using K = rose::TRoseItemKind;

// Works on two sides of one registration: Entries reads what the host's add-in received, while
// States reads the add-in's own table theItemContextMenus. That table is global and outlives a
// test, so each test registers for itself and the teardown empties it again.
class ContextMenuTest : public test::TAddinTest {
 protected:
  // The menus go before the base class takes down the rest, because the filled slots hold
  // references to the host's entries. Slots left filled would also reach the next test, and one
  // test expects them empty without ever filling them.
  void TearDown() override {
    FreeMenus();
    TAddinTest::TearDown();
  }
  // Finds the add-in by position, not by name, so it still works after a test renames it. Once
  // another add-in is inserted in front, it returns that one instead; at() throws if the list is
  // empty.
  host::HostAddIn& DelphiAddIn() { return *app->AddInManager()->addIns.at(0).Get(); }
  // The host's entries of one menu type as "caption|internal name|state" lines.
  std::vector<std::string> Entries(std::int16_t menuType) {
    // The lines keep the host's order, so a comparison checks the sequence of one menu as well as
    // its contents. Entries of other menu types are skipped wherever they stand.
    std::vector<std::string> lines;
    for (const auto& entry : DelphiAddIn().menuItems)
      if (entry->menuType == menuType)
        lines.push_back(entry->caption + "|" + entry->internalName + "|" + std::to_string(entry->menuState));
    return lines;
  }
  // The states of a slot's submenu entry and new-item entries, as "1:10110".
  static std::string States(K kind) {
    // The slot is dereferenced unchecked, so RegisterMenus must have filled it. The digit before
    // the colon is the submenu's state, the rest follow the order of NewItemEntries: for a class,
    // "1:11011001" means the submenu is on and the third, sixth and seventh entries (Property,
    // Constructor, Destructor) are off.
    const TItemContextMenus& menus = *theItemContextMenus[static_cast<std::size_t>(kind)];
    std::string text = std::to_string(menus.NewSubmenuItem.MenuState()) + ":";
    for (const auto& entry : menus.NewItemEntries) text += std::to_string(entry.MenuState());
    return text;
  }
};

TEST_F(ContextMenuTest, RegistrationAddsEachKindsEntriesInOrder) {
  TDelphiContextMenu::RegisterMenus();
  // Six of these 14 lines frame the menu: two separators, the two fixed entries and the submenu's
  // start and end. The eight between are the class's new items, whose internal names carry the
  // prefix "Class_"; the frame's separators and submenu marks have none.
  EXPECT_EQ(Entries(4), (std::vector<std::string>{
                            "Separator||1",
                            "Delphi Properties...|Delphi Properties...|1",
                            "Submenu New Delphi||1",
                            "Attribute|Class_Attribute|1",
                            "Role|Class_Role|1",
                            "Property|Class_Property|1",
                            "Function|Class_Function|1",
                            "Procedure|Class_Procedure|1",
                            "Constructor|Class_Constructor|1",
                            "Destructor|Class_Destructor|1",
                            "Constructor/Destructor|Class_Constructor/Destructor|1",
                            "EndSubmenu||1",
                            "Tarnwick...|Tarnwick...|1",
                            "Separator||1",
                        }));
  // This menu serves two kinds of package, so it holds two groups of new items with a separator
  // between. Only the first group starts enabled; the second starts at 0 until a unit package is
  // selected.
  EXPECT_EQ(Entries(2), (std::vector<std::string>{
                            "Separator||1", "Delphi Properties...|Delphi Properties...|1", "Submenu New Delphi||1",
                            "Unit|Subsystem_Unit|1", "Directory|Subsystem_Directory|1", "Separator||1",
                            "Class|Subsystem_Class|0", "Variable|Subsystem_Variable|0",
                            "Function|Subsystem_Function|0", "Procedure|Subsystem_Procedure|0", "EndSubmenu||1",
                            "Tarnwick...|Tarnwick...|1", "Separator||1"}));
  // Module 7, role 8, attribute 5, operation 6: their tables' entries in the submenu.
  EXPECT_EQ(Entries(7).size(), 4u + 6u);
  EXPECT_EQ(Entries(8).size(), 6u + 6u);
  EXPECT_EQ(Entries(5).size(), 6u + 6u);
  EXPECT_EQ(Entries(6), (std::vector<std::string>{
                            "Separator||1", "Delphi Properties...|Delphi Properties...|1", "Submenu New Delphi||1",
                            "Parameter|Operation_Parameter|1", "Property|Operation_Property|1", "EndSubmenu||1",
                            "Tarnwick...|Tarnwick...|1", "Separator||1"}));
  // Only the six slots are filled; the category and property kinds have none of their own.
  for (int kind = 0; kind < rose::kRoseItemKindCount; ++kind) {
    // Compares filled and expected for every kind, so a slot filled by mistake fails just as a
    // missing one does.
    const bool filled = theItemContextMenus[static_cast<std::size_t>(kind)] != nullptr;
    const auto k = static_cast<K>(kind);
    EXPECT_EQ(filled, k == K::Class || k == K::Subsystem || k == K::Module || k == K::Role || k == K::Attribute ||
                          k == K::Operation)
        << kind;
  }
  // The separator inside the submenu is sent to the host but is no new item: 13 host entries are 6
  // of the frame, 1 separator and these 6. States therefore gives six digits for this slot.
  EXPECT_EQ(theItemContextMenus[static_cast<std::size_t>(K::Subsystem)]->NewItemEntries.size(), 6u);
}

TEST_F(ContextMenuTest, TheEntriesGoToTheAddInNamedDelphiInAnyLetterCase) {
  // The reference is taken before the insertion below, which moves the add-in from position 0 to
  // 1. The vector moves links, not the add-in itself, so the reference stays valid.
  host::HostAddIn& addIn = DelphiAddIn();
  addIn.name = "DELPHI";
  // Another add-in comes first, so taking simply the first of the list would fail the test.
  app->AddInManager()->addIns.insert(app->AddInManager()->addIns.begin(),
                                     host::Link<host::HostAddIn>(new host::HostAddIn("Other")));
  TDelphiContextMenu::RegisterMenus();
  EXPECT_FALSE(addIn.menuItems.empty());
  EXPECT_TRUE(app->AddInManager()->Find("Other")->menuItems.empty());
}

// Empty slots are a valid state: enabling then has nothing to change and still answers true.
TEST_F(ContextMenuTest, WithoutADelphiAddInNothingIsRegisteredAndEnablingChangesNothing) {
  host::HostAddIn& addIn = DelphiAddIn();
  addIn.name = "Java";
  TDelphiContextMenu::RegisterMenus();
  EXPECT_TRUE(addIn.menuItems.empty());
  for (const auto& slot : theItemContextMenus) EXPECT_EQ(slot, nullptr);
  // Exactly one item is selected, because none or several would answer false for a reason of their
  // own.
  Select({Cls("Draw::TShape")});
  EXPECT_TRUE(TDelphiContextMenu::EnableMenus(0));
}

TEST_F(ContextMenuTest, ASecondRegistrationReplacesTheSetAndReleasesTheFirst) {
  TDelphiContextMenu::RegisterMenus();
  host::HostContextMenuItem* first = DelphiAddIn().menuItems[1].Get();
  // Counted after the first registration, so the number includes the reference held by the
  // add-in's table. The second registration must give back exactly that one; the pointer stays
  // usable because the host's list still holds the entry.
  const long held = host::testing::OutstandingReferences(*first);
  TDelphiContextMenu::RegisterMenus();
  EXPECT_EQ(host::testing::OutstandingReferences(*first), held - 1);
  // Freeing empties the table only. One registration adds 14 + 13 + 10 + 12 + 12 + 8 = 69 entries
  // to the host, so after two of them 138 remain there.
  FreeMenus();
  for (const auto& slot : theItemContextMenus) EXPECT_EQ(slot, nullptr);
  // The entries stay in the host.
  EXPECT_EQ(DelphiAddIn().menuItems.size(), 2u * (14 + 13 + 10 + 12 + 12 + 8));
}

TEST_F(ContextMenuTest, EnablingFollowsTheSelectedItem) {
  TDelphiContextMenu::RegisterMenus();
  // The slot is named apart from the item because they need not match in kind: a package is a
  // category, yet its states are read from the Subsystem slot.
  struct Case {
    const char* what;
    rose::Item item;
    K slot;
    const char* states;
  };
  const Case cases[] = {
      {"record class: everything off", Cls("Draw::TPoint"), K::Class, "0:00000000"},
      {"enumeration class: everything off", Cls("Draw::TColor"), K::Class, "0:00000000"},
      {"unit class: no property, constructor, destructor", Cls("Shapes::Shapes"), K::Class, "1:11011001"},
      {"plain class: everything on", Cls("Draw::TShape"), K::Class, "1:11111111"},
      {"operation of a unit class: only the parameter", Op("Shapes::Shapes", "Reset"), K::Operation, "1:10"},
      {"operation of a record: only the parameter", Op("Draw::TPoint", "Move"), K::Operation, "1:10"},
      {"operation of a plain class", Op("Draw::TShape", "Paint"), K::Operation, "1:11"},
      {"attribute of a record", Attr("Draw::TPoint", "FX"), K::Attribute, "0:000000"},
      {"attribute of a unit class", Attr("Shapes::Shapes", "FCurrent"), K::Attribute, "0:000000"},
      {"attribute of a plain class", Attr("Draw::TShape", "FCount"), K::Attribute, "1:111111"},
      {"role of a plain class", OwnerRole(), K::Role, "1:111111"},
      {"unit package: the module's items", Package("Shapes"), K::Subsystem, "1:001111"},
      {"plain package: the subsystem's items", Package("Draw"), K::Subsystem, "1:110000"},
      {"subsystem", Subsystem("Lib"), K::Subsystem, "1:110000"},
  };
  // All cases share one registration, so each starts from the states the one before left behind.
  // The unit class, for example, follows an enumeration that switched everything off, and must
  // switch its entries on again.
  for (const Case& c : cases) {
    Select({c.item});
    EXPECT_TRUE(TDelphiContextMenu::EnableMenus(0)) << c.what;
    EXPECT_EQ(States(c.slot), c.states) << c.what;
  }
}

TEST_F(ContextMenuTest, APropertyRenamesTheFirstOperationEntryUntilAnOperationIsSelected) {
  TDelphiContextMenu::RegisterMenus();
  host::HostContextMenuItem* first = nullptr;
  // Searched by internal name, since the caption is what changes in this test.
  for (const auto& entry : DelphiAddIn().menuItems)
    if (entry->internalName == "Operation_Parameter") first = entry.Get();
  ASSERT_NE(first, nullptr);
  // Count is an operation with the stereotype Property, so it uses the Operation slot like Paint
  // does, but with the first entry renamed and the second switched off.
  Select({Op("Draw::TShape", "Count")});
  ASSERT_TRUE(TDelphiContextMenu::EnableMenus(0));
  EXPECT_EQ(first->caption, "Index");
  EXPECT_EQ(States(K::Operation), "1:10");
  // Selecting an ordinary operation has to undo the renaming. The internal name is the same under
  // both captions, so the entry can still be identified by it.
  Select({Op("Draw::TShape", "Paint")});
  ASSERT_TRUE(TDelphiContextMenu::EnableMenus(0));
  EXPECT_EQ(first->caption, "Parameter");
  EXPECT_EQ(first->internalName, "Operation_Parameter");
}

TEST_F(ContextMenuTest, ModulesAndEnumerationValuesKeepTheLastStates) {
  TDelphiContextMenu::RegisterMenus();
  // The record switches the whole class menu off first. Registration leaves it on, so only this
  // makes "unchanged" different from "set anew".
  Select({Cls("Draw::TPoint")});
  ASSERT_TRUE(TDelphiContextMenu::EnableMenus(0));
  for (const rose::Item& item : {rose::Item(Module("Shapes")), rose::Item(Attr("Draw::TColor", "clRed"))}) {
    Select({item});
    const auto journal = host::testing::JournalLines(HostModel());
    EXPECT_TRUE(TDelphiContextMenu::EnableMenus(0));
    EXPECT_EQ(States(K::Class), "0:00000000");
    // The module's four entries still have the states they were registered with.
    EXPECT_EQ(States(K::Module), "1:1111");
  }
}

TEST_F(ContextMenuTest, NoneOrTwoSelectedItemsAnswerFalseAndChangeNothing) {
  TDelphiContextMenu::RegisterMenus();
  Select({Cls("Draw::TPoint")});
  ASSERT_TRUE(TDelphiContextMenu::EnableMenus(0));
  test::RecordingActions actions;
  // TShape alone would give "1:11111111", so reading just the first of two selected items would
  // show in the states below. Select takes a fixed list, hence the selection is set by hand here.
  for (auto selection : {std::vector<rose::Item>{}, std::vector<rose::Item>{Cls("Draw::TShape"), Cls("Draw::TDrawing")}}) {
    std::vector<host::HostItem*> items;
    for (const auto& item : selection) items.push_back(dynamic_cast<host::HostItem*>(item.Dispatch()));
    host::testing::SetSelection(HostModel(), items);
    EXPECT_FALSE(TDelphiContextMenu::EnableMenus(0));
    EXPECT_EQ(States(K::Class), "0:00000000");
    EXPECT_FALSE(TDelphiContextMenu::MenuSelected("Delphi Properties...", actions));
    EXPECT_FALSE(TDelphiContextMenu::MenuSelected("Class_Attribute", actions));
  }
  // One recorder serves both selections, so this covers all four refused choices.
  EXPECT_TRUE(actions.calls.empty());
}

TEST_F(ContextMenuTest, ARoleWithoutAnOwnerFailsTheEnabling) {
  TDelphiContextMenu::RegisterMenus();
  // The role is fetched while the association is still whole. Role2 is the end at TShape, and
  // deleting TDrawing at the other end is what leaves it without an owner.
  const rose::Role lost = Cls("Draw::TShape").GetAssociations().GetAt(1).Role2();
  host::testing::DeleteFromModel(*dynamic_cast<host::HostItem*>(Cls("Draw::TDrawing").Dispatch()));
  Select({lost});
  EXPECT_THROW(TDelphiContextMenu::EnableMenus(0), std::exception);
}

TEST_F(ContextMenuTest, PropertiesAndMainWindowEntriesReachTheWindows) {
  test::RecordingActions actions;
  // The expected text gives the item and, after the slash, the context. Classes and operations
  // pass no context, modules and packages do. Only names are recorded, and the unit's package,
  // module and class are all called Shapes, so a row cannot tell these apart.
  struct Case {
    rose::Item item;
    const char* edited;
  };
  const Case cases[] = {
      {Cls("Draw::TShape"), "EditItem TShape / none"},
      {Op("Draw::TShape", "Paint"), "EditItem Paint / none"},
      {Module("Shapes"), "EditItem Shapes / Shapes"},
      {Package("Shapes"), "EditItem Shapes / Shapes"},
      {Package("Draw"), "EditItem Draw / Draw"},
  };
  for (const Case& c : cases) {
    // No menus are registered in this test: choosing these two entries depends on the selection
    // and the name alone.
    Select({c.item});
    actions.calls.clear();
    EXPECT_TRUE(TDelphiContextMenu::MenuSelected("Delphi Properties...", actions));
    ASSERT_EQ(actions.calls.size(), 1u);
    EXPECT_EQ(actions.calls[0], c.edited);
  }
  Select({Cls("Draw::TShape")});
  actions.calls.clear();
  EXPECT_TRUE(TDelphiContextMenu::MenuSelected("Tarnwick...", actions));
  // The order counts: the item is refreshed before the main window is shown.
  EXPECT_EQ(actions.calls, (std::vector<std::string>{"RefreshRoseItem TShape / none", "ShowMainWindow"}));
}

TEST_F(ContextMenuTest, InternalNamesAndCaptions) {
  EXPECT_EQ(TDelphiContextMenu::InternalNameFor(K::Class, "Attribute"), "Class_Attribute");
  EXPECT_EQ(TDelphiContextMenu::InternalNameFor(K::Operation, "Property"), "Operation_Property");
  // The caption is what follows the first underscore. Later ones belong to it, so
  // "Subsystem_Get_Method" gives "Get_Method", and a name without any underscore comes back whole.
  EXPECT_EQ(TDelphiContextMenu::CaptionOfInternalName("Class_Constructor/Destructor"), "Constructor/Destructor");
  EXPECT_EQ(TDelphiContextMenu::CaptionOfInternalName("Subsystem_Get_Method"), "Get_Method");
  EXPECT_EQ(TDelphiContextMenu::CaptionOfInternalName("Attribute"), "Attribute");
}

}  // namespace
}  // namespace tw::addin
