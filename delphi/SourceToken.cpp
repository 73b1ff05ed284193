#include "delphi/SourceToken.h"

#include <algorithm>
#include <cstring>

#include "core/DelphiUtilities.h"
#include "delphi/SourceFile.h"
#include "platform/text/AsciiText.h"

namespace tw::delphi {

namespace {
TDelphiTokenContent ImageOf(std::string_view text) {
  TDelphiTokenContent content;
  content.SetImage(text);
  return content;
}
TDelphiTokenContent ReferenceOf(const TDelphiTokenReference& reference) {
  TDelphiTokenContent content;
  content.SetReference(reference);
  return content;
}
}  // namespace

// ---- TDelphiTokenContent

static_assert(alignof(TDelphiTokenContent) == alignof(std::int32_t) && sizeof(TDelphiTokenContent) <= 28,
              "the content packs into 28 bytes with a 4-byte alignment");

TDelphiTokenContent::TDelphiTokenContent(const TDelphiTokenContent& other) : Kind_(TKind::None) { *this = other; }

TDelphiTokenContent::TDelphiTokenContent(TDelphiTokenContent&& other) noexcept : Kind_(TKind::None) {
  *this = std::move(other);
}

TDelphiTokenContent& TDelphiTokenContent::operator=(const TDelphiTokenContent& other) {
  if (this == &other) return *this;
  if (other.IsImage()) {
    SetImage(*other.ImagePointer());
  } else if (other.IsReference()) {
    SetReference(other.Reference_);
  } else {
    Clear();
  }
  return *this;
}

TDelphiTokenContent& TDelphiTokenContent::operator=(TDelphiTokenContent&& other) noexcept {
  if (this == &other) return *this;
  Clear();
  if (other.IsImage()) {
    SetImagePointer(other.ImagePointer());
    Kind_ = TKind::Image;
    other.Kind_ = TKind::None;
  } else if (other.IsReference()) {
    SetReference(other.Reference_);
  }
  return *this;
}

std::string* TDelphiTokenContent::ImagePointer() const noexcept {
  std::string* image = nullptr;
  std::memcpy(&image, ImageBytes_, sizeof image);
  return image;
}

void TDelphiTokenContent::SetImagePointer(std::string* image) noexcept { std::memcpy(ImageBytes_, &image, sizeof image); }

void TDelphiTokenContent::Clear() noexcept {
  if (IsImage()) delete ImagePointer();
  Kind_ = TKind::None;
}

void TDelphiTokenContent::SetReference(const TDelphiTokenReference& reference) noexcept {
  Clear();
  Reference_ = reference;
  Kind_ = TKind::Reference;
}

void TDelphiTokenContent::SetImage(std::string_view text) {
  if (text.empty()) {
    Clear();
  } else if (IsImage()) {
    ImagePointer()->assign(text);
  } else {
    auto image = std::make_unique<std::string>(text);
    Clear();
    SetImagePointer(image.release());
    Kind_ = TKind::Image;
  }
}

// ---- TDelphiRawToken

TDelphiRawToken::TDelphiRawToken(const TDelphiSourcePosition& position)
    : Content_(ReferenceOf(TDelphiTokenReference{position, position})) {}

TDelphiRawToken::TDelphiRawToken(std::string_view text) : Content_(ImageOf(text)) {}

TDelphiSourceToken* TDelphiRawToken::FirstTokenOf() const {
  ItemCheck(false, "FirstTokenOf should not be called");
  return nullptr;
}

TDelphiSourceToken* TDelphiRawToken::LastTokenOf() const {
  ItemCheck(false, "LastTokenOf should not be called");
  return nullptr;
}

void TDelphiRawToken::WriteSource() const {
  TDelphiSourceFile* file = TDelphiSourceFile::CurrentSourceFile();
  if (const TDelphiTokenReference* reference = Reference()) {
    file->WriteReference(*reference);
  } else if (const std::string* image = Content_.Image()) {
    file->Write(*image);
  } else {
    file->Write({});
  }
}

void TDelphiRawToken::DetachFromFile() {
  if (IsReference()) Content_ = ImageOf(GetImage());
}

void TDelphiRawToken::SetImage(std::string_view text) { Content_.SetImage(text); }

std::string TDelphiRawToken::GetImage() const {
  if (const std::string* image = Content_.Image()) return *image;
  if (const TDelphiTokenReference* reference = Reference()) {
    return TDelphiSourceFile::CurrentSourceFile()->GetReferenceText(*reference);
  }
  return {};
}

TDelphiSourcePosition TDelphiRawToken::GetStartPosition() const {
  const TDelphiTokenReference* reference = Reference();
  return reference ? reference->Start : TDelphiSourcePosition{};
}

TDelphiSourcePosition TDelphiRawToken::GetEndPosition() const {
  const TDelphiTokenReference* reference = Reference();
  return reference ? reference->End : TDelphiSourcePosition{};
}

void TDelphiRawToken::SetStartPosition(const TDelphiSourcePosition& position) {
  if (auto* reference = Content_.Reference()) {
    reference->Start = position;
  } else if (HasContent()) {
    SetImage(TDelphiSourceFile::CurrentSourceFile()->GetPositionText(position) + GetImage());
  } else {
    Content_.SetReference(TDelphiTokenReference{position, position});
  }
}

void TDelphiRawToken::SetEndPosition(const TDelphiSourcePosition& position) {
  if (auto* reference = Content_.Reference()) {
    reference->End = position;
  } else if (HasContent()) {
    SetImage(GetImage() + TDelphiSourceFile::CurrentSourceFile()->GetPositionText(position));
  } else {
    Content_.SetReference(TDelphiTokenReference{position, position});
  }
}

void TDelphiRawToken::Prepend(std::string_view text) { SetImage(std::string(text) + GetImage()); }

void TDelphiRawToken::Append(std::string_view text) { SetImage(GetImage() + std::string(text)); }

void TDelphiRawToken::PrependBlanks(int count) {
  if (count > 0) Prepend(std::string(static_cast<std::size_t>(count), ' '));
}

void TDelphiRawToken::TrimStart(int count) {
  if (auto* reference = Content_.Reference()) {
    TDelphiSourceFile::CurrentSourceFile()->TrimReferenceStart(*reference, count);
  } else if (count > 0) {
    const std::string image = GetImage();
    SetImage(std::string_view(image).substr(std::min(image.size(), static_cast<std::size_t>(count))));
  }
}

void TDelphiRawToken::TrimEnd(int count) {
  if (auto* reference = Content_.Reference()) {
    TDelphiSourceFile::CurrentSourceFile()->TrimReferenceEnd(*reference, count);
  } else if (count > 0) {
    const std::string image = GetImage();
    SetImage(std::string_view(image).substr(0, image.size() - std::min(image.size(), static_cast<std::size_t>(count))));
  }
}

void TDelphiRawToken::SetToPart(const TDelphiRawToken& source, int first, int last) {
  if (const TDelphiTokenReference* sourceReference = source.Reference()) {
    const int length = static_cast<int>(source.GetImage().size());
    TDelphiTokenReference reference = *sourceReference;
    TDelphiSourceFile* file = TDelphiSourceFile::CurrentSourceFile();
    file->TrimReferenceStart(reference, first - 1);
    file->TrimReferenceEnd(reference, length - last);
    Content_.SetReference(reference);
  } else {
    SetImage(core::TDelphiUtilities().CopyRange(source.GetImage(), first, last));
  }
}

bool TDelphiRawToken::ImageIs(std::string_view text) const { return plat::AsciiSameText(GetImage(), text); }

std::unique_ptr<TDelphiWhiteSpace> TDelphiRawToken::WhiteSpaceBetween(const TDelphiSourcePosition& endOfPrevious,
                                                                      const TDelphiSourcePosition& startOfNext) {
  const TDelphiSourcePosition first{endOfPrevious.Line, endOfPrevious.Column + endOfPrevious.Length, 1};
  const TDelphiSourcePosition second{startOfNext.Line, startOfNext.Column - 1, 1};
  if (first.Line == second.Line && first.Column > second.Column) return nullptr;
  auto whiteSpace = std::make_unique<TDelphiWhiteSpace>();
  whiteSpace->Content_.SetReference(TDelphiTokenReference{first, second});
  return whiteSpace;
}

void TDelphiRawToken::PrependFrom(const TDelphiRawToken* other) {
  if (other == nullptr || other == this || !other->HasContent()) return;
  auto* reference = Content_.Reference();
  if (reference != nullptr && other->IsReference()) {
    reference->Start = other->Reference()->Start;
  } else {
    SetImage(other->GetImage() + GetImage());
  }
}

void TDelphiRawToken::AppendFrom(const TDelphiRawToken* other) {
  if (other == nullptr || other == this || !other->HasContent()) return;
  auto* reference = Content_.Reference();
  if (reference != nullptr && other->IsReference()) {
    reference->End = other->Reference()->End;
  } else {
    SetImage(GetImage() + other->GetImage());
  }
}

// ---- TDelphiWhiteSpace

std::string TDelphiWhiteSpace::GetIndent() {
  const std::string text = GetImage();
  std::string indentation(1, '\n');
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      indentation.push_back(c);
    } else if (c == '\n' || c == '\f') {
      indentation.resize(1);
    } else {
      break;
    }
  }
  return indentation;
}

