/*
 * Implements type expressions that start with a keyword, optionally "packed", and those that add
 * "of" and an element type. Each node owns its tokens, and Children lists them in source order.
 * Set, file and array types share the handling of the element type in their common base, which
 * passes questions about names and the innermost type on to it. The Create functions build the
 * same nodes from plain texts, supplying the blanks that the parser would otherwise have read.
 */
#include "delphi/CompoundTypes.h"

namespace tw::delphi {

// ---- TDelphiCompoundType

TDelphiCompoundType::TDelphiCompoundType(std::unique_ptr<TDelphiSourceToken> keywordToken)
    : KeywordToken_(std::move(keywordToken)) {}

TDelphiCompoundType::~TDelphiCompoundType() = default;

std::unique_ptr<TDelphiCompoundType> TDelphiCompoundType::Create(std::string_view keyword) {
  // The blank is the keyword's leading whitespace. PackedToken_ stays empty until SetPacked is
  // called.
  return std::make_unique<TDelphiCompoundType>(std::make_unique<TDelphiSourceToken>(" ", keyword));
}

TDelphiChildren TDelphiCompoundType::Children() const {
  return MakeChildren({PackedToken_.get(), KeywordToken_.get()});
}

// ---- TDelphiCompoundTypeOfType

TDelphiCompoundTypeOfType::TDelphiCompoundTypeOfType(std::unique_ptr<TDelphiSourceToken> keywordToken,
                                                     std::unique_ptr<TDelphiType> ofType,
                                                     std::unique_ptr<TDelphiSourceToken> ofToken)
    : TDelphiCompoundType(std::move(keywordToken)), OfToken_(std::move(ofToken)), OfType_(std::move(ofType)) {}

TDelphiCompoundTypeOfType::~TDelphiCompoundTypeOfType() = default;

TDelphiChildren TDelphiCompoundTypeOfType::Children() const {
  // Lists the base's two tokens again through their getters, since they are private there and come
  // first in the text.
  return MakeChildren({GetPackedToken(), GetKeywordToken(), OfToken_.get(), OfType_.get()});
}

// Follows nested types inwards: for "array of set of TFoo" the array asks the set, and the set
// asks the type for TFoo. An untyped file ends the chain by answering itself.
TDelphiType* TDelphiCompoundTypeOfType::ElementType() { return OfType_ ? OfType_->ElementType() : this; }

void TDelphiCompoundTypeOfType::VisitNames(TDelphiNameVisitor& visitor) {
  // Only the element type is visited. An array's index is kept as a single token, so names written
  // in it do not reach the visitor through here.
  if (OfType_) OfType_->VisitNames(visitor);
}

void TDelphiCompoundTypeOfType::SetOfType(std::unique_ptr<TDelphiType> type) {
  // An "of" that is already there is kept, together with the whitespace it was read with. One is
  // made only when a type is given, so that an untyped file gets none.
  if (type && !OfToken_) OfToken_ = std::make_unique<TDelphiSourceToken>(" ", "of");
  OfType_ = std::move(type);
}

// ---- TDelphiSetType

TDelphiSetType::TDelphiSetType(std::unique_ptr<TDelphiSourceToken> keywordToken, std::unique_ptr<TDelphiType> ofType,
                               std::unique_ptr<TDelphiSourceToken> ofToken)
    : TDelphiCompoundTypeOfType(std::move(keywordToken), std::move(ofType), std::move(ofToken)) {}

std::unique_ptr<TDelphiSetType> TDelphiSetType::Create(std::string_view typeName) {
  return std::make_unique<TDelphiSetType>(std::make_unique<TDelphiSourceToken>(" ", "set"),
                                          TDelphiUnknownType::FromText(typeName),
                                          std::make_unique<TDelphiSourceToken>(" ", "of"));
}

// ---- TDelphiFileType

TDelphiFileType::TDelphiFileType(std::unique_ptr<TDelphiSourceToken> keywordToken, std::unique_ptr<TDelphiType> ofType,
                                 std::unique_ptr<TDelphiSourceToken> ofToken)
    : TDelphiCompoundTypeOfType(std::move(keywordToken), std::move(ofType), std::move(ofToken)) {}

std::unique_ptr<TDelphiFileType> TDelphiFileType::Create(std::string_view typeName) {
  auto type = std::make_unique<TDelphiFileType>(std::make_unique<TDelphiSourceToken>(" ", "file"));
  // Set through SetOfType instead of the constructor, so that "of" appears only if FromText
  // answers a type. TDelphiSetType::Create, in contrast, always passes an "of".
  type->SetOfType(TDelphiUnknownType::FromText(typeName));
  return type;
}

// ---- TDelphiArrayType

TDelphiArrayType::TDelphiArrayType(std::unique_ptr<TDelphiSourceToken> keywordToken,
                                   std::unique_ptr<TDelphiSourceToken> openBracket,
                                   std::unique_ptr<TDelphiSourceItem> index,
                                   std::unique_ptr<TDelphiSourceToken> closeBracket,
                                   std::unique_ptr<TDelphiSourceToken> ofToken, std::unique_ptr<TDelphiType> ofType)
    : TDelphiCompoundTypeOfType(std::move(keywordToken), std::move(ofType), std::move(ofToken)),
      OpenBracket_(std::move(openBracket)),
      IndexToken_(index ? index->AsToken() : nullptr),
      CloseBracket_(std::move(closeBracket)) {}

// Leaves the brackets and the index empty, which is how an array without bounds is represented;
// GetIndexText then answers an empty string.
TDelphiArrayType::TDelphiArrayType(std::unique_ptr<TDelphiSourceToken> keywordToken, std::unique_ptr<TDelphiType> ofType,
                                   std::unique_ptr<TDelphiSourceToken> ofToken)
    : TDelphiCompoundTypeOfType(std::move(keywordToken), std::move(ofType), std::move(ofToken)) {}

TDelphiArrayType::~TDelphiArrayType() = default;

std::unique_ptr<TDelphiArrayType> TDelphiArrayType::Create(std::string_view indexText, std::string_view typeName) {
  auto keyword = std::make_unique<TDelphiSourceToken>(" ", "array");
  auto ofToken = std::make_unique<TDelphiSourceToken>(" ", "of");
  auto type = std::make_unique<TDelphiArrayType>(std::move(keyword), TDelphiUnknownType::FromText(typeName),
                                                 std::move(ofToken));
  // The three tokens are made together or not at all. With "0..9" and "Byte" the text becomes "
  // array [0..9] of Byte": the blank belongs to "[", and the index has no whitespace of its own.
  if (!indexText.empty()) {
    type->OpenBracket_ = std::make_unique<TDelphiSourceToken>(" ", "[");
    type->IndexToken_ = std::make_unique<TDelphiSourceToken>(indexText);
    type->CloseBracket_ = std::make_unique<TDelphiSourceToken>("]");
  }
  return type;
}

TDelphiChildren TDelphiArrayType::Children() const {
  // The index part stands between the keyword and "of", so the base's list cannot simply be
  // extended at its end.
  return MakeChildren({GetPackedToken(), GetKeywordToken(), OpenBracket_.get(), IndexToken_.get(), CloseBracket_.get(),
                       GetOfToken(), GetOfType()});
}

std::string TDelphiArrayType::GetIndexText() const {
  // Both tokens are tested because the parser's constructor accepts brackets with a null index.
  return OpenBracket_ && IndexToken_ ? IndexToken_->GetText() : std::string();
}

}  // namespace tw::delphi
