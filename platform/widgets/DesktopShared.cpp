/*
 * Holds one state for the process: the joined applications and a first-in first-out queue of
 * prepared answers for each kind. The functions reach it under one mutex and hand out copies, so
 * callers never walk the shared containers. Applications are kept as bare pointers and must leave
 * before they are destroyed.
 */
#include "platform/widgets/DesktopShared.h"

#include <algorithm>
#include <array>
#include <deque>
#include <mutex>

namespace tw::plat {
namespace {

struct TDesktopState {
  std::mutex mutex;
  std::vector<IDesktopApplication*> applications;
  // Indexed by the value of TDesktopAnswerKind; a new kind needs a larger array, since the index
  // is not checked.
  std::array<std::deque<std::string>, 3> answers;
};

// Never destroyed: libraries leave the desktop while the process's other static objects go away.
TDesktopState& State() {
  static TDesktopState* state = new TDesktopState;
  return *state;
}

}  // namespace

void DesktopJoin(IDesktopApplication* application) {
  if (application == nullptr) return;
  TDesktopState& state = State();
  const std::lock_guard lock(state.mutex);
  if (std::find(state.applications.begin(), state.applications.end(), application) == state.applications.end()) {
    state.applications.push_back(application);
  }
}

void DesktopLeave(IDesktopApplication* application) {
  TDesktopState& state = State();
  const std::lock_guard lock(state.mutex);
  std::erase(state.applications, application);
}

// Returns a snapshot, so the caller holds no lock while using it; a pointer in it is good only
// while that application exists.
std::vector<IDesktopApplication*> DesktopApplications() {
  TDesktopState& state = State();
  const std::lock_guard lock(state.mutex);
  return state.applications;
}

void DesktopQueueAnswer(TDesktopAnswerKind kind, const std::string& answer) {
  TDesktopState& state = State();
  const std::lock_guard lock(state.mutex);
  state.answers[static_cast<std::size_t>(kind)].push_back(answer);
}

std::optional<std::string> DesktopTakeAnswer(TDesktopAnswerKind kind) {
  TDesktopState& state = State();
  const std::lock_guard lock(state.mutex);
  std::deque<std::string>& queue = state.answers[static_cast<std::size_t>(kind)];
  // No answer differs from an empty one: for a modal form an empty text means its close button.
  if (queue.empty()) return std::nullopt;
  std::string answer = std::move(queue.front());
  queue.pop_front();
  return answer;
}

void DesktopClearAnswers() {
  TDesktopState& state = State();
  const std::lock_guard lock(state.mutex);
  for (auto& queue : state.answers) queue.clear();
}

}  // namespace tw::plat
