#pragma once
// Type expressions: the right-hand sides of type declarations and the types of fields, variables,
// parameters, results and properties. Every class has a parser constructor (the C++ constructor,
// taking the parsed parts) and, where new code needs one, a fresh constructor (a static Create) that
// builds image tokens in the canonical layout: a fresh token carries the blank that separates it from
// the token before it in its leading whitespace. A type given as text is never parsed on the spot: it
// becomes a TDelphiUnknownType holding the text as one token.

#include <memory>
#include <string>
#include <string_view>

#include "delphi/Names.h"
#include "delphi/SeparatedItemCollection.h"
#include "delphi/SourceItem.h"
#include "delphi/SourceItemVisitor.h"
#include "delphi/SourceToken.h"

namespace tw::delphi {

class TDelphiType : public TDelphiSourceItem {
 public:
  const char* ClassName() const override { return "TDelphiType"; }
  TDelphiType* IfType() override { return this; }

  // The type the expression is built on; the base answers the type itself.
  virtual TDelphiType* ElementType() { return this; }
  // Calls the visitor's VisitName for each type name in the expression; the base visits nothing.
  virtual void VisitNames(TDelphiNameVisitor& visitor) { static_cast<void>(visitor); }

  // The ": type" part of an owner (value bindings, routine results, properties), given as the owner's
  // colon and type fields. An empty text removes both; otherwise the type becomes an unknown type
  // holding the trimmed text, unless that text equals the current type's text ignoring case.
  static void SetTypeText(std::string_view text, std::unique_ptr<TDelphiSourceToken>& colon,
                          std::unique_ptr<TDelphiType>& type);
  // None frees and clears the colon and the type. Otherwise the new type takes over the old type's
  // outer whitespace and replaces it; a missing colon is made with one leading blank, so fresh
  // declarations read "Name : Type".
  static void SetType(std::unique_ptr<TDelphiType> newType, std::unique_ptr<TDelphiSourceToken>& colon,
                      std::unique_ptr<TDelphiType>& type);
};

// A type held as one token: a type written from the model's text.
class TDelphiUnknownType : public TDelphiType {
 public:
  explicit TDelphiUnknownType(std::unique_ptr<TDelphiSourceToken> token);
  ~TDelphiUnknownType() override;
  // None for an empty text; else the text as one token with one leading blank.
  static std::unique_ptr<TDelphiUnknownType> FromText(std::string_view text);

  const char* ClassName() const override { return "TDelphiUnknownType"; }
  TDelphiChildren Children() const override;
  TDelphiSourceToken* GetToken() const { return Token_.get(); }

 private:
  std::unique_ptr<TDelphiSourceToken> Token_;
};

class TDelphiSimpleType : public TDelphiType {
 public:
  const char* ClassName() const override { return "TDelphiSimpleType"; }
};

// A named type.
class TDelphiTypeId : public TDelphiSimpleType {
 public:
  // Parser: takes the parsed name (none for a type id whose name is set later).
  explicit TDelphiTypeId(std::unique_ptr<TDelphiQualifiedName> name);
  ~TDelphiTypeId() override;
  // Fresh: " Name", the blank in the leading whitespace of the name's first token.
  static std::unique_ptr<TDelphiTypeId> Create(std::unique_ptr<TDelphiQualifiedName> name);

  const char* ClassName() const override { return "TDelphiTypeId"; }
  TDelphiChildren Children() const override;
  void VisitNames(TDelphiNameVisitor& visitor) override;

  TDelphiQualifiedName* GetName() const { return Name_.get(); }
  // Takes ownership. An old name hands its outer whitespace to the new one and is freed; without an
  // old name the new name's first token gets one leading blank.
  void SetName(std::unique_ptr<TDelphiQualifiedName> name);
  // Hands the name to its new owner.
  std::unique_ptr<TDelphiQualifiedName> ForgetName() { return std::move(Name_); }

 private:
  std::unique_ptr<TDelphiQualifiedName> Name_;
};

// "type Name": a distinct type.
class TDelphiDistinctType : public TDelphiTypeId {
 public:
  // Parser: the "type" token and the parsed type id, whose name is taken over (the type id is freed).
  TDelphiDistinctType(std::unique_ptr<TDelphiSourceToken> typeToken, std::unique_ptr<TDelphiTypeId> typeId);
  ~TDelphiDistinctType() override;
  // Fresh: " type Name".
  static std::unique_ptr<TDelphiDistinctType> Create(std::unique_ptr<TDelphiQualifiedName> name);

