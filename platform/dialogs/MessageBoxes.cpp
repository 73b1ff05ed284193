/*
 * Answers message boxes in code and keeps a record of them. Show takes the result from an answer
 * prepared on the desktop, else from the installed answerer, else from the first button, and
 * appends the box to the shown list. The button names double as the keys that prepared answers are
 * matched against.
 */
#include "platform/dialogs/MessageBoxes.h"

#include <algorithm>
#include <optional>

#include "platform/sysutils/Exception.h"
#include "platform/widgets/DesktopShared.h"

#include <utility>

namespace tw::plat {

TModalResult ResultOfButton(TMsgDlgBtn button) noexcept {
  switch (button) {
    case TMsgDlgBtn::mbYes: return mrYes;
    case TMsgDlgBtn::mbNo: return mrNo;
    case TMsgDlgBtn::mbOK: return mrOk;
    case TMsgDlgBtn::mbCancel: return mrCancel;
    case TMsgDlgBtn::mbAbort: return mrAbort;
    case TMsgDlgBtn::mbRetry: return mrRetry;
    case TMsgDlgBtn::mbIgnore: return mrIgnore;
    case TMsgDlgBtn::mbAll: return mrAll;
    case TMsgDlgBtn::mbNoToAll: return mrNoToAll;
    case TMsgDlgBtn::mbYesToAll: return mrYesToAll;
    // Help has no modal result of its own and shares mrNone with a box that got no answer.
    case TMsgDlgBtn::mbHelp: return mrNone;
  }
  return mrNone;
}

const char* MsgDlgTypeName(TMsgDlgType type) noexcept {
  switch (type) {
    case TMsgDlgType::mtWarning: return "warning";
    case TMsgDlgType::mtError: return "error";
    case TMsgDlgType::mtInformation: return "information";
    case TMsgDlgType::mtConfirmation: return "confirmation";
    case TMsgDlgType::mtCustom: return "custom";
  }
  return "custom";
}

// Show compares prepared answers with these texts exactly, case and blanks included, so changing
// one changes which answers match.
const char* MsgDlgBtnName(TMsgDlgBtn button) noexcept {
  switch (button) {
    case TMsgDlgBtn::mbYes: return "Yes";
    case TMsgDlgBtn::mbNo: return "No";
    case TMsgDlgBtn::mbOK: return "OK";
    case TMsgDlgBtn::mbCancel: return "Cancel";
    case TMsgDlgBtn::mbAbort: return "Abort";
    case TMsgDlgBtn::mbRetry: return "Retry";
    case TMsgDlgBtn::mbIgnore: return "Ignore";
    case TMsgDlgBtn::mbAll: return "All";
    case TMsgDlgBtn::mbNoToAll: return "No to All";
    case TMsgDlgBtn::mbYesToAll: return "Yes to All";
    case TMsgDlgBtn::mbHelp: return "Help";
  }
  return "";
}

int TMessageBoxService::Show(const std::string& caption, const std::string& text, TMsgDlgType type,
                             const TMsgDlgButtons& buttons) {
  TShownMessageBox box{caption, text, type, buttons, mrNone};
  // An answer a program prepared on the desktop comes before the answerer installed here.
  if (std::optional<std::string> prepared = DesktopTakeAnswer(TDesktopAnswerKind::MessageBox)) {
    const auto pressed = std::find_if(buttons.begin(), buttons.end(),
                                      [&](TMsgDlgBtn button) { return *prepared == MsgDlgBtnName(button); });
    if (pressed == buttons.end()) {
      // The box is recorded before the throw, with its result still mrNone, so the list also shows
      // the box that could not be answered.
      shown_.push_back(box);
      throw tw::Exception("Cannot press \"" + *prepared + "\": the box \"" + text + "\" has no such button");
    }
    box.result = ResultOfButton(*pressed);
  } else if (answerer_) {
    // The answerer sees the box with result mrNone, and what it returns is taken as it is. If it
    // throws, the box is not recorded.
    box.result = answerer_(box);
  } else if (!buttons.empty()) {
    // Without buttons the result stays mrNone.
    box.result = ResultOfButton(buttons.front());
  }
  shown_.push_back(box);
  return box.result;
}

// Returns the previous answerer so that a caller can put it back later. An empty one restores the
// first-button default.
TMessageBoxService::Answerer TMessageBoxService::SetAnswerer(Answerer answerer) {
  return std::exchange(answerer_, std::move(answerer));
}

TMessageBoxService& MessageBoxes() {
  // Created on the first call and shared by all callers, so the answerer and the list of shown
  // boxes persist between uses.
  static TMessageBoxService service;
  return service;
}

}  // namespace tw::plat
