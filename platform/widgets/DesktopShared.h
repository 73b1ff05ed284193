#pragma once
// The desktop of the process: what must be one per process for a program to reach the windows of
// every library loaded into it, kept in the shared library tw_platform_desktop_shared that the
// programs and the deliverables link (as the automation runtime's shared part is). Each library's
// application joins it at its first use and leaves it when it goes; the desktop also keeps the
// answers a program has prepared for the next message box, file dialog and modal form, which
// whichever library shows one next takes.
//
// Only plain texts cross between the libraries: each library's own widgets stay inside it.

#include <optional>
#include <string>
#include <vector>

#define TW_DESKTOP_SHARED_API __attribute__((visibility("default")))

namespace tw::plat {

// One request to an application: an action on a window (named by caption), on one of its controls
// (by name) or on a node of a tree (a path of node texts separated by "|"), with a text to type or
// a menu path.
struct TDesktopRequest {
  std::string action;
  std::string window;
  std::string control;
  std::string path;
  std::string text;
};

struct TDesktopReply {
  // The application has the window (or, for requests to all, did the work).
  bool handled = false;
  // Empty when the action was done; else why a user could not do it.
  std::string refusal;
  // What was read.
  std::string text;
};

// One library's application as the desktop reaches it.
class IDesktopApplication {
 public:
  // Never throws: a refusal or failure is the reply's refusal.
  virtual TDesktopReply Perform(const TDesktopRequest& request) noexcept = 0;

 protected:
  ~IDesktopApplication() = default;
};

TW_DESKTOP_SHARED_API void DesktopJoin(IDesktopApplication* application);
TW_DESKTOP_SHARED_API void DesktopLeave(IDesktopApplication* application);
// The applications in the order they joined.
TW_DESKTOP_SHARED_API std::vector<IDesktopApplication*> DesktopApplications();

// Prepared answers, taken first-in first-out by whichever library shows a box, dialog or modal form
// next.
enum class TDesktopAnswerKind { MessageBox, FileDialog, ModalForm };
TW_DESKTOP_SHARED_API void DesktopQueueAnswer(TDesktopAnswerKind kind, const std::string& answer);
TW_DESKTOP_SHARED_API std::optional<std::string> DesktopTakeAnswer(TDesktopAnswerKind kind);
TW_DESKTOP_SHARED_API void DesktopClearAnswers();

}  // namespace tw::plat
