#include "delphi/Documentation.h"

#include <algorithm>
#include <vector>

#include "core/DelphiUtilities.h"
#include "core/EventLogger.h"
#include "core/FeatureMapping.h"
#include "delphi/CommentScan.h"
#include "delphi/Definition.h"
#include "delphi/SourceFile.h"
#include "platform/text/LineBreaks.h"

namespace tw::delphi {

namespace {

using Style = TDelphiDocumentationStyle;

int CountTrailingBreaks(std::string_view text) { return core::TDelphiUtilities().CountTrailingLineBreaks(text); }
int CountLeadingBreaks(std::string_view text) { return core::TDelphiUtilities().CountLeadingLineBreaks(text); }

std::string TextOfWhiteSpace(const TDelphiWhiteSpace* whiteSpace) {
  return whiteSpace != nullptr ? whiteSpace->GetSourceText() : std::string();
}

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimRightBlanks(std::string_view text) {
  while (!text.empty() && IsBlankOrTab(text.back())) text.remove_suffix(1);
  return text;
}

// Blanks, tabs, line breaks and other control characters removed from the end.
std::string_view TrimRightWhiteSpace(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

std::unique_ptr<TDelphiWhiteSpace> WhiteSpaceOf(std::string_view text) {
  return std::make_unique<TDelphiWhiteSpace>(text);
}

// Characters first..last of a whitespace, as a span when the whitespace is one.
std::unique_ptr<TDelphiWhiteSpace> PartOf(const TDelphiWhiteSpace& whiteSpace, int32_t first, int32_t last) {
  auto part = std::make_unique<TDelphiWhiteSpace>();
  part->SetToPart(whiteSpace, first, last);
  return part;
}

// The position (length 1) of the character at a 1-based index of a whitespace span.
TDelphiSourcePosition CharacterPosition(const TDelphiWhiteSpace& whiteSpace, int32_t index) {
  TDelphiSourcePosition position = whiteSpace.GetStartPosition();
  position.Length = 1;
  if (index > 1) TDelphiSourceFile::CurrentSourceFile()->AdvancePosition(position, index - 1);
  return position;
}

// A span cut to a part keeps its end in its start position, holding the part's length there. Cut
// again at the front, such a span would lose the lines after its new start: before a whitespace is
// cut, its end becomes the position of its last character.
void NormalizeEnd(TDelphiWhiteSpace& whiteSpace) {
  if (!whiteSpace.IsReference()) return;
  const auto length = static_cast<int32_t>(whiteSpace.GetImage().size());
  if (length > 0) whiteSpace.SetEndPosition(CharacterPosition(whiteSpace, length));
}

// The token's leading whitespace loses its first count characters of length in all.
void RemoveLeadingCharacters(TDelphiSourceToken& token, int32_t count, int32_t length) {
  if (count >= length) {
    token.FreeLeading();
  } else if (TDelphiWhiteSpace* leading = token.Leading()) {
    leading->TrimStart(count);
  }
}

TDelphiDefinition* CheckedDefinition(TDelphiSourceItem* item) {
  TDelphiDefinition* definition = item != nullptr ? item->IfDefinition() : nullptr;
  if (definition == nullptr) {
    core::RaiseInternalError("TDelphiDocumentation: not a definition: <" +
                             (item != nullptr ? item->GetText() : std::string("nil")) + ">");
  }
  return definition;
}

TDelphiSourceToken* CheckedFirstToken(const TDelphiDefinition& definition) {
  TDelphiSourceToken* first = definition.FirstTokenOf();
  core::InternalCheck(first != nullptr, "TDelphiDocumentation.CreateLeadingOrTrailing: no first token");
  return first;
}

// Where a leading scan ends.
int32_t LeadingScanEnd(std::string_view text, int32_t toMode) {
  const auto size = static_cast<int32_t>(text.size());
  if (toMode == 1) return size;
  if (toMode == 2) {
    // Up to and with the last line break: an empty line between a comment and the definition still
    // separates them.
    int32_t i = size;
    while (i > 0 && IsBlankOrTab(text[static_cast<std::size_t>(i - 1)])) --i;
    if (i > 0 && text[static_cast<std::size_t>(i - 1)] == '\n') return i;
  }
  int32_t i = size;
  while (i > 0 && (IsBlankOrTab(text[static_cast<std::size_t>(i - 1)]) || text[static_cast<std::size_t>(i - 1)] == '\n')) {
    --i;
  }
  return i;
}

TDelphiCommentScan LeadingScan(std::string_view text, int32_t toMode, TDelphiCommentScanMode mode) {
  TDelphiCommentScan scan;
  scan.Kind = TDelphiCommentScanKind::Leading;
  scan.Mode = mode;
  scan.TextLength = static_cast<int32_t>(text.size());
  scan.To = LeadingScanEnd(text, toMode);
  if (scan.To > 0) scan.ScanComments(text);
  return scan;
}

TDelphiCommentScan TrailingScan(std::string_view text, int32_t trailingFlag) {
  TDelphiCommentScan scan;
  scan.Kind = TDelphiCommentScanKind::Trailing;
  scan.Mode = TDelphiCommentScanMode::End;
  scan.TextLength = static_cast<int32_t>(text.size());
  scan.To = scan.TextLength;
  if (trailingFlag == 0) {
    // Blank lines at the start are skipped.
    int32_t lastBreak = -1;
    for (std::size_t i = 0; i < text.size() && (IsBlankOrTab(text[i]) || text[i] == '\n'); ++i) {
      if (text[i] == '\n') lastBreak = static_cast<int32_t>(i) + 1;
    }
    if (lastBreak != -1) {
      scan.From = lastBreak + 1;
      scan.LastBreak = lastBreak;
    }
  }
  scan.ScanComments(text);
  return scan;
}

TDelphiSourceToken* FollowingToken(const TDelphiDefinition& definition, TDelphiSourceItem** following = nullptr) {
  TDelphiSourceItem* item = definition.FollowingItem();
  if (following != nullptr) *following = item;
  return item != nullptr ? item->FirstTokenOf() : nullptr;
}

// A compiler directive or a closing delimiter inside the text would end a block comment early or turn
// it into code: such a text cannot be written in that style.
bool Fits(Style style, const std::vector<std::string>& lines) {
  if (style == Style::LineComments) return true;
  const std::string_view closing = style == Style::Braces ? "}" : "*)";
  for (const std::string& line : lines) {
    if (line.find(closing) != std::string::npos) return false;
  }
  const std::string opening = (style == Style::Braces ? "{" : "(* ") + (lines.empty() ? std::string() : lines.front());
  return !TDelphiCommentScan::IsDirectiveAt(opening, 1);
}

// The style the text is written in: the wanted one when the text fits it, else the other block style
// when it fits that, else line comments.
Style SafeStyle(Style wanted, const std::vector<std::string>& lines) {
  if (Fits(wanted, lines)) return wanted;
  if (wanted != Style::LineComments) {
    const Style other = wanted == Style::Braces ? Style::ParenStar : Style::Braces;
    if (Fits(other, lines)) return other;
  }
  return Style::LineComments;
}

std::string BuildComment(Style style, const std::vector<std::string>& lines, const std::string& indent) {
  std::string_view first = "// ";
  std::string_view later = "// ";
  std::string_view last;
  if (style == Style::Braces) {
    first = "{";
    later = " ";
    last = "}";
  } else if (style == Style::ParenStar) {
    first = "(* ";
    later = "   ";
    last = " *)";
  }
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == 0) {
      text += first;
    } else {
      text += indent;
      text += later;
    }
    text += lines[i];
  }
  text += last;
  return text;
}

}  // namespace

