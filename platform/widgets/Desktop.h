#pragma once
// A program's way to the windows of every library loaded into the process, as window messages would
// reach them: a window is named by its caption, a control by its name, a tree node by the path of
// node texts from the top ("Project|Unit1|TShape"). Each action is done as a user would do it, with
// the user's refusals (EUserActionRefused): a hidden or disabled control cannot be clicked, a
// missing window or control cannot be found. The next message box, file dialog or modal form any
// library shows can be answered beforehand; one shown unanswered takes the library's own answer
// (the first button; a cancelled dialog; a modal form fails rather than waits).

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/MessageBoxes.h"

namespace tw::plat {

class TDesktop {
 public:
  // Every window of every application: "\"Caption\" shown" or "\"Caption\" hidden", one a line.
  static std::string Windows();
  // Whether a window of that caption is on the screen.
  static bool IsShown(const std::string& window);

  static void Click(const std::string& window, const std::string& control);
  static void ClickNode(const std::string& window, const std::string& tree, const std::string& nodePath);
  // Right-clicks the tree's node and chooses the popup menu's item.
  static void ChooseNodePopupItem(const std::string& window, const std::string& tree, const std::string& nodePath,
                                  const std::string& itemPath);
  // Clicks the node's expander.
  static void ExpandNode(const std::string& window, const std::string& tree, const std::string& nodePath);
  // Clicks the list view's first item of that caption.
  static void ClickItem(const std::string& window, const std::string& list, const std::string& caption);
  // Right-clicks the control and chooses the popup menu's item (sub-menus separated by "|").
  static void ChoosePopupItem(const std::string& window, const std::string& control, const std::string& itemPath);
  static void TypeText(const std::string& window, const std::string& edit, const std::string& text);
  // Chooses an item of the window's main menu by its path of captions as shown ("Help|About").
  static void ChooseMenuItem(const std::string& window, const std::string& itemPath);
  // Replaces the whole text of an edit, combo box or memo, as a user does (Backspace, then typing).
  static void EnterText(const std::string& window, const std::string& control, const std::string& text);
  // The title bar's close button.
  static void Close(const std::string& window);

  // A control as text: a tree, list or popup menu as its dump (Dumps.h), a memo's or edit's text,
  // else the control's caption.
  static std::string Dump(const std::string& window, const std::string& control);

  // Lets every application run what was posted to it.
  static void ProcessMessages();
  // The message boxes shown since they were last cleared: "Caption: text", in the order shown.
  static std::vector<std::string> BoxesShown();
  static void ClearBoxes();
  // The captions of the forms shown modally so far, in the order shown.
  static std::vector<std::string> ModalFormsShown();

  // The next message box is answered with the button (refused then if the box has no such button).
  static void AnswerNextBox(TMsgDlgBtn button);
  // The next file dialog chooses the file, or is cancelled with none.
  static void AnswerNextDialog(const std::optional<std::string>& fileName);
  // The next modal form is answered by a click on its control of that name (none: its title bar's
  // close button).
  static void AnswerNextModalForm(const std::optional<std::string>& control);
  // Forgets the answers not taken yet.
  static void ClearAnswers();
};

}  // namespace tw::plat
