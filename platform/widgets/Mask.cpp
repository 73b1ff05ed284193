/*
 * Compiles a mask into a list of steps once and then matches texts against these steps. Mask and
 * text are both decoded into whole characters first, and both sides are folded to lower case for
 * ASCII, so comparisons are between single code points. A malformed mask raises in the
 * constructor, so Matches works on complete steps only.
 */
#include "platform/widgets/Mask.h"

#include "platform/sysutils/Exception.h"
#include "platform/text/AsciiText.h"

namespace tw::plat {
namespace {

// Decodes UTF-8 leniently: a byte that does not start a valid sequence becomes a character by itself.
std::vector<char32_t> Characters(std::string_view text) {
  std::vector<char32_t> result;
  result.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    char32_t value = lead;
    // C0, C1 and F5 to FF are not taken as lead bytes: they could only begin overlong forms or
    // values above 10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      value = lead & 0x07;
    }
    bool valid = length > 1 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
      } else {
        // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (next & 0x3F);
      }
    }
    // Refuses values written with more bytes than they need and values beyond the Unicode range.
    if (valid && ((length == 3 && value < 0x800) || (length == 4 && (value < 0x10000 || value > 0x10FFFF)))) {
      valid = false;
    }
    // Only the lead byte is consumed, so the bytes after it are decoded afresh: C3 41 gives C3 and
    // then "A".
    if (length > 1 && !valid) {
      length = 1;
      value = lead;
    }
    result.push_back(value);
    i += length;
  }
  return result;
}

char32_t Fold(char32_t c) {
  // The test comes before the cast to char, which would cut larger code points down to unrelated
  // letters.
  return c < 0x80 ? static_cast<char32_t>(AsciiLower(static_cast<char>(c))) : c;
}

[[noreturn]] void RaiseInvalid(std::string_view mask, size_t position) {
  throw tw::Exception("'" + std::string(mask) + "' is an invalid mask at (" + std::to_string(position) + ")");
}

}  // namespace

TMask::TMask(std::string_view mask) : mask_(mask) {
  const std::vector<char32_t> chars = Characters(mask);
  size_t i = 0;
  while (i < chars.size()) {
    TStep step;
    const char32_t c = chars[i];
    if (c == U'*') {
      step.kind = TKind::AnyRun;
      ++i;
    } else if (c == U'?') {
      step.kind = TKind::AnyOne;
      ++i;
    } else if (c == U'[') {
      const size_t open = i + 1;  // 1-based position of the bracket, for the message
      step.kind = TKind::Set;
      ++i;
      if (i < chars.size() && chars[i] == U'!') {
        step.negated = true;
        ++i;
      }
      // Within a set "*" and "?" are ordinary characters, and a "-" in first place stands for
      // itself. Error positions count characters from 1: "[a-]" fails at 4, "[]" at 2.
      while (i < chars.size() && chars[i] != U']') {
        TRange range{Fold(chars[i]), Fold(chars[i])};
        ++i;
        if (i < chars.size() && chars[i] == U'-') {
          ++i;
          if (i >= chars.size() || chars[i] == U']') RaiseInvalid(mask, i + 1);
          range.high = Fold(chars[i]);
          ++i;
        }
        step.ranges.push_back(range);
      }
      if (i >= chars.size()) RaiseInvalid(mask, open);
      if (step.ranges.empty()) RaiseInvalid(mask, i + 1);
      ++i;  // the closing bracket
    } else {
      step.kind = TKind::Literal;
      step.literal = Fold(c);
      ++i;
    }
    // Runs of "*" behave as one.
    if (step.kind == TKind::AnyRun && !steps_.empty() && steps_.back().kind == TKind::AnyRun) continue;
    steps_.push_back(std::move(step));
  }
}

bool TMask::StepMatches(const TStep& step, char32_t c) const {
  switch (step.kind) {
    case TKind::Literal: return Fold(c) == step.literal;
    case TKind::AnyOne: return true;
    case TKind::AnyRun: return true;
    case TKind::Set: {
      const char32_t folded = Fold(c);
      bool inSet = false;
      for (const TRange& range : step.ranges) {
        if (folded >= range.low && folded <= range.high) {
          inSet = true;
          break;
        }
      }
      return inSet != step.negated;
    }
  }
  return false;
}

bool TMask::Matches(std::string_view text) const {
  const std::vector<char32_t> chars = Characters(text);
  // Greedy matching with one backtracking point: the last "*" seen.
  size_t s = 0;
  size_t t = 0;
  // steps_.size() stands for "no star seen yet".
  size_t starStep = steps_.size();
  size_t starText = 0;
  while (t < chars.size()) {
    if (s < steps_.size() && steps_[s].kind == TKind::AnyRun) {
      starStep = s++;
      starText = t;
    } else if (s < steps_.size() && StepMatches(steps_[s], chars[t])) {
      ++s;
      ++t;
    } else if (starStep != steps_.size()) {
      // The last star takes one more character and the steps after it start over. For "*ab" on
      // "aab" the first try fails at the second "a"; the star then takes one "a" and "ab" fits.
      // Earlier stars need no retry, since the last one can take up whatever they would.
      s = starStep + 1;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (s < steps_.size() && steps_[s].kind == TKind::AnyRun) ++s;
  // Steps left over mean the text was too short, as with "a?" on "a".
  return s == steps_.size();
}

bool MatchesMask(std::string_view text, std::string_view mask) { return TMask(mask).Matches(text); }

}  // namespace tw::plat
