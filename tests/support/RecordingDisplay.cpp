#include "tests/support/RecordingDisplay.h"

namespace tw::test {

void RecordingDisplay::Show() { calls.emplace_back("Show"); }
void RecordingDisplay::Clear() {
  calls.emplace_back("Clear");
  lines.clear();
}
void RecordingDisplay::Add(const std::string& line) {
  calls.emplace_back("Add");
  lines.push_back(line);
}
void RecordingDisplay::Alert() { calls.emplace_back("Alert"); }

}  // namespace tw::test
