/*
 * Implements the record node: making it, adding fields, placing semicolons and walking type names.
 * A record's fields, the cases of a variant part and the fields of a case all lie in sections of
 * one class, so the code tells the items apart by dynamic_cast. VisitNames wraps the caller's
 * visitor in a TDelphiRecTypeVisitor, which descends through the nested sections and copies the
 * target's Done flag so that the walk can stop early.
 */
#include "delphi/RecordType.h"

#include "core/DelphiUtilities.h"
#include "delphi/Field.h"
#include "delphi/RecordTypeVariant.h"

namespace tw::delphi {

// ---- TDelphiRecFieldSection

TDelphiRecFieldSection::TDelphiRecFieldSection(int32_t level) : TDelphiFieldSection(level) {}

TDelphiRecFieldSection::TDelphiRecFieldSection(std::unique_ptr<TDelphiDefinition> firstItem) : TDelphiFieldSection(2) {
  if (firstItem) Add(std::move(firstItem));
}

std::unique_ptr<TDelphiDeclSection> TDelphiRecFieldSection::NewSection(int32_t level) const {
  return std::make_unique<TDelphiRecFieldSection>(level);
}

void TDelphiRecFieldSection::SetLastSemicolon(std::unique_ptr<TDelphiSourceToken> token) {
  if (!token) return;
  // Whether the semicolon found a home is read from the pointer: each branch that hands it on
  // leaves token null, and the check at the end tests for that.
  TDelphiDefinition* last = Count() > 0 ? GetItem(Count()) : nullptr;
  if (auto* field = dynamic_cast<TDelphiValueBinding*>(last)) {
    field->SetTerminator(std::move(token));
  } else if (auto* variant = dynamic_cast<TDelphiRecVariant*>(last)) {
    // The token goes by reference, so a variant part without cases leaves it here for the check
    // below. Otherwise the call returns to this method for the section of cases and ends at the
    // last case.
    variant->SetLastSemicolon(token);
  } else if (auto* variantCase = dynamic_cast<TDelphiRecVariantCase*>(last)) {
    variantCase->SetSemicolonToken(std::move(token));
  }
  // A ";" that no item can hold would be lost from the text.
  ItemCheck(token == nullptr, "no item for the semicolon");
}

// ---- TDelphiRecType

TDelphiRecType::TDelphiRecType(std::unique_ptr<TDelphiSourceToken> recordToken,
                               std::unique_ptr<TDelphiSourceToken> endToken, std::unique_ptr<TDelphiRecFieldSection> fields)
    : TDelphiCompoundType(std::move(recordToken)),
      Fields_(fields ? std::move(fields) : std::make_unique<TDelphiRecFieldSection>(2)),
      EndToken_(std::move(endToken)) {}

TDelphiRecType::~TDelphiRecType() = default;

std::unique_ptr<TDelphiRecType> TDelphiRecType::Create() {
  auto fields = std::make_unique<TDelphiRecFieldSection>(2);
  // "end" lines up with the fields: the section level times the indentation unit.
  std::string endLeading(1, '\n');
  // The level has to be read before the return statement moves fields away.
  endLeading += core::TDelphiUtilities().Indentation(fields->GetLevel());
  return std::make_unique<TDelphiRecType>(std::make_unique<TDelphiSourceToken>(" ", "record"),
                                          std::make_unique<TDelphiSourceToken>(endLeading, "end"), std::move(fields));
}

TDelphiChildren TDelphiRecType::Children() const {
  return MakeChildren({GetPackedToken(), GetKeywordToken(), Fields_.get(), EndToken_.get()});
}

std::string TDelphiRecType::GetHeadingText() const {
  TDelphiSourceItem* const items[] = {GetPackedToken(), GetKeywordToken()};
  return TextOfItems(items);
}

void TDelphiRecType::VisitNames(TDelphiNameVisitor& visitor) {
  TDelphiRecTypeVisitor walker(visitor);
  Fields_->ForEach(walker);
}

void TDelphiRecType::ForEachMember(TDelphiSourceItemVisitor& visitor) const { Fields_->ForEach(visitor); }

TDelphiValueName* TDelphiRecType::AddField(std::string_view name, std::string_view typeName) {
  std::unique_ptr<TDelphiField> field = TDelphiField::Create(name, typeName, "");
  // The plain pointer is kept because field gives up ownership on insertion, while the name is
  // still needed for the answer.
  TDelphiField* added = field.get();
  // Positions start at 1, so Count() + 1 appends. With two fields and a variant part the index
  // starts at 4, the item at 3 is the variant part, and the new field goes in at 3.
  int32_t index = Fields_->Count() + 1;
  // A variant part must stay last.
  if (index > 1 && dynamic_cast<TDelphiRecVariant*>(Fields_->GetItem(index - 1)) != nullptr) --index;
  Fields_->InsertWithLayout(index, std::move(field));
  // A field may go without ";" only directly before "end".
  for (int32_t i = 1; i < Fields_->Count(); ++i) {
    auto* before = dynamic_cast<TDelphiValueBinding*>(Fields_->GetItem(i));
    // In «A: Integer end» the field A has no ";" and receives one here once another field follows
    // it. The loop leaves out the last item, which may stay without.
    if (before != nullptr && before->GetTerminator() == nullptr) before->SetTerminator(std::make_unique<TDelphiSourceToken>(";"));
  }
  return added->NameAt(1);
}

// ---- TDelphiRecTypeVisitor

void TDelphiRecTypeVisitor::VisitDefinition(TDelphiDefinition* definition) {
  if (auto* field = dynamic_cast<TDelphiValueBinding*>(definition)) {
    if (TDelphiType* type = field->GetType()) type->VisitNames(*Target);
  } else if (auto* variant = dynamic_cast<TDelphiRecVariant*>(definition)) {
    if (TDelphiType* type = variant->GetTagType()) type->VisitNames(*Target);
    // Done is brought up to date before the cases are entered, because a target that finished on
    // the tag type must not be given more names.
    Done = Target->Done;
    if (!Done && variant->GetCases() != nullptr) variant->GetCases()->ForEach(*this);
  } else if (auto* variantCase = dynamic_cast<TDelphiRecVariantCase*>(definition)) {
    // A variant part nested among these fields comes back to this method, so the walk reaches any
    // depth.
    if (variantCase->GetFields() != nullptr) variantCase->GetFields()->ForEach(*this);
  }
  Done = Target->Done;
}

}  // namespace tw::delphi
