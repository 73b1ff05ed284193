#include "delphi/DeletedCode.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string_view>
#include <vector>

#include "core/DelphiUtilities.h"
#include "delphi/ConditionalNesting.h"
#include "delphi/Definition.h"
#include "delphi/Documentation.h"
#include "delphi/SourceItemCollection.h"
#include "delphi/SourceToken.h"
#include "delphi/WhiteSpaceParts.h"

namespace tw::delphi {

namespace {

using Kind = TDelphiWhiteSpacePartKind;
using Tokens = std::vector<TDelphiSourceToken*>;

constexpr std::string_view kIfDeleted = "{$IFDEF DELETED}";
constexpr std::string_view kEndIf = "{$ENDIF}";

void CollectTokens(TDelphiSourceItem* item, Tokens& tokens) {
  if (item == nullptr) return;
  if (auto* token = dynamic_cast<TDelphiSourceToken*>(item)) {
    tokens.push_back(token);
    return;
  }
  if (dynamic_cast<TDelphiRawToken*>(item) != nullptr) return;
  if (auto* collection = dynamic_cast<TDelphiSourceItemCollection*>(item)) {
    for (TDelphiSourceItem* entry : *collection) CollectTokens(entry, tokens);
    return;
  }
  for (TDelphiSourceItem* child : item->Children()) CollectTokens(child, tokens);
}

std::string LeadingText(const TDelphiSourceToken* token) {
  return token != nullptr && token->Leading() != nullptr ? token->Leading()->GetSourceText() : std::string();
}

std::string TrailingText(const TDelphiSourceToken* token) {
  return token != nullptr && token->Trailing() != nullptr ? token->Trailing()->GetSourceText() : std::string();
}

bool Opens(Kind kind) { return kind == Kind::ElseBranchOpen || kind == Kind::UnendedBlock; }

// The conditional directives of a whitespace text whose other end lies in another text, in order:
// true for the opening of a block that ends later (an else branch read as code, or code already
// wrapped), false for the "{$ENDIF}" of one.
std::vector<bool> EventsOf(std::string_view text) {
  std::vector<bool> events;
  for (const TDelphiWhiteSpacePart& part : WhiteSpaceParts(text)) {
    if (Opens(part.Kind)) events.push_back(true);
    if (part.Kind == Kind::ConditionalEnd) events.push_back(false);
  }
  return events;
}

// The start offsets of the else branches opened in a text and not ended in it, outermost first.
std::vector<std::size_t> OpenBranches(std::string_view text) {
  std::vector<std::size_t> open;
  for (const TDelphiWhiteSpacePart& part : WhiteSpaceParts(text)) {
    if (Opens(part.Kind)) open.push_back(part.Start);
    if (part.Kind == Kind::ConditionalEnd && !open.empty()) open.pop_back();
  }
  return open;
}

// The end offsets of the "{$ENDIF}"s of a text that end branches opened before it, in order.
std::vector<std::size_t> EndsOfOuterBranches(std::string_view text) {
  std::vector<std::size_t> ends;
  int depth = 0;
  for (const TDelphiWhiteSpacePart& part : WhiteSpaceParts(text)) {
    if (Opens(part.Kind)) ++depth;
    if (part.Kind == Kind::ConditionalEnd) {
      if (depth == 0) {
        ends.push_back(part.End);
      } else {
        --depth;
      }
    }
  }
  return ends;
}

// Where the wrapper goes around the tokens of the code, and where the code is cut into pieces.
class TWrapper {
 public:
  // tokens: the code's tokens in order, or only its first and last when what lies between them is
  // unknown (interiorKnown false); next: the token after the code, none when unknown.
  TWrapper(Tokens tokens, TDelphiSourceToken* next, bool block, bool interiorKnown = true)
      : Tokens_(std::move(tokens)), Next_(next), Block_(block), InteriorKnown_(interiorKnown) {}

