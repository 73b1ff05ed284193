// Forms and page controls: modeless show, close hides, the tab sheets' show events.

#include <string>
#include <vector>

#include "platform/widgets/Form.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/Panel.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace tw::test {
namespace {

using namespace tw::plat;

// A form with three pages, logging every show and hide.
class PagedForm : public TForm {
 public:
  // The form owns the page control and the three sheets, while SetPageControl decides which
  // control holds each sheet as a page. Sheets join in loop order, so Sheet(0) is First and
  // Sheet(2) is Third.
  PagedForm() {
    SetName("Paged");
    pages = CreateComponent<TPageControl>();
    pages->SetName("Pages");
    pages->SetParent(this);
    for (const char* name : {"First", "Second", "Third"}) {
      auto* sheet = CreateComponent<TTabSheet>();
      sheet->SetName(name);
      sheet->SetPageControl(pages);
      // The name is captured by value because the loop variable ends with each pass; the string
      // literal it points to lives on, so the handler can still read it later.
      sheet->OnShow = [this, name](TObject*) { log.push_back(std::string("show ") + name); };
      sheet->OnHide = [this, name](TObject*) { log.push_back(std::string("hide ") + name); };
    }
    OnShow = [this](TObject*) { log.push_back("show form"); };
    OnHide = [this](TObject*) { log.push_back("hide form"); };
    pages->OnChange = [this](TObject*) { log.push_back("change"); };
  }
  TTabSheet* Sheet(int i) const { return pages->Pages(i); }

  TPageControl* pages;
  std::vector<std::string> log;
};

using FormTest = WidgetTest;

// Activating a page on a hidden form only chooses it. Its show event waits until the form shows,
// and a later hide and show repeats the pair of events without choosing the page again.
TEST_F(FormTest, TheActivePageShowsWithItsWindowAlsoTheFirstTime) {
  auto* form = Application().CreateForm<PagedForm>();
  form->pages->SetActivePage(form->Sheet(1));
  EXPECT_TRUE(form->log.empty()) << "nothing shows while the form is hidden";
  EXPECT_FALSE(form->Visible());

  form->Show();
  // The form reports before its page, and First and Third stay silent because only the active page
  // shows.
  EXPECT_EQ(form->log, (std::vector<std::string>{"show form", "show Second"}));
  EXPECT_TRUE(form->Sheet(1)->Showing());
  EXPECT_FALSE(form->Sheet(0)->Showing());

  form->log.clear();
  form->Hide();
  form->Show();
  EXPECT_EQ(form->log, (std::vector<std::string>{"hide form", "hide Second", "show form", "show Second"}));
}

TEST_F(FormTest, SwitchingPagesShowsTheNewBeforeHidingTheOld) {
  auto* form = Application().CreateForm<PagedForm>();
  form->pages->SetActivePage(form->Sheet(0));
  form->Show();
  // Drops the entries of the first show, so the expected log below holds nothing but the page
  // switches.
  form->log.clear();

  form->pages->SetActivePage(form->Sheet(2));  // the program: no change event
  user.SwitchTab(*form->pages, *form->Sheet(1));  // the user: a change event
  user.SwitchTab(*form->pages, *form->Sheet(1));  // the tab already active: nothing
  // The first switch goes from First to Third and gives two entries without a change. The user's
  // switch to Second gives two more and then the change event, which arrives after both pages have
  // reported.
  EXPECT_EQ(form->log,
            (std::vector<std::string>{"show Third", "hide First", "show Second", "hide Third", "change"}));
  EXPECT_EQ(form->pages->ActivePageIndex(), 1);
}

TEST_F(FormTest, ChangingMayBeRefused) {
  auto* form = Application().CreateForm<PagedForm>();
  form->pages->SetActivePage(form->Sheet(0));
  form->Show();
  // The refusal works through the reference parameter: with allow set to false, the user's switch
  // leaves the first page active.
  form->pages->OnChanging = [](TObject*, bool& allow) { allow = false; };
  user.SwitchTab(*form->pages, *form->Sheet(2));
  EXPECT_EQ(form->pages->ActivePage(), form->Sheet(0));
}

// The same form is closed twice: first with no OnClose handler, so it is only hidden and can be
// shown again, then with a handler that sets caFree.
TEST_F(FormTest, ClosingHidesTheFormByDefaultAndFreesItWhenAsked) {
  auto* form = Application().CreateForm<PagedForm>();
  form->pages->SetActivePage(form->Sheet(0));
  form->Show();
  user.CloseForm(*form);
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(Application().ComponentCount(), 1) << "a closed form stays alive, only hidden";

  form->Show();
  // The raw pointer must not be used once the form is freed. The weak reference can still be asked
  // whether the form exists.
  TWeakRef<TForm> watched(form);
  form->OnClose = [](TObject*, TCloseAction& action) { action = TCloseAction::caFree; };
  user.CloseForm(*form);
  EXPECT_FALSE(watched) << "freed once its handlers returned";
  EXPECT_EQ(Application().ComponentCount(), 0);
}

TEST_F(FormTest, AHandlerThatRaisesKeepsTheFormOpen) {
  auto* form = Application().CreateForm<PagedForm>();
  form->Show();
  // The exception does not reach the test through CloseForm. Its text turns up among the shown
  // texts instead, and the form stays visible because the close was never agreed to.
  form->OnCloseQuery = [](TObject*, bool&) { throw tw::Exception("not now"); };
  user.CloseForm(*form);
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"not now"}));
}

TEST_F(FormTest, ControlsShowOnlyOnAShowingParent) {
  auto* form = Application().CreateForm<PagedForm>();
  auto* panel = form->CreateComponent<TPanel>();
  // The form owns the panel, but its parent is the second page, and it is the parent that decides
  // whether the panel shows.
  panel->SetParent(form->Sheet(1));
  form->pages->SetActivePage(form->Sheet(0));
  form->Show();
  EXPECT_FALSE(panel->Showing()) << "on a page that is not active";
  form->pages->SetActivePage(form->Sheet(1));
  EXPECT_TRUE(panel->Showing());
  // An active page is not enough either: the panel's own hidden state also keeps it from showing.
  panel->Hide();
  EXPECT_FALSE(panel->Showing());
}

}  // namespace
}  // namespace tw::test
