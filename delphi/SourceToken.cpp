/*
 * Stores a token's content either as a reference to a span of the source file or as an image, a
 * string of its own, and manages the whitespace around it. Position changes and trims keep a
 * reference a reference, while adding foreign text turns it into an image. Reading a reference's
 * text goes through the current source file, so one must be set at that time. Content and
 * whitespace are both packed into a few words whose tag bits tell what they own, so changes must
 * go through the setters that free the old block.
 */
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

static_assert(alignof(TDelphiTokenContent) == alignof(std::int32_t) && sizeof(TDelphiTokenContent) == 20,
              "the content packs into five words with a 4-byte alignment");
static_assert(sizeof(TDelphiRawToken) <= 32 && sizeof(TDelphiSourceToken) <= 40,
              "a token shares the node base's tail with its content");

// The assignment looks at the present kind to decide what to free, so the tag must say None before
// it runs.
TDelphiTokenContent::TDelphiTokenContent(const TDelphiTokenContent& other) { SetKind(TKind::None); *this = other; }

TDelphiTokenContent::TDelphiTokenContent(TDelphiTokenContent&& other) noexcept {
  SetKind(TKind::None);
  *this = std::move(other);
}

// Copies are deep: an image gets its own string, and a reference is packed again by SetReference,
// so no heap block is ever shared.
TDelphiTokenContent& TDelphiTokenContent::operator=(const TDelphiTokenContent& other) {
  if (this == &other) return *this;
  if (const std::string* image = other.Image()) {
    SetImage(*image);
  } else if (const auto reference = other.Reference()) {
    SetReference(*reference);
  } else {
    Clear();
  }
  return *this;
}

TDelphiTokenContent& TDelphiTokenContent::operator=(TDelphiTokenContent&& other) noexcept {
  if (this == &other) return *this;
  Clear();
  // The raw words carry the tag and any heap pointer along. Setting the other's kind to None
  // leaves the block with one owner, and nothing is allocated.
  std::memcpy(Words_, other.Words_, sizeof Words_);
  other.SetKind(TKind::None);
  return *this;
}

void* TDelphiTokenContent::HeapPointer() const noexcept {
  void* block = nullptr;
  // The words are aligned to 4 bytes only, which may be too little for a pointer, so it is copied
  // bytewise rather than read in place.
  std::memcpy(&block, Words_, sizeof block);
  return block;
}

void TDelphiTokenContent::SetHeapPointer(TKind kind, void* block) noexcept {
  std::memcpy(Words_, &block, sizeof block);
  SetKind(kind);
}

// Gives the same result for the packed and the heap form, so callers need not know which is in
// use. The result is a copy: a change to it takes effect only when it is passed to SetReference.
std::optional<TDelphiTokenReference> TDelphiTokenContent::Reference() const noexcept {
  if (Kind() == TKind::HeapReference) return *static_cast<const TDelphiTokenReference*>(HeapPointer());
  if (Kind() != TKind::Reference) return std::nullopt;
  TDelphiTokenReference reference;
  reference.Start = {static_cast<int32_t>(Words_[0]), static_cast<int32_t>(Words_[1]), static_cast<int32_t>(Words_[2])};
  // The last word holds, from the low bits up, the kind, the end length and the end column.
  const std::uint32_t endLength = (Words_[4] >> kKindBits) & kEndLengthOfStart;
  reference.End.Line = static_cast<int32_t>(Words_[3]);
  reference.End.Column = static_cast<int32_t>(Words_[4] >> kColumnShift);
  // The marker value stands for "as long as the start", so the start's full 32-bit length is used.
  reference.End.Length = endLength == kEndLengthOfStart ? reference.Start.Length : static_cast<int32_t>(endLength);
  return reference;
}

