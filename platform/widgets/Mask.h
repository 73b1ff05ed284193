#pragma once
// File-name style masks: "*" matches any run of characters, "?" exactly one character, and a
// bracketed set such as "[a-cx]" one character of the set ("[!a-c]": one character outside it).
// Letters are matched without regard to case (ASCII letters fold; other characters match exactly).
// Text is taken as UTF-8, so "?" and a set each stand for one whole character; a byte that is not
// part of a valid UTF-8 sequence counts as one character of its own.

#include <string>
#include <string_view>
#include <vector>

namespace tw::plat {

class TMask {
 public:
  // Raises tw::Exception for a malformed mask (an unclosed or empty set, a range without an end).
  explicit TMask(std::string_view mask);

  bool Matches(std::string_view text) const;
  const std::string& Text() const { return mask_; }

 private:
  struct TRange {
    char32_t low;
    char32_t high;
  };
  enum class TKind { Literal, AnyOne, AnyRun, Set };
  struct TStep {
    TKind kind = TKind::Literal;
    char32_t literal = 0;
    bool negated = false;
    std::vector<TRange> ranges;
  };

  bool StepMatches(const TStep& step, char32_t c) const;

  std::string mask_;
  std::vector<TStep> steps_;
};

// Whether text matches mask; raises as TMask does for a malformed mask.
bool MatchesMask(std::string_view text, std::string_view mask);

}  // namespace tw::plat
