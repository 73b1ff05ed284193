#pragma once
// Enumerated types: a bracketed list of values «(Red, Green, Blue)». Each value is a design item that
// holds the comma after it; the symbol layer pairs it with one attribute of the model's enumeration.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "delphi/DesignItem.h"
#include "delphi/Names.h"
#include "delphi/SourceItemCollection.h"
#include "delphi/SourceItemVisitor.h"
#include "delphi/SourceToken.h"
#include "delphi/TypeExpressions.h"

namespace tw::delphi {

class TDelphiEnumType;

class TDelphiEnumValue : public TDelphiDesignItem {
 public:
  // Fresh: a name token without whitespace, no separator.
  TDelphiEnumValue(std::string_view name, TDelphiEnumType* enumType);
  // Parser: takes the parsed name token.
  TDelphiEnumValue(std::unique_ptr<TDelphiSimpleName> nameToken, TDelphiEnumType* enumType);
  ~TDelphiEnumValue() override;

  const char* ClassName() const override { return "TDelphiEnumValue"; }
  // Its leading documentation, the name, the separator, its trailing documentation.
  TDelphiChildren Children() const override;

  TDelphiEnumType* GetEnumType() const { return EnumType_; }
  void SetEnumType(TDelphiEnumType* enumType) { EnumType_ = enumType; }
  // The "," after the value; none for the last value.
  TDelphiSourceToken* GetSeparator() const { return Separator_.get(); }
  // Frees the old separator and installs the new one.
  void SetSeparator(std::unique_ptr<TDelphiSourceToken> token) { Separator_ = std::move(token); }

  // Wraps the value in "{$IFDEF DELETED}" ... "{$ENDIF}" with one comma, chosen among the values not
  // yet marked: the comma after it, or, for the last of them, the comma after the unmarked value
  // before it. The only value left unmarked stays as it is (an enumeration needs one value); a value
  // marked once is not wrapped again.
  void MarkDeleted();

  // The next value; the type's ")" after the last value (a comment before ")" documents the last value).
  TDelphiSourceItem* FollowingItem() const override;
  // A value without a comment gets it after its comma, on its own line: a comment written before it
  // would stand after the value before it and read back as that one's.
  void SetDocumentationText(std::string_view text) override;
  // Its own source text when its type has more than one value, else the type's declaration text.
  std::string GetDeclarationText() const override;
  std::string GetHeadingText() const override;
  // A value that does not begin a line is indented as its type.
  std::string GetIndent() override;

 private:
  std::unique_ptr<TDelphiSourceToken> Separator_;
  TDelphiEnumType* EnumType_ = nullptr;
};

// The values of an enumerated type, 1-based.
class TDelphiEnumValueList : public TDelphiSourceItemCollection {
 public:
  const char* ClassName() const override { return "TDelphiEnumValueList"; }
};

class TDelphiEnumType : public TDelphiSimpleType {
 public:
  // Parser: the brackets and the parsed names; every name becomes a value of this type, each "," of the
  // list the separator of the value before it; the list is freed.
  TDelphiEnumType(std::unique_ptr<TDelphiSourceToken> openBracket, std::unique_ptr<TDelphiSourceToken> closeBracket,
                  std::unique_ptr<TDelphiSimpleNameList> nameList);
  ~TDelphiEnumType() override;
  // Fresh: " ()".
  static std::unique_ptr<TDelphiEnumType> Create();

  const char* ClassName() const override { return "TDelphiEnumType"; }
  // The brackets and the values, also when there are no values.
  TDelphiChildren Children() const override;
  // The texts of the brackets and the values, joined without blanks around the brackets.
  std::string GetText() const override;

  // A fresh value appended; the value that was last gets a "," without whitespace: « (A,B)».
  TDelphiEnumValue* AddValue(std::string_view name);
  // Visits the values in order until the visitor is done.
  void ForEachValue(TDelphiSourceItemVisitor& visitor) const { Values_.ForEach(visitor); }
  int32_t ValueCount() const { return Values_.Count(); }
  TDelphiEnumValue* ValueAt(int32_t index) const;
  // 1-based position; -1 when the value is not in this type.
  int32_t IndexOfValue(const TDelphiEnumValue* value) const { return Values_.IndexOf(value); }

  TDelphiSourceToken* GetOpenBracket() const { return OpenBracket_.get(); }
  TDelphiSourceToken* GetCloseBracket() const { return CloseBracket_.get(); }

 private:
  std::unique_ptr<TDelphiSourceToken> OpenBracket_;
  mutable TDelphiEnumValueList Values_;
  std::unique_ptr<TDelphiSourceToken> CloseBracket_;
};

}  // namespace tw::delphi
