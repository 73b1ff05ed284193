/*
 * Carries out desktop requests, which arrive as plain strings, on one application's forms and
 * controls. An object that stays joined to the desktop for its whole life receives each request,
 * handles the actions on the whole application first, then finds the form by caption and the
 * component by name, and acts through TUserActions or reads through the dump functions. A refusal
 * travels inside as an exception and becomes reply text at the one noexcept entry. AnswerModalForm
 * stands beside this path: ShowModal uses it to play back a prepared answer.
 */
#include "platform/widgets/DesktopMember.h"

#include <sstream>

#include "platform/dialogs/MessageBoxes.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DesktopShared.h"
#include "platform/widgets/Dumps.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/TreeView.h"
#include "platform/widgets/UserActions.h"

namespace tw::plat {
namespace {

// Walks the ownership tree depth first and adds a form before the forms it owns. The order of the
// list is therefore that of ownership, not of the windows on the screen.
void CollectForms(const TComponent& owner, std::vector<TCustomForm*>& forms) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    TComponent* component = owner.Components(i);
    if (auto* form = dynamic_cast<TCustomForm*>(component)) forms.push_back(form);
    if (component != nullptr) CollectForms(*component, forms);
  }
}

std::vector<TCustomForm*> Forms(const TApplication& application) {
  std::vector<TCustomForm*> forms;
  CollectForms(application, forms);
  return forms;
}

// The window of that caption: a showing one before a hidden one.
TCustomForm* FindWindow(const TApplication& application, const std::string& caption) {
  TCustomForm* hidden = nullptr;
  for (TCustomForm* form : Forms(application)) {
    if (form->Caption() != caption) continue;
    if (form->Showing()) return form;
    // Only the first hidden match is kept, and the search goes on because a later form of the same
    // caption may be showing. With a hidden "Order" followed by a showing "Order", the second is
    // returned.
    if (hidden == nullptr) hidden = form;
  }
  return hidden;
}

// Asks the owner's own lookup first and then searches the children's subtrees one after the other,
// so the first match in that order wins when a name occurs more than once.
TComponent* FindNamed(const TComponent& owner, const std::string& name) {
  if (TComponent* found = owner.FindComponent(name)) return found;
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    if (TComponent* child = owner.Components(i)) {
      if (TComponent* found = FindNamed(*child, name)) return found;
    }
  }
  return nullptr;
}

// The order of the casts matters: the specific kinds come before TControl, because an edit is a
// control too and would otherwise give its caption instead of its text. A component of none of
// these kinds is refused by an exception.
std::string Dump(TComponent& component) {
  if (auto* tree = dynamic_cast<TCustomTreeView*>(&component)) return DumpTree(*tree);
  if (auto* list = dynamic_cast<TListView*>(&component)) return DumpList(*list);
  if (auto* popup = dynamic_cast<TPopupMenu*>(&component)) return DumpMenu(*popup);
  if (auto* memo = dynamic_cast<TMemo*>(&component)) return memo->Text();
  if (auto* edit = dynamic_cast<TEdit*>(&component)) return edit->Text();
  if (auto* control = dynamic_cast<TControl*>(&component)) return control->Caption();
  throw EUserActionRefused("Cannot read \"" + component.Name() + "\": it shows no text");
}

std::string DescribeWindows(const TApplication& application) {
  std::string text;
  for (const TCustomForm* form : Forms(application)) {
    text += "\"" + form->Caption() + "\" " + (form->Showing() ? "shown" : "hidden") + "\n";
  }
  return text;
}

std::string DescribeBoxes() {
  std::string text;
  // Each box ends with a record separator: box texts may hold line breaks.
  for (const TShownMessageBox& box : MessageBoxes().Shown()) text += box.caption + ": " + box.text + "\x1e";
  return text;
}

}  // namespace

// Runs inside ShowModal while the form is modal, so Close here only sets the result to mrCancel;
// ShowModal hides the form afterwards. An exception from here makes ShowModal hide the form and
// passes on to whoever showed it.
void AnswerModalForm(TCustomForm& form, const std::string& answer) {
  if (answer.empty()) {
    form.Close();
    return;
  }
  TUserActions user;
  auto* control = dynamic_cast<TControl*>(FindNamed(form, answer));
  // One test covers two cases: no component has the name, or the one that has it is not a control.
  // A dynamic_cast of a null pointer gives null.
  if (control == nullptr) {
    throw EUserActionRefused("Cannot click \"" + answer + "\": \"" + form.Caption() + "\" has no such control");
  }
  user.Click(*control);
}

class TDesktopMember::TImpl final : public IDesktopApplication {
 public:
  explicit TImpl(TApplication& application) : application_(application) {
    // The desktop stores this bare pointer, so the destructor must take it back. Joining comes
    // after application_ is set, so a request finds the object complete.
    DesktopJoin(this);
  }
  ~TImpl() { DesktopLeave(this); }

