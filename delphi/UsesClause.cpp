#include "delphi/UsesClause.h"

#include "core/DelphiUtilities.h"
#include "delphi/ItemCast.h"

namespace tw::delphi {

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
    fileToken = std::make_unique<TDelphiSourceToken>(" ", "'" + std::string(fileName) + "'");
  }
  return std::make_unique<TDelphiUnitRef>(std::move(nameToken), std::move(fileToken), std::move(inToken));
}

TDelphiChildren TDelphiUnitRef::Children() const {
  return MakeChildren({NameToken_.get(), InToken_.get(), FileToken_.get()});
}

std::string TDelphiUnitRef::GetName() const { return TextOf(NameToken_.get()); }

std::string TDelphiUnitRef::GetFileName() const {
  if (!FileToken_) return {};
  std::string text = FileToken_->GetText();
  if (!text.empty() && text.front() == '\'') text = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
  return text;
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
  if (Units_.Count() == 0) return MakeChildren({});
  return MakeChildren({KeywordToken_.get(), &Units_, SemicolonToken_.get()});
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
  if (index >= 1) Units_.DeleteItemAndFree(index);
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