// Makes the two kinds of documentation from a scan.
class TDelphiDocumentationMaker {
 public:
  static std::unique_ptr<TDelphiLeadingDocumentation> Leading(TDelphiSourceToken& first,
                                                               const TDelphiCommentScan& scan) {
    auto documentation = std::make_unique<TDelphiLeadingDocumentation>();
    if (!scan.Found()) {
      documentation->TakeLeading(first);
      return documentation;
    }
    TDelphiWhiteSpace& whiteSpace = *first.Leading();
    NormalizeEnd(whiteSpace);
    documentation->SetToPart(whiteSpace, scan.CommentStart, scan.CommentEnd);
    documentation->Style_ = scan.Style;
    if (scan.CommentStart > 1) documentation->SetLeading(PartOf(whiteSpace, 1, scan.CommentStart - 1));
    if (scan.CommentEnd < scan.TextLength) {
      documentation->SetTrailing(PartOf(whiteSpace, scan.CommentEnd + 1, scan.TextLength));
    }
    first.FreeLeading();
    return documentation;
  }

  static std::unique_ptr<TDelphiTrailingDocumentation> Trailing(TDelphiSourceItem* following, TDelphiSourceToken* next,
                                                                const TDelphiCommentScan& scan) {
    auto documentation = std::make_unique<TDelphiTrailingDocumentation>();
    if (!scan.Found() || next == nullptr || next->Leading() == nullptr) return documentation;
    TDelphiWhiteSpace& whiteSpace = *next->Leading();
    NormalizeEnd(whiteSpace);
    documentation->SetToPart(whiteSpace, scan.CommentStart, scan.CommentEnd);
    documentation->Style_ = scan.Style;
    if (scan.CommentStart > 1) documentation->SetLeading(PartOf(whiteSpace, 1, scan.CommentStart - 1));
    RemoveLeadingCharacters(*next, scan.CommentEnd, scan.TextLength);

    // a: does the comment begin a line of its own; b: line breaks between it and the next token.
    const int a = CountTrailingBreaks(TextOfWhiteSpace(documentation->Leading()));
    const int b = CountLeadingBreaks(TextOfWhiteSpace(next->Leading()));

    // A comment continued on the following lines, indented under its first line, stays one
    // documentation.
    TDelphiWhiteSpace* rest = next->Leading();
    if (documentation->IsReference() && rest != nullptr && rest->IsReference() && a == 0 && b <= 1 &&
        next->GetIndent().size() < rest->GetIndent().size()) {
      const std::string restText = rest->GetSourceText();
      const TDelphiCommentScan more = TrailingScan(restText, 1);
      if (more.Found()) {
        documentation->SetEndPosition(CharacterPosition(*rest, more.CommentEnd));
        RemoveLeadingCharacters(*next, more.CommentEnd, more.TextLength);
      }
    }

    const auto* nextDefinition = dynamic_cast<const TDelphiDefinition*>(following);
    if (nextDefinition != nullptr && nextDefinition->CanHaveDocumentation() &&
        ((a >= 1 && b <= 1) || (a == 0 && b == 0)) && core::theEventLog != nullptr) {
      core::theEventLog->Warning("Ambiguous comment at " +
                                 TDelphiSourceItem::PositionText(documentation->GetStartPosition()) +
                                 ". Assumed to be for previous item.");
    }
    return documentation;
  }
};

