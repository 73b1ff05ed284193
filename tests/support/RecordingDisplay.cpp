/*
 * Records the display calls in order along with the lines shown, and picks the entries of one
 * level out of those lines. Clear empties the lines but keeps the calls.
 */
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

std::vector<std::string> RecordingDisplay::Logged(const std::string& level) const {
  // A logged line begins with "hh:nn:ss " and the level; its continuation lines begin with blanks.
  const std::string prefix = level + ": ";
  std::vector<std::string> found;
  bool inside = false;
  for (const std::string& line : lines) {
    // The time and its blank take nine characters, so in "09:05:07 Error: x" the level starts at
    // position 9 and "x" is kept.
    if (line.size() > 9 && line.compare(9, prefix.size(), prefix) == 0) {
      found.push_back(line.substr(9 + prefix.size()));
      inside = true;
    } else if (inside && !line.empty() && line[0] == ' ') {
      const std::size_t start = line.find_first_not_of(' ');
      std::string& joined = found.back();
      // A following line "  more" turns "x" into "x|more"; a line of blanks adds just the bar.
      joined.push_back('|');
      if (start != std::string::npos) joined.append(line, start, std::string::npos);
    } else {
      // Another level or an empty line ends the entry, so later indented lines are not joined to
      // it.
      inside = false;
    }
  }
  return found;
}

}  // namespace tw::test
