// List views: selection by the mouse, caption search, label editing, and drag and drop between two
// lists that accept drops only from each other.

#include <string>
#include <vector>

#include "platform/widgets/Dumps.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/TreeView.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace tw::test {
namespace {

using namespace tw::plat;

// Two lists on one shown form, Left with four items and Right with one. Both allow multiple
// selection and automatic dragging, which single tests then switch off to see the difference.
class ListViewTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form = Application().CreateForm<TForm>();
    left = MakeList("Left", {"Customer", "Order", "Invoice", "Stock"});
    right = MakeList("Right", {"Address"});
    form->Show();
  }
  // The form is both owner and parent of the list. Both lists get the same bounds, so they
  // overlap; the tests therefore pass the list they mean to each driver call.
  TListView* MakeList(const char* name, std::vector<std::string> captions) {
    auto* list = form->CreateComponent<TListView>();
    list->SetName(name);
    list->SetBounds(0, 0, 150, 200);
    list->SetParent(form);
    list->SetViewStyle(TViewStyle::vsList);
    list->SetMultiSelect(true);
    list->SetDragMode(TDragMode::dmAutomatic);
    for (const std::string& caption : captions) list->Items().Add()->SetCaption(caption);
    return list;
  }
  // Copies the captions out, so a result stays comparable after the items change. The tests expect
  // list order, not the order of the clicks.
  std::vector<std::string> SelectedOf(const TListView& list) {
    std::vector<std::string> captions;
    for (TListItem* item : list.SelectedItems()) captions.push_back(item->Caption());
    return captions;
  }
  TListItem* Item(TListView* list, int i) { return list->Items().Item(i); }

  TForm* form = nullptr;
  TListView* left = nullptr;
  TListView* right = nullptr;
};

// One selection is carried through all the clicks, so each expectation depends on the steps before
// it, and a step inserted in the middle changes the later ones.
TEST_F(ListViewTest, SelectionByTheMouse) {
  using Captions = std::vector<std::string>;
  user.ClickItem(*left, *Item(left, 1));
  EXPECT_EQ(SelectedOf(*left), (Captions{"Order"}));
  // Shift selects from the anchor, item 1 set by the plain click, to the clicked item 3, which
  // gives three items.
  user.ClickItem(*left, *Item(left, 3), {TShift::ssShift});
  EXPECT_EQ(SelectedOf(*left), (Captions{"Order", "Invoice", "Stock"}));
  // Ctrl toggles a single item. Invoice was selected and drops out, yet it becomes the anchor for
  // the next Shift click.
  user.ClickItem(*left, *Item(left, 2), {TShift::ssCtrl});
  EXPECT_EQ(SelectedOf(*left), (Captions{"Order", "Stock"}));
  // The range now runs from item 0 to the anchor at 2 and replaces the old selection, so Stock at
  // 3 is no longer selected.
  user.ClickItem(*left, *Item(left, 0), {TShift::ssShift});
  EXPECT_EQ(SelectedOf(*left), (Captions{"Customer", "Order", "Invoice"})) << "from the anchor, Invoice";
  user.ClickItem(*left, *Item(left, 1));
  EXPECT_EQ(SelectedOf(*left), (Captions{"Order"})) << "a plain click on a selected item: it alone";
  // With Ctrl held, a click on empty space keeps the selection; the plain one after it clears it.
  user.ClickEmptySpace(*left, {TShift::ssCtrl});
  EXPECT_EQ(SelectedOf(*left), (Captions{"Order"}));
  user.ClickEmptySpace(*left);
  EXPECT_EQ(SelectedOf(*left), Captions{});

  // Without multiple selection, Ctrl adds nothing: the second click moves the one selection from
  // Customer to Invoice.
  left->SetMultiSelect(false);
  user.ClickItem(*left, *Item(left, 0));
  user.ClickItem(*left, *Item(left, 2), {TShift::ssCtrl});
  EXPECT_EQ(SelectedOf(*left), (Captions{"Invoice"}));
  EXPECT_EQ(DumpList(*left), "Customer\nOrder\nInvoice [selected] [focused]\nStock\n");
}

// The arguments after the text are partial match, whether the start item itself is included, and
// whether the search wraps. "Inv" finds Invoice only with the partial flag set.
TEST_F(ListViewTest, FindCaptionComparesWholeCaptionsWithoutCase) {
  EXPECT_EQ(left->FindCaption(0, "invoice", false, true, false), Item(left, 2));
  EXPECT_EQ(left->FindCaption(0, "Inv", false, true, false), nullptr);
  EXPECT_EQ(left->FindCaption(0, "Inv", true, true, false), Item(left, 2));
  // Customer is item 0, where the search starts. Left out as the start, it is found only when the
  // search wraps past the end and comes round to it.
  EXPECT_EQ(left->FindCaption(0, "customer", false, false, false), nullptr) << "start not included";
  EXPECT_EQ(left->FindCaption(0, "customer", false, false, true), Item(left, 0)) << "wrapping";
}