// ---- TDelphiDocumentation

bool TDelphiDocumentation::DocumentationEnabled() {
  return core::theFeatureMapping == nullptr || core::theFeatureMapping->IsEnabled(core::TFeature::DOCUMENTATION);
}

std::unique_ptr<TDelphiDocumentation> TDelphiDocumentation::Create() const {
  return std::make_unique<TDelphiDocumentation>();
}

std::string TDelphiDocumentation::GetCommentIndent(TDelphiDefinition* /*definition*/) { return GetIndent(); }

void TDelphiDocumentation::Layout(TDelphiDefinition* /*definition*/, int32_t /*lineCount*/) {}

void TDelphiDocumentation::GetText(std::string& text) const {
  text.clear();
  if (Style_ == Style::None || !DocumentationEnabled()) return;
  const std::string image = GetImage();
  std::vector<std::string> lines;
  TDelphiCommentScan scan;
  scan.ScanComments(image, &lines);
  if (lines.empty()) return;

  // The common indentation of the lines after the first (of the first when it is alone).
  std::size_t common = std::string::npos;
  for (std::size_t i = lines.size() == 1 ? 0 : 1; i < lines.size(); ++i) {
    std::size_t blanks = 0;
    while (blanks < lines[i].size() && IsBlankOrTab(lines[i][blanks])) ++blanks;
    common = std::min(common, blanks);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::size_t blanks = 0;
    while (blanks < common && blanks < lines[i].size() && IsBlankOrTab(lines[i][blanks])) ++blanks;
    if (i > 0) text += "\r\n";
    text += TrimRightBlanks(std::string_view(lines[i]).substr(blanks));
  }
  text.resize(TrimRightWhiteSpace(text).size());
}

