/*
 * Implements the type expressions as small owners of tokens and names, and the replacing of one
 * type by another. Fresh types are made of image tokens whose leading blank separates them from
 * what stands before. A replacement first takes over the outer whitespace of the old part, so the
 * layout around it survives. The named forms (distinct, pointer and class reference) keep their
 * name in the shared type id base and add just their own keyword or symbol tokens.
 */
#include "delphi/TypeExpressions.h"

#include "core/DelphiUtilities.h"

namespace tw::delphi {

// ---- TDelphiType: the type slot of an owner

void TDelphiType::SetTypeText(std::string_view text, std::unique_ptr<TDelphiSourceToken>& colon,
                              std::unique_ptr<TDelphiType>& type) {
  if (text.empty()) {
    SetType(nullptr, colon, type);
    return;
  }
  const std::string_view trimmed = core::TrimText(text);
  // Leaving an equal type alone keeps its parsed structure and spelling: setting " integer " over
  // Integer changes nothing, while setting "Byte" replaces the type with a single token.
  if (core::TDelphiUtilities().SameText(trimmed, TextOf(type.get()))) return;
  // A text of blanks alone gets past the first test, but FromText answers none for the trimmed
  // text, so SetType then removes the colon and the type just as for an empty text.
  SetType(TDelphiUnknownType::FromText(trimmed), colon, type);
}

void TDelphiType::SetType(std::unique_ptr<TDelphiType> newType, std::unique_ptr<TDelphiSourceToken>& colon,
                          std::unique_ptr<TDelphiType>& type) {
  if (!newType) {
    colon.reset();
    type.reset();
    return;
  }
  // The old type must still exist here, because its whitespace is moved to the new one. Assigning
  // to the slot first would destroy it and lose the layout.
  newType->TakeWhiteSpaceAndFree(std::move(type));
  type = std::move(newType);
  // An existing colon stays as it is, together with its whitespace, so only an owner that had no
  // type part gets the fresh " :".
  if (!colon) colon = std::make_unique<TDelphiSourceToken>(" ", ":");
}

// ---- TDelphiUnknownType

TDelphiUnknownType::TDelphiUnknownType(std::unique_ptr<TDelphiSourceToken> token) : Token_(std::move(token)) {}

TDelphiUnknownType::~TDelphiUnknownType() = default;

std::unique_ptr<TDelphiUnknownType> TDelphiUnknownType::FromText(std::string_view text) {
  if (text.empty()) return nullptr;
  // The text is not split: "array of Integer" becomes one token, with the blank held apart in its
  // leading whitespace.
  return std::make_unique<TDelphiUnknownType>(std::make_unique<TDelphiSourceToken>(" ", text));
}

TDelphiChildren TDelphiUnknownType::Children() const { return SingleChild(Token_.get()); }

// ---- TDelphiTypeId

TDelphiTypeId::TDelphiTypeId(std::unique_ptr<TDelphiQualifiedName> name) : Name_(std::move(name)) {}

TDelphiTypeId::~TDelphiTypeId() = default;

std::unique_ptr<TDelphiTypeId> TDelphiTypeId::Create(std::unique_ptr<TDelphiQualifiedName> name) {
  auto typeId = std::make_unique<TDelphiTypeId>(nullptr);
  // The name goes through SetName and not the constructor, since only SetName adds the leading
  // blank.
  if (name) typeId->SetName(std::move(name));
  return typeId;
}

TDelphiChildren TDelphiTypeId::Children() const { return SingleChild(Name_.get()); }

void TDelphiTypeId::VisitNames(TDelphiNameVisitor& visitor) {
  // A visitor that is already done is not called again, which lets a search end at its first hit.
  if (Name_ && !visitor.Done) visitor.VisitName(Name_.get());
}

void TDelphiTypeId::SetName(std::unique_ptr<TDelphiQualifiedName> name) {
  if (name) {
    if (Name_) {
      // The old name is given away here, so its whitespace moves across before it is freed.
      name->TakeWhiteSpaceAndFree(std::move(Name_));
    } else if (TDelphiSourceToken* first = name->FirstTokenOf()) {
      // This blank goes in front of any leading whitespace the name already has, so a name that
      // brings one blank ends up with two. Pass a fresh name without leading whitespace.
      first->SetLeadingText(" ");
    }
  }
  // None clears the name, and the name set after that counts as a first one and gets a fresh
  // blank.
  Name_ = std::move(name);
}

// ---- TDelphiDistinctType

TDelphiDistinctType::TDelphiDistinctType(std::unique_ptr<TDelphiSourceToken> typeToken,
                                         std::unique_ptr<TDelphiTypeId> typeId)
    : TDelphiTypeId(typeId ? typeId->ForgetName() : nullptr), TypeToken_(std::move(typeToken)) {}

TDelphiDistinctType::~TDelphiDistinctType() = default;

std::unique_ptr<TDelphiDistinctType> TDelphiDistinctType::Create(std::unique_ptr<TDelphiQualifiedName> name) {
  auto type = std::make_unique<TDelphiDistinctType>(std::make_unique<TDelphiSourceToken>(" ", "type"), nullptr);
  if (name) type->SetName(std::move(name));
  return type;
}

TDelphiChildren TDelphiDistinctType::Children() const { return MakeChildren({TypeToken_.get(), GetName()}); }

// ---- TDelphiPointerType

TDelphiPointerType::TDelphiPointerType(std::unique_ptr<TDelphiSourceToken> caretToken,
                                       std::unique_ptr<TDelphiTypeId> typeId)
    : TDelphiTypeId(typeId ? typeId->ForgetName() : nullptr), CaretToken_(std::move(caretToken)) {}

TDelphiPointerType::~TDelphiPointerType() = default;

std::unique_ptr<TDelphiPointerType> TDelphiPointerType::Create(std::string_view typeName) {
  auto type = std::make_unique<TDelphiPointerType>(std::make_unique<TDelphiSourceToken>(" ", "^"), nullptr);
  // SetName puts a blank before the name, so "TFoo" reads " ^ TFoo" here, whereas a parsed "^TFoo"
  // keeps its own spacing.
  type->SetName(TDelphiQualifiedName::CreateFromIdentifier(typeName));
  return type;
}

TDelphiChildren TDelphiPointerType::Children() const { return MakeChildren({CaretToken_.get(), GetName()}); }

// ---- TDelphiClassRefType

TDelphiClassRefType::TDelphiClassRefType(std::unique_ptr<TDelphiSourceToken> classToken,
                                         std::unique_ptr<TDelphiTypeId> typeId,
                                         std::unique_ptr<TDelphiSourceToken> ofToken)
    : TDelphiTypeId(typeId ? typeId->ForgetName() : nullptr),
      ClassToken_(std::move(classToken)),
      OfToken_(std::move(ofToken)) {}

TDelphiClassRefType::~TDelphiClassRefType() = default;

std::unique_ptr<TDelphiClassRefType> TDelphiClassRefType::Create(std::unique_ptr<TDelphiQualifiedName> typeName) {
  auto type = std::make_unique<TDelphiClassRefType>(std::make_unique<TDelphiSourceToken>(" ", "class"), nullptr,
                                                    std::make_unique<TDelphiSourceToken>(" ", "of"));
  if (typeName) type->SetName(std::move(typeName));
  return type;
}

TDelphiChildren TDelphiClassRefType::Children() const {
  // Source order, which differs from the constructor's parameters: "of" is handed over last but
  // stands before the name.
  return MakeChildren({ClassToken_.get(), OfToken_.get(), GetName()});
}

// ---- TDelphiIndexedType

TDelphiIndexedType::TDelphiIndexedType(std::unique_ptr<TDelphiType> baseType,
                                       std::unique_ptr<TDelphiSourceToken> indexPart)
    : BaseType_(std::move(baseType)), IndexPart_(std::move(indexPart)) {}

TDelphiIndexedType::~TDelphiIndexedType() = default;

TDelphiChildren TDelphiIndexedType::Children() const { return MakeChildren({BaseType_.get(), IndexPart_.get()}); }

// Follows the chain of bases, so an indexed type built on another one answers the innermost
// element type. Without a base it answers itself.
TDelphiType* TDelphiIndexedType::ElementType() { return BaseType_ ? BaseType_->ElementType() : this; }

void TDelphiIndexedType::VisitNames(TDelphiNameVisitor& visitor) {
  // The index part is a plain token, so a constant's name inside the brackets is not visited.
  if (BaseType_) BaseType_->VisitNames(visitor);
}

// ---- TDelphiSubrangeType

TDelphiSubrangeType::TDelphiSubrangeType(std::unique_ptr<TDelphiSourceToken> lowToken,
                                         std::unique_ptr<TDelphiSourceToken> highToken,
                                         std::unique_ptr<TDelphiSourceToken> dotDotToken)
    : LowToken_(std::move(lowToken)), DotDotToken_(std::move(dotDotToken)), HighToken_(std::move(highToken)) {}

TDelphiSubrangeType::~TDelphiSubrangeType() = default;

std::unique_ptr<TDelphiSubrangeType> TDelphiSubrangeType::Create(std::string_view low, std::string_view high) {
  // Only the low bound carries a blank: "1" and "10" give " 1..10".
  return std::make_unique<TDelphiSubrangeType>(std::make_unique<TDelphiSourceToken>(" ", low),
                                               std::make_unique<TDelphiSourceToken>(high),
                                               std::make_unique<TDelphiSourceToken>(".."));
}

TDelphiChildren TDelphiSubrangeType::Children() const {
  return MakeChildren({LowToken_.get(), DotDotToken_.get(), HighToken_.get()});
}

// Reads the token's bare text without its whitespace; a missing bound gives an empty string.
std::string TDelphiSubrangeType::GetLow() const { return LowToken_ ? LowToken_->GetImage() : std::string(); }

std::string TDelphiSubrangeType::GetHigh() const { return HighToken_ ? HighToken_->GetImage() : std::string(); }

void TDelphiSubrangeType::SetLow(std::string_view text) { SetBound(LowToken_, text); }

void TDelphiSubrangeType::SetHigh(std::string_view text) { SetBound(HighToken_, text); }

void TDelphiSubrangeType::SetBound(std::unique_ptr<TDelphiSourceToken>& bound, std::string_view text) {
  if (!bound) {
    // A bound made here has no leading whitespace, unlike the low bound from Create.
    bound = std::make_unique<TDelphiSourceToken>(text);
  } else if (!bound->ImageIs(text)) {
    // Only the content changes, so the whitespace around the bound stays. An empty text leaves the
    // token in place without content.
    bound->SetImage(text);
  }
}

// ---- TDelphiTypeList

TDelphiTypeList::TDelphiTypeList(std::unique_ptr<TDelphiType> firstType) : TDelphiTypeList() {
  AddItem(std::move(firstType));
}

}  // namespace tw::delphi
