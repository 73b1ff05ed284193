#pragma once
// Acts on the widgets as a user would, for tests: the user actions of the widget layer
// (UserActions.h), with their refusals of what a user could not do.
//
// What a user does while the program is busy is posted: it runs when the program next processes
// its messages (inside a long operation, whenever a line is logged). A posted action that is
// refused records the refusal instead of raising into the program. File dialogs can be answered in
// turn, as a user answers them one after the other.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/UserActions.h"

namespace tw::plat {

class TTestDriver : public TUserActions {
 public:
  // Answers the next file dialogs in turn: a name chooses it, nothing cancels; once the answers are
  // used up, every further dialog is cancelled.
  static void AnswerFileDialogs(std::vector<std::optional<std::string>> answers);

  // Posts a user action for the next time the application processes its messages.
  void Post(std::function<void(TTestDriver& user)> action);
  // The messages of the posted actions that were refused, in order.
  const std::vector<std::string>& Refusals() const { return refusals_; }

 private:
  std::vector<std::string> refusals_;
};

}  // namespace tw::plat
