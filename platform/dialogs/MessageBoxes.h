#pragma once
// Modal message boxes. There is no screen: every box shown is recorded (caption, text, type,
// buttons) and answered by whoever drives the program through an answerer, a test or the
// command-line host. Without an answerer a box is answered with its first button, as if the user
// pressed Enter on the default button.

#include <functional>
#include <string>
#include <vector>

namespace tw::plat {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = std::vector<TMsgDlgBtn>;

// Results of a modal dialog, as the component library numbers them.
enum TModalResult : int {
  mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
  mrAll = 8, mrNoToAll = 9, mrYesToAll = 10
};

TModalResult ResultOfButton(TMsgDlgBtn button) noexcept;
const char* MsgDlgTypeName(TMsgDlgType type) noexcept;
const char* MsgDlgBtnName(TMsgDlgBtn button) noexcept;

struct TShownMessageBox {
  std::string caption;
  std::string text;
  TMsgDlgType type = TMsgDlgType::mtCustom;
  TMsgDlgButtons buttons;
  int result = mrNone;
};

class TMessageBoxService {
 public:
  using Answerer = std::function<int(const TShownMessageBox&)>;

  // Shows a box modally and answers the result of the button pressed.
  int Show(const std::string& caption, const std::string& text, TMsgDlgType type, const TMsgDlgButtons& buttons);

  // Installs who answers the boxes (none: the first button). Answers the answerer it replaced.
  Answerer SetAnswerer(Answerer answerer);

  const std::vector<TShownMessageBox>& Shown() const { return shown_; }
  void ClearShown() { shown_.clear(); }

 private:
  Answerer answerer_;
  std::vector<TShownMessageBox> shown_;
};

// The process's message-box service (the screen all windows of the process share).
TMessageBoxService& MessageBoxes();

}  // namespace tw::plat
