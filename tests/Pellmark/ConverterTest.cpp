/*
 * Drives converter windows through simulated clicks, key presses, tab switches and drags, and
 * checks what they show and which classes they choose. Each test starts its windows through the
 * fixture, over a small in-memory model or over an application that fails. Picks and mask are
 * edited on the Class Selection page; showing the Supplier View or the Client View then chooses
 * the classes anew, so tests switch away and back before comparing names. The globals theConverter
 * and theRoseInstant, the application's components and the record of message boxes are shared
 * between windows, so several tests check those as well.
 */
#include "tests/Pellmark/ConverterFixture.h"

#include "platform/widgets/Dumps.h"

namespace tw::pellmark::test {
namespace {

using plat::TShift;

TEST_F(ConverterTest, StartShowsTheSupplierViewWithEveryPackagePickedAndEveryClassChosen) {
  ComPtr<HostApplication> app = MakeApplication(kShapesModel);
  TConverter& w = Open(app.Get());

  EXPECT_TRUE(w.Showing());
  EXPECT_EQ(w.PageSetQuor->ActivePage(), w.TabTarget);
  EXPECT_TRUE(w.AssocPanel->Showing());
  // None of the rows carries a [selected] mark: at the start the nodes are picked as members of
  // the set, which colours them, while the tree's own selection is empty.
  EXPECT_EQ(plat::DumpTree(*w.mtSelector, true),
            "Logical View [state 1] [clWhite on clBlue]\n"
            "  Shapes [state 1] [clWhite on clBlue]\n"
            "    Fill [state 1] [clWhite on clBlue]\n"
            "  Util [state 1] [clWhite on clBlue]\n");
  // The names are in alphabetical order, not model order. TRoot sits in the root category itself
  // and TBrush two levels down in Fill, so every level was searched.
  EXPECT_EQ(Chosen(w), (Names{"TBrush", "TCircle", "TCursor", "TList", "TRoot", "TShape"}));
  EXPECT_EQ(w.EditMask->Text(), "*");
  EXPECT_TRUE(w.ChkBoxAssoc->Checked());
  EXPECT_FALSE(w.ChkBoxAssocRef->Checked());
  EXPECT_FALSE(w.ChkBoxAssocValue->Checked());
  EXPECT_EQ(theConverter, &w);
  EXPECT_TRUE(SameObject(theRoseInstant, plat::Variant(app)));
  EXPECT_TRUE(plat::MessageBoxes().Shown().empty());
}

TEST_F(ConverterTest, CaptionsAndHintsAUserSees) {
  ComPtr<HostApplication> app = MakeApplication(kFlatModel);
  TConverter& w = Open(app.Get());
  std::string pages;
  for (int i = 0; i < w.PageSetQuor->PageCount(); ++i) pages += w.PageSetQuor->Pages(i)->Caption() + "|";
  EXPECT_EQ(w.Caption(), "Pellmark");
  EXPECT_EQ(pages, "Class Selection|Supplier View|Client View|");
  EXPECT_EQ(w.LblPackages->Caption() + "|" + w.LblClassMask->Caption() + "|" + w.LblRelAttr->Caption() + "|" +
                w.LblRelAssoc->Caption() + "|" + w.LblAttr->Caption() + "|" + w.LblAssoc->Caption(),
            "Packages|Class Mask|Classes used as attribute types|Classes participating in associations|"
            "Attributes|Associations");
  EXPECT_EQ(w.bbtnAll->Caption(), "Select All");
  EXPECT_EQ(w.ChkBoxAssoc->Caption() + "|" + w.ChkBoxAssocRef->Caption() + "|" + w.ChkBoxAssocValue->Caption(),
            "General Association|Aggregation by Reference|Aggregation by Value");
  EXPECT_EQ(w.mtSelector->Hint(), "Look inside each selected package for classes that match");
  EXPECT_EQ(w.EditMask->Hint(), "Type or edit filtering mask. It is applied immediately.");
  EXPECT_EQ(plat::DumpMenu(*w.SelectPop), "Expand\nCollapse\n");
  EXPECT_EQ(w.mtSelector->ContextMenu(), w.SelectPop);
}

TEST_F(ConverterTest, RootWithoutSubPackagesGivesOnePickedNode) {
  ComPtr<HostApplication> app = MakeApplication(kFlatModel);
  TConverter& w = Open(app.Get());
  EXPECT_EQ(plat::DumpTree(*w.mtSelector, true), "Logical View [state 1] [clWhite on clBlue]\n");
  EXPECT_EQ(Chosen(w), (Names{"TOnly"}));
}

// Clicking the boxes in turn; after each click the states of General Association, Aggregation by
// Reference and Aggregation by Value.
struct CheckStep {
  // An index into the array of boxes in the test below, so the two orders must agree.
  int box;  // 0, 1, 2
  // One digit per box in the same order, 1 for checked: "010" means Aggregation by Reference
  // alone.
  const char* after;
};

TEST_F(ConverterTest, CheckBoxesAreExclusiveWhenCheckedAndMayAllBeUnchecked) {
  ComPtr<HostApplication> app = MakeApplication(kFlatModel);
  TConverter& w = Open(app.Get());
  plat::TCheckBox* boxes[] = {w.ChkBoxAssoc, w.ChkBoxAssocRef, w.ChkBoxAssocValue};
  auto states = [&] {
    std::string s;
    for (plat::TCheckBox* box : boxes) s += box->Checked() ? '1' : '0';
    return s;
  };
  ASSERT_EQ(states(), "100");
  // The steps build on each other, each starting from the state the one before left. From 100, a
  // click on box 2 gives 001, a second click on it gives 000, and box 1 then gives 010. Reordering
  // the rows changes the expected digits.
  const CheckStep steps[] = {
      {2, "001"},  // by value unchecks the other two
      {2, "000"},  // unchecking leaves all three unchecked
      {1, "010"}, {0, "100"}, {1, "010"}, {2, "001"},
      {0, "100"}, {0, "000"}, {0, "100"},
  };
  for (const CheckStep& step : steps) {
    driver.Click(*boxes[step.box]);
    EXPECT_EQ(states(), step.after) << "after clicking box " << step.box;
  }
  // Checking by program follows the same rule.
  w.ChkBoxAssocRef->SetChecked(true);
  EXPECT_EQ(states(), "010");
}

TEST_F(ConverterTest, MaskTypedWithEnterTakesEffectOnTheNextViewShown) {
  ComPtr<HostApplication> app = MakeApplication(kShapesModel);
  TConverter& w = Open(app.Get());
  driver.SwitchTab(*w.PageSetQuor, *w.TabSelect);
  EXPECT_FALSE(w.AssocPanel->Showing());
  const std::string tree = plat::DumpTree(*w.mtSelector, true);

  // Start put "*" in the box; without clearing it the typed characters would join that star
  // instead of making "tc*".
  w.EditMask->SetText("");
  driver.TypeText(*w.EditMask, "tc*");
  EXPECT_EQ(w.Mask()->Text(), "*") << "typing alone builds no mask";
  driver.PressKey(*w.EditMask, '\r');
  EXPECT_EQ(w.EditMask->Text(), "tc*");
  EXPECT_EQ(w.Mask()->Text(), "tc*");
  // Enter appends to what the last view chose; nothing visible changes.
  EXPECT_EQ(Chosen(w), (Names{"TBrush", "TCircle", "TCircle", "TCursor", "TCursor", "TList", "TRoot", "TShape"}));
  EXPECT_EQ(plat::DumpTree(*w.mtSelector, true), tree);
  EXPECT_FALSE(w.AssocPanel->Showing());

  driver.SwitchTab(*w.PageSetQuor, *w.TabTarget);
  EXPECT_TRUE(w.AssocPanel->Showing());
  // Showing the view empties the list first, so the doubled names are gone. Two of the six classes
  // fit, and the lower-case tc matches them because case is ignored.
  EXPECT_EQ(Chosen(w), (Names{"TCircle", "TCursor"}));

  // The Client View chooses anew in the same way.
  driver.SwitchTab(*w.PageSetQuor, *w.TabSelect);
  // No Enter follows, so the view switch itself must take up the new text. Each question mark
  // stands for one character, which makes six with the T: TBrush and TShape fit, while TRoot has
  // five and TCircle seven.
  w.EditMask->SetText("T?????");
  driver.SwitchTab(*w.PageSetQuor, *w.TabSource);
  EXPECT_TRUE(w.AssocPanel->Showing());
  EXPECT_EQ(Chosen(w), (Names{"TBrush", "TShape"}));
}

TEST_F(ConverterTest, MalformedMaskEndsTheHandlerWithAMessageBox) {
  ComPtr<HostApplication> app = MakeApplication(kShapesModel);
  TConverter& w = Open(app.Get());
  driver.SwitchTab(*w.PageSetQuor, *w.TabSelect);
  w.EditMask->SetText("T[a");
  driver.PressKey(*w.EditMask, '\r');
  ASSERT_EQ(plat::MessageBoxes().Shown().size(), 1u);
  EXPECT_EQ(plat::MessageBoxes().Shown()[0].type, plat::TMsgDlgType::mtError);
  EXPECT_EQ(w.Mask()->Text(), "*") << "the mask in use stays";
  EXPECT_TRUE(w.Showing());
}

TEST_F(ConverterTest, ThePickedPackagesDecideWhichClassesAreChosen) {
  ComPtr<HostApplication> app = MakeApplication(kShapesModel);
  TConverter& w = Open(app.Get());
  driver.SwitchTab(*w.PageSetQuor, *w.TabSelect);

  // A plain click empties the set: the selected node's package alone is searched, without its
  // sub-packages.
  driver.ClickNode(*w.mtSelector, Package(w, "Shapes"));
  driver.SwitchTab(*w.PageSetQuor, *w.TabTarget);
  EXPECT_EQ(Chosen(w), (Names{"TCircle", "TShape"}));

  driver.SwitchTab(*w.PageSetQuor, *w.TabSelect);
  // Shapes is selected but not a member of the set. The first Ctrl-click puts Fill into the set
  // and clears the selection, so Shapes no longer counts and just Fill and Util are searched.
  driver.ClickNode(*w.mtSelector, Package(w, "Fill"), {TShift::ssCtrl});
  driver.ClickNode(*w.mtSelector, Package(w, "Util"), {TShift::ssCtrl});
  driver.SwitchTab(*w.PageSetQuor, *w.TabTarget);
  EXPECT_EQ(Chosen(w), (Names{"TBrush", "TCursor", "TList"}));

  // Nothing picked and nothing selected: nothing chosen.
  driver.SwitchTab(*w.PageSetQuor, *w.TabSelect);
  // Both clicks are needed: the plain one empties the set but selects Util, and the one on empty
  // space clears that selection but would leave the set as it was.
  driver.ClickNode(*w.mtSelector, Package(w, "Util"));
  driver.ClickEmptySpace(*w.mtSelector);
  driver.SwitchTab(*w.PageSetQuor, *w.TabTarget);
  EXPECT_EQ(Chosen(w), Names{});

  driver.SwitchTab(*w.PageSetQuor, *w.TabSelect);
  driver.Click(*w.bbtnAll);
  EXPECT_EQ(w.mtSelector->AttrPtrList().Count(), 4);
  driver.SwitchTab(*w.PageSetQuor, *w.TabTarget);
  EXPECT_EQ(Chosen(w).size(), 6u);
}

TEST_F(ConverterTest, PopupMenusExpandAndCollapseTheirTrees) {
  ComPtr<HostApplication> app = MakeApplication(kShapesModel);
  TConverter& w = Open(app.Get());
  driver.SwitchTab(*w.PageSetQuor, *w.TabSelect);
  // The root stays on the first row when its children fold away, so one point serves both menu
  // choices.
  const plat::TPoint onRoot = w.mtSelector->NodeRect(w.mtSelector->Items().GetFirstNode()).Center();
  driver.ChoosePopupItem(*w.mtSelector, onRoot, "Collapse");
  // Collapsing goes down the whole tree: Shapes is marked as well as the root, while Fill and Util
  // have no children to fold. The right-click also selected the root. Colours are left out of this
  // dump.
  EXPECT_EQ(plat::DumpTree(*w.mtSelector), "Logical View [state 1] [collapsed] [selected]\n"
                                            "  Shapes [state 1] [collapsed]\n"
                                            "    Fill [state 1]\n"
                                            "  Util [state 1]\n");
  driver.ChoosePopupItem(*w.mtSelector, onRoot, "Expand");
  EXPECT_EQ(plat::DumpTree(*w.mtSelector), "Logical View [state 1] [selected]\n"
                                            "  Shapes [state 1]\n"
                                            "    Fill [state 1]\n"
                                            "  Util [state 1]\n");
  EXPECT_EQ(plat::DumpMenu(*w.SourceAttrPop), "Expand\nCollapse\n");
  EXPECT_EQ(w.MTAttr->ContextMenu(), w.SourceAttrPop);
  EXPECT_EQ(w.MTAssoc->ContextMenu(), w.SourceAssocPop);
}

// A drop is accepted only from the partner control of the same tab.
TEST_F(ConverterTest, DropsAreAcceptedOnlyFromThePartnerControl) {
  ComPtr<HostApplication> app = MakeApplication(kFlatModel);
  TConverter& w = Open(app.Get());
  const plat::TPoint at{5, 5};
  EXPECT_TRUE(driver.Drag(*w.LVAttr, at, *w.LVAssoc, at));
  EXPECT_TRUE(driver.Drag(*w.LVAssoc, at, *w.LVAttr, at));
  EXPECT_FALSE(driver.Drag(*w.LVAttr, at, *w.LVAttr, at));
  EXPECT_FALSE(driver.Drag(*w.LVAssoc, at, *w.LVAssoc, at));
  // MTAttr and MTAssoc belong to the Client View, so that page has to be in front before anything
  // is dragged between them.
  driver.SwitchTab(*w.PageSetQuor, *w.TabSource);
  EXPECT_TRUE(driver.Drag(*w.MTAttr, at, *w.MTAssoc, at));
  EXPECT_TRUE(driver.Drag(*w.MTAssoc, at, *w.MTAttr, at));
  EXPECT_FALSE(driver.Drag(*w.MTAttr, at, *w.MTAttr, at));
}

TEST_F(ConverterTest, FailingHostCallDuringStartFailsWithItsMessageAndLeavesNoWindow) {
  ComPtr<TFailingApplication> failing = plat::MakeObject<TFailingApplication>();
  ComPtr<plat::IDispatch> quor = NewQuor();
  // Counted after the Quor object exists, so that whatever it holds is part of the baseline and a
  // higher count later points to something the start left behind.
  const std::uint32_t locks = plat::ModuleLockCount();

  EXPECT_TRUE(plat::Failed(Start(quor.Get(), failing.Get())));
  plat::TErrorInfo info;
  ASSERT_TRUE(plat::GetErrorInfo(info));
  EXPECT_EQ(plat::WideToUtf8(info.description), "No model is open");
  EXPECT_EQ(plat::WideToUtf8(info.source), "Pellmark.Quor");
  EXPECT_EQ(plat::Application().ComponentCount(), 0);
  EXPECT_EQ(theConverter, nullptr);
  EXPECT_TRUE(IsNilObject(theRoseInstant));
  EXPECT_EQ(plat::ModuleLockCount(), locks) << "no window keeps the library";
  EXPECT_EQ(failing->RefCount(), 1u) << "the half-made window released the application";

  // No object at all: a failed result as well.
  EXPECT_TRUE(plat::Failed(Start(quor.Get(), nullptr)));
  EXPECT_EQ(plat::Application().ComponentCount(), 0);
  plat::ClearErrorInfo();
}

TEST_F(ConverterTest, TwoWindowsOverTwoModelsActEachOnItsOwn) {
  ComPtr<HostApplication> appA = MakeApplication(kShapesModel);
  ComPtr<HostApplication> appB = MakeApplication(kFlatModel);
  TConverter& a = Open(appA.Get());
  TConverter& b = Open(appB.Get());
  ASSERT_NE(&a, &b);
  EXPECT_EQ(theConverter, &b);
  EXPECT_TRUE(a.Showing());
  EXPECT_EQ(Chosen(a).size(), 6u);
  EXPECT_EQ(Chosen(b), (Names{"TOnly"}));
  const std::string treeB = plat::DumpTree(*b.mtSelector, true);

  // The older window's controls work on its own tree, lists and model.
  driver.SwitchTab(*a.PageSetQuor, *a.TabSelect);
  driver.ClickNode(*a.mtSelector, Package(a, "Util"));
  driver.SwitchTab(*a.PageSetQuor, *a.TabTarget);
  EXPECT_EQ(Chosen(a), (Names{"TCursor", "TList"}));
  EXPECT_EQ(Chosen(b), (Names{"TOnly"}));
  EXPECT_EQ(plat::DumpTree(*b.mtSelector, true), treeB);
  // A handler that went through theConverter would act on b here, since b is the newest window;
  // the next two checks would catch that.
  driver.Click(*a.ChkBoxAssocValue);
  EXPECT_TRUE(b.ChkBoxAssoc->Checked());
  EXPECT_FALSE(b.ChkBoxAssocValue->Checked());

  // A failing third start leaves the newest window as it was.
  ComPtr<TFailingApplication> failing = plat::MakeObject<TFailingApplication>();
  ComPtr<plat::IDispatch> quor = NewQuor();
  EXPECT_TRUE(plat::Failed(Start(quor.Get(), failing.Get())));
  plat::ClearErrorInfo();
  EXPECT_EQ(theConverter, &b);
  EXPECT_TRUE(SameObject(theRoseInstant, plat::Variant(appB)));
  driver.SwitchTab(*b.PageSetQuor, *b.TabSource);
  // The switch makes b choose again, from its own model and picks, while a keeps the result of its
  // own last view.
  EXPECT_EQ(Chosen(b), (Names{"TOnly"}));
  EXPECT_EQ(Chosen(a), (Names{"TCursor", "TList"}));

  // When the newest window goes, the names fall back to the one before it.
  plat::Application().RemoveComponent(&b).reset();
  // The reset destroyed the window, so the reference b must not be used from here on.
  EXPECT_EQ(theConverter, &a);
  EXPECT_TRUE(SameObject(theRoseInstant, plat::Variant(appA)));
}

TEST_F(ConverterTest, ClosingHidesTheWindowAndKeepsItUntilUnload) {
  ComPtr<HostApplication> app = MakeApplication(kFlatModel);
  TConverter& w = Open(app.Get());
  driver.CloseForm(w);
  EXPECT_FALSE(w.Showing());
  // Closing only hides: the application still owns the window, and theConverter still points at
  // it.
  EXPECT_EQ(plat::Application().ComponentCount(), 1);
  EXPECT_EQ(theConverter, &w);
}

}  // namespace
}  // namespace tw::pellmark::test