TEST_F(ListViewTest, LabelEditingAndAnEditHandlerThatDeletesItsItem) {
  // An empty new text means deletion here. The item is gone after the call, so nothing may touch
  // it afterwards.
  left->OnEdited = [](TObject*, TListItem* item, std::string& text) {
    if (text.empty()) item->Delete();
  };
  std::vector<std::string> deleted;
  // The item can still be read in this event, which is why its caption can be recorded.
  left->OnDeletion = [&](TObject*, TListItem* item) { deleted.push_back(item->Caption()); };
  EXPECT_TRUE(user.EditLabel(*left, *Item(left, 1), "Orders"));
  EXPECT_EQ(Item(left, 1)->Caption(), "Orders");
  EXPECT_TRUE(user.EditLabel(*left, *Item(left, 1), ""));
  // The recorded caption is "Orders", so the first edit had really been stored in the item before
  // the second one deleted it.
  EXPECT_EQ(deleted, (std::vector<std::string>{"Orders"}));
  EXPECT_EQ(DumpList(*left), "Customer\nInvoice\nStock\n");

  left->SetReadOnly(true);
  EXPECT_THROW(user.EditLabel(*left, *Item(left, 0), "x"), EUserActionRefused);
}

TEST_F(ListViewTest, DragAndDropBetweenPartnerLists) {
  std::vector<std::string> log;
  // Sets both drag handlers of one list. The two list pointers are captured by value because the
  // parameters end when this lambda returns, long before a drag calls the handlers.
  auto acceptPartner = [&](TListView* self, TListView* partner) {
    self->OnDragOver = [&log, self, partner](TObject*, TObject* source, int, int, TDragState state, bool& accept) {
      accept = source == partner;
      // Only the move state is logged, so entering or leaving the list adds no entry of its own.
      if (state == TDragState::dsDragMove) log.push_back(self->Name() + (accept ? " accepts" : " refuses"));
    };
    self->OnDragDrop = [&log, self](TObject*, TObject* source, int, int) {
      // The cast relies on the drag-over handler above, which accepts nothing but the partner, and
      // the partner is a list view.
      auto* from = static_cast<TListView*>(source);
      for (TListItem* item : from->SelectedItems()) {
        // The caption has to be read before the item is deleted. Nothing is added to the receiving
        // list; only the log shows what arrived.
        log.push_back(self->Name() + " gets " + item->Caption());
        item->Delete();  // the dropped items leave their list
      }
    };
  };
  acceptPartner(left, right);
  acceptPartner(right, left);
  auto* tree = form->CreateComponent<TTreeView>();
  tree->SetParent(form);
  tree->SetDragMode(TDragMode::dmAutomatic);
  TTreeNode* node = tree->Items().AddChild(nullptr, "Node");
  int ended = 0;
  // The two outcomes get different weights so that one number tells them apart: a drag that ends
  // on a target adds 1, one without a target adds 100.
  left->OnEndDrag = [&](TObject*, TObject* target, int, int) { ended += target != nullptr ? 1 : 100; };

  // Two items picked with Ctrl, then dragged together: a plain press on a selected item keeps both.
  user.ClickItem(*left, *Item(left, 0));
  user.ClickItem(*left, *Item(left, 2), {TShift::ssCtrl});
  // The press lands on Invoice, but Customer is selected too, so both are dropped and leave the
  // left list.
  EXPECT_TRUE(user.DragItem(*left, *Item(left, 2), *right));
  // Item 0 is now Order, since Customer went with the first drop. Pressing it selects it, which
  // the dump below shows although the drag failed.
  EXPECT_FALSE(user.DragItem(*left, *Item(left, 0), *left)) << "not into itself";
  EXPECT_FALSE(user.DragNode(*tree, *node, *right)) << "not from a stranger";
  EXPECT_EQ(log, (std::vector<std::string>{"Right accepts", "Right gets Customer", "Right gets Invoice",
                                           "Left refuses", "Right refuses"}));
  EXPECT_EQ(ended, 101) << "one drop, one cancelled drag";
  EXPECT_EQ(DumpList(*left), "Order [selected] [focused]\nStock\n");

  // In manual mode a press starts no drag by itself, so the driver refuses until a mouse-down
  // handler calls BeginDrag.
  left->SetDragMode(TDragMode::dmManual);
  EXPECT_THROW(user.DragItem(*left, *Item(left, 0), *right), EUserActionRefused);
  left->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { left->BeginDrag(); };
  EXPECT_TRUE(user.DragItem(*left, *Item(left, 0), *right)) << "a manual drag begun by the press handler";
}

}  // namespace
}  // namespace tw::test
