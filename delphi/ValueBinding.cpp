#include "delphi/ValueBinding.h"

#include "delphi/ListLayout.h"

#include "delphi/Documentation.h"
#include "delphi/ItemCast.h"

namespace tw::delphi {

namespace {

std::unique_ptr<TDelphiDefinition> AsDefinition(std::unique_ptr<TDelphiSourceItem> item) {
  return std::unique_ptr<TDelphiDefinition>(static_cast<TDelphiDefinition*>(item.release()));
}

// A separator of a parsed list as a source token (a separator made from text is a raw token).
std::unique_ptr<TDelphiSourceToken> AsSourceToken(std::unique_ptr<TDelphiSourceItem> item) {
  if (item == nullptr) return nullptr;
  if (dynamic_cast<TDelphiSourceToken*>(item.get()) != nullptr) {
    return std::unique_ptr<TDelphiSourceToken>(static_cast<TDelphiSourceToken*>(item.release()));
  }
  return std::make_unique<TDelphiSourceToken>(item->GetSourceText());
}

}  // namespace

TDelphiValueBinding::TDelphiValueBinding() : TDelphiDefinitionSection(0) {}

TDelphiValueBinding::TDelphiValueBinding(std::unique_ptr<TDelphiSourceToken> modifier,
                                         std::unique_ptr<TDelphiSimpleNameList> names,
                                         std::unique_ptr<TDelphiSourceToken> colon, std::unique_ptr<TDelphiType> type,
                                         std::unique_ptr<TDelphiSourceToken> equals,
                                         std::unique_ptr<TDelphiSourceToken> value)
    : TDelphiDefinitionSection(0),
      Modifier_(std::move(modifier)),
      Colon_(std::move(colon)),
      Type_(std::move(type)),
      Equals_(std::move(equals)),
      Value_(std::move(value)) {
  if (!names) return;
  // The list alternates name, separator, name, ...
  TDelphiSourceItemCollection::TItems entries = names->Forget();
  for (std::size_t i = 0; i < entries.size(); i += 2) {
    ItemAs<TDelphiSimpleName>(entries[i].get());
    std::unique_ptr<TDelphiSimpleName> nameToken(static_cast<TDelphiSimpleName*>(entries[i].release()));
    if (i == 0) {
      Add(std::make_unique<TDelphiValueName>(std::move(nameToken)));
    } else {
      AddNameWithSeparator(AsSourceToken(std::move(entries[i - 1])), std::move(nameToken));
    }
  }
}

TDelphiValueBinding::~TDelphiValueBinding() = default;

std::unique_ptr<TDelphiValueBinding> TDelphiValueBinding::Create(std::string_view modifier, std::string_view name,
                                                                 std::string_view typeName, std::string_view value) {
  auto binding = std::make_unique<TDelphiValueBinding>();
  binding->InitFresh(modifier, name, typeName, value);
  return binding;
}

std::unique_ptr<TDelphiValueBinding> TDelphiValueBinding::NewBinding(std::string_view modifier, std::string_view name,
                                                                     std::string_view typeName,
                                                                     std::string_view value) const {
  return Create(modifier, name, typeName, value);
}

void TDelphiValueBinding::InitFresh(std::string_view modifier, std::string_view name, std::string_view typeName,
                                    std::string_view value) {
  Add(std::make_unique<TDelphiValueName>(name));
  SetModifier(modifier);
  SetType(TDelphiUnknownType::FromText(typeName));
  SetValue(value);
}

TDelphiChildren TDelphiValueBinding::Children() const {
  return MakeChildren({LeadingDocumentationOf(), Modifier_.get(), &Names_, Colon_.get(), Type_.get(), Equals_.get(),
                       Value_.get(), Terminator_.get(), TrailingDocumentationOf()});
}

TDelphiValueName* TDelphiValueBinding::NameAt(int32_t index) const {
  return ItemAs<TDelphiValueName>(Names_.GetItem(index));
}

void TDelphiValueBinding::AddNameWithSeparator(std::unique_ptr<TDelphiSourceToken> separator,
                                               std::unique_ptr<TDelphiSimpleName> nameToken) {
  if (Count() > 0) NameAt(Count())->SetSeparator(std::move(separator));
  Add(std::make_unique<TDelphiValueName>(std::move(nameToken)));
}

void TDelphiValueBinding::SetModifier(std::string_view text) {
  TDelphiSourceToken* first = Count() > 0 ? NameAt(1)->FirstTokenOf() : nullptr;
  if (text.empty()) {
    if (Modifier_) {
      if (first != nullptr) first->TakeLeading(*Modifier_);
      Modifier_.reset();
    }
  } else if (Modifier_) {
    Modifier_->SetImage(text);
  } else {
    // The modifier takes the first name's place; the name follows it after one blank.
    Modifier_ = std::make_unique<TDelphiSourceToken>(text);
    if (first != nullptr) {
      Modifier_->TakeLeading(*first);
      first->SetLeadingText(" ");
    }
  }
}

void TDelphiValueBinding::SetValue(std::string_view text) {
  if (text.empty()) {
    Equals_.reset();
    Value_.reset();
  } else if (Value_) {
    Value_->SetImage(text);
  } else {
    if (!Equals_) Equals_ = std::make_unique<TDelphiSourceToken>(" ", "=");
    Value_ = std::make_unique<TDelphiSourceToken>(" ", text);
  }
}

void TDelphiValueBinding::Split(bool doIt, TDelphiValueName* name) {
  if (!doIt || name == nullptr) return;
  const int32_t index = IndexOf(name);
  ItemCheck(index >= 1, "Split: the name is not in this declaration");
  // Every later name goes into a declaration of its own first, in source order.
  if (index < Count()) Split(true, NameAt(index + 1));
  if (Count() < 2) return;
  TDelphiDefinitionSection* section = GetSection();
  ItemCheck(section != nullptr, "parent not defined");

  NameAt(Count() - 1)->SetSeparator(nullptr);
  const std::string modifier = GetModifier();
  const std::string typeText = GetTypeText();
  const std::string value = GetValue();
  std::unique_ptr<TDelphiValueBinding> split = SplitOff(modifier, name, typeText, value);
  if (Terminator_) {
    split->SetTerminator(std::make_unique<TDelphiSourceToken>(Terminator_->GetImage()));
  } else {
    // A declaration without terminator is the last of its list (the last parameter group, the last
    // field before "end"): this one now needs a ";" before the split-off one, which stays last and
    // keeps none.
    SetTerminator(std::make_unique<TDelphiSourceToken>(";"));
    split->SetTerminator(nullptr);
  }
  section->InsertWithLayout(section->IndexOf(this) + 1, std::move(split));
}

std::unique_ptr<TDelphiValueBinding> TDelphiValueBinding::SplitOff(std::string_view modifier, TDelphiValueName* name,
                                                                   std::string_view typeText, std::string_view value) {
  const std::string indent = GetIndent();
  // The comment that the name shows as one of several names (its own), found before it moves.
  TDelphiDocumentation* shown = name->Documentation();

  std::unique_ptr<TDelphiValueBinding> split = NewBinding("", "temp", typeText, value);
  split->DeleteAndFree(1);
  split->AddWithLayout(Extract(IndexOf(name)));
  if (DocumentationStyleOf(shown) != TDelphiDocumentationStyle::None) {
    // The comment goes with the new declaration, in its place; the name keeps an empty one.
    split->SetDocumentationField(TDelphiDocumentation::CloneDocumentation(*shown));
    shown->SetText("", name);
  }
  // The new declaration starts on a new line at the indentation of the one it came from; a modifier
  // goes in front of the name, which follows it after one blank.
  if (TDelphiSourceToken* first = split->FirstTokenOf()) {
    first->FreeLeading();
    first->SetLeadingText(indent);
  }
  split->SetModifier(modifier);
  return split;
}

void TDelphiValueBinding::Insert(int32_t index, std::unique_ptr<TDelphiDefinition> definition) {
  if (!definition) return;
  ItemAs<TDelphiValueName>(definition.get());
  definition->SetSection(this);
  Names_.InsertAt(index, std::move(definition));
}

void TDelphiValueBinding::DeleteAndFree(int32_t index) { Extract(index).reset(); }

std::unique_ptr<TDelphiDefinition> TDelphiValueBinding::Extract(int32_t index) {
  std::unique_ptr<TDelphiDefinition> name = AsDefinition(Names_.Extract(index));
  name->SetSection(nullptr);
  if (Count() > 0) {
    NameAt(Count())->SetSeparator(nullptr);
    // The colon (or what else follows the names) after a last name that now ends in a "//" comment
    // starts a new line.
    TDelphiSourceToken* next = Colon_ ? Colon_.get()
                               : Type_ ? Type_->FirstTokenOf()
                               : Equals_ ? Equals_.get()
                               : Value_ ? Value_.get()
                                        : Terminator_.get();
    TDelphiListLayout::KeepOutOfLineComment(NameAt(Count()), next, GetIndent());
  }
  return name;
}

std::unique_ptr<TDelphiDefinition> TDelphiValueBinding::Remove(const TDelphiDefinition* definition) {
  return AsDefinition(Names_.Remove(definition));
}

TDelphiDefinition* TDelphiValueBinding::GetItem(int32_t index) const {
  return static_cast<TDelphiDefinition*>(Names_.GetItem(index));
}

void TDelphiValueBinding::Replace(int32_t index, std::unique_ptr<TDelphiDefinition> definition) {
  Names_.CheckIndex(index);
  ItemAs<TDelphiValueName>(definition.get());
  definition->SetSection(this);
  Names_.Replace(index, std::move(definition));
}

void TDelphiValueBinding::LayoutInserted(TDelphiDefinition* definition, int32_t index) {
  static_cast<void>(definition);
  static_cast<void>(index);
}

}  // namespace tw::delphi
