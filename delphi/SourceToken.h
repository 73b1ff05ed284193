#pragma once
// The three token classes that hold all the text of a syntax tree.
//
// A token made from a file is a reference: it holds only positions and reads its text from the file
// that is current (TDelphiSourceFile::CurrentSourceFile()) each time the text is needed. An edited or
// fresh token holds its own text (an image). Inside the tree text uses line feeds only.
//
// Building parsed tokens with their leading whitespace from spans of the current file, as the
// parser's terminal reduction does (every character then belongs to one token or one whitespace):
//
//   TDelphiSourcePosition lastEnd;                        // (line 1, column 1, length 0) at the start
//   for each scanned token (first..last character, positions from TDelphiSourceFile::PositionAt):
//     auto token = std::make_unique<TDelphiSourceToken>(file.PositionAt(begin, length));
//     if (the token's text runs over a line break)          // the end must name its last character
//       token->SetEndPosition(file.PositionAt(begin + length - 1, 1));
//     token->SetLeading(TDelphiRawToken::WhiteSpaceBetween(lastEnd, token->GetStartPosition()));
//     lastEnd = token->GetEndPosition();
//   at the end of the input, the last token's trailing whitespace is the rest of the file:
//     last->SetTrailing(TDelphiRawToken::WhiteSpaceBetween(lastEnd, file.PositionAt(text.size(), 0)));
//
// WhiteSpaceBetween answers none when the two tokens touch. Fresh code is built from images instead:
// TDelphiSourceToken(" ", "virtual") is the word with one blank before it.

#include <memory>
#include <string>
#include <string_view>
#include <cstdint>
#include <optional>

#include "delphi/SourceItem.h"
#include "delphi/SourcePosition.h"

namespace tw::delphi {

// The text of the current source file from Start through the last character of the span End.
struct TDelphiTokenReference {
  TDelphiSourcePosition Start;
  TDelphiSourcePosition End;
};

// A token's content: none (an empty token), an image (the token's own text) or a reference.
//
// Trees hold tokens by the million, so the content is packed into five 32-bit words, which lets it
// share the tail of the node base with the base's own flag. A reference keeps its start position
// whole and its end in the room left over: the end's line, its column in 21 bits and its length in 9
// (one value of which stands for "the start's length", the case of every token as scanned). A
// reference that does not fit (a column of 2^21 or more, a long end of another length) and an image
// live on the heap, their address kept in the first two words.
class TDelphiTokenContent {
 public:
  TDelphiTokenContent() noexcept { SetKind(TKind::None); }
  TDelphiTokenContent(const TDelphiTokenContent& other);
  TDelphiTokenContent(TDelphiTokenContent&& other) noexcept;
  TDelphiTokenContent& operator=(const TDelphiTokenContent& other);
  TDelphiTokenContent& operator=(TDelphiTokenContent&& other) noexcept;
  ~TDelphiTokenContent() { Clear(); }

  bool IsEmpty() const noexcept { return Kind() == TKind::None; }
  bool IsReference() const noexcept { return Kind() == TKind::Reference || Kind() == TKind::HeapReference; }
  bool IsImage() const noexcept { return Kind() == TKind::Image; }

  // The reference, or none for another content.
  std::optional<TDelphiTokenReference> Reference() const noexcept;
  // The image, or none for another content.
  const std::string* Image() const noexcept { return IsImage() ? static_cast<std::string*>(HeapPointer()) : nullptr; }

  void Clear() noexcept;
  void SetReference(const TDelphiTokenReference& reference);
  // A non-empty text becomes the image; an empty text leaves no content.
  void SetImage(std::string_view text);

 private:
  enum class TKind : std::uint32_t { None, Image, Reference, HeapReference };

  // The last word of a packed reference: the kind, the end's length, the end's column.
  static constexpr std::uint32_t kKindBits = 2;
  static constexpr std::uint32_t kEndLengthBits = 9;
  static constexpr std::uint32_t kColumnShift = kKindBits + kEndLengthBits;
  static constexpr std::uint32_t kColumnLimit = 1u << (32 - kColumnShift);
  static constexpr std::uint32_t kEndLengthOfStart = (1u << kEndLengthBits) - 1;

