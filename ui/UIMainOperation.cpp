/*
 * Keeps one count of nested operations and a queue of actions waiting for it to reach zero. Leave
 * and WhenIdle both empty the queue by posting, so no action is called directly from here.
 */
#include "ui/UIMainOperation.h"

#include <utility>
#include <vector>

#include "platform/widgets/Application.h"

namespace tw::ui {
namespace {

int running = 0;
std::vector<std::function<void()>> deferred;

void PostDeferred() {
  std::vector<std::function<void()>> actions;
  actions.swap(deferred);
  for (auto& action : actions) plat::Application().Post(std::move(action));
}

}  // namespace

TRunningOperation::TRunningOperation() { Enter(); }

TRunningOperation::~TRunningOperation() { Leave(); }

void TRunningOperation::Enter() { ++running; }

void TRunningOperation::Leave() {
  // Going from 2 to 1 posts nothing; a Leave at zero is ignored, so the count cannot become
  // negative.
  if (running > 0 && --running == 0) PostDeferred();
}

int TRunningOperation::Count() { return running; }

void TRunningOperation::WhenIdle(std::function<void()> action) {
  if (!action) return;
  deferred.push_back(std::move(action));
  if (running == 0) PostDeferred();
}

}  // namespace tw::ui
