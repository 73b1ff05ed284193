// The test driver refuses what a user could not do.

#include <functional>
#include <string>

#include "platform/widgets/Buttons.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/Panel.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace tw::test {
namespace {

using namespace tw::plat;

// The form has two pages with the front one active. A button and an edit sit in a panel on the
// front page, and one more button sits on the back page, where a user cannot reach it at first.
class TestDriverTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form = Application().CreateForm<TForm>();
    form->SetName("Form");
    pages = Make<TPageControl>("Pages", form);
    front = Make<TTabSheet>("Front", pages);
    back = Make<TTabSheet>("Back", pages);
    pages->SetActivePage(front);
    panel = Make<TPanel>("Panel", front);
    button = Make<TButton>("Button", panel);
    edit = Make<TEdit>("Edit", panel);
    onBack = Make<TButton>("OnBack", back);
    // Only the front button counts its clicks; the one on the back page has no handler.
    button->OnClick = [this](TObject*) { ++clicks; };
    form->Show();
  }
  // The form owns each control and the given parent places it. The name matters because the
  // refusal messages quote it.
  template <class T>
  T* Make(const char* name, TWinControl* parent) {
    auto* control = form->CreateComponent<T>();
    control->SetName(name);
    control->SetBounds(0, 0, 100, 50);
    control->SetParent(parent);
    return control;
  }

  TForm* form = nullptr;
  TPageControl* pages = nullptr;
  TTabSheet* front = nullptr;
  TTabSheet* back = nullptr;
  TPanel* panel = nullptr;
  TButton* button = nullptr;
  TEdit* edit = nullptr;
  TButton* onBack = nullptr;
  int clicks = 0;
};

// Each case brings the controls into one unusable state and then tries one action. The driver must
// throw with the exact reason, and the action must leave no trace.
TEST_F(TestDriverTest, RefusesWhatAUserCouldNotDo) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::function<void()> act;
    const char* message;
  };
  // The reason is always given for the control acted on. A disabled panel makes the button inside
  // it count as disabled, and a hidden form or an inactive page makes it count as hidden.
  const Case cases[] = {
      {"disabled button", [&] { button->SetEnabled(false); }, [&] { user.Click(*button); },
       "Cannot click \"Button\": it is disabled"},
      {"inside a disabled panel", [&] { panel->SetEnabled(false); }, [&] { user.Click(*button); },
       "Cannot click \"Button\": it is disabled"},
      {"hidden button", [&] { button->Hide(); }, [&] { user.Click(*button); },
       "Cannot click \"Button\": it is hidden"},
      {"on a page that is not shown", [] {}, [&] { user.Click(*onBack); }, "Cannot click \"OnBack\": it is hidden"},
      {"on a hidden form", [&] { form->Hide(); }, [&] { user.Click(*button); },
       "Cannot click \"Button\": it is hidden"},
      {"read-only edit", [&] { edit->SetReadOnly(true); }, [&] { user.TypeText(*edit, "a"); },
       "Cannot type into \"Edit\": it is read-only"},
      {"key in a disabled edit", [&] { edit->SetEnabled(false); }, [&] { user.PressKey(*edit, '\r'); },
       "Cannot press a key in \"Edit\": it is disabled"},
      {"hidden tab", [&] { back->SetTabVisible(false); }, [&] { user.SwitchTab(*pages, *back); },
       "Cannot switch to \"Back\": its tab is hidden"},
      {"closing a hidden form", [&] { form->Hide(); }, [&] { user.CloseForm(*form); },
       "Cannot close \"Form\": it is hidden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stands outside the try block, so a refusal during the preparation is not mistaken for the
    // expected one.
    c.arrange();
    try {
      c.act();
      // Reached only when the action went through. The failure is recorded and the loop goes on to
      // restore the controls.
      ADD_FAILURE() << "not refused";
    } catch (const EUserActionRefused& refusal) {
      EXPECT_EQ(refusal.Message(), c.message);
    }
    // Back to the usable state.
    for (TControl* control : {static_cast<TControl*>(button), static_cast<TControl*>(panel),
                              static_cast<TControl*>(edit)}) {
      // All of this is restored after every case, whichever part it changed, so no case depends on
      // the one before it.
      control->SetEnabled(true);
      control->Show();
    }
    edit->SetReadOnly(false);
    back->SetTabVisible(true);
    form->Show();
  }
  // The refused clicks never reached the handler, and the letter typed into the read-only edit was
  // not taken.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(edit->Text(), "");

  user.Click(*button);
  user.SwitchTab(*pages, *back);
  user.Click(*onBack);
  // The back button's click is not counted. It passes by not being refused, now that its page is
  // active.
  EXPECT_EQ(clicks, 1) << "all usable again";
}

}  // namespace
}  // namespace tw::test