  TKind Kind() const noexcept { return static_cast<TKind>(Words_[4] & ((1u << kKindBits) - 1)); }
  void SetKind(TKind kind) noexcept { Words_[4] = static_cast<std::uint32_t>(kind); }
  void* HeapPointer() const noexcept;
  void SetHeapPointer(TKind kind, void* block) noexcept;

  std::uint32_t Words_[5];
};

class TDelphiWhiteSpace;

// A piece of text: a span of the current file while unchanged, its own text once edited or new.
class TDelphiRawToken : public TDelphiSourceItem {
 public:
  TDelphiRawToken() = default;
  // A reference whose start and end are the position.
  explicit TDelphiRawToken(const TDelphiSourcePosition& position);
  // An image; no content for an empty text.
  explicit TDelphiRawToken(std::string_view text);

  const char* ClassName() const override { return "TDelphiRawToken"; }
  TDelphiRawToken* IfRawToken() override { return this; }

  TDelphiSourceToken* FirstTokenOf() const override;  // raises: not for raw tokens
  TDelphiSourceToken* LastTokenOf() const override;   // raises: not for raw tokens
  bool HasLeadingSpace() const override { return false; }
  bool HasTrailingSpace() const override { return false; }
  std::string GetSourceText() const override { return GetImage(); }
  std::string GetText() const override { return GetImage(); }
  void WriteSource() const override;
  void DetachFromFile() override;

  // A non-empty text becomes the image; an empty text leaves the token without content.
  virtual void SetImage(std::string_view text);
  // The image, the referenced text of the current file, or empty.
  virtual std::string GetImage() const;

  const TDelphiTokenContent& Content() const { return Content_; }
  bool HasContent() const { return !Content_.IsEmpty(); }
  bool IsReference() const { return Content_.IsReference(); }
  // The reference, or none for another content.
  std::optional<TDelphiTokenReference> Reference() const { return Content_.Reference(); }

  // The reference's start or end; (line 1, column 1, length 0) for any other token.
  TDelphiSourcePosition GetStartPosition() const;
  TDelphiSourcePosition GetEndPosition() const;
  void SetStartPosition(const TDelphiSourcePosition& position);
  void SetEndPosition(const TDelphiSourcePosition& position);

  void Prepend(std::string_view text);
  void Append(std::string_view text);
  void PrependBlanks(int count);
  void TrimStart(int count);
  void TrimEnd(int count);
  // The content becomes characters first through last (1-based, inclusive) of source's text.
  void SetToPart(const TDelphiRawToken& source, int first, int last);
  // The text equals text ignoring case.
  bool ImageIs(std::string_view text) const;

  // The whitespace between a token ending at endOfPrevious and one starting at startOfNext: none when
  // they touch, else a reference from the character after the first to the character before the second.
  static std::unique_ptr<TDelphiWhiteSpace> WhiteSpaceBetween(const TDelphiSourcePosition& endOfPrevious,
                                                              const TDelphiSourcePosition& startOfNext);

  // other's text goes in front of or behind this token's text; nothing when other is this token, none
  // or empty. Two references of the current file stay a reference.
  void PrependFrom(const TDelphiRawToken* other);
  void AppendFrom(const TDelphiRawToken* other);

 protected:
  TDelphiTokenContent Content_;
};

// Blanks, tabs, line breaks, comments and skipped compiler directives between two tokens.
class TDelphiWhiteSpace : public TDelphiRawToken {
 public:
  using TDelphiRawToken::TDelphiRawToken;
  const char* ClassName() const override { return "TDelphiWhiteSpace"; }
  // A line feed followed by the blanks and tabs that begin the last line of this text.
  std::string GetIndent() override;
};

// The leading and trailing whitespace of one source token, owned, in the room of one pointer. Only
// the last token of a file has trailing whitespace, so a pair of both is made only when a token has
// one; otherwise the word is the leading whitespace itself. The low bit tells the two apart (nodes
// are at least 8-byte aligned).
class TDelphiTokenSpace {
 public:
  TDelphiTokenSpace() = default;
  ~TDelphiTokenSpace();
  TDelphiTokenSpace(const TDelphiTokenSpace&) = delete;
  TDelphiTokenSpace& operator=(const TDelphiTokenSpace&) = delete;