void TDelphiTokenContent::Clear() noexcept {
  if (Kind() == TKind::Image) {
    delete static_cast<std::string*>(HeapPointer());
  } else if (Kind() == TKind::HeapReference) {
    delete static_cast<TDelphiTokenReference*>(HeapPointer());
  }
  // The other words keep their old values, which is harmless because nothing reads them while the
  // kind is None.
  SetKind(TKind::None);
}

// Packs the reference into the five words when the end's column and length fit their bit fields,
// and otherwise puts it on the heap. The start and the end line have whole words and fit whatever
// their value.
void TDelphiTokenContent::SetReference(const TDelphiTokenReference& reference) {
  const TDelphiSourcePosition& end = reference.End;
  const bool columnFits = end.Column >= 0 && static_cast<std::uint32_t>(end.Column) < kColumnLimit;
  std::uint32_t endLength = kEndLengthOfStart;
  bool lengthFits = true;
  // Equal lengths need no room of their own, so a token whose start and end are the same span
  // stays packed however long it is. A different length must lie below the marker, or it would be
  // read back as the start's length.
  if (end.Length != reference.Start.Length) {
    lengthFits = end.Length >= 0 && static_cast<std::uint32_t>(end.Length) < kEndLengthOfStart;
    endLength = static_cast<std::uint32_t>(end.Length);
  }
  if (!columnFits || !lengthFits) {
    if (Kind() == TKind::HeapReference) {
      *static_cast<TDelphiTokenReference*>(HeapPointer()) = reference;
    } else {
      // The block is allocated before the old content is cleared, so a failed allocation leaves
      // the token as it was.
      auto block = std::make_unique<TDelphiTokenReference>(reference);
      Clear();
      SetHeapPointer(TKind::HeapReference, block.release());
    }
    return;
  }
  // Any heap pointer sits in the words written next, so its block has to be freed first.
  Clear();
  Words_[0] = static_cast<std::uint32_t>(reference.Start.Line);
  Words_[1] = static_cast<std::uint32_t>(reference.Start.Column);
  Words_[2] = static_cast<std::uint32_t>(reference.Start.Length);
  Words_[3] = static_cast<std::uint32_t>(end.Line);
  Words_[4] = (static_cast<std::uint32_t>(end.Column) << kColumnShift) | (endLength << kKindBits) |
              static_cast<std::uint32_t>(TKind::Reference);
}

