#pragma once
// A session: what a user and the modelling host do with a loaded add-in, one step a line, read
// from a text file. Pending messages are processed after each line; the first step that fails or
// that the user could not do ends the session with its message.
//
//   # a comment
//   call METHOD [ARG...]         the add-in object's method by name; ARG is a text, or @app (the
//                                host application), @item NAME (the model item of that qualified
//                                name), @none, @int N, @true, @false, or @out (an output, printed)
//   select [NAME...]             the host's selection, by qualified names (none: nothing selected)
//   entry INTERNAL-NAME          a context-menu entry chosen as the host delivers it: the enabling
//                                of the add-in's entries for the selection, then the choice (only
//                                an enabled entry of the selected item's menu can be chosen)
//   click WINDOW CONTROL         the user's actions on the windows of the loaded libraries
//   node WINDOW TREE PATH        (a node path joins the texts from the top with "|")
//   expand WINDOW TREE PATH      click a node's expander
//   item WINDOW LIST CAPTION     click a list view's item
//   popup WINDOW CONTROL ITEM    right-click and choose a popup item ("New|Attribute")
//   popup WINDOW TREE PATH ITEM  the same on a tree's node
//   type WINDOW EDIT TEXT        typed at the end of the text
//   enter WINDOW CONTROL TEXT    the whole text of an edit, combo box or memo replaced
//   close WINDOW
//   answer box BUTTON            the next message box (Yes, No, OK, Cancel, ...)
//   answer dialog FILE|-         the next file dialog chooses the file or is cancelled
//   answer form CONTROL|-        the next modal form: a click on the control, or its close button
//   dump windows | dump WINDOW CONTROL
//   boxes                        the message boxes shown since the last "boxes"
//
// Words are separated by blanks; a word with blanks is written in double quotes (\" and \\ inside).

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/automation/ComPtr.h"
#include "platform/automation/Dispatch.h"

namespace tw::plat::rosehost {
class HostApplication;
}

namespace tw::host {

class TSession {
 public:
  TSession(plat::rosehost::HostApplication& application, plat::ComPtr<plat::IDispatch> addin, std::ostream& out);

  // Runs the lines; false, with "FILE:LINE: message" on err, at the first that fails.
  bool Run(std::istream& in, const std::string& fileName, std::ostream& err);

  // The words of a line; raises on an unterminated quote.
  static std::vector<std::string> SplitWords(const std::string& line);

 private:
  void Step(const std::vector<std::string>& words);
  void Call(const std::vector<std::string>& words);
  void Select(const std::vector<std::string>& names);
  void Entry(const std::string& internalName);
  void Answer(const std::vector<std::string>& words);

  plat::rosehost::HostApplication& application_;
  plat::ComPtr<plat::IDispatch> addin_;
  std::ostream& out_;
};

}  // namespace tw::host
