#pragma once
// Record types: «record A: Integer; case Tag: Byte of 0: (B: Char); 1: (C: Word); end». The fields lie
// in a field section at level 2 that may end with one variant part; the symbol layer reads the fields,
// adds new ones and walks the type names they refer to.

#include <cstdint>
#include <memory>

#include "delphi/CompoundTypes.h"
#include "delphi/DeclSection.h"
#include "delphi/DefinitionVisitor.h"
#include "delphi/SourceItemVisitor.h"
#include "delphi/SourceToken.h"
#include "delphi/ValueName.h"

namespace tw::delphi {

// The fields of a record or of one variant case: fields, then at most one variant part (last); inside
// a variant part, its cases.
class TDelphiRecFieldSection : public TDelphiFieldSection {
 public:
  // An empty section at the level (2 for a record's fields).
  explicit TDelphiRecFieldSection(int32_t level = 2);
  // Parser: a section at level 2 holding its first item (a field, a variant part or a variant case).
  explicit TDelphiRecFieldSection(std::unique_ptr<TDelphiDefinition> firstItem);

  const char* ClassName() const override { return "TDelphiRecFieldSection"; }
  std::unique_ptr<TDelphiDeclSection> NewSection(int32_t level) const override;

  // Parser: the ";" after the last item goes to that item: a field's terminator, a variant part's last
  // case, a variant case's own ";".
  void SetLastSemicolon(std::unique_ptr<TDelphiSourceToken> token);
};

class TDelphiRecType : public TDelphiCompoundType {
 public:
  // Parser: "record", "end" and the fields; none for the fields gives an empty section of level 2.
  TDelphiRecType(std::unique_ptr<TDelphiSourceToken> recordToken, std::unique_ptr<TDelphiSourceToken> endToken,
                 std::unique_ptr<TDelphiRecFieldSection> fields);
  ~TDelphiRecType() override;
  // Fresh: « record\n      end».
  static std::unique_ptr<TDelphiRecType> Create();

  const char* ClassName() const override { return "TDelphiRecType"; }
  TDelphiChildren Children() const override;
  // The packed token and the keyword.
  std::string GetHeadingText() const override;
  // The type names of the fields, of the variant part's tag type and of the fields of its cases.
  void VisitNames(TDelphiNameVisitor& visitor) override;

  // Visits the items of the field section (fields and the variant part) until the visitor is done.
  void ForEachMember(TDelphiSourceItemVisitor& visitor) const;
  // A new field «Name : Type;» after the last field, before the variant part when there is one, laid
  // out like its neighbours; answers its name.
  TDelphiValueName* AddField(std::string_view name, std::string_view typeName);

  TDelphiRecFieldSection* GetFields() const { return Fields_.get(); }
  TDelphiSourceToken* GetEndToken() const { return EndToken_.get(); }

 private:
  std::unique_ptr<TDelphiRecFieldSection> Fields_;
  std::unique_ptr<TDelphiSourceToken> EndToken_;
};

// Forwards the type names of a record's fields, tag types and case fields to the target.
class TDelphiRecTypeVisitor : public TDelphiDefinitionVisitor {
 public:
  explicit TDelphiRecTypeVisitor(TDelphiNameVisitor& target) : Target(&target) {}
  void VisitDefinition(TDelphiDefinition* definition) override;

  TDelphiNameVisitor* Target;
};

}  // namespace tw::delphi
