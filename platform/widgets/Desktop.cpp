/*
 * Turns each user action into a text request and hands it to the applications in the process.
 * OnWindow stops at the first application that handles the request, while ToAll asks each one and
 * joins the replies; both turn a refusal into EUserActionRefused. Answers to boxes, dialogs and
 * modal forms take another path: they go into a shared queue, and must be there before the action
 * that opens the window.
 */
#include "platform/widgets/Desktop.h"

#include "platform/widgets/DesktopShared.h"
#include "platform/widgets/UserActions.h"

namespace tw::plat {
namespace {

// Sends a request on a window to the application that has it; raises its refusal.
std::string OnWindow(TDesktopRequest request) {
  // Order matters when two applications have a window of the same caption: the first to handle the
  // request ends the search, even if it refuses.
  for (IDesktopApplication* application : DesktopApplications()) {
    TDesktopReply reply = application->Perform(request);
    if (!reply.handled) continue;
    if (!reply.refusal.empty()) throw EUserActionRefused(reply.refusal);
    return reply.text;
  }
  throw EUserActionRefused("Cannot find the window \"" + request.window + "\"");
}

// Sends a request to every application; answers their texts joined.
std::string ToAll(const std::string& action) {
  std::string text;
  std::string refusal;
  for (IDesktopApplication* application : DesktopApplications()) {
    TDesktopReply reply = application->Perform({action, "", "", "", ""});
    text += reply.text;
    // A refusal does not stop the loop, so the remaining applications still get the request. Only
    // the first refusal is kept, and it is thrown at the end in place of the joined text.
    if (refusal.empty()) refusal = reply.refusal;
  }
  if (!refusal.empty()) throw EUserActionRefused(refusal);
  return text;
}

}  // namespace

std::string TDesktop::Windows() { return ToAll("windows"); }

bool TDesktop::IsShown(const std::string& window) {
  try {
    // The reply has to match exactly, line break included. A window that no application has makes
    // OnWindow throw, which counts here as not shown.
    return OnWindow({"dump window", window, "", "", ""}) == "shown\n";
  } catch (const EUserActionRefused&) {
    return false;
  }
}

void TDesktop::Click(const std::string& window, const std::string& control) {
  OnWindow({"click", window, control, "", ""});
}

void TDesktop::ClickNode(const std::string& window, const std::string& tree, const std::string& nodePath) {
  OnWindow({"click node", window, tree, nodePath, ""});
}

void TDesktop::ChooseNodePopupItem(const std::string& window, const std::string& tree, const std::string& nodePath,
                                   const std::string& itemPath) {
  // The fourth field already holds the node's path, so the item's path travels in the fifth, which
  // typing requests use for their text.
  OnWindow({"node popup", window, tree, nodePath, itemPath});
}

void TDesktop::ExpandNode(const std::string& window, const std::string& tree, const std::string& nodePath) {
  OnWindow({"expand node", window, tree, nodePath, ""});
}

void TDesktop::ClickItem(const std::string& window, const std::string& list, const std::string& caption) {
  OnWindow({"click item", window, list, caption, ""});
}

void TDesktop::ChoosePopupItem(const std::string& window, const std::string& control, const std::string& itemPath) {
  OnWindow({"popup", window, control, itemPath, ""});
}

void TDesktop::TypeText(const std::string& window, const std::string& edit, const std::string& text) {
  OnWindow({"type", window, edit, "", text});
}

void TDesktop::ChooseMenuItem(const std::string& window, const std::string& itemPath) {
  OnWindow({"menu", window, "", itemPath, ""});
}

void TDesktop::EnterText(const std::string& window, const std::string& control, const std::string& text) {
  OnWindow({"enter", window, control, "", text});
}

void TDesktop::Close(const std::string& window) { OnWindow({"close", window, "", "", ""}); }

std::string TDesktop::Dump(const std::string& window, const std::string& control) {
  return OnWindow({"dump", window, control, "", ""});
}

void TDesktop::ProcessMessages() { ToAll("process messages"); }

static std::vector<std::string> SplitRecords(const std::string& text) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\x1e', start);
    // For "A", the separator and "B", the first pass takes 1 character from 0 and the second
    // starts at 2. There end is npos, and substr cuts the huge length down to the rest, "B". A
    // separator at the very end adds no empty record, because start then equals the size.
    records.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return records;
}

std::vector<std::string> TDesktop::ModalFormsShown() { return SplitRecords(ToAll("modal forms")); }

std::vector<std::string> TDesktop::BoxesShown() {
  std::vector<std::string> boxes;
  // ToAll puts nothing between replies, so the boxes of two applications stay apart only if the
  // first reply ends with the separator.
  const std::string text = ToAll("boxes");
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\x1e', start);
    boxes.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return boxes;
}

void TDesktop::ClearBoxes() { ToAll("clear boxes"); }

void TDesktop::AnswerNextBox(TMsgDlgBtn button) {
  // The button is queued by its name, and no window is contacted at this point.
  DesktopQueueAnswer(TDesktopAnswerKind::MessageBox, MsgDlgBtnName(button));
}

void TDesktop::AnswerNextDialog(const std::optional<std::string>& fileName) {
  DesktopQueueAnswer(TDesktopAnswerKind::FileDialog, fileName.value_or(""));
}

void TDesktop::AnswerNextModalForm(const std::optional<std::string>& control) {
  DesktopQueueAnswer(TDesktopAnswerKind::ModalForm, control.value_or(""));
}

void TDesktop::ClearAnswers() { DesktopClearAnswers(); }

}  // namespace tw::plat
