#pragma once
// Structured type expressions: a keyword with an optional "packed" before it, and the types built on
// an element type ("set of", "file of", "array ... of").

#include <memory>
#include <string>
#include <string_view>

#include "delphi/TypeExpressions.h"

namespace tw::delphi {

class TDelphiCompoundType : public TDelphiType {
 public:
  // Parser: the keyword token.
  explicit TDelphiCompoundType(std::unique_ptr<TDelphiSourceToken> keywordToken);
  ~TDelphiCompoundType() override;
  // Fresh: " keyword".
  static std::unique_ptr<TDelphiCompoundType> Create(std::string_view keyword);

  const char* ClassName() const override { return "TDelphiCompoundType"; }
  TDelphiChildren Children() const override;

  TDelphiSourceToken* GetPackedToken() const { return PackedToken_.get(); }
  TDelphiSourceToken* GetKeywordToken() const { return KeywordToken_.get(); }
  // Replace the token (the old one is freed).
  void SetPacked(std::unique_ptr<TDelphiSourceToken> token) { PackedToken_ = std::move(token); }
  void SetKeyword(std::unique_ptr<TDelphiSourceToken> token) { KeywordToken_ = std::move(token); }

 private:
  std::unique_ptr<TDelphiSourceToken> PackedToken_;
  std::unique_ptr<TDelphiSourceToken> KeywordToken_;
};

// A compound type with "of" and an element type.
class TDelphiCompoundTypeOfType : public TDelphiCompoundType {
 public:
  TDelphiCompoundTypeOfType(std::unique_ptr<TDelphiSourceToken> keywordToken, std::unique_ptr<TDelphiType> ofType,
                            std::unique_ptr<TDelphiSourceToken> ofToken);
  ~TDelphiCompoundTypeOfType() override;

  const char* ClassName() const override { return "TDelphiCompoundTypeOfType"; }
  TDelphiChildren Children() const override;
  // The element type's element type; the type itself without one.
  TDelphiType* ElementType() override;
  void VisitNames(TDelphiNameVisitor& visitor) override;

  // None for an untyped file.
  TDelphiType* GetOfType() const { return OfType_.get(); }
  // Takes ownership and frees the old element type; makes " of" when it is missing and type is given.
  void SetOfType(std::unique_ptr<TDelphiType> type);

 protected:
  TDelphiSourceToken* GetOfToken() const { return OfToken_.get(); }

 private:
  std::unique_ptr<TDelphiSourceToken> OfToken_;
  std::unique_ptr<TDelphiType> OfType_;
};

class TDelphiSetType : public TDelphiCompoundTypeOfType {
 public:
  // Parser, in the order the grammar actions hand the parts over: "set", the element type, "of".
  TDelphiSetType(std::unique_ptr<TDelphiSourceToken> keywordToken, std::unique_ptr<TDelphiType> ofType,
                 std::unique_ptr<TDelphiSourceToken> ofToken);
  // Fresh: " set of typeName".
  static std::unique_ptr<TDelphiSetType> Create(std::string_view typeName);

  const char* ClassName() const override { return "TDelphiSetType"; }
};

class TDelphiFileType : public TDelphiCompoundTypeOfType {
 public:
  // Parser: "file", the element type, "of"; an untyped file has neither of the last two.
  explicit TDelphiFileType(std::unique_ptr<TDelphiSourceToken> keywordToken, std::unique_ptr<TDelphiType> ofType = nullptr,
                           std::unique_ptr<TDelphiSourceToken> ofToken = nullptr);
  // Fresh: " file of typeName"; " file" for an empty type name.
  static std::unique_ptr<TDelphiFileType> Create(std::string_view typeName);

  const char* ClassName() const override { return "TDelphiFileType"; }
};

class TDelphiArrayType : public TDelphiCompoundTypeOfType {
 public:
  // Parser, with bounds: "array", "[", the index types (collapsed into one token and freed), "]", "of"
  // and the element type (none while the grammar has not reduced it yet).
  TDelphiArrayType(std::unique_ptr<TDelphiSourceToken> keywordToken, std::unique_ptr<TDelphiSourceToken> openBracket,
                   std::unique_ptr<TDelphiSourceItem> index, std::unique_ptr<TDelphiSourceToken> closeBracket,
                   std::unique_ptr<TDelphiSourceToken> ofToken, std::unique_ptr<TDelphiType> ofType = nullptr);
  // Parser, without bounds, in the order the grammar actions hand the parts over: "array", the element
  // type (none while not reduced yet), "of".
  TDelphiArrayType(std::unique_ptr<TDelphiSourceToken> keywordToken, std::unique_ptr<TDelphiType> ofType,
                   std::unique_ptr<TDelphiSourceToken> ofToken);
  ~TDelphiArrayType() override;
  // Fresh: " array [indexText] of typeName"; " array of typeName" for an empty index text.
  static std::unique_ptr<TDelphiArrayType> Create(std::string_view indexText, std::string_view typeName);

  const char* ClassName() const override { return "TDelphiArrayType"; }
  TDelphiChildren Children() const override;

  // The text of the index token; empty without brackets.
  std::string GetIndexText() const;

 private:
  std::unique_ptr<TDelphiSourceToken> OpenBracket_;
  std::unique_ptr<TDelphiSourceToken> IndexToken_;
  std::unique_ptr<TDelphiSourceToken> CloseBracket_;
};

}  // namespace tw::delphi