void TDelphiDocumentation::SetText(std::string_view text, TDelphiDefinition* definition) {
  if (!DocumentationEnabled()) return;
  ItemCheck(definition != nullptr, "SetText: no definition");
  const std::string_view trimmed = TrimRightWhiteSpace(text);
  if (trimmed.empty()) {
    // Nothing to write: the comment goes, and the whitespace that separated it from the definition.
    SetImage({});
    Style_ = Style::None;
    Layout(definition, 0);
    return;
  }
  std::string current;
  GetText(current);
  if (text == current) return;

  const std::vector<std::string> lines = plat::SplitLines(trimmed);
  // The style is settled before the layout, which depends on it.
  Style_ = SafeStyle(Style_ == Style::None ? Style::LineComments : Style_, lines);
  Layout(definition, static_cast<int32_t>(lines.size()));
  const std::string indent = GetCommentIndent(definition);
  SetImage(BuildComment(Style_, lines, indent));
}

std::unique_ptr<TDelphiDocumentation> TDelphiDocumentation::CreateLeadingOrTrailing(TDelphiSourceItem* item,
                                                                                    int32_t toMode,
                                                                                    int32_t trailingFlag) {
  TDelphiDefinition* definition = CheckedDefinition(item);
  TDelphiSourceToken* first = CheckedFirstToken(*definition);
  TDelphiCommentScan leading;
  TDelphiCommentScan trailing;
  TDelphiSourceItem* following = nullptr;
  TDelphiSourceToken* next = nullptr;
  if (DocumentationEnabled()) {
    if (first->HasLeadingSpace()) {
      leading = LeadingScan(first->Leading()->GetSourceText(), toMode,
                            definition->IsFirstInSection() ? TDelphiCommentScanMode::Normal
                                                           : TDelphiCommentScanMode::Discard);
    }
    next = FollowingToken(*definition, &following);
    if (next != nullptr && next->HasLeadingSpace()) {
      trailing = TrailingScan(next->Leading()->GetSourceText(), trailingFlag);
    }
  }
  if (!leading.Found() && trailing.Found()) return TDelphiDocumentationMaker::Trailing(following, next, trailing);
  return TDelphiDocumentationMaker::Leading(*first, leading);
}

std::unique_ptr<TDelphiDocumentation> TDelphiDocumentation::CloneDocumentation(TDelphiDocumentation& documentation) {
  std::unique_ptr<TDelphiDocumentation> clone = documentation.Create();
  clone->Style_ = documentation.Style_;
  clone->Content_ = documentation.Content_;
  clone->TakeLeading(documentation);
  clone->TakeTrailing(documentation);
  return clone;
}

// ---- TDelphiLeadingDocumentation

std::unique_ptr<TDelphiDocumentation> TDelphiLeadingDocumentation::Create() const {
  return std::make_unique<TDelphiLeadingDocumentation>();
}

std::unique_ptr<TDelphiLeadingDocumentation> TDelphiLeadingDocumentation::Create(TDelphiSourceItem* item) {
  TDelphiDefinition* definition = CheckedDefinition(item);
  TDelphiSourceToken* first = CheckedFirstToken(*definition);
  TDelphiCommentScan scan;
  if (DocumentationEnabled() && first->HasLeadingSpace()) {
    const TDelphiWhiteSpace& whiteSpace = *first->Leading();
    // A comment at the very start of a file is taken, one behind another token on its line is not.
    const bool afterFirstLine = whiteSpace.IsReference() && whiteSpace.GetStartPosition().Line > 1;
    scan = LeadingScan(whiteSpace.GetSourceText(), 0,
                       afterFirstLine ? TDelphiCommentScanMode::Discard : TDelphiCommentScanMode::Normal);
  }
  return TDelphiDocumentationMaker::Leading(*first, scan);
}

std::string TDelphiLeadingDocumentation::GetCommentIndent(TDelphiDefinition* definition) {
  if (CountTrailingBreaks(TextOfWhiteSpace(Leading())) > 0) return GetIndent();
  if (Trailing() != nullptr && CountTrailingBreaks(Trailing()->GetSourceText()) > 0) return Trailing()->GetIndent();
  return definition->GetIndent();
}

