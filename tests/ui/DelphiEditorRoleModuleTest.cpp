// The item editor's module and role pages: a unit's module renamed with its package and class, its
// kind and source file; a role's supplier found by package and class, moved to a new association
// when the supplier changes, and its cardinality.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/OpenDialog.h"
#include "rose/DelphiModelProperties.h"
#include "tests/ui/EditorFixture.h"

namespace tw::test {
namespace {

using Lines = std::vector<std::string>;

// The tests open an item, work its controls as a user would, press Apply, then read the result
// from the host model, the warnings and the recorded refreshes. Items are looked up again by name
// after a save, because a rename or a new supplier can change which object answers to it.
class DelphiEditorRoleModuleTest : public TEditorTest {
 protected:
  // Clearing the journal last drops whatever opening the item recorded. A failed ASSERT leaves
  // this helper alone, not the test that called it, so the later checks still run.
  void Open(const rose::Item& item, const rose::Item& context = rose::Item()) {
    editor->EditItem(item, context);
    ASSERT_TRUE(editor->Visible());
    ClearJournal();
  }
  void Apply() { user.Click(*editor->ApplyButton); }
  // The user turns to the General page or to the item's Detail page.
  void OnGeneral() { user.SwitchTab(*editor->PageControl, *editor->GeneralSheet); }
  // More than one page may bear this caption, so the visible one is taken as the page of the open
  // item. Without a visible match nothing is switched and no failure is reported.
  void OnDetail() {
    for (int i = 0; i < editor->PageControl->PageCount(); ++i) {
      plat::TTabSheet* page = editor->PageControl->Pages(i);
      if (page->TabVisible() && page->Caption() == "Detail") user.SwitchTab(*editor->PageControl, *page);
    }
  }
  // A null category becomes "(none)", which keeps "nothing found" apart from a category whose
  // qualified name is empty.
  std::string Qualified(const rose::Category& category) const {
    return category ? rose::theRoseUtilities->CategoryQualifiedName(category) : std::string("(none)");
  }
  int AssociationCount() const { return static_cast<int>(HostModel().Associations().size()); }
};

// ----- modules

TEST_F(DelphiEditorRoleModuleTest, RenamingAUnitsModuleRenamesItsPackageAndClassButNotADeletedNamesake) {
  // The package is given as the context next to the module; the rename is expected to reach both,
  // and the class inside the package as well.
  Open(Mod("Units", "U1"), Cat("U1"));
  EXPECT_EQ(editor->moduleComponentKindValue->Text(), "unit");
  EXPECT_EQ(editor->moduleSourceFileValue->Text(), "U1.pas");
  user.EnterText(*editor->generalNameValue, "U2");
  OnDetail();
  user.EnterText(*editor->moduleSourceFileValue, "U2.pas");
  Apply();
  EXPECT_TRUE(Mod("Units", "U2"));
  EXPECT_EQ(Cat("U2").Classes().GetAt(1).Name(), "U2") << "the unit's class u1";
  // This package has the same simple name as the renamed one, so a rename that went by name alone
  // would show up here.
  EXPECT_EQ(Cat("Deleted Items::U1").Classes().GetAt(1).Name(), "U1") << "untouched in Deleted Items";
  EXPECT_EQ(rose::theRoseUtilities->GetModuleSourceFile(Mod("Units", "U2")), "U2.pas");
  EXPECT_EQ(Mod("Units", "U2").Stereotype(), "unit");
  EXPECT_EQ(links.refreshes, Lines{"Component View::Units::U2 / -"});

  // The editor still holds the renamed module, so a second Apply works without opening it again.
  // The stereotype follows the component kind.
  user.ChooseItem(*editor->moduleComponentKindValue, "package");
  Apply();
  EXPECT_EQ(Prop(Mod("Units", "U2"), "ComponentKind"), "package");
  EXPECT_EQ(Mod("Units", "U2").Stereotype(), "package");
}

TEST_F(DelphiEditorRoleModuleTest, BrowsingPutsTheChosenFileIntoTheSourceField) {
  Open(Mod("Draw", "Draw"));
  OnDetail();
  plat::FileDialogs().SetAnswerer([](const plat::TShownFileDialog&) { return std::optional<std::string>("/src/Draw2.pas"); });
  user.Click(*editor->moduleSourceFileBrowse);
  // The first shown dialog is read below, so the test must stop here if none was recorded.
  ASSERT_EQ(plat::FileDialogs().Shown().size(), 1u);
  EXPECT_EQ(plat::FileDialogs().Shown()[0].filter, "Module File|*.*");
  EXPECT_EQ(editor->moduleSourceFileValue->Text(), "/src/Draw2.pas");
  plat::FileDialogs().SetAnswerer(nullptr);
  user.Click(*editor->moduleSourceFileBrowse);
  EXPECT_EQ(editor->moduleSourceFileValue->Text(), "/src/Draw2.pas") << "a cancelled dialog changes nothing";
}

// ----- supplier categories and classes

TEST_F(DelphiEditorRoleModuleTest, SupplierCategoriesAreFoundByTheirPathUnderTheLogicalViewFirst) {
  struct Case {
    const char* typed;
    const char* found;
  };
  // "B" is no path directly under the root, so it is found deeper, as C::B, although A::B ends in
  // the same name. Blank text yields a category with an empty path, whereas an unknown name yields
  // null, printed as "(none)".
  for (const Case& c : {Case{"A::B", "A::B"}, Case{"Logical View::A::B", "A::B"}, Case{"B", "C::B"},
                        Case{"  ", ""}, Case{"", ""}, Case{"Nowhere", "(none)"}}) {
    EXPECT_EQ(Qualified(editor->FindSupplierCategory(c.typed)), c.found) << "\"" << c.typed << "\"";
  }
}

TEST_F(DelphiEditorRoleModuleTest, ARoleShowsItsSupplierAndTheCategoriesThatHoldClasses) {
  Open(RoleNamed("FTarget"));
  EXPECT_EQ(editor->roleSupplierUnitValue->Text(), "Draw");
  EXPECT_EQ(editor->roleSupplierClassValue->Text(), "X");
  EXPECT_EQ(editor->roleCardinalityValue->Text(), "1");
  // A::B exists too, as the lookup test shows, but it is not offered because the list holds
  // categories with classes. The blank entry leads to the root's classes, as the last step of this
  // test shows.
  EXPECT_EQ(Items(*editor->roleSupplierUnitValue), (Lines{"", "Draw", "C::B", "U1"})) << "no Deleted Items";
  EXPECT_EQ(Items(*editor->roleSupplierClassValue).size(), 10u) << "the classes of Draw";

  OnDetail();
  // Changing the unit refills the class list at once, before any Apply, but leaves the class text
  // alone: X stays although C::B offers TInCB and nothing else.
  user.EnterText(*editor->roleSupplierUnitValue, "C::B");
  EXPECT_EQ(Items(*editor->roleSupplierClassValue), Lines{"TInCB"});
  EXPECT_EQ(editor->roleSupplierClassValue->Text(), "X") << "the text stays";
  user.TypeText(*editor->roleSupplierUnitValue, "x");
  EXPECT_EQ(Items(*editor->roleSupplierClassValue), Lines{"TInCB"}) << "a name that matches nothing keeps the list";
  user.EnterText(*editor->roleSupplierUnitValue, " ");
  EXPECT_EQ(Items(*editor->roleSupplierClassValue), Lines{"TRootThing"}) << "blank: the root's classes";
}

// ----- role saver

TEST_F(DelphiEditorRoleModuleTest, AChangedSupplierMovesTheRoleToANewAssociation) {
  struct Case {
    const char* role;
    bool kept;  // the other end is navigable, so the old association stays
  };
  for (const Case& c : {Case{"FTarget", false}, Case{"FKept", true}}) {
    const int before = AssociationCount();
    // Kept so that the abandoned end can be examined after the move, when a search by name leads
    // to the new role.
    const rose::Role old = RoleNamed(c.role);
    Open(old);
    OnGeneral();
    user.EnterText(*editor->generalDocumentationValue, "Moved.");
    OnDetail();
    user.EnterText(*editor->roleSupplierClassValue, "Y");
    Apply();
    const rose::Role moved = RoleNamed(c.role);
    EXPECT_TRUE(moved.GetClass().Is(Cls("Draw::Y"))) << c.role;
    EXPECT_EQ(moved.Documentation(), "Moved.");
    EXPECT_TRUE(moved.Navigable());
    EXPECT_TRUE(rose::theRoseUtilities->RoleOwnerClass(moved).Is(Cls("Draw::TOwner")));
    // Without this switch the next Apply would write to the role that was left behind.
    EXPECT_TRUE(editor->RoseItem.Is(moved)) << "the editor holds the new role";
    // For FTarget one association goes and one comes, so the count stays the same; for FKept the
    // old one remains beside the new one, which adds 1.
    EXPECT_EQ(AssociationCount(), before + (c.kept ? 1 : 0)) << c.role;
    if (c.kept) {
      // The old end gives up its name and its navigability, so the surviving association no longer
      // presents it as the role FKept.
      EXPECT_EQ(old.Name(), "");
      EXPECT_FALSE(old.Navigable());
    }
    // A moved role is refreshed with its owner class first; the next test shows that a role left
    // in place is passed in both positions. The last entry is taken because both rounds of the
    // loop add to the same list.
    EXPECT_EQ(links.refreshes.back(), "Logical View::Draw::TOwner / " + moved.GetQualifiedName());
  }
}

TEST_F(DelphiEditorRoleModuleTest, AnUnknownSupplierIsAWarningAndTheCardinalityIsStillSaved) {
  Open(RoleNamed("FTarget"));
  OnDetail();
  user.EnterText(*editor->roleSupplierClassValue, "TNowhere");
  // The blanks around the value are dropped on saving: " 0..* " is stored as "0..*".
  user.EnterText(*editor->roleCardinalityValue, " 0..* ");
  Apply();
  EXPECT_EQ(Warnings(), Lines{"Supplier Class not found, no change made to role"});
  const rose::Role role = RoleNamed("FTarget");
  // The lookup failed before anything was moved, so the role still points at X, while the rest of
  // the page is saved as usual.
  EXPECT_TRUE(role.GetClass().Is(Cls("Draw::X")));
  EXPECT_EQ(role.Cardinality(), "0..*");
  EXPECT_EQ(links.refreshes, Lines{role.GetQualifiedName() + " / " + role.GetQualifiedName()});
}

TEST_F(DelphiEditorRoleModuleTest, AShownRoleVisibilityIsSaved) {
  Open(RoleNamed("FTarget"));
  // Makes sure that the role page offers the visibility box at all, since the saving tested here
  // is that of a shown box.
  ASSERT_TRUE(editor->generalVisibilityBox->Showing());
  user.Click(*editor->generalPrivateVisibility);
  Apply();
  EXPECT_EQ(RoleNamed("FTarget").ExportControl().Name(), "PrivateAccess");
}

}  // namespace
}  // namespace tw::test
