/*
 * Keeps a named item and its optional parameter list together, owning the list and pointing it
 * back at the item. GetParameters creates a missing list, while the signature methods read the
 * field directly and so leave an item without a list as it is. DetachSignature has to run while
 * the file's lines are still loaded if GetSignature is wanted later.
 */
#include "delphi/ParameterizedItem.h"

#include <vector>

#include "delphi/Documentation.h"

namespace tw::delphi {

TDelphiParameterizedItem::TDelphiParameterizedItem() = default;

TDelphiParameterizedItem::TDelphiParameterizedItem(std::string_view leadingText, std::string_view name)
    : TDelphiDesignItem(leadingText, name) {}

TDelphiParameterizedItem::TDelphiParameterizedItem(std::unique_ptr<TDelphiSimpleName> nameToken,
                                                   std::unique_ptr<TDelphiParameterList> parameters)
    : TDelphiDesignItem(std::move(nameToken)) {
  SetParameters(std::move(parameters));
}

TDelphiParameterizedItem::~TDelphiParameterizedItem() = default;

TDelphiParameterList& TDelphiParameterizedItem::GetParameters() {
  if (!Parameters_) SetParameters(std::make_unique<TDelphiFormalParameterList>());
  return *Parameters_;
}

void TDelphiParameterizedItem::SetParameters(std::unique_ptr<TDelphiParameterList> list) {
  Parameters_ = std::move(list);
  // The list holds a plain pointer to its owner, so it is set anew with each list taken.
  if (Parameters_) Parameters_->SetOwner(this);
}

std::unique_ptr<TDelphiParameterList> TDelphiParameterizedItem::ExtractParameters() {
  if (Parameters_) Parameters_->SetOwner(nullptr);
  // The move leaves the field null, so a later GetParameters starts a new empty list.
  return std::move(Parameters_);
}

std::string TDelphiParameterizedItem::GetSignature() const {
  std::string signature = GetName();
  const TDelphiParameterList* list = Parameters_.get();
  if (list == nullptr || list->Count() == 0) return signature;
  signature += " ";
  signature += TextOf(list->GetOpenBracket());
  // Counts parameter names, not declarations: "A, B: Integer; C: string" gives "Integer; Integer;
  // string".
  for (int32_t i = 1; i <= list->GetParameterCount(); ++i) {
    if (i > 1) signature += "; ";
    signature += list->GetParameter(i)->GetTypeText();
  }
  signature += TextOf(list->GetCloseBracket());
  return signature;
}

void TDelphiParameterizedItem::DetachSignature() {
  if (TDelphiSimpleName* name = GetNameToken()) name->DetachFromFile();
  TDelphiParameterList* list = Parameters_.get();
  if (list == nullptr) return;
  if (TDelphiSourceToken* open = list->GetOpenBracket()) open->DetachFromFile();
  if (TDelphiSourceToken* close = list->GetCloseBracket()) close->DetachFromFile();
  // Counts declarations here, because names declared together share one type.
  for (int32_t i = 1; i <= list->Count(); ++i) {
    if (TDelphiType* type = list->DeclarationAt(i)->GetType()) type->DetachFromFile();
  }
}

std::string TDelphiParameterizedItem::ParameterIndentAfter(std::initializer_list<TDelphiSourceItem*> itemsBeforeBracket) {
  std::vector<TDelphiSourceItem*> items(itemsBeforeBracket);
  items.push_back(Parameters_ ? Parameters_->GetOpenBracket() : nullptr);
  return IndentBefore(items);
}

}  // namespace tw::delphi