// Empty text means no content at all, so an image is never an empty string. An existing image
// string is reused; for other kinds the new string is made before the old content goes.
void TDelphiTokenContent::SetImage(std::string_view text) {
  if (text.empty()) {
    Clear();
  } else if (IsImage()) {
    static_cast<std::string*>(HeapPointer())->assign(text);
  } else {
    auto image = std::make_unique<std::string>(text);
    Clear();
    SetHeapPointer(TKind::Image, image.release());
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
  if (const auto reference = Reference()) {
    file->WriteReference(*reference);
  } else if (const std::string* image = Content_.Image()) {
    file->Write(*image);
  } else {
    // A token without content still makes one Write call, with empty text.
    file->Write({});
  }
}

void TDelphiRawToken::DetachFromFile() {
  // The text is fetched while the file is still current; afterwards the token no longer depends on
  // it.
  if (IsReference()) Content_ = ImageOf(GetImage());
}

void TDelphiRawToken::SetImage(std::string_view text) { Content_.SetImage(text); }

std::string TDelphiRawToken::GetImage() const {
  if (const std::string* image = Content_.Image()) return *image;
  if (const auto reference = Reference()) {
    return TDelphiSourceFile::CurrentSourceFile()->GetReferenceText(*reference);
  }
  return {};
}

TDelphiSourcePosition TDelphiRawToken::GetStartPosition() const {
  const auto reference = Reference();
  return reference ? reference->Start : TDelphiSourcePosition{};
}

TDelphiSourcePosition TDelphiRawToken::GetEndPosition() const {
  const auto reference = Reference();
  return reference ? reference->End : TDelphiSourcePosition{};
}

// A reference moves its start and keeps its end. An image gets the text at the position put in
// front of it, and a token without content becomes a reference to that position alone.
void TDelphiRawToken::SetStartPosition(const TDelphiSourcePosition& position) {
  if (auto reference = Reference()) {
    reference->Start = position;
    Content_.SetReference(*reference);
  } else if (HasContent()) {
    SetImage(TDelphiSourceFile::CurrentSourceFile()->GetPositionText(position) + GetImage());
  } else {
    Content_.SetReference(TDelphiTokenReference{position, position});
  }
}

// Mirrors SetStartPosition: a reference moves its end, an image gets the text at the position
// added behind it.
void TDelphiRawToken::SetEndPosition(const TDelphiSourcePosition& position) {
  if (auto reference = Reference()) {
    reference->End = position;
    Content_.SetReference(*reference);
  } else if (HasContent()) {
    SetImage(GetImage() + TDelphiSourceFile::CurrentSourceFile()->GetPositionText(position));
  } else {
    Content_.SetReference(TDelphiTokenReference{position, position});
  }
}

// The result is an image even when the token was a reference, and even when text is empty, because
// the added text has no place in the file.
void TDelphiRawToken::Prepend(std::string_view text) { SetImage(std::string(text) + GetImage()); }

void TDelphiRawToken::Append(std::string_view text) { SetImage(GetImage() + std::string(text)); }

void TDelphiRawToken::PrependBlanks(int count) {
  // The test also keeps a reference intact when there are no blanks to add.
  if (count > 0) Prepend(std::string(static_cast<std::size_t>(count), ' '));
}

// A reference is narrowed by the file and stays a reference; the count is passed on as it is. An
// image is cut here.
void TDelphiRawToken::TrimStart(int count) {
  if (auto reference = Reference()) {
    TDelphiSourceFile::CurrentSourceFile()->TrimReferenceStart(*reference, count);
    Content_.SetReference(*reference);
  } else if (count > 0) {
    const std::string image = GetImage();
    // The count is limited to the image's size: cutting 5 from "abc" leaves empty text, and so a
    // token without content.
    SetImage(std::string_view(image).substr(std::min(image.size(), static_cast<std::size_t>(count))));
  }
}

void TDelphiRawToken::TrimEnd(int count) {
  if (auto reference = Reference()) {
    TDelphiSourceFile::CurrentSourceFile()->TrimReferenceEnd(*reference, count);
    Content_.SetReference(*reference);
  } else if (count > 0) {
    const std::string image = GetImage();
    SetImage(std::string_view(image).substr(0, image.size() - std::min(image.size(), static_cast<std::size_t>(count))));
  }
}

// Takes characters first to last of the source, both 1-based and inclusive. A part of a reference
// is again a reference, so it keeps its position in the file.
void TDelphiRawToken::SetToPart(const TDelphiRawToken& source, int first, int last) {
  if (const auto sourceReference = source.Reference()) {
    const int length = static_cast<int>(source.GetImage().size());
    TDelphiTokenReference reference = *sourceReference;
    TDelphiSourceFile* file = TDelphiSourceFile::CurrentSourceFile();
    file->TrimReferenceStart(reference, first - 1);
    // For a source of 10 characters with first 3 and last 5, 2 are cut at the start and 5 at the
    // end, which leaves 3.
    file->TrimReferenceEnd(reference, length - last);
    Content_.SetReference(reference);
  } else {
    SetImage(core::TDelphiUtilities().CopyRange(source.GetImage(), first, last));
  }
}

bool TDelphiRawToken::ImageIs(std::string_view text) const { return plat::AsciiSameText(GetImage(), text); }

// Makes the whitespace that lies between two spans, as a reference from the character after the
// first to the character before the second. With a previous span at column 5 of length 3 and the
// next at column 10 of the same line, it covers columns 8 and 9.
std::unique_ptr<TDelphiWhiteSpace> TDelphiRawToken::WhiteSpaceBetween(const TDelphiSourcePosition& endOfPrevious,
                                                                      const TDelphiSourcePosition& startOfNext) {
  const TDelphiSourcePosition first{endOfPrevious.Line, endOfPrevious.Column + endOfPrevious.Length, 1};
  // If the next span starts at column 1 this gives column 0, the empty place before the line's
  // first character.
  const TDelphiSourcePosition second{startOfNext.Line, startOfNext.Column - 1, 1};
  // Adjoining spans leave no gap: with the next at column 8, first is 8 and second 7. On different
  // lines at least the line break lies between, so whitespace is made.
  if (first.Line == second.Line && first.Column > second.Column) return nullptr;
  auto whiteSpace = std::make_unique<TDelphiWhiteSpace>();
  whiteSpace->Content_.SetReference(TDelphiTokenReference{first, second});
  return whiteSpace;
}

// Joins two references by moving the start back, so everything between them in the file becomes
// part of the token. In any other mix the texts are joined into an image, so an empty token takes
// the other's text and not its reference. The other token is left unchanged.
void TDelphiRawToken::PrependFrom(const TDelphiRawToken* other) {
  if (other == nullptr || other == this || !other->HasContent()) return;
  auto reference = Reference();
  if (reference && other->IsReference()) {
    reference->Start = other->Reference()->Start;
    Content_.SetReference(*reference);
  } else {
    SetImage(other->GetImage() + GetImage());
  }
}

// The counterpart of PrependFrom: the end moves forward to the other's end, or the other's text is
// added behind.
void TDelphiRawToken::AppendFrom(const TDelphiRawToken* other) {
  if (other == nullptr || other == this || !other->HasContent()) return;
  auto reference = Reference();
  if (reference && other->IsReference()) {
    reference->End = other->Reference()->End;
    Content_.SetReference(*reference);
  } else {
    SetImage(GetImage() + other->GetImage());
  }
}

// ---- TDelphiWhiteSpace

std::string TDelphiWhiteSpace::GetIndent() {
  const std::string text = GetImage();
  // The result starts with one line feed, followed by the blanks after the last break that
  // precedes the first other character. Two blanks, a break, four blanks and a comment give a line
  // feed and four blanks.
  std::string indentation(1, '\n');
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      indentation.push_back(c);
    } else if (c == '\n' || c == '\f') {
      // A new line makes the blanks gathered so far irrelevant; only the leading line feed is
      // kept.
      indentation.resize(1);
    } else {
      break;
    }
  }
  return indentation;
}