  TDelphiWhiteSpace* Leading() const noexcept;
  TDelphiWhiteSpace* Trailing() const noexcept;
  std::unique_ptr<TDelphiWhiteSpace> ExtractLeading() noexcept;
  std::unique_ptr<TDelphiWhiteSpace> ExtractTrailing() noexcept;
  // Frees the whitespace there was and installs the new one (none leaves none).
  void SetLeading(std::unique_ptr<TDelphiWhiteSpace> whiteSpace);
  void SetTrailing(std::unique_ptr<TDelphiWhiteSpace> whiteSpace);

 private:
  struct TPair {
    std::unique_ptr<TDelphiWhiteSpace> Leading;
    std::unique_ptr<TDelphiWhiteSpace> Trailing;
  };
  static constexpr std::uintptr_t kPairBit = 1;

  TPair* Pair() const noexcept;
  // A pair with no trailing whitespace left goes back to the single word.
  void DropEmptyPair() noexcept;

  std::uintptr_t Bits_ = 0;
};

// A token with its leading and trailing whitespace. In a parsed tree every gap between two tokens is
// the leading whitespace of the token after it; only the last token of a file has trailing whitespace.
class TDelphiSourceToken : public TDelphiRawToken {
 public:
  TDelphiSourceToken() = default;
  explicit TDelphiSourceToken(const TDelphiSourcePosition& position) : TDelphiRawToken(position) {}
  explicit TDelphiSourceToken(std::string_view text) : TDelphiRawToken(text) {}
  // The text with leadingText (when not empty) as the image of its leading whitespace.
  TDelphiSourceToken(std::string_view leadingText, std::string_view text);
  ~TDelphiSourceToken() override;

  const char* ClassName() const override { return "TDelphiSourceToken"; }
  TDelphiSourceToken* IfSourceToken() override { return this; }

  // A reference from first's start to last's end, taking over first's leading and last's trailing
  // whitespace. Both must be references of the current file.
  static std::unique_ptr<TDelphiSourceToken> CreateSpanning(TDelphiSourceToken& first, TDelphiSourceToken& last);

  // This token grows to end where last ends and takes over last's trailing whitespace: the same
  // span as CreateSpanning(*this, last) without a new token. Both must be references of the current
  // file.
  void ExtendTo(TDelphiSourceToken& last);

  std::unique_ptr<TDelphiSourceToken> AsToken() override;
  TDelphiSourceToken* FirstTokenOf() const override;
  TDelphiSourceToken* LastTokenOf() const override;
  bool HasLeadingSpace() const override;
  bool HasTrailingSpace() const override;
  TDelphiChildren Children() const override;  // raises: a token has no children
  std::string GetSourceText() const override;
  void WriteSource() const override;

  // The whitespace, created empty on first use.
  TDelphiWhiteSpace& GetLeading();
  TDelphiWhiteSpace& GetTrailing();
  // The whitespace as it is, none when there is none.
  TDelphiWhiteSpace* Leading() const { return Space_.Leading(); }
  TDelphiWhiteSpace* Trailing() const { return Space_.Trailing(); }
  // Nothing for none; else the old whitespace's text goes behind (leading) or in front of (trailing)
  // the new one's, and the new one is installed.
  void SetLeading(std::unique_ptr<TDelphiWhiteSpace> whiteSpace);
  void SetTrailing(std::unique_ptr<TDelphiWhiteSpace> whiteSpace);
  // The text goes in front of any existing leading whitespace; nothing for an empty text.
  void SetLeadingText(std::string_view text);
  // Frees this token's whitespace and moves other's into its place.
  void TakeLeading(TDelphiSourceToken& other);
  void TakeTrailing(TDelphiSourceToken& other);
  void FreeLeading() { Space_.SetLeading(nullptr); }
  void FreeTrailing() { Space_.SetTrailing(nullptr); }
  // Hands the whitespace over, leaving none.
  std::unique_ptr<TDelphiWhiteSpace> ExtractLeading() { return Space_.ExtractLeading(); }
  std::unique_ptr<TDelphiWhiteSpace> ExtractTrailing() { return Space_.ExtractTrailing(); }

 private:
  TDelphiTokenSpace Space_;
};

}  // namespace tw::delphi