// ---- TDelphiSourceToken

TDelphiSourceToken::TDelphiSourceToken(std::string_view leadingText, std::string_view text) : TDelphiRawToken(text) {
  if (!leadingText.empty()) Leading_ = std::make_unique<TDelphiWhiteSpace>(leadingText);
}

TDelphiSourceToken::~TDelphiSourceToken() = default;

std::unique_ptr<TDelphiSourceToken> TDelphiSourceToken::CreateSpanning(TDelphiSourceToken& first,
                                                                       TDelphiSourceToken& last) {
  auto token = std::make_unique<TDelphiSourceToken>();
  if (&first == &last) {
    token->Content_ = first.Content_;
  } else {
    first.ItemCheck(first.IsReference() && last.IsReference(), "CreateSpanning: both tokens must be references");
    token->Content_.SetReference(TDelphiTokenReference{first.Reference()->Start, last.Reference()->End});
  }
  token->Leading_ = std::move(first.Leading_);
  token->Trailing_ = std::move(last.Trailing_);
  return token;
}

void TDelphiSourceToken::ExtendTo(TDelphiSourceToken& last) {
  if (&last == this) return;
  auto* reference = Content_.Reference();
  ItemCheck(reference != nullptr && last.IsReference(), "ExtendTo: both tokens must be references");
  reference->End = last.Reference()->End;
  Trailing_ = std::move(last.Trailing_);
}

