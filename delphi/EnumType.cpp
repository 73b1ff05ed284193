#include "delphi/EnumType.h"

#include <vector>

#include "core/DelphiUtilities.h"
#include "delphi/DeletedCode.h"
#include "delphi/Documentation.h"
#include "delphi/ItemCast.h"
#include "delphi/ListLayout.h"

namespace tw::delphi {

namespace {

// A separator of a parsed list as a source token (a separator made from text is a raw token).
std::unique_ptr<TDelphiSourceToken> AsSourceToken(std::unique_ptr<TDelphiSourceItem> item) {
  if (item == nullptr) return nullptr;
  if (dynamic_cast<TDelphiSourceToken*>(item.get()) != nullptr) {
    return std::unique_ptr<TDelphiSourceToken>(static_cast<TDelphiSourceToken*>(item.release()));
  }
  return std::make_unique<TDelphiSourceToken>(item->GetSourceText());
}

}  // namespace

// ---- TDelphiEnumValue

TDelphiEnumValue::TDelphiEnumValue(std::string_view name, TDelphiEnumType* enumType)
    : TDelphiDesignItem("", name), EnumType_(enumType) {}

TDelphiEnumValue::TDelphiEnumValue(std::unique_ptr<TDelphiSimpleName> nameToken, TDelphiEnumType* enumType)
    : TDelphiDesignItem(std::move(nameToken)), EnumType_(enumType) {}

TDelphiEnumValue::~TDelphiEnumValue() = default;

TDelphiChildren TDelphiEnumValue::Children() const {
  return MakeChildren({LeadingDocumentationOf(), GetNameToken(), Separator_.get(), TrailingDocumentationOf()});
}

void TDelphiEnumValue::MarkDeleted() {
  if (HasDeletedMark()) return;
  if (EnumType_ == nullptr) {
    WrapDeletedItem(this);
    return;
  }
  // The values that are not yet marked: the comma to take is chosen among them, so that the values
  // left unmarked read as a list with one comma between each two.
  std::vector<TDelphiEnumValue*> unmarked;
  for (int32_t i = 1; i <= EnumType_->ValueCount(); ++i) {
    if (!EnumType_->ValueAt(i)->HasDeletedMark()) unmarked.push_back(EnumType_->ValueAt(i));
  }
  // An enumeration needs one value: the only one left stays as it is.
  if (unmarked.size() <= 1) return;
  if (unmarked.back() != this) {
    // The value and the comma after it.
    TDelphiDeletedCode::WrapRange(EnumType_, this, Separator_ ? static_cast<TDelphiSourceItem*>(Separator_.get()) : this);
  } else {
    // The comma after the unmarked value before it, and the value's name.
    TDelphiEnumValue* previous = unmarked[unmarked.size() - 2];
    TDelphiSourceItem* comma = previous->GetSeparator();
    TDelphiDeletedCode::WrapRange(EnumType_, comma != nullptr ? comma : previous, GetNameToken());
  }
  SetDeletedMark();
}

TDelphiSourceItem* TDelphiEnumValue::FollowingItem() const {
  if (EnumType_ == nullptr) return TDelphiDesignItem::FollowingItem();
  const int32_t index = EnumType_->IndexOfValue(this);
  if (index >= 1 && index < EnumType_->ValueCount()) return EnumType_->ValueAt(index + 1);
  return EnumType_->GetCloseBracket();
}

void TDelphiEnumValue::SetDocumentationText(std::string_view text) {
  TDelphiDocumentation* documentation = Documentation();
  if (documentation != nullptr && documentation->GetStyle() == TDelphiDocumentationStyle::None &&
      !core::TrimText(text).empty() && LeadingDocumentationOf() != nullptr) {
    // The empty leading documentation holds the whitespace in front of the name: it goes back there.
    TDelphiSimpleName* name = GetNameToken();
    if (name != nullptr && documentation->Leading() != nullptr) name->TakeLeading(*documentation);
    SetDocumentationField(std::make_unique<TDelphiTrailingDocumentation>());
  }
  TDelphiDesignItem::SetDocumentationText(text);
}

std::string TDelphiEnumValue::GetDeclarationText() const {
  if (EnumType_ == nullptr || EnumType_->ValueCount() > 1) return GetSourceText();
  return EnumType_->GetDeclarationText();
}

std::string TDelphiEnumValue::GetHeadingText() const {
  return EnumType_ != nullptr ? EnumType_->GetHeadingText() : TDelphiDesignItem::GetHeadingText();
}

std::string TDelphiEnumValue::GetIndent() {
  // The comment that belongs to the value leaves the whitespace first, as for every definition.
  Documentation();
  const TDelphiSourceToken* first = FirstTokenOf();
  const std::string leading =
      first != nullptr && first->Leading() != nullptr ? first->Leading()->GetSourceText() : std::string();
  if (EnumType_ != nullptr && core::TDelphiUtilities().CountTrailingLineBreaks(leading) == 0) {
    return EnumType_->GetIndent();
  }
  return TDelphiSourceItem::GetIndent();
}

// ---- TDelphiEnumType

TDelphiEnumType::TDelphiEnumType(std::unique_ptr<TDelphiSourceToken> openBracket,
                                 std::unique_ptr<TDelphiSourceToken> closeBracket,
                                 std::unique_ptr<TDelphiSimpleNameList> nameList)
    : OpenBracket_(std::move(openBracket)), CloseBracket_(std::move(closeBracket)) {
  if (!nameList) return;
  // The list alternates name, separator, name, ...
  TDelphiSourceItemCollection::TItems entries = nameList->Forget();
  for (std::size_t i = 0; i < entries.size(); i += 2) {
    ItemAs<TDelphiSimpleName>(entries[i].get());
    std::unique_ptr<TDelphiSimpleName> name(static_cast<TDelphiSimpleName*>(entries[i].release()));
    auto value = std::make_unique<TDelphiEnumValue>(std::move(name), this);
    if (i + 1 < entries.size()) value->SetSeparator(AsSourceToken(std::move(entries[i + 1])));
    Values_.Add(std::move(value));
  }
}

TDelphiEnumType::~TDelphiEnumType() = default;

std::unique_ptr<TDelphiEnumType> TDelphiEnumType::Create() {
  return std::make_unique<TDelphiEnumType>(std::make_unique<TDelphiSourceToken>(" ", "("),
                                           std::make_unique<TDelphiSourceToken>(")"), nullptr);
}

TDelphiChildren TDelphiEnumType::Children() const {
  return MakeChildren({OpenBracket_.get(), &Values_, CloseBracket_.get()});
}

std::string TDelphiEnumType::GetText() const {
  return TextOf(OpenBracket_.get()) + Values_.GetText() + TextOf(CloseBracket_.get());
}

TDelphiEnumValue* TDelphiEnumType::AddValue(std::string_view name) {
  auto value = std::make_unique<TDelphiEnumValue>(name, this);
  if (ValueCount() > 0) {
    TDelphiEnumValue* last = ValueAt(ValueCount());
    last->SetSeparator(std::make_unique<TDelphiSourceToken>(","));
    // After a value whose line ends in a "//" comment the new one starts a new line.
    TDelphiListLayout::KeepOutOfLineComment(last, value->GetNameToken(), last->GetIndent());
  }
  TDelphiEnumValue* added = value.get();
  Values_.Add(std::move(value));
  return added;
}

TDelphiEnumValue* TDelphiEnumType::ValueAt(int32_t index) const { return ItemAs<TDelphiEnumValue>(Values_.GetItem(index)); }

}  // namespace tw::delphi
