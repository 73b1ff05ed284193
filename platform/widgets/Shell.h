#pragma once
// Requests to the desktop shell (open a document or a web address) and the system beep. Nothing is
// ever executed or sounded: each request is recorded and each beep counted, so tests can check
// them and no outside program runs on behalf of the add-in.

#include <string>
#include <vector>

namespace tw::plat {

// How the shell is asked to show the window of what it opens.
enum class TShowCommand { swHide, swShowNormal, swShowMaximized, swShowMinimized };

struct TShellRequest {
  std::string operation;  // the verb; empty for the default verb
  std::string file;       // the document or address to open
  std::string parameters;
  std::string directory;  // the working folder; empty for none
  TShowCommand show = TShowCommand::swShowNormal;
};

class TShellService {
 public:
  const std::vector<TShellRequest>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

  int BeepCount() const { return beeps_; }
  void ClearBeeps() { beeps_ = 0; }

 private:
  friend void ShellExecute(TShellRequest request);
  friend void MessageBeep();
  std::vector<TShellRequest> requests_;
  int beeps_ = 0;
};

// The process's shell.
TShellService& Shell();

// Asks the shell to open a file or address: recorded, never executed.
void ShellExecute(TShellRequest request);
// The default system beep: counted, never sounded.
void MessageBeep();

}  // namespace tw::plat