std::unique_ptr<TDelphiSourceToken> TDelphiSourceToken::AsToken() { return CreateSpanning(*this, *this); }

TDelphiSourceToken* TDelphiSourceToken::FirstTokenOf() const { return const_cast<TDelphiSourceToken*>(this); }

TDelphiSourceToken* TDelphiSourceToken::LastTokenOf() const { return const_cast<TDelphiSourceToken*>(this); }

bool TDelphiSourceToken::HasLeadingSpace() const { return Leading_ != nullptr && Leading_->HasContent(); }

bool TDelphiSourceToken::HasTrailingSpace() const { return Trailing_ != nullptr && Trailing_->HasContent(); }

TDelphiChildren TDelphiSourceToken::Children() const {
  ItemCheck(false, "Children should not be called");
  return {};
}

std::string TDelphiSourceToken::GetSourceText() const {
  return SourceTextOf(Leading_.get()) + GetImage() + SourceTextOf(Trailing_.get());
}

void TDelphiSourceToken::WriteSource() const {
  if (Leading_) Leading_->WriteSource();
  TDelphiRawToken::WriteSource();
  if (Trailing_) Trailing_->WriteSource();
}

TDelphiWhiteSpace& TDelphiSourceToken::GetLeading() {
  if (!Leading_) Leading_ = std::make_unique<TDelphiWhiteSpace>();
  return *Leading_;
}

TDelphiWhiteSpace& TDelphiSourceToken::GetTrailing() {
  if (!Trailing_) Trailing_ = std::make_unique<TDelphiWhiteSpace>();
  return *Trailing_;
}

void TDelphiSourceToken::SetLeading(std::unique_ptr<TDelphiWhiteSpace> whiteSpace) {
  if (!whiteSpace) return;
  if (Leading_) whiteSpace->AppendFrom(Leading_.get());
  Leading_ = std::move(whiteSpace);
}

void TDelphiSourceToken::SetTrailing(std::unique_ptr<TDelphiWhiteSpace> whiteSpace) {
  if (!whiteSpace) return;
  if (Trailing_) whiteSpace->PrependFrom(Trailing_.get());
  Trailing_ = std::move(whiteSpace);
}

void TDelphiSourceToken::SetLeadingText(std::string_view text) {
  if (!text.empty()) SetLeading(std::make_unique<TDelphiWhiteSpace>(text));
}

void TDelphiSourceToken::TakeLeading(TDelphiSourceToken& other) {
  if (&other != this) Leading_ = std::move(other.Leading_);
}

void TDelphiSourceToken::TakeTrailing(TDelphiSourceToken& other) {
  if (&other != this) Trailing_ = std::move(other.Trailing_);
}

}  // namespace tw::delphi
