#pragma once
// The message of the exception an action raises, for tests that check exact texts.

#include <functional>
#include <string>

namespace tw::test {

// The message of the tw::Exception the action raised; "(no exception)" when it raised none.
std::string MessageOf(const std::function<void()>& action);

}  // namespace tw::test