  void Wrap() {
    if (Tokens_.empty()) return;
    if (!InteriorKnown_) {
      OpenAt(*Tokens_.front(), std::string::npos);
      CloseAfter(*Tokens_.back(), std::string::npos);
      return;
    }
    FindUnmatchedEvents();
    const std::vector<std::size_t> startOpens = OpenBranches(LeadingText(Tokens_.front()));
    std::vector<std::size_t> endCloses;
    if (Next_ != nullptr) endCloses = EndsOfOuterBranches(TrailingText(Tokens_.back()) + LeadingText(Next_));
    bool widenStart = !Closes_.empty() && startOpens.size() >= Closes_.size();
    bool widenEnd = !Opens_.empty() && endCloses.size() >= Opens_.size();
    // A side that cannot be widened is cut at its directives; a widened side whose directives lie in
    // a gap that is cut after all is cut too.
    for (bool changed = true; changed;) {
      changed = false;
      std::set<std::size_t> cuts = Cuts(widenStart, widenEnd);
      if (widenStart && Any(Closes_, cuts)) widenStart = false, changed = true;
      if (widenEnd && Any(Opens_, cuts)) widenEnd = false, changed = true;
    }
    const std::set<std::size_t> cuts = Cuts(widenStart, widenEnd);
    std::size_t pieceStart = 0;
    for (std::size_t i = 1; i <= Tokens_.size(); ++i) {
      if (i < Tokens_.size() && cuts.count(i) == 0) continue;
      const bool first = pieceStart == 0;
      const bool last = i == Tokens_.size();
      OpenAt(*Tokens_[pieceStart], first && widenStart ? startOpens[startOpens.size() - Closes_.size()] : std::string::npos);
      CloseAfter(*Tokens_[i - 1], last && widenEnd ? endCloses[Opens_.size() - 1] : std::string::npos);
      pieceStart = i;
    }
  }

 private:
  static bool Any(const std::vector<std::size_t>& gaps, const std::set<std::size_t>& cuts) {
    return std::any_of(gaps.begin(), gaps.end(), [&cuts](std::size_t gap) { return cuts.count(gap) != 0; });
  }

  std::set<std::size_t> Cuts(bool widenStart, bool widenEnd) const {
    std::set<std::size_t> cuts;
    if (!widenStart) cuts.insert(Closes_.begin(), Closes_.end());
    if (!widenEnd) cuts.insert(Opens_.begin(), Opens_.end());
    return cuts;
  }

  // The events between the tokens that are not matched inside the code: ends of branches opened
  // before it, and branches opened and not ended in it.
  // A token merged from several (a constant expression) may hold directives of its own
  // («63{$endif} * 1024» after «{$ifdef A}256{$else}»): they match the gaps' events like any other,
  // but no cut can fall inside a token, so those left unmatched are not cut at.
  void FindUnmatchedEvents() {
    constexpr std::size_t kInsideToken = std::string::npos;
    std::vector<std::size_t> open;
    for (std::size_t index = 0; index < Tokens_.size(); ++index) {
      if (index > 0) {
        const std::size_t gap = index;
        for (const bool opens : EventsOf(TrailingText(Tokens_[gap - 1]) + LeadingText(Tokens_[gap]))) {
          if (opens) {
            open.push_back(gap);
          } else if (!open.empty()) {
            open.pop_back();
          } else {
            Closes_.push_back(gap);
          }
        }
      }
      TDelphiConditionalNesting image;
      image.Scan(Tokens_[index]->GetImage());
      for (int32_t end = 0; end < image.UnopenedEnds && !open.empty(); ++end) open.pop_back();
      open.insert(open.end(), static_cast<std::size_t>(image.Depth), kInsideToken);
    }
    std::erase(open, kInsideToken);
    Opens_ = open;
  }

  // "{$IFDEF DELETED}" in front of the token, or at the offset of its leading whitespace.
  void OpenAt(TDelphiSourceToken& token, std::size_t offset) const {
    const std::string text = LeadingText(&token);
    if (offset != std::string::npos) {
      // In front of the opening directive of the block taken in: at the start of its line when only
      // blanks stand before it there.
      std::size_t at = offset;
      while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t')) --at;
      const bool lineStart = at == 0 || text[at - 1] == '\n';
      if (Block_ && lineStart) {
        token.GetLeading().SetImage(text.substr(0, at) + std::string(kIfDeleted) + "\n" + text.substr(at));
      } else {
        token.GetLeading().SetImage(text.substr(0, offset) + std::string(kIfDeleted) + text.substr(offset));
      }
      return;
    }
    if (!Block_) {
      token.GetLeading().Append(kIfDeleted);
      return;
    }
    std::size_t cut = text.size();
    while (cut > 0 && (text[cut - 1] == ' ' || text[cut - 1] == '\t')) --cut;
    token.GetLeading().SetImage(text.substr(0, cut) + std::string(kIfDeleted) + "\n" + text.substr(cut));
  }

