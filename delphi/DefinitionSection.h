#pragma once
// An ordered container of definitions with an indentation level and an optional keyword ("var",
// "private", "interface", ...). New code inserted with layout gets the layout of its neighbours.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "delphi/Definition.h"
#include "delphi/SourceItemVisitor.h"
#include "delphi/SourceToken.h"

namespace tw::delphi {

class TDelphiDefinitionSection : public TDelphiDefinition {
 public:
  explicit TDelphiDefinitionSection(int32_t level);
  ~TDelphiDefinitionSection() override;

  const char* ClassName() const override { return "TDelphiDefinitionSection"; }

  bool CanHaveDocumentation() const override { return false; }
  TDelphiDocumentation* Documentation() override { return nullptr; }

  // A structural section (class visibility sections, class contents, unit parts) is never commented
  // out together with its last declaration.
  virtual bool IsStructuralSection() const { return false; }
  virtual int32_t Count() const = 0;
  // The items without the deleted mark, other than except (none: all of them).
  int32_t UnmarkedCount(const TDelphiDefinition* except = nullptr) const;
  // Inserts at a 1-based index (1 to Count + 1) and sets the definition's section.
  virtual void Insert(int32_t index, std::unique_ptr<TDelphiDefinition> definition) = 0;
  // Gives an item inserted at index its leading whitespace: the layout of the item before it.
  virtual void LayoutInserted(TDelphiDefinition* definition, int32_t index);
  // The leading whitespace of an item inserted at position 1: a blank line and the level's indentation.
  virtual std::string DefaultIndentation() const;
  virtual void DeleteAndFree(int32_t index) = 0;
  virtual std::unique_ptr<TDelphiDefinition> Extract(int32_t index) = 0;
  // By identity, without freeing; none when the definition is not in the section.
  virtual std::unique_ptr<TDelphiDefinition> Remove(const TDelphiDefinition* definition) = 0;
  virtual TDelphiDefinition* GetItem(int32_t index) const = 0;
  // Puts the definition at index and frees the old item.
  virtual void Replace(int32_t index, std::unique_ptr<TDelphiDefinition> definition) = 0;
  // 1-based position; -1 when absent.
  virtual int32_t IndexOf(const TDelphiDefinition* definition) const = 0;
  virtual void ForEach(TDelphiSourceItemVisitor& visitor) const = 0;
  // Whether the definition shows the section's documentation instead of its own: it is the only item,
  // has no comment of its own and stands on the keyword's line.
  virtual bool UsesSectionDocumentation(TDelphiDefinition* definition);

  int32_t GetLevel() const { return Level_; }
  TDelphiSourceToken* GetHeader() const { return Header_.get(); }
  void SetHeader(std::unique_ptr<TDelphiSourceToken> token);
  // A non-empty text becomes the header's image (or a new header); an empty text drops the header.
  void SetHeaderText(std::string_view text);

  // Appends without layout: for parsed items.
  void Add(std::unique_ptr<TDelphiDefinition> definition);
  // InsertAfterLine at the end: for new code.
  void AddWithLayout(std::unique_ptr<TDelphiDefinition> definition);
  // Insert, then LayoutInserted. Whitespace that followed the definition before the new one (a
  // comment at the end of its line, blank lines) now follows the new definition: a declaration
  // split in two keeps its comment at its end.
  void InsertWithLayout(int32_t index, std::unique_ptr<TDelphiDefinition> definition);
  // For code added or moved in: InsertWithLayout, but the comments and directives on the line of
  // the definition before the new one stay on that line, in front of the new definition.
  void InsertAfterLine(int32_t index, std::unique_ptr<TDelphiDefinition> definition);

 private:
  int32_t Level_;
  std::unique_ptr<TDelphiSourceToken> Header_;
};

}  // namespace tw::delphi