  // The overload below fills the reply in place, so what it set before throwing is kept. A click
  // on a missing control of an existing window gives handled true together with the refusal text.
  TDesktopReply Perform(const TDesktopRequest& request) noexcept override {
    TDesktopReply reply;
    try {
      Perform(request, reply);
    } catch (const std::exception& error) {
      reply.refusal = error.what();
      // An empty refusal means success, so an exception without a message needs a text of its own.
      if (reply.refusal.empty()) reply.refusal = "the action failed";
    } catch (...) {
      reply.refusal = "the action failed";
    }
    return reply;
  }

 private:
  void Perform(const TDesktopRequest& request, TDesktopReply& reply) {
    const std::string& action = request.action;
    if (action == "windows") {
      reply.handled = true;
      reply.text = DescribeWindows(application_);
      return;
    }
    if (action == "boxes") {
      reply.handled = true;
      reply.text = DescribeBoxes();
      return;
    }
    if (action == "modal forms") {
      reply.handled = true;
      for (const std::string& caption : ModalForms().Shown()) reply.text += caption + "\x1e";
      return;
    }
    if (action == "clear boxes") {
      reply.handled = true;
      MessageBoxes().ClearShown();
      return;
    }
    if (action == "process messages") {
      reply.handled = true;
      application_.ProcessMessages();
      return;
    }
    TCustomForm* form = FindWindow(application_, request.window);
    // No refusal here: handled stays false, which tells the caller that the window is not in this
    // application and may belong to another.
    if (form == nullptr) return;
    // Set before the action is tried, so that a refused action still reports the window as found.
    reply.handled = true;
    TUserActions user;
    if (action == "close") {
      user.CloseForm(*form);
      return;
    }
    if (action == "dump window") {
      reply.text = form->Showing() ? "shown\n" : "hidden\n";
      return;
    }
    if (action == "menu") {
      user.ChooseMenuItem(*form, request.path);
      return;
    }
    TComponent* component = FindNamed(*form, request.control);
    if (component == nullptr) {
      throw EUserActionRefused("Cannot find \"" + request.control + "\" in \"" + request.window + "\"");
    }
    if (action == "dump") {
      reply.text = Dump(*component);
      return;
    }
    // Null for a component that is not a control; the "click" and "popup" branches test for it,
    // while the others make their own cast.
    auto* control = dynamic_cast<TControl*>(component);
    // Each branch tests the action together with the kind of component. A known action on the
    // wrong kind, such as "click node" on a list, thus ends in the same final refusal as an
    // unknown action. The static_casts rely on the dynamic_cast in their branch's condition.
    if (action == "click" && control != nullptr) {
      user.Click(*control);
    } else if (action == "click node" && dynamic_cast<TCustomTreeView*>(component) != nullptr) {
      auto& tree = static_cast<TCustomTreeView&>(*component);
      user.ClickNode(tree, user.NodeAt(tree, request.path));
    } else if (action == "node popup" && dynamic_cast<TCustomTreeView*>(component) != nullptr) {
      auto& tree = static_cast<TCustomTreeView&>(*component);
      user.ChooseNodePopupItem(tree, user.NodeAt(tree, request.path), request.text);
    } else if (action == "expand node" && dynamic_cast<TCustomTreeView*>(component) != nullptr) {
      auto& tree = static_cast<TCustomTreeView&>(*component);
      user.ExpandNode(tree, user.NodeAt(tree, request.path));
    } else if (action == "click item" && dynamic_cast<TListView*>(component) != nullptr) {
      auto& list = static_cast<TListView&>(*component);
      TListItem* found = nullptr;
      // Stops at the first item with this caption, so later items with the same caption cannot be
      // reached by a request.
      for (int i = 0; i < list.Items().Count() && found == nullptr; ++i)
        if (list.Items().Item(i)->Caption() == request.path) found = list.Items().Item(i);
      if (found == nullptr) throw EUserActionRefused("No item \"" + request.path + "\" in \"" + request.control + "\"");
      user.ClickItem(list, *found);
    } else if (action == "popup" && control != nullptr) {
      // The menu is opened at the middle of the control: one of 80 by 25 is clicked at 40, 12.
      user.ChoosePopupItem(*control, {control->Width() / 2, control->Height() / 2}, request.path);
    } else if (action == "type" && dynamic_cast<TEdit*>(component) != nullptr) {
      user.TypeText(static_cast<TEdit&>(*component), request.text);
    } else if (action == "type" && dynamic_cast<TComboBox*>(component) != nullptr) {
      user.TypeText(static_cast<TComboBox&>(*component), request.text);
    } else if (action == "enter" && dynamic_cast<TEdit*>(component) != nullptr) {
      user.EnterText(static_cast<TEdit&>(*component), request.text);
    } else if (action == "enter" && dynamic_cast<TComboBox*>(component) != nullptr) {
      user.EnterText(static_cast<TComboBox&>(*component), request.text);
    } else if (action == "enter" && dynamic_cast<TMemo*>(component) != nullptr) {
      user.EnterText(static_cast<TMemo&>(*component), request.text);
    } else {
      throw EUserActionRefused("Cannot " + action + " \"" + request.control + "\"");
    }
  }

  TApplication& application_;
};

TDesktopMember::TDesktopMember(TApplication& application) : impl_(new TImpl(application)) {}

TDesktopMember::~TDesktopMember() { delete impl_; }

}  // namespace tw::plat