  // "{$ENDIF}" after the token, or after the "{$ENDIF}" that ends at the offset of the whitespace
  // after the code.
  void CloseAfter(TDelphiSourceToken& token, std::size_t offset) const {
    const std::string endIf = (Block_ ? "\n" : "") + std::string(kEndIf);
    if (offset != std::string::npos) {
      const std::string trailing = TrailingText(&token);
      if (offset <= trailing.size()) {
        token.GetTrailing().SetImage(trailing.substr(0, offset) + endIf + trailing.substr(offset));
      } else {
        const std::string leading = LeadingText(Next_);
        const std::size_t at = offset - trailing.size();
        Next_->GetLeading().SetImage(leading.substr(0, at) + endIf + leading.substr(at));
      }
      return;
    }
    // After a "//" comment the directive would be part of the comment: it goes on a line of its own.
    const bool afterLineComment = EndsInLineComment(token.GetImage());
    token.GetTrailing().Prepend(Block_ || afterLineComment ? "\n" + std::string(kEndIf) : std::string(kEndIf));
  }

  Tokens Tokens_;
  TDelphiSourceToken* Next_;
  bool Block_;
  bool InteriorKnown_;
  std::vector<std::size_t> Closes_;
  std::vector<std::size_t> Opens_;
};

// The token after the item: the first token of its following item when that lies outside it.
TDelphiSourceToken* TokenAfter(TDelphiSourceItem* item, const Tokens& tokens) {
  auto* definition = dynamic_cast<TDelphiDefinition*>(item);
  if (definition == nullptr) return nullptr;
  TDelphiSourceItem* following = definition->FollowingItem();
  TDelphiSourceToken* next = following != nullptr ? following->FirstTokenOf() : nullptr;
  if (next == nullptr || std::find(tokens.begin(), tokens.end(), next) != tokens.end()) return nullptr;
  return next;
}

// A trailing comment of the item that stands on its own line directly above the next token (no
// blank line, no directive between them) documents what follows and is left out of the wrapper.
bool DocumentsTheNext(const TDelphiSourceToken& last, const TDelphiSourceToken* next) {
  const auto* documentation = dynamic_cast<const TDelphiTrailingDocumentation*>(&last);
  if (documentation == nullptr || documentation->GetStyle() == TDelphiDocumentationStyle::None) return false;
  if (LeadingText(documentation).find('\n') == std::string::npos) return false;
  if (next == nullptr) return true;
  const std::string between = TrailingText(documentation) + LeadingText(next);
  return !HasWhiteSpaceContent(between) && std::count(between.begin(), between.end(), '\n') <= 1;
}

}  // namespace

void TDelphiDeletedCode::WrapBlock(TDelphiSourceItem* item) {
  if (item == nullptr) return;
  Tokens tokens;
  CollectTokens(item, tokens);
  if (tokens.empty()) return;
  TDelphiSourceToken* next = TokenAfter(item, tokens);
  if (tokens.size() > 1 && DocumentsTheNext(*tokens.back(), next)) {
    tokens.pop_back();
    next = nullptr;
  }
  TWrapper(std::move(tokens), next, true).Wrap();
}

void TDelphiDeletedCode::WrapRange(TDelphiSourceItem* within, TDelphiSourceItem* first, TDelphiSourceItem* last) {
  if (first == nullptr || last == nullptr) return;
  TDelphiSourceToken* firstToken = first->FirstTokenOf();
  TDelphiSourceToken* lastToken = last->LastTokenOf();
  if (firstToken == nullptr || lastToken == nullptr) return;
  Tokens all;
  CollectTokens(within, all);
  const auto from = std::find(all.begin(), all.end(), firstToken);
  const auto to = std::find(all.begin(), all.end(), lastToken);
  if (from == all.end() || to == all.end() || to < from) {
    Tokens ends{firstToken};
    if (lastToken != firstToken) ends.push_back(lastToken);
    TWrapper(std::move(ends), nullptr, false, lastToken == firstToken).Wrap();
    return;
  }
  TDelphiSourceToken* next = to + 1 != all.end() ? *(to + 1) : nullptr;
  TWrapper(Tokens(from, to + 1), next, false).Wrap();
}

}  // namespace tw::delphi
