/*
 * Runs an action and turns the tw::Exception it raises into a string; exceptions of other types
 * pass through.
 */
#include "tests/support/ExceptionMessage.h"

#include "platform/sysutils/Exception.h"

namespace tw::test {

std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const tw::Exception& e) {
    return e.Message();
  }
  return "(no exception)";
}

}  // namespace tw::test
