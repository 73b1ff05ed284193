// Modal forms: the responder acts on the form and closes it; a form nobody answers, or one left
// open, fails instead of waiting; the modal state always ends hidden.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/widgets/Buttons.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Screen.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/ExceptionMessage.h"

namespace tw::test {
namespace {

using namespace tw::plat;

// A dialog with an OK button that closes it, logging its close events.
class Dialog : public TForm {
 public:
  // The close handler reads closeAction at the moment of closing, so a test can set it after
  // construction, even from inside the responder.
  Dialog() {
    SetCaption("Dialog");
    SetBounds(0, 0, 200, 100);
    ok = CreateComponent<TButton>();
    ok->SetName("Ok");
    ok->SetParent(this);
    ok->SetBounds(10, 10, 60, 20);
    // The button only closes the form and sets no modal result, which is why a click on it ends in
    // mrCancel.
    ok->OnClick = [this](TObject*) { Close(); };
    OnClose = [this](TObject*, TCloseAction& action) {
      log.push_back("close");
      action = closeAction;
    };
  }
  TButton* ok;
  TCloseAction closeAction = TCloseAction::caHide;
  std::vector<std::string> log;
};

class ModalFormTest : public WidgetTest {
 protected:
  // The function is copied into the responder because it runs later, inside ShowModal. The cast to
  // a reference throws if the form shown is not a Dialog.
  void Respond(std::function<void(Dialog&)> act) {
    ModalForms().SetResponder([act](TCustomForm& form) { act(dynamic_cast<Dialog&>(form)); });
  }
};

TEST_F(ModalFormTest, TheResponderActsOnTheShowingFormAndItsCloseEndsTheModalState) {
  auto* dialog = Application().CreateForm<Dialog>();
  // Set from inside the responder, so the test also fails if the responder is never called.
  bool sawShowing = false;
  Respond([&](Dialog& form) {
    sawShowing = form.Showing() && form.Modal();
    // Closing a modal form from within only asks for the end of the modal state. The log is still
    // empty afterwards and gets its one entry before ShowModal returns.
    user.Click(*form.ok);
    EXPECT_TRUE(form.log.empty()) << "the close handlers run when the modal state ends";
  });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_TRUE(sawShowing);
  EXPECT_EQ(dialog->log, std::vector<std::string>{"close"});
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(dialog->Modal());
  EXPECT_EQ(ModalForms().Shown(), std::vector<std::string>{"Dialog"});

  // Setting a result ends the modal state too, without a call to Close, and ShowModal returns that
  // value.
  Respond([](Dialog& form) { form.SetModalResult(mrOk); });
  EXPECT_EQ(dialog->ShowModal(), mrOk) << "the form can be shown modally again";
}

// Each way of leaving a modal form unanswered must raise from ShowModal with its own message, and
// must still leave the form hidden and no longer modal.
TEST_F(ModalFormTest, AFormNobodyAnswersOrLeftOpenFailsAndEndsHidden) {
  struct Case {
    const char* what;
    std::function<void(Dialog&)> act;  // none: no responder
    const char* message;
  };
  const Case cases[] = {
      {"no responder", nullptr, "Unexpected modal form \"Dialog\": nobody answers it"},
      {"nothing done", [](Dialog&) {}, "The modal form \"Dialog\" was left open"},
      {"close refused",
       [](Dialog& form) {
         // With caNone the close is turned down, so the form counts as left open although Close
         // was called.
         form.closeAction = TCloseAction::caNone;
         form.Close();
       },
       "The modal form \"Dialog\" was left open"},
      {"responder raises", [](Dialog&) { throw tw::Exception("no such button"); }, "no such button"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new form for each case, since one of them changes closeAction and that would carry over to
    // the next.
    auto* dialog = Application().CreateForm<Dialog>();
    if (c.act) {
      Respond(c.act);
    } else {
      // Removes the responder outright, so this case does not depend on its place in the table.
      ModalForms().SetResponder(nullptr);
    }
    EXPECT_EQ(MessageOf([&] { dialog->ShowModal(); }), c.message);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_FALSE(dialog->Modal());
  }
}

TEST_F(ModalFormTest, ACloseThatFreesReleasesTheFormAfterShowModalReturns) {
  // A weak reference, because the form is gone before the test ends and the last check has to ask
  // about it.
  TWeakRef<Dialog> dialog(Application().CreateForm<Dialog>());
  dialog->closeAction = TCloseAction::caFree;
  Respond([](Dialog& form) { form.Close(); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  ASSERT_TRUE(dialog) << "freed only once the pending messages are processed";
  // The form was only marked for release when it closed. Processing the messages frees it, so a
  // caller may still read it right after ShowModal.
  Application().ProcessMessages();
  EXPECT_FALSE(dialog);
}

TEST_F(ModalFormTest, ACentredFormIsPlacedInTheMiddleOfTheScreenOnItsFirstShowOnly) {
  Screen().SetSize(1000, 800);
  auto* dialog = Application().CreateForm<Dialog>();
  dialog->SetPosition(TPosition::poScreenCenter);
  Respond([](Dialog& form) { form.SetModalResult(mrOk); });
  dialog->ShowModal();
  // The form is 200 by 100 on a screen of 1000 by 800: (1000 - 200) / 2 = 400 and (800 - 100) / 2
  // = 350.
  EXPECT_EQ(dialog->Left(), 400);
  EXPECT_EQ(dialog->Top(), 350);
  // The position setting is still poScreenCenter here, so the second show proves that centring is
  // not repeated. The responder set above answers this show as well.
  dialog->SetBounds(5, 6, 200, 100);
  dialog->ShowModal();
  EXPECT_EQ(dialog->Left(), 5) << "a user's move is kept";
  Screen().SetSize(1280, 1024);
}

}  // namespace
}  // namespace tw::test
