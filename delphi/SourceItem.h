#pragma once
// The base of every syntax-tree node. A node yields its children in source order; from them the base
// derives the node's first and last token, its exact source text, its normalised text and its written
// form. Nodes own their children (std::unique_ptr); the children record only refers to them.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "delphi/ItemPool.h"
#include "delphi/SourcePosition.h"

namespace tw::delphi {

class TDelphiSourceItem;
class TDelphiRawToken;
class TDelphiSourceToken;
class TDelphiDefinition;
class TDelphiSourceItemCollection;
class TDelphiType;

// A node's parts in source order: at most 16 entries, each of which may be none. Not owning.
struct TDelphiChildren {
  static constexpr int32_t kMaxChildren = 16;

  int32_t Count = 0;
  std::array<TDelphiSourceItem*, kMaxChildren> Items{};

  // Entry index, 1 to Count.
  TDelphiSourceItem* At(int32_t index) const { return Items[static_cast<std::size_t>(index - 1)]; }
  TDelphiSourceItem* const* begin() const { return Items.data(); }
  TDelphiSourceItem* const* end() const { return Items.data() + Count; }
};

class TDelphiSourceItem {
 public:
  TDelphiSourceItem() = default;
  virtual ~TDelphiSourceItem() = default;
  TDelphiSourceItem(const TDelphiSourceItem&) = delete;
  TDelphiSourceItem& operator=(const TDelphiSourceItem&) = delete;

  // Nodes live in the item pool; the virtual destructor hands the size of the node's own class back.
  static void* operator new(std::size_t size) { return TDelphiItemPool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { TDelphiItemPool::Free(block, size); }

  // The class name, put in front of the messages of ItemCheck.
  virtual const char* ClassName() const { return "TDelphiSourceItem"; }

  // The item as one of the base classes that walks over the tree ask for, none when it is not one:
  // a virtual answer, cheaper than a dynamic_cast on paths that run for every node.
  virtual TDelphiRawToken* IfRawToken() { return nullptr; }
  virtual TDelphiSourceToken* IfSourceToken() { return nullptr; }
  virtual TDelphiDefinition* IfDefinition() { return nullptr; }
  virtual TDelphiSourceItemCollection* IfCollection() { return nullptr; }
  virtual TDelphiType* IfType() { return nullptr; }

  // The item collapsed into one new token spanning its first to its last token; the item's outer
  // whitespace moves to the new token.
  virtual std::unique_ptr<TDelphiSourceToken> AsToken();
  virtual TDelphiSourceToken* FirstTokenOf() const;
  virtual TDelphiSourceToken* LastTokenOf() const;
  virtual bool HasLeadingSpace() const;
  virtual bool HasTrailingSpace() const;
  // The parts in source order. The base raises "Children not defined".
  virtual TDelphiChildren Children() const;
  // The exact text, whitespace and comments included.
  virtual std::string GetSourceText() const;
  // The tokens without comments, one blank where the source had whitespace of any kind.
  virtual std::string GetText() const;
  virtual std::string GetDeclarationText() const;
  virtual std::string GetHeadingText() const;
  // Writes the item through the current source file's output.
  virtual void WriteSource() const;
  // Turns every token's reference into its own text, so the item reads without its file.
  virtual void DetachFromFile();
  // A line feed followed by the indentation of the line on which the item begins.
  virtual std::string GetIndent();

  // Children records. Both raise "Children: too many children: " + the number of items given.
  TDelphiChildren MakeChildren(std::initializer_list<TDelphiSourceItem*> items) const;
  TDelphiChildren MakeChildren(std::span<TDelphiSourceItem* const> items) const;
  TDelphiChildren AppendChildren(const TDelphiChildren& base, std::initializer_list<TDelphiSourceItem*> items) const;
  static TDelphiChildren SingleChild(TDelphiSourceItem* item);

  static std::string TextOf(const TDelphiSourceItem* item);
  static std::string SourceTextOf(const TDelphiSourceItem* item);
  // GetText's joining rule over a list of items (entries may be none).
  static std::string TextOfItems(std::span<TDelphiSourceItem* const> items);
  // The indentation scan of GetIndent over the items' source texts, last item first.
  static std::string IndentBefore(std::span<TDelphiSourceItem* const> items);

  // This item's first token takes over other's first token's leading whitespace, its last token
  // other's last token's trailing whitespace. Nothing for none.
  void TakeWhiteSpaceOf(TDelphiSourceItem* other);
  // TakeWhiteSpaceOf, then frees other: a replacement keeps the layout of the node it replaces.
  void TakeWhiteSpaceAndFree(std::unique_ptr<TDelphiSourceItem> other);

  // Code whose model item is gone is wrapped in "{$IFDEF DELETED}" ... "{$ENDIF}", never removed
  // (TDelphiDeletedCode, which also keeps the wrapper from crossing conditional directives).
  // WrapDeletedBlock and WrapDeletedItem give the item they wrap the deleted mark.
  static void WrapDeletedBlock(TDelphiSourceItem* item);
  static void WrapDeletedRange(TDelphiSourceItem* first, TDelphiSourceItem* last);
  static void WrapDeletedItem(TDelphiSourceItem* item);

  // The deleted mark: the item's text has been wrapped as deleted code during this run. The tree
  // still holds the item (a section's Count counts it); decisions about the "only" or "last" item
  // of a list count the unmarked ones. The mark is not written: a re-read sees the wrapped text as
  // whitespace.
  bool HasDeletedMark() const { return DeletedMark_; }
  void SetDeletedMark() { DeletedMark_ = true; }
  static bool IsMarkedDeleted(const TDelphiSourceItem* item) { return item != nullptr && item->DeletedMark_; }

  // InternalCheck with the class name and ": " in front of the text.
  void ItemCheck(bool condition, std::string_view text) const;
  // The same for an item that may be none (no prefix then).
  static void ItemCheckOn(const TDelphiSourceItem* item, bool condition, std::string_view text);

  static TDelphiSourcePosition MakePosition(int32_t line, int32_t column, int32_t length);
  // "line " + line + " column " + column.
  static std::string PositionText(const TDelphiSourcePosition& position);
  static bool MatchAt(std::string_view sub, std::string_view s, int position);
  static std::string CopyRange(std::string_view s, int first, int last);

 private:
  bool DeletedMark_ = false;
};

}  // namespace tw::delphi
