#pragma once
// The general exception: the one base class of every failure the system raises.

#include <stdexcept>
#include <string>

namespace tw {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

}  // namespace tw