  const char* ClassName() const override { return "TDelphiDistinctType"; }
  TDelphiChildren Children() const override;

 private:
  std::unique_ptr<TDelphiSourceToken> TypeToken_;
};

// "^Name": a pointer type.
class TDelphiPointerType : public TDelphiTypeId {
 public:
  // Parser: the "^" token and the parsed type id, whose name is taken over (the type id is freed).
  TDelphiPointerType(std::unique_ptr<TDelphiSourceToken> caretToken, std::unique_ptr<TDelphiTypeId> typeId);
  ~TDelphiPointerType() override;
  // Fresh: " ^ typeName", the name one part holding the whole text.
  static std::unique_ptr<TDelphiPointerType> Create(std::string_view typeName);

  const char* ClassName() const override { return "TDelphiPointerType"; }
  TDelphiChildren Children() const override;

 private:
  std::unique_ptr<TDelphiSourceToken> CaretToken_;
};

// "class of Name": a class-reference type.
class TDelphiClassRefType : public TDelphiTypeId {
 public:
  // Parser: the "class" token, the parsed type id, whose name is taken over (the type id is freed), and
  // the "of" token.
  TDelphiClassRefType(std::unique_ptr<TDelphiSourceToken> classToken, std::unique_ptr<TDelphiTypeId> typeId,
                      std::unique_ptr<TDelphiSourceToken> ofToken);
  ~TDelphiClassRefType() override;
  // Fresh: " class of Name"; with none, the name is set later by SetName.
  static std::unique_ptr<TDelphiClassRefType> Create(std::unique_ptr<TDelphiQualifiedName> typeName);

  const char* ClassName() const override { return "TDelphiClassRefType"; }
  TDelphiChildren Children() const override;

 private:
  std::unique_ptr<TDelphiSourceToken> ClassToken_;
  std::unique_ptr<TDelphiSourceToken> OfToken_;
};

// A type followed by an index part, as parsed: a string type with a length ("string[20]").
class TDelphiIndexedType : public TDelphiSimpleType {
 public:
  TDelphiIndexedType(std::unique_ptr<TDelphiType> baseType, std::unique_ptr<TDelphiSourceToken> indexPart);
  ~TDelphiIndexedType() override;

  const char* ClassName() const override { return "TDelphiIndexedType"; }
  TDelphiChildren Children() const override;
  TDelphiType* ElementType() override;
  void VisitNames(TDelphiNameVisitor& visitor) override;

  TDelphiType* GetBaseType() const { return BaseType_.get(); }

 private:
  std::unique_ptr<TDelphiType> BaseType_;
  std::unique_ptr<TDelphiSourceToken> IndexPart_;
};

// "low..high".
class TDelphiSubrangeType : public TDelphiSimpleType {
 public:
  // Parser, in the order the grammar actions hand the parts over: the low bound, the high bound and
  // the ".." token.
  TDelphiSubrangeType(std::unique_ptr<TDelphiSourceToken> lowToken, std::unique_ptr<TDelphiSourceToken> highToken,
                      std::unique_ptr<TDelphiSourceToken> dotDotToken);
  ~TDelphiSubrangeType() override;
  // Fresh: " low..high".
  static std::unique_ptr<TDelphiSubrangeType> Create(std::string_view low, std::string_view high);

  const char* ClassName() const override { return "TDelphiSubrangeType"; }
  TDelphiChildren Children() const override;

  std::string GetLow() const;
  std::string GetHigh() const;
  // Creates the bound token from the text when it is missing; otherwise rewrites it only when the text
  // differs ignoring case, so a bound is not rewritten for a change of case alone.
  void SetLow(std::string_view text);
  void SetHigh(std::string_view text);

 private:
  static void SetBound(std::unique_ptr<TDelphiSourceToken>& bound, std::string_view text);

  std::unique_ptr<TDelphiSourceToken> LowToken_;
  std::unique_ptr<TDelphiSourceToken> DotDotToken_;
  std::unique_ptr<TDelphiSourceToken> HighToken_;
};

// The index types of an array: types separated by ", ".
class TDelphiTypeList : public TDelphiSeparatedItemCollection {
 public:
  TDelphiTypeList() : TDelphiSeparatedItemCollection(", ") {}
  explicit TDelphiTypeList(std::unique_ptr<TDelphiType> firstType);

  const char* ClassName() const override { return "TDelphiTypeList"; }
};

}  // namespace tw::delphi
