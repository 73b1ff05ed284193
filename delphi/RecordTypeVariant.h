#pragma once
// The variant part of a record, «case Tag: Byte of 0: (A: Char); 1: (B: Word)», and its cases. Their
// documentation is always the comment before them.

#include <memory>
#include <string>

#include "delphi/DesignItem.h"
#include "delphi/RecordType.h"
#include "delphi/SourceToken.h"
#include "delphi/TypeExpressions.h"

namespace tw::delphi {

// The name token is the tag name; none for «case Integer of».
class TDelphiRecVariant : public TDelphiDesignItem {
 public:
  // Parser, in the order the grammar actions hand the parts over; the name and the colon may be none.
  TDelphiRecVariant(std::unique_ptr<TDelphiSourceToken> caseToken, std::unique_ptr<TDelphiRecFieldSection> cases,
                    std::unique_ptr<TDelphiSourceToken> ofToken, std::unique_ptr<TDelphiType> tagType,
                    std::unique_ptr<TDelphiSourceToken> colonToken, std::unique_ptr<TDelphiSimpleName> nameToken);
  ~TDelphiRecVariant() override;

  const char* ClassName() const override { return "TDelphiRecVariant"; }
  TDelphiChildren Children() const override;
  TDelphiDocumentation* Documentation() override;

  TDelphiType* GetTagType() const { return TagType_.get(); }
  // The cases (TDelphiRecVariantCase items).
  TDelphiRecFieldSection* GetCases() const { return Cases_.get(); }
  // Parser: the ";" after the last case; answers false when there is no case to take it.
  bool SetLastSemicolon(std::unique_ptr<TDelphiSourceToken>& token);

 private:
  std::unique_ptr<TDelphiSourceToken> CaseToken_;
  std::unique_ptr<TDelphiSourceToken> ColonToken_;
  std::unique_ptr<TDelphiType> TagType_;
  std::unique_ptr<TDelphiSourceToken> OfToken_;
  std::unique_ptr<TDelphiRecFieldSection> Cases_;
};

// One case «0, 1: (A: Char; B: Word);», without a name.
class TDelphiRecVariantCase : public TDelphiDesignItem {
 public:
  // Parser, in the order the grammar actions hand the parts over; the fields may be none («0: ()»), the
  // labels, the colon and the ";" are often set later by their setters.
  TDelphiRecVariantCase(std::unique_ptr<TDelphiSourceToken> labelsToken, std::unique_ptr<TDelphiSourceToken> semicolonToken,
                        std::unique_ptr<TDelphiSourceToken> closeBracket, std::unique_ptr<TDelphiRecFieldSection> fields,
                        std::unique_ptr<TDelphiSourceToken> openBracket, std::unique_ptr<TDelphiSourceToken> colonToken);
  ~TDelphiRecVariantCase() override;

  const char* ClassName() const override { return "TDelphiRecVariantCase"; }
  TDelphiChildren Children() const override;
  TDelphiDocumentation* Documentation() override;

  TDelphiRecFieldSection* GetFields() const { return Fields_.get(); }
  TDelphiSourceToken* GetLabelsToken() const { return LabelsToken_.get(); }
  TDelphiSourceToken* GetSemicolonToken() const { return SemicolonToken_.get(); }
  // Each frees the old token.
  void SetLabelsToken(std::unique_ptr<TDelphiSourceToken> token) { LabelsToken_ = std::move(token); }
  void SetColonToken(std::unique_ptr<TDelphiSourceToken> token) { ColonToken_ = std::move(token); }
  void SetSemicolonToken(std::unique_ptr<TDelphiSourceToken> token) { SemicolonToken_ = std::move(token); }

 private:
  std::unique_ptr<TDelphiSourceToken> LabelsToken_;
  std::unique_ptr<TDelphiSourceToken> ColonToken_;
  std::unique_ptr<TDelphiSourceToken> OpenBracket_;
  std::unique_ptr<TDelphiRecFieldSection> Fields_;
  std::unique_ptr<TDelphiSourceToken> CloseBracket_;
  std::unique_ptr<TDelphiSourceToken> SemicolonToken_;
};

}  // namespace tw::delphi
