#include "delphi/UsesClause.h"

#include <cctype>

#include "core/DelphiUtilities.h"
#include "delphi/ItemCast.h"
#include "delphi/WhiteSpaceParts.h"

namespace tw::delphi {

namespace {

// A file name as a Delphi string: quoted, each "'" doubled.
std::string QuotedFileName(std::string_view fileName) {
  std::string quoted = "'";
  for (const char c : fileName) {
    quoted.push_back(c);
    if (c == '\'') quoted.push_back('\'');
  }
  quoted.push_back('\'');
  return quoted;
}

// The value of a Delphi string: its quoted parts without quotes ("''" inside one gives "'") and its
// "#nn" characters. A text that is no string is answered as it is.
std::string UnquotedString(std::string_view text) {
  if (text.empty() || (text.front() != '\'' && text.front() != '#')) return std::string(text);
  std::string value;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '\'') {
      ++pos;
      while (pos < text.size()) {
        if (text[pos] == '\'') {
          if (pos + 1 < text.size() && text[pos + 1] == '\'') {
            value.push_back('\'');
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        value.push_back(text[pos++]);
      }
    } else if (text[pos] == '#') {
      ++pos;
      const bool hex = pos < text.size() && text[pos] == '$';
      if (hex) ++pos;
      const std::size_t start = pos;
      while (pos < text.size() && std::isxdigit(static_cast<unsigned char>(text[pos])) != 0 &&
             (hex || std::isdigit(static_cast<unsigned char>(text[pos])) != 0)) {
        ++pos;
      }
      if (pos > start) value.push_back(static_cast<char>(std::stoi(std::string(text.substr(start, pos - start)), nullptr, hex ? 16 : 10)));
    } else {
      ++pos;  // blanks between the parts
    }
  }
  return value;
}

std::string LeadingText(const TDelphiSourceToken* token) {
  return token != nullptr && token->Leading() != nullptr ? token->Leading()->GetSourceText() : std::string();
}

std::string TrailingText(const TDelphiSourceToken* token) {
  return token != nullptr && token->Trailing() != nullptr ? token->Trailing()->GetSourceText() : std::string();
}

void SetLeadingTo(TDelphiSourceToken& token, const std::string& text) {
  if (text.empty()) {
    token.FreeLeading();
  } else {
    token.GetLeading().SetImage(text);
  }
}

bool IsLayout(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The text without the blanks, tabs and line breaks at its start.
std::string WithoutLeadingLayout(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size() && IsLayout(text[start])) ++start;
  return text.substr(start);
}

// The text without the blanks, tabs and line breaks at its end, except the line break that ends a
// "//" comment.
std::string WithoutTrailingLayout(std::string text) {
  while (!text.empty() && IsLayout(text.back())) text.pop_back();
  if (EndsInLineComment(text)) text.push_back('\n');
  return text;
}

// The whitespace an entry begins a line with: a line break followed only by blanks and tabs.
bool BeginsLine(const std::string& leading) {
  const std::size_t lineFeed = leading.rfind('\n');
  return lineFeed != std::string::npos && leading.find_first_not_of(" \t", lineFeed + 1) == std::string::npos;
}

// A comment between an entry and the separator after it, on the entry's line and without a
// directive, is the entry's own ("Unit1 in 'Unit1.pas' {Form1},"): it goes with the entry.
bool IsOwnComment(const std::string& text) {
  return text.find('\n') == std::string::npos && !HasDirective(text);
}

// What of the whitespace after an entry stays when the entry goes.
std::string KeptAfterEntry(const std::string& text) {
  return HasWhiteSpaceContent(text) && !IsOwnComment(text) ? text : std::string();
}

// The text when it holds a comment or a directive; else nothing.
std::string ContentOf(const std::string& text) { return HasWhiteSpaceContent(text) ? text : std::string(); }

// Two pieces of whitespace one after the other: the layout at the start of the second is dropped when
// the first ends in layout.
std::string Joined(const std::string& first, const std::string& second) {
  if (second.empty()) return first;
  if (first.empty() || !IsLayout(first.back())) return first + second;
  return first + WithoutLeadingLayout(second);
}

}  // namespace

// ---- TDelphiUnitRef

TDelphiUnitRef::TDelphiUnitRef(std::unique_ptr<TDelphiSimpleName> nameToken, std::unique_ptr<TDelphiSourceToken> fileToken,
                               std::unique_ptr<TDelphiSourceToken> inToken)
    : NameToken_(std::move(nameToken)), InToken_(std::move(inToken)), FileToken_(std::move(fileToken)) {}

TDelphiUnitRef::~TDelphiUnitRef() = default;

std::unique_ptr<TDelphiUnitRef> TDelphiUnitRef::Create(std::string_view name, std::string_view fileName) {
  auto nameToken = std::make_unique<TDelphiSimpleName>(name);
  nameToken->SetLeadingText("\n   ");
  std::unique_ptr<TDelphiSourceToken> inToken;
  std::unique_ptr<TDelphiSourceToken> fileToken;
  if (!fileName.empty()) {
    inToken = std::make_unique<TDelphiSourceToken>(" ", "in");
    fileToken = std::make_unique<TDelphiSourceToken>(" ", QuotedFileName(fileName));
  }
  return std::make_unique<TDelphiUnitRef>(std::move(nameToken), std::move(fileToken), std::move(inToken));
}

TDelphiChildren TDelphiUnitRef::Children() const {
  return MakeChildren({NameToken_.get(), InToken_.get(), FileToken_.get()});
}

std::string TDelphiUnitRef::GetName() const { return TextOf(NameToken_.get()); }

std::string TDelphiUnitRef::GetFileName() const {
  if (!FileToken_) return {};
  return UnquotedString(FileToken_->GetText());
}

// ---- TDelphiUsesClause

TDelphiUsesClause::TDelphiUsesClause()
    : KeywordToken_(std::make_unique<TDelphiSourceToken>("\n\n", "uses")),
      Units_(","),
      SemicolonToken_(std::make_unique<TDelphiSourceToken>(";")) {}

TDelphiUsesClause::TDelphiUsesClause(std::unique_ptr<TDelphiUnitRef> firstUnitRef) : Units_(",") {
  if (firstUnitRef) Units_.Add(std::move(firstUnitRef));
}

TDelphiUsesClause::TDelphiUsesClause(std::unique_ptr<TDelphiSourceToken> keywordToken,
                                     std::unique_ptr<TDelphiSourceToken> semicolonToken,
                                     std::unique_ptr<TDelphiSimpleNameList> nameList)
    : KeywordToken_(std::move(keywordToken)), Units_(","), SemicolonToken_(std::move(semicolonToken)) {
  if (!nameList) return;
  // The list alternates name, separator, name, ...: names become references, separators stay.
  for (std::unique_ptr<TDelphiSourceItem>& entry : nameList->Forget()) {
    if (auto* name = dynamic_cast<TDelphiSimpleName*>(entry.get())) {
      static_cast<void>(entry.release());
      Units_.Add(std::make_unique<TDelphiUnitRef>(std::unique_ptr<TDelphiSimpleName>(name), nullptr, nullptr));
    } else {
      Units_.Add(std::move(entry));
    }
  }
}

TDelphiUsesClause::~TDelphiUsesClause() = default;

TDelphiChildren TDelphiUsesClause::Children() const {
  if (Units_.Count() == 0) return Remains_ ? MakeChildren({Remains_.get()}) : MakeChildren({});
  return MakeChildren({Remains_.get(), KeywordToken_.get(), &Units_, SemicolonToken_.get()});
}

TDelphiUnitRef* TDelphiUsesClause::GetUnit(int32_t index) const { return ItemAs<TDelphiUnitRef>(Units_.ItemAt(index)); }

int32_t TDelphiUsesClause::IndexOfUnit(std::string_view name) const {
  const core::TDelphiUtilities utilities;
  for (int32_t i = 1; i <= GetUnitCount(); ++i) {
    if (utilities.SameText(GetUnit(i)->GetName(), name)) return i;
  }
  return -1;
}

void TDelphiUsesClause::AppendRef(std::unique_ptr<TDelphiUnitRef> unitRef) {
  if (Units_.Count() == 0) {
    Units_.Add(std::move(unitRef));
  } else {
    Units_.AddWithSeparator(std::make_unique<TDelphiSourceToken>(","), std::move(unitRef));
  }
  // A clause written from now on needs its keyword and its ";".
  if (!KeywordToken_) SetKeyword("uses");
  if (!SemicolonToken_) SemicolonToken_ = std::make_unique<TDelphiSourceToken>(";");
}

void TDelphiUsesClause::AddUnit(std::string_view name) {
  if (ContainsUnit(name)) return;
  AppendRef(TDelphiUnitRef::Create(name));
}

void TDelphiUsesClause::AddUnitWithFile(std::string_view name, std::string_view fileName) {
  if (ContainsUnit(name)) return;
  AppendRef(TDelphiUnitRef::Create(name, fileName));
}

void TDelphiUsesClause::RemoveUnit(std::string_view name) {
  const int32_t index = IndexOfUnit(name);
  if (index < 1) return;
  const int32_t count = GetUnitCount();
  TDelphiUnitRef* entry = GetUnit(index);
  const std::string before = LeadingText(entry->FirstTokenOf());
  TDelphiSourceToken* after = index < count ? Units_.SeparatorBefore(index + 1) : SemicolonToken_.get();
  const std::string afterEntry = TrailingText(entry->LastTokenOf()) + LeadingText(after);
  if (count == 1) {
    RemoveOnlyUnit(before, afterEntry);
    return;
  }
  if (index < count && (index == 1 || BeginsLine(before) || HasDirective(before))) {
    // The entry and the separator after it go; the next entry takes the entry's place with the
    // whitespace in front of it. An entry that begins a line leaves the line's layout to the next one,
    // and one after a directive leaves the separator before it outside the conditional block.
    TDelphiSourceToken* nextFirst = GetUnit(index + 1)->FirstTokenOf();
    const std::string nextBefore = TrailingText(after) + LeadingText(nextFirst);
    SetLeadingTo(*nextFirst, Joined(Joined(before, KeptAfterEntry(afterEntry)), ContentOf(nextBefore)));
    Units_.DeleteAndFree(2 * index);
    Units_.DeleteAndFree(2 * index - 1);
    return;
  }
  // The separator before the entry and the entry go; what stood around them stays in front of the
  // separator (or the ";") after the entry.
  TDelphiSourceToken* separator = Units_.SeparatorBefore(index);
  TDelphiSourceToken* previousLast = GetUnit(index - 1)->LastTokenOf();
  const std::string previousAfter = TrailingText(previousLast) + LeadingText(separator);
  const std::string separatorAfter = TrailingText(separator) + before;
  std::string kept = Joined(Joined(ContentOf(previousAfter), ContentOf(separatorAfter)), KeptAfterEntry(afterEntry));
  if (previousLast != nullptr) previousLast->FreeTrailing();
  if (after != nullptr) SetLeadingTo(*after, WithoutTrailingLayout(kept));
  Units_.DeleteAndFree(2 * index - 1);
  Units_.DeleteAndFree(2 * index - 2);
}

void TDelphiUsesClause::RemoveOnlyUnit(const std::string& before, const std::string& afterEntry) {
  // The keyword and the ";" go with the last entry; the text in front of the keyword stays, and so do
  // the comments and directives inside the clause.
  std::string kept = Remains_ ? LeadingText(Remains_.get()) : std::string();
  kept = Joined(kept, LeadingText(KeywordToken_.get()) + TrailingText(KeywordToken_.get()));
  kept = Joined(kept, ContentOf(before));
  kept = Joined(kept, KeptAfterEntry(afterEntry + TrailingText(SemicolonToken_.get())));
  kept = WithoutTrailingLayout(kept);
  if (kept.empty()) {
    Remains_.reset();
  } else {
    if (!Remains_) Remains_ = std::make_unique<TDelphiSourceToken>();
    SetLeadingTo(*Remains_, kept);
  }
  // A unit added later makes a new clause after that text.
  if (KeywordToken_) {
    KeywordToken_->FreeTrailing();
    SetLeadingTo(*KeywordToken_, "\n\n");
  }
  if (SemicolonToken_) {
    SemicolonToken_->FreeLeading();
    SemicolonToken_->FreeTrailing();
  }
  Units_.DeleteAndFree(1);
}

void TDelphiUsesClause::AddUnitRef(std::unique_ptr<TDelphiSourceToken> separator, std::unique_ptr<TDelphiUnitRef> unitRef) {
  if (!unitRef) return;
  if (Units_.Count() == 0) {
    Units_.Add(std::move(unitRef));
  } else {
    Units_.AddWithSeparator(separator ? std::move(separator) : std::make_unique<TDelphiSourceToken>(","),
                            std::move(unitRef));
  }
}

void TDelphiUsesClause::SetKeyword(std::string_view text) {
  if (KeywordToken_) {
    KeywordToken_->SetImage(text);
  } else {
    KeywordToken_ = std::make_unique<TDelphiSourceToken>("\n\n", text);
  }
}

}  // namespace tw::delphi
