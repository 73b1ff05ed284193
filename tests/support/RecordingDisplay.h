#pragma once
// A display for the event log that records every call, in order.

#include <string>
#include <vector>

#include "core/EventLogger.h"

namespace tw::test {

class RecordingDisplay : public core::TEventDisplayCallback {
 public:
  void Show() override;
  void Clear() override;
  void Add(const std::string& line) override;
  void Alert() override;

  // The entries logged at a level ("error", "warning", ...), without time and level; an entry's
  // continuation lines are joined to it with "|".
  std::vector<std::string> Logged(const std::string& level) const;

  std::vector<std::string> lines;  // the lines handed to Add
  std::vector<std::string> calls;  // "Show", "Clear", "Add", "Alert" in call order
};

}  // namespace tw::test