// ---- TDelphiTokenSpace

static_assert(alignof(TDelphiWhiteSpace) > 1, "the low bit of a whitespace's address is free for the tag");

// Bits_ is either the plain address of the leading whitespace, zero if there is none, or the
// address of a pair with the low bit set. The pair owns both whitespaces, so deleting it frees
// them together.
TDelphiTokenSpace::~TDelphiTokenSpace() {
  if (TPair* pair = Pair()) {
    delete pair;
  } else {
    delete reinterpret_cast<TDelphiWhiteSpace*>(Bits_);
  }
}

TDelphiTokenSpace::TPair* TDelphiTokenSpace::Pair() const noexcept {
  // The tag bit has to be masked off before the address is used.
  return (Bits_ & kPairBit) != 0 ? reinterpret_cast<TPair*>(Bits_ & ~kPairBit) : nullptr;
}

TDelphiWhiteSpace* TDelphiTokenSpace::Leading() const noexcept {
  if (const TPair* pair = Pair()) return pair->Leading.get();
  return reinterpret_cast<TDelphiWhiteSpace*>(Bits_);
}

TDelphiWhiteSpace* TDelphiTokenSpace::Trailing() const noexcept {
  const TPair* pair = Pair();
  return pair != nullptr ? pair->Trailing.get() : nullptr;
}

