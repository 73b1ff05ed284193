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
// Trees hold tokens by the million, so the content is packed: 28 bytes with a 4-byte alignment, which
// lets it share the tail of the node base with the base's own flag. An image lives on the heap, its
// address kept in the bytes a reference would use.
class TDelphiTokenContent {
 public:
  TDelphiTokenContent() noexcept : Kind_(TKind::None) {}
  TDelphiTokenContent(const TDelphiTokenContent& other);
  TDelphiTokenContent(TDelphiTokenContent&& other) noexcept;
  TDelphiTokenContent& operator=(const TDelphiTokenContent& other);
  TDelphiTokenContent& operator=(TDelphiTokenContent&& other) noexcept;
  ~TDelphiTokenContent() { Clear(); }

  bool IsEmpty() const noexcept { return Kind_ == TKind::None; }
  bool IsReference() const noexcept { return Kind_ == TKind::Reference; }
  bool IsImage() const noexcept { return Kind_ == TKind::Image; }

  // The reference, or none for another content.
  const TDelphiTokenReference* Reference() const noexcept { return IsReference() ? &Reference_ : nullptr; }
  TDelphiTokenReference* Reference() noexcept { return IsReference() ? &Reference_ : nullptr; }
  // The image, or none for another content.
  const std::string* Image() const noexcept { return IsImage() ? ImagePointer() : nullptr; }

  void Clear() noexcept;
  void SetReference(const TDelphiTokenReference& reference) noexcept;
  // A non-empty text becomes the image; an empty text leaves no content.
  void SetImage(std::string_view text);

 private:
  enum class TKind : std::uint8_t { None, Image, Reference };

  std::string* ImagePointer() const noexcept;
  void SetImagePointer(std::string* image) noexcept;

  TKind Kind_;
  union {
    TDelphiTokenReference Reference_;
    unsigned char ImageBytes_[sizeof(std::string*)];
  };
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
  const TDelphiTokenReference* Reference() const { return Content_.Reference(); }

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
  TDelphiWhiteSpace* Leading() const { return Leading_.get(); }
  TDelphiWhiteSpace* Trailing() const { return Trailing_.get(); }
  // Nothing for none; else the old whitespace's text goes behind (leading) or in front of (trailing)
  // the new one's, and the new one is installed.
  void SetLeading(std::unique_ptr<TDelphiWhiteSpace> whiteSpace);
  void SetTrailing(std::unique_ptr<TDelphiWhiteSpace> whiteSpace);
  // The text goes in front of any existing leading whitespace; nothing for an empty text.
  void SetLeadingText(std::string_view text);
  // Frees this token's whitespace and moves other's into its place.
  void TakeLeading(TDelphiSourceToken& other);
  void TakeTrailing(TDelphiSourceToken& other);
  void FreeLeading() { Leading_.reset(); }
  void FreeTrailing() { Trailing_.reset(); }
  // Hands the whitespace over, leaving none.
  std::unique_ptr<TDelphiWhiteSpace> ExtractLeading() { return std::move(Leading_); }
  std::unique_ptr<TDelphiWhiteSpace> ExtractTrailing() { return std::move(Trailing_); }

 private:
  std::unique_ptr<TDelphiWhiteSpace> Leading_;
  std::unique_ptr<TDelphiWhiteSpace> Trailing_;
};

}  // namespace tw::delphi