void TDelphiLeadingDocumentation::Layout(TDelphiDefinition* definition, int32_t lineCount) {
  if (lineCount <= 0) {
    FreeTrailing();
    return;
  }
  const std::string indent = GetCommentIndent(definition);
  // The definition starts on a new line under the comment.
  FreeTrailing();
  SetTrailing(WhiteSpaceOf(indent));
  // An empty line separates the comment from the declaration before it. When the comment already
  // begins a line, the line break goes in front of that line's indentation, so the empty line holds
  // no blanks.
  const std::string before = TextOfWhiteSpace(Leading());
  const std::size_t lastBreak = before.rfind('\n');
  if (!definition->IsFirstInSection() && CountTrailingBreaks(before) < 2) {
    if (lastBreak != std::string::npos && CountTrailingBreaks(before.substr(0, lastBreak + 1)) < 2) {
      // The comment's line (with a directive in front of it, say) begins after a line break.
      FreeLeading();
      SetLeading(WhiteSpaceOf(before.substr(0, lastBreak + 1) + "\n" + before.substr(lastBreak + 1)));
    } else if (lastBreak == std::string::npos) {
      GetLeading().Append(indent);
    }
  }
}

// ---- TDelphiTrailingDocumentation

std::unique_ptr<TDelphiDocumentation> TDelphiTrailingDocumentation::Create() const {
  return std::make_unique<TDelphiTrailingDocumentation>();
}

std::unique_ptr<TDelphiTrailingDocumentation> TDelphiTrailingDocumentation::Create(TDelphiSourceItem* item,
                                                                                  int32_t trailingFlag) {
  TDelphiDefinition* definition = CheckedDefinition(item);
  CheckedFirstToken(*definition);
  TDelphiSourceItem* following = nullptr;
  TDelphiSourceToken* next = FollowingToken(*definition, &following);
  TDelphiCommentScan scan;
  if (DocumentationEnabled() && next != nullptr && next->HasLeadingSpace()) {
    scan = TrailingScan(next->Leading()->GetSourceText(), trailingFlag);
  }
  return TDelphiDocumentationMaker::Trailing(following, next, scan);
}

std::string TDelphiTrailingDocumentation::GetCommentIndent(TDelphiDefinition* definition) {
  return definition->GetIndent();
}

void TDelphiTrailingDocumentation::Layout(TDelphiDefinition* definition, int32_t lineCount) {
  if (lineCount <= 0) {
    FreeLeading();
    return;
  }
  const std::string indent = GetCommentIndent(definition);
  TDelphiSourceToken* next = FollowingToken(*definition);
  const int nextBreaks = next != nullptr ? CountLeadingBreaks(TextOfWhiteSpace(next->Leading())) : 0;
  const std::string leading = TextOfWhiteSpace(Leading());
  if (lineCount == 1 && Style_ != Style::None && leading.find('\n') == std::string::npos) {
    // A one-line comment stays on the definition's line.
    if (leading.empty()) SetLeadingText(" ");
    if (Style_ == Style::LineComments) {
      // A line comment ends only at a line break: the code after it must begin on a new line.
      if (next != nullptr) {
        if (nextBreaks == 0) next->SetLeadingText(indent);
      } else if (CountLeadingBreaks(TextOfWhiteSpace(Trailing())) == 0) {
        GetTrailing().Prepend(indent);
      }
    }
    return;
  }
  // The comment moves to a line of its own under the definition.
  FreeLeading();
  SetLeading(WhiteSpaceOf(indent));
  if (next != nullptr) {
    // The code after the comment begins a new line; one that begins a line already gets an empty line
    // in front, holding no blanks.
    if ((!definition->IsLastInSection() && nextBreaks <= 1) || (Style_ == Style::LineComments && nextBreaks == 0)) {
      next->SetLeadingText(nextBreaks == 0 ? indent : std::string("\n"));
    }
  } else if (Style_ == Style::LineComments && CountLeadingBreaks(TextOfWhiteSpace(Trailing())) == 0) {
    GetTrailing().Prepend(indent);
  }
}

}  // namespace tw::delphi