std::unique_ptr<TDelphiWhiteSpace> TDelphiTokenSpace::ExtractLeading() noexcept {
  // The pair stays, because it exists only while there is trailing whitespace to hold.
  if (TPair* pair = Pair()) return std::move(pair->Leading);
  auto* leading = reinterpret_cast<TDelphiWhiteSpace*>(Bits_);
  Bits_ = 0;
  return std::unique_ptr<TDelphiWhiteSpace>(leading);
}

std::unique_ptr<TDelphiWhiteSpace> TDelphiTokenSpace::ExtractTrailing() noexcept {
  TPair* pair = Pair();
  if (pair == nullptr) return nullptr;
  std::unique_ptr<TDelphiWhiteSpace> trailing = std::move(pair->Trailing);
  // With the trailing part moved out, the pair collapses to a plain leading address.
  DropEmptyPair();
  return trailing;
}

// Replaces and frees the old leading whitespace without merging; null removes it.
void TDelphiTokenSpace::SetLeading(std::unique_ptr<TDelphiWhiteSpace> whiteSpace) {
  if (TPair* pair = Pair()) {
    pair->Leading = std::move(whiteSpace);
  } else {
    delete reinterpret_cast<TDelphiWhiteSpace*>(Bits_);
    Bits_ = reinterpret_cast<std::uintptr_t>(whiteSpace.release());
  }
}

void TDelphiTokenSpace::SetTrailing(std::unique_ptr<TDelphiWhiteSpace> whiteSpace) {
  if (TPair* pair = Pair()) {
    pair->Trailing = std::move(whiteSpace);
    // Storing null empties the trailing part, and a pair without one must not remain.
    DropEmptyPair();
  } else if (whiteSpace) {
    // The pair is allocated before it takes over the leading whitespace, so a failed allocation
    // leaves Bits_ valid. Null with no pair present needs no work.
    auto made = std::make_unique<TPair>();
    made->Leading.reset(reinterpret_cast<TDelphiWhiteSpace*>(Bits_));
    made->Trailing = std::move(whiteSpace);
    Bits_ = reinterpret_cast<std::uintptr_t>(made.release()) | kPairBit;
  }
}

void TDelphiTokenSpace::DropEmptyPair() noexcept {
  TPair* pair = Pair();
  if (pair == nullptr || pair->Trailing) return;
  // The leading whitespace is released first, since deleting the pair would otherwise free it too.
  TDelphiWhiteSpace* leading = pair->Leading.release();
  delete pair;
  Bits_ = reinterpret_cast<std::uintptr_t>(leading);
}

// ---- TDelphiSourceToken

TDelphiSourceToken::TDelphiSourceToken(std::string_view leadingText, std::string_view text) : TDelphiRawToken(text) {
  if (!leadingText.empty()) Space_.SetLeading(std::make_unique<TDelphiWhiteSpace>(leadingText));
}

TDelphiSourceToken::~TDelphiSourceToken() = default;

// Makes one token from the start of first to the end of last, so whatever lies between them in the
// file is covered by the span. The outer whitespace is moved, not copied: first loses its leading
// and last its trailing whitespace.
std::unique_ptr<TDelphiSourceToken> TDelphiSourceToken::CreateSpanning(TDelphiSourceToken& first,
                                                                       TDelphiSourceToken& last) {
  auto token = std::make_unique<TDelphiSourceToken>();
  if (&first == &last) {
    // A single token is copied as it is, so here an image is allowed as well.
    token->Content_ = first.Content_;
  } else {
    first.ItemCheck(first.IsReference() && last.IsReference(), "CreateSpanning: both tokens must be references");
    token->Content_.SetReference(TDelphiTokenReference{first.Reference()->Start, last.Reference()->End});
  }
  token->Space_.SetLeading(first.ExtractLeading());
  token->Space_.SetTrailing(last.ExtractTrailing());
  return token;
}

