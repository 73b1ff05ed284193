/*
 * Implements the default behaviour of syntax-tree nodes by walking the record that Children()
 * returns. Token lookup, exact text, normalised text, writing and detaching all recurse through
 * the same virtual calls until a class that overrides them, such as a token, answers directly. A
 * node class therefore has to supply Children() or override each walk that is used on it. Children
 * records hold plain pointers and may contain empty entries, which the walks skip. The rest moves
 * whitespace between nodes, marks deleted code and raises internal errors prefixed with the class
 * name.
 */
#include "delphi/SourceItem.h"

#include <algorithm>
#include <string>

#include "core/DelphiUtilities.h"
#include "core/EventLogger.h"
#include "delphi/DeletedCode.h"
#include "delphi/SourceToken.h"

namespace tw::delphi {

namespace {

// The end of the whitespace text that belongs to the line of the item after it, scanned backwards:
// a tab stays a tab, every other character (blank, comment text) becomes one blank. Answers whether a
// line break (a line feed or a form feed) ended the scan.
bool ScanIndentBackwards(std::string_view text, std::string& reversed) {
  for (std::size_t i = text.size(); i > 0; --i) {
    const char c = text[i - 1];
    if (c == '\n' || c == '\f') return true;
    reversed.push_back(c == '\t' ? '\t' : ' ');
  }
  // No line break yet: the caller may go on with the text before this one and the same reversed,
  // which is appended to and not cleared.
  return false;
}

// A line feed followed by the characters of reversed in their source order.
std::string LineFeedAndReversed(const std::string& reversed) {
  std::string indent(1, '\n');
  indent.append(reversed.rbegin(), reversed.rend());
  return indent;
}

// Appends to the record passed in by value, empty entries included. There is no bounds check here,
// so callers must compare the total with kMaxChildren first.
TDelphiChildren ChildrenOf(std::span<TDelphiSourceItem* const> items, TDelphiChildren result) {
  for (TDelphiSourceItem* item : items) result.Items[static_cast<std::size_t>(result.Count++)] = item;
  return result;
}

}  // namespace

std::unique_ptr<TDelphiSourceToken> TDelphiSourceItem::AsToken() {
  TDelphiSourceToken* first = FirstTokenOf();
  TDelphiSourceToken* last = LastTokenOf();
  ItemCheck(first != nullptr && last != nullptr, "AsToken: the item has no tokens");
  return TDelphiSourceToken::CreateSpanning(*first, *last);
}

// Depth-first search: a child that is none or holds no token is passed over, so an empty optional
// part at the front does not hide the token after it.
TDelphiSourceToken* TDelphiSourceItem::FirstTokenOf() const {
  for (TDelphiSourceItem* child : Children()) {
    if (child == nullptr) continue;
    if (TDelphiSourceToken* token = child->FirstTokenOf()) return token;
  }
  return nullptr;
}

TDelphiSourceToken* TDelphiSourceItem::LastTokenOf() const {
  const TDelphiChildren children = Children();
  // At() is 1-based, hence the loop from Count down to 1.
  for (int32_t i = children.Count; i >= 1; --i) {
    TDelphiSourceItem* child = children.At(i);
    if (child == nullptr) continue;
    if (TDelphiSourceToken* token = child->LastTokenOf()) return token;
  }
  return nullptr;
}

bool TDelphiSourceItem::HasLeadingSpace() const {
  const TDelphiSourceToken* first = FirstTokenOf();
  return first != nullptr && first->HasLeadingSpace();
}

bool TDelphiSourceItem::HasTrailingSpace() const {
  const TDelphiSourceToken* last = LastTokenOf();
  return last != nullptr && last->HasTrailingSpace();
}

TDelphiChildren TDelphiSourceItem::Children() const {
  ItemCheck(false, "Children not defined");
  return {};
}

std::string TDelphiSourceItem::GetSourceText() const {
  std::string text;
  for (const TDelphiSourceItem* child : Children()) text += SourceTextOf(child);
  return text;
}

std::string TDelphiSourceItem::GetText() const {
  const TDelphiChildren children = Children();
  return TextOfItems(std::span<TDelphiSourceItem* const>(children.begin(), children.end()));
}

std::string TDelphiSourceItem::GetDeclarationText() const { return GetSourceText(); }

std::string TDelphiSourceItem::GetHeadingText() const { return GetText(); }

void TDelphiSourceItem::WriteSource() const {
  for (const TDelphiSourceItem* child : Children()) {
    if (child != nullptr) child->WriteSource();
  }
}

void TDelphiSourceItem::DetachFromFile() {
  for (TDelphiSourceItem* child : Children()) {
    if (child != nullptr) child->DetachFromFile();
  }
}

// Only the leading whitespace of the first token is scanned. Leading text of a line feed, two
// blanks, "{x}" and a blank gives a line feed and six blanks. An item without tokens gives an
// empty string, whereas a token without leading whitespace still gives the line feed.
std::string TDelphiSourceItem::GetIndent() {
  const TDelphiSourceToken* first = FirstTokenOf();
  if (first == nullptr) return {};
  std::string reversed;
  if (const TDelphiWhiteSpace* leading = first->Leading()) ScanIndentBackwards(leading->GetSourceText(), reversed);
  return LineFeedAndReversed(reversed);
}

TDelphiChildren TDelphiSourceItem::MakeChildren(std::initializer_list<TDelphiSourceItem*> items) const {
  return MakeChildren(std::span<TDelphiSourceItem* const>(items.begin(), items.size()));
}

TDelphiChildren TDelphiSourceItem::MakeChildren(std::span<TDelphiSourceItem* const> items) const {
  // Tested before ChildrenOf writes into the fixed array. The surrounding if also keeps the
  // message from being built on every successful call.
  if (items.size() > TDelphiChildren::kMaxChildren) {
    ItemCheck(false, "Children: too many children: " + std::to_string(items.size()));
  }
  return ChildrenOf(items, TDelphiChildren{});
}

TDelphiChildren TDelphiSourceItem::AppendChildren(const TDelphiChildren& base,
                                                  std::initializer_list<TDelphiSourceItem*> items) const {
  // The limit applies to the sum: a base of 14 takes 2 more items, while 3 more raise with the
  // number 3 in the message.
  if (static_cast<std::size_t>(base.Count) + items.size() > TDelphiChildren::kMaxChildren) {
    ItemCheck(false, "Children: too many children: " + std::to_string(items.size()));
  }
  return ChildrenOf(std::span<TDelphiSourceItem* const>(items.begin(), items.size()), base);
}

TDelphiChildren TDelphiSourceItem::SingleChild(TDelphiSourceItem* item) {
  TDelphiChildren children;
  // The count is 1 even when item is none, so readers of the record must still test the entry.
  children.Count = 1;
  children.Items[0] = item;
  return children;
}

std::string TDelphiSourceItem::TextOf(const TDelphiSourceItem* item) { return item ? item->GetText() : std::string(); }

std::string TDelphiSourceItem::SourceTextOf(const TDelphiSourceItem* item) {
  return item ? item->GetSourceText() : std::string();
}

std::string TDelphiSourceItem::TextOfItems(std::span<TDelphiSourceItem* const> items) {
  std::string text;
  for (const TDelphiSourceItem* item : items) {
    if (item == nullptr) continue;
    // The blank comes from the leading space of the later item and is left out while text is
    // empty, so the result does not start with a separator.
    if (item->HasLeadingSpace() && !text.empty()) text.push_back(' ');
    text += item->GetText();
  }
  return text;
}

// Gives the indentation that reaches the column just after the items. The scan carries on into
// earlier items until one contains a line break: a line feed with two blanks, followed by "ab",
// gives a line feed and four blanks, because code characters count as blanks too.
std::string TDelphiSourceItem::IndentBefore(std::span<TDelphiSourceItem* const> items) {
  std::string reversed;
  for (std::size_t i = items.size(); i > 0; --i) {
    if (items[i - 1] == nullptr) continue;
    if (ScanIndentBackwards(items[i - 1]->GetSourceText(), reversed)) break;
  }
  return LineFeedAndReversed(reversed);
}

// Each end is handled separately and needs a token on both sides; otherwise that whitespace stays
// with other.
void TDelphiSourceItem::TakeWhiteSpaceOf(TDelphiSourceItem* other) {
  if (other == nullptr || other == this) return;
  TDelphiSourceToken* first = FirstTokenOf();
  TDelphiSourceToken* otherFirst = other->FirstTokenOf();
  if (first != nullptr && otherFirst != nullptr) first->TakeLeading(*otherFirst);
  TDelphiSourceToken* last = LastTokenOf();
  TDelphiSourceToken* otherLast = other->LastTokenOf();
  if (last != nullptr && otherLast != nullptr) last->TakeTrailing(*otherLast);
}

// The by-value parameter owns other, which is destroyed only after its whitespace has been moved.
void TDelphiSourceItem::TakeWhiteSpaceAndFree(std::unique_ptr<TDelphiSourceItem> other) {
  TakeWhiteSpaceOf(other.get());
}

void TDelphiSourceItem::WrapDeletedBlock(TDelphiSourceItem* item) {
  // An item without tokens has no text to wrap and stays unmarked.
  if (item == nullptr || item->FirstTokenOf() == nullptr) return;
  TDelphiDeletedCode::WrapBlock(item);
  item->SetDeletedMark();
}

// Sets no deleted mark on the items in the range, unlike the two single-item forms, so a caller
// that relies on HasDeletedMark must set it.
void TDelphiSourceItem::WrapDeletedRange(TDelphiSourceItem* first, TDelphiSourceItem* last) {
  TDelphiDeletedCode::WrapRange(nullptr, first, last);
}

void TDelphiSourceItem::WrapDeletedItem(TDelphiSourceItem* item) {
  if (item == nullptr) return;
  TDelphiDeletedCode::WrapRange(item, item, item);
  item->SetDeletedMark();
}

void TDelphiSourceItem::ItemCheck(bool condition, std::string_view text) const {
  if (!condition) core::RaiseInternalError(std::string(ClassName()) + ": " + std::string(text));
}

void TDelphiSourceItem::ItemCheckOn(const TDelphiSourceItem* item, bool condition, std::string_view text) {
  if (condition) return;
  // With an item, this call raises with the class name in front; the line after it serves the case
  // of none.
  if (item != nullptr) item->ItemCheck(condition, text);
  core::RaiseInternalError(text);
}

TDelphiSourcePosition TDelphiSourceItem::MakePosition(int32_t line, int32_t column, int32_t length) {
  return TDelphiSourcePosition{line, column, length};
}

std::string TDelphiSourceItem::PositionText(const TDelphiSourcePosition& position) {
  return "line " + std::to_string(position.Line) + " column " + std::to_string(position.Column);
}

bool TDelphiSourceItem::MatchAt(std::string_view sub, std::string_view s, int position) {
  return core::TDelphiUtilities().MatchAt(sub, s, position);
}

std::string TDelphiSourceItem::CopyRange(std::string_view s, int first, int last) {
  return core::TDelphiUtilities().CopyRange(s, first, last);
}

}  // namespace tw::delphi
