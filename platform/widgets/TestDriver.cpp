// The test driver is the widget layer's user actions (UserActions.cpp), with posted actions and
// answers for the file dialogs.
#include "platform/widgets/TestDriver.h"

#include <deque>
#include <memory>
#include <utility>

#include "platform/widgets/Application.h"
#include "platform/widgets/OpenDialog.h"

namespace tw::plat {

void TTestDriver::AnswerFileDialogs(std::vector<std::optional<std::string>> answers) {
  auto queue = std::make_shared<std::deque<std::optional<std::string>>>(answers.begin(), answers.end());
  FileDialogs().SetAnswerer([queue](const TShownFileDialog&) -> std::optional<std::string> {
    if (queue->empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(queue->front());
    queue->pop_front();
    return answer;
  });
}

void TTestDriver::Post(std::function<void(TTestDriver& user)> action) {
  if (!action) return;
  Application().Post([this, action = std::move(action)] {
    try {
      action(*this);
    } catch (const EUserActionRefused& refused) {
      refusals_.emplace_back(refused.what());
    }
  });
}

}  // namespace tw::plat