void TDelphiSourceToken::ExtendTo(TDelphiSourceToken& last) {
  if (&last == this) return;
  auto reference = Reference();
  ItemCheck(reference && last.IsReference(), "ExtendTo: both tokens must be references");
  reference->End = last.Reference()->End;
  Content_.SetReference(*reference);
  // The former trailing whitespace now lies inside the span, so it is replaced, even by none, and
  // not merged.
  Space_.SetTrailing(last.ExtractTrailing());
}

// The content is copied, but this token's own leading and trailing whitespace pass to the new one.
std::unique_ptr<TDelphiSourceToken> TDelphiSourceToken::AsToken() { return CreateSpanning(*this, *this); }

TDelphiSourceToken* TDelphiSourceToken::FirstTokenOf() const { return const_cast<TDelphiSourceToken*>(this); }

TDelphiSourceToken* TDelphiSourceToken::LastTokenOf() const { return const_cast<TDelphiSourceToken*>(this); }

bool TDelphiSourceToken::HasLeadingSpace() const {
  const TDelphiWhiteSpace* leading = Leading();
  // A whitespace object without content counts as no space; GetLeading may have created such a
  // one.
  return leading != nullptr && leading->HasContent();
}

bool TDelphiSourceToken::HasTrailingSpace() const {
  const TDelphiWhiteSpace* trailing = Trailing();
  return trailing != nullptr && trailing->HasContent();
}

TDelphiChildren TDelphiSourceToken::Children() const {
  ItemCheck(false, "Children should not be called");
  return {};
}

std::string TDelphiSourceToken::GetSourceText() const {
  return SourceTextOf(Leading()) + GetImage() + SourceTextOf(Trailing());
}

void TDelphiSourceToken::WriteSource() const {
  if (const TDelphiWhiteSpace* leading = Leading()) leading->WriteSource();
  TDelphiRawToken::WriteSource();
  if (const TDelphiWhiteSpace* trailing = Trailing()) trailing->WriteSource();
}

// Creates an empty whitespace on demand, so callers can edit it at once. The reference holds until
// the whitespace is replaced or extracted.
TDelphiWhiteSpace& TDelphiSourceToken::GetLeading() {
  if (Leading() == nullptr) Space_.SetLeading(std::make_unique<TDelphiWhiteSpace>());
  return *Leading();
}

TDelphiWhiteSpace& TDelphiSourceToken::GetTrailing() {
  if (Trailing() == nullptr) Space_.SetTrailing(std::make_unique<TDelphiWhiteSpace>());
  return *Trailing();
}

// Adds in front of the existing leading whitespace, outermost first, instead of replacing it; null
// changes nothing. TakeLeading is the one that replaces.
void TDelphiSourceToken::SetLeading(std::unique_ptr<TDelphiWhiteSpace> whiteSpace) {
  if (!whiteSpace) return;
  if (TDelphiWhiteSpace* old = Leading()) whiteSpace->AppendFrom(old);
  Space_.SetLeading(std::move(whiteSpace));
}

void TDelphiSourceToken::SetTrailing(std::unique_ptr<TDelphiWhiteSpace> whiteSpace) {
  if (!whiteSpace) return;
  // The old whitespace is nearer to the token, so it goes before the new one.
  if (TDelphiWhiteSpace* old = Trailing()) whiteSpace->PrependFrom(old);
  Space_.SetTrailing(std::move(whiteSpace));
}

void TDelphiSourceToken::SetLeadingText(std::string_view text) {
  if (!text.empty()) SetLeading(std::make_unique<TDelphiWhiteSpace>(text));
}

// Drops this token's leading whitespace in favour of the other's, even if the other has none, and
// leaves the other without any.
void TDelphiSourceToken::TakeLeading(TDelphiSourceToken& other) {
  if (&other != this) Space_.SetLeading(other.ExtractLeading());
}

void TDelphiSourceToken::TakeTrailing(TDelphiSourceToken& other) {
  if (&other != this) Space_.SetTrailing(other.ExtractTrailing());
}

}  // namespace tw::delphi
