#pragma once
// Declaration sections: an optional keyword ("var", "const", "type", "resourcestring", a visibility,
// ...) and the declarations under it. A section can move one of its neighbours' declarations into
// itself without disturbing the comments that stood around it.

#include <cstdint>
#include <memory>

#include "delphi/DefinitionSection.h"
#include "delphi/SourceItemCollection.h"

namespace tw::delphi {

class TDelphiDeclSection : public TDelphiDefinitionSection {
 public:
  // An empty section at that level; the var, const and type sections make their keyword.
  explicit TDelphiDeclSection(int32_t level);
  // Parser: a section at level 0 with the parsed keyword (none for a bare declaration part) and,
  // when given, its first declaration.
  TDelphiDeclSection(std::unique_ptr<TDelphiSourceToken> header, std::unique_ptr<TDelphiDefinition> firstItem);
  ~TDelphiDeclSection() override;

  const char* ClassName() const override { return "TDelphiDeclSection"; }
  // An empty section of the same class at that level, for callers that hold only a section.
  virtual std::unique_ptr<TDelphiDeclSection> NewSection(int32_t level) const;

  TDelphiChildren Children() const override;

  int32_t Count() const override { return Items_.Count(); }
  void Insert(int32_t index, std::unique_ptr<TDelphiDefinition> definition) override;
  void DeleteAndFree(int32_t index) override;
  std::unique_ptr<TDelphiDefinition> Extract(int32_t index) override;
  std::unique_ptr<TDelphiDefinition> Remove(const TDelphiDefinition* definition) override;
  TDelphiDefinition* GetItem(int32_t index) const override;
  void Replace(int32_t index, std::unique_ptr<TDelphiDefinition> definition) override;
  int32_t IndexOf(const TDelphiDefinition* definition) const override { return Items_.IndexOf(definition); }
  void ForEach(TDelphiSourceItemVisitor& visitor) const override { Items_.ForEach(visitor); }

  // Appends all of other's items (other is left empty); nothing for none.
  void TakeAllFrom(TDelphiDeclSection* other);
  // Moves a definition of another section here, to position index. The comments and blank lines that
  // stood before it stay in the old section; its documentation is rewritten at the new place.
  void MoveItem(int32_t index, TDelphiDefinition* definition);

 protected:
  mutable TDelphiSourceItemCollection Items_;
};

// A section of fields; record field sections are field sections at level 2.
class TDelphiFieldSection : public TDelphiDeclSection {
 public:
  using TDelphiDeclSection::TDelphiDeclSection;
  const char* ClassName() const override { return "TDelphiFieldSection"; }
  std::unique_ptr<TDelphiDeclSection> NewSection(int32_t level) const override;
};

class TDelphiVarSection : public TDelphiFieldSection {
 public:
  // "var" without whitespace: its place comes from the layout of the section that receives it.
  explicit TDelphiVarSection(int32_t level);
  using TDelphiFieldSection::TDelphiFieldSection;
  const char* ClassName() const override { return "TDelphiVarSection"; }
  std::unique_ptr<TDelphiDeclSection> NewSection(int32_t level) const override;
  bool CanHaveDocumentation() const override { return true; }
};

class TDelphiConstSection : public TDelphiFieldSection {
 public:
  // "const" without whitespace.
  explicit TDelphiConstSection(int32_t level);
  using TDelphiFieldSection::TDelphiFieldSection;
  const char* ClassName() const override { return "TDelphiConstSection"; }
  std::unique_ptr<TDelphiDeclSection> NewSection(int32_t level) const override;
  bool CanHaveDocumentation() const override { return true; }
};

class TDelphiTypeSection : public TDelphiDeclSection {
 public:
  // "type" after a blank line.
  explicit TDelphiTypeSection(int32_t level);
  using TDelphiDeclSection::TDelphiDeclSection;
  const char* ClassName() const override { return "TDelphiTypeSection"; }
  std::unique_ptr<TDelphiDeclSection> NewSection(int32_t level) const override;
  bool CanHaveDocumentation() const override { return true; }
};

}  // namespace tw::delphi
