/*
 * Implements one name in a declaration that may list several, such as B in "A, B: Integer".
 * Modifier, type and value are not stored here: the getters ask the binding, which is the name's
 * section. The setters share one order of steps: compare with the current text, split the name
 * off, then write to the binding the name has after the split. Deleting and documenting both
 * depend on whether the name stands alone in its declaration, so they look at the binding and at
 * the section around it.
 */
#include "delphi/ValueName.h"

#include <vector>

#include "core/DelphiUtilities.h"
#include "delphi/DeletedCode.h"
#include "delphi/Documentation.h"
#include "delphi/ValueBinding.h"

namespace tw::delphi {

namespace {

bool SameText(std::string_view a, std::string_view b) { return core::TDelphiUtilities().SameText(a, b); }

}  // namespace

TDelphiValueName::TDelphiValueName(std::string_view name) : TDelphiDesignItem("", name) {}

TDelphiValueName::TDelphiValueName(std::unique_ptr<TDelphiSimpleName> nameToken)
    : TDelphiDesignItem(std::move(nameToken)) {}

TDelphiValueName::~TDelphiValueName() = default;

TDelphiChildren TDelphiValueName::Children() const {
  // The order follows the source text: the comma comes after the name token and before the
  // trailing comment.
  return MakeChildren({LeadingDocumentationOf(), GetNameToken(), Separator_.get(), TrailingDocumentationOf()});
}

// Gives null both for a name without a section and for one whose section is something other than a
// binding. Callers that have an answer without a binding use this; the others use Binding().
TDelphiValueBinding* TDelphiValueName::BindingOrNone() const {
  return dynamic_cast<TDelphiValueBinding*>(GetSection());
}

TDelphiValueBinding* TDelphiValueName::Binding() const {
  TDelphiValueBinding* binding = BindingOrNone();
  ItemCheck(binding != nullptr, "parent not defined");
  return binding;
}

std::string TDelphiValueName::GetModifier() const { return Binding()->GetModifier(); }

std::string TDelphiValueName::GetTypeText() const { return Binding()->GetTypeText(); }

TDelphiType* TDelphiValueName::GetType() const { return Binding()->GetType(); }

std::string TDelphiValueName::GetValue() const { return Binding()->GetValue(); }

void TDelphiValueName::SetTypeText(std::string_view text) {
  const std::string_view trimmed = core::TrimText(text);
  // The comparison must come before the split, or setting the same type again would break up a
  // shared declaration for nothing.
  if (SameText(trimmed, GetTypeText())) return;
  Binding()->Split(true, this);
  // Binding() is asked again because the split can leave the name in another binding; a pointer
  // kept from before could change the type of the other names.
  Binding()->SetType(TDelphiUnknownType::FromText(trimmed));
}

void TDelphiValueName::SetType(std::unique_ptr<TDelphiType> type) {
  if (SameText(TextOf(type.get()), GetTypeText())) return;  // the given type is freed
  Binding()->Split(true, this);
  // The type stays owned by the parameter until here, so it is freed if the split throws.
  Binding()->SetType(std::move(type));
}

void TDelphiValueName::SetModifier(std::string_view text) {
  if (SameText(text, GetModifier())) return;
  Binding()->Split(true, this);
  Binding()->SetModifier(text);
}

void TDelphiValueName::SetValue(std::string_view text) {
  if (SameText(text, GetValue())) return;
  Binding()->Split(true, this);
  Binding()->SetValue(text);
}

void TDelphiValueName::MarkDeleted() {
  if (HasDeletedMark()) return;
  TDelphiValueBinding* binding = BindingOrNone();
  if (binding == nullptr) {
    WrapDeletedItem(this);
    return;
  }
  TDelphiDefinitionSection* section = binding->GetSection();
  // A second wrapper inside an outer one is avoided: the name only gets its mark, and the source
  // text stays as it is.
  if (binding->HasDeletedMark() || IsMarkedDeleted(section)) {
    // Inside code that is commented out already.
    SetDeletedMark();
    return;
  }
  // Only the names not yet commented out count: the comma to take is chosen among them, so that the
  // names left read as a list with one comma between each two.
  std::vector<TDelphiValueName*> unmarked;
  // Names are numbered from 1 through Count(). This name is unmarked here, so a list of one means
  // that it is the last one left.
  for (int32_t i = 1; i <= binding->Count(); ++i) {
    if (!binding->NameAt(i)->HasDeletedMark()) unmarked.push_back(binding->NameAt(i));
  }
  // In "A, B, C: Integer", deleting B wraps "B," and leaves A and C with the comma after A between
  // them.
  if (unmarked.size() >= 2 && unmarked.back() != this) {
    // "{$IFDEF DELETED}" before the name, "{$ENDIF}" after its comma.
    TDelphiDeletedCode::WrapRange(binding, this, Separator_ ? static_cast<TDelphiSourceItem*>(Separator_.get()) : this);
  } else if (unmarked.size() >= 2) {
    // "{$IFDEF DELETED}" before the comma after the previous name left, "{$ENDIF}" after the name.
    TDelphiValueName* previous = unmarked[unmarked.size() - 2];
    // In "A, B, C" with B already deleted, deleting C finds A as the previous name left and wraps
    // from the comma after A. That comma would otherwise stand before the colon with no name after
    // it.
    TDelphiSourceToken* comma = previous->GetSeparator();
    // A name followed by commented-out names ends at its name: its comma lies in their wrapper.
    TDelphiSourceItem* last = binding->IndexOf(this) == binding->Count() ? static_cast<TDelphiSourceItem*>(this)
                                                                        : GetNameToken();
    TDelphiDeletedCode::WrapRange(binding, comma != nullptr ? static_cast<TDelphiSourceItem*>(comma) : this, last);
  } else if (section != nullptr && section->UnmarkedCount(binding) == 0 && !section->IsStructuralSection()) {
    // The last name of the last declaration left: the section goes with its keyword.
    WrapDeletedBlock(section);
  } else {
    // Reached when other declarations remain in the section, when there is no section, or when the
    // section is structural and has to stay.
    WrapDeletedBlock(binding);
  }
  SetDeletedMark();
}

// Looks for the comment from the nearest owner outwards. A name that shares its declaration
// answers with its own comment at once. A single name tries its own only behind a modifier, then
// the section's or the declaration's, and last the trailing one. Each step runs only while the
// result so far has the style None, which a null result must also give. The calls can create
// documentation objects, so asking is not a pure read.
TDelphiDocumentation* TDelphiValueName::Documentation() {
  TDelphiValueBinding* binding = Binding();
  if (binding->Count() >= 2) return GetOrCreateDocumentation();
  TDelphiDocumentation* result = nullptr;
  if (binding->GetModifierToken() != nullptr) result = GetOrCreateDocumentation();
  if (DocumentationStyleOf(result) == TDelphiDocumentationStyle::None) {
    TDelphiDefinitionSection* section = binding->GetSection();
    if (section != nullptr && section->UsesSectionDocumentation(binding)) {
      result = section->GetOrCreateDocumentation();
    } else {
      result = binding->GetOrCreateDocumentation();
    }
  }
  if (DocumentationStyleOf(result) == TDelphiDocumentationStyle::None) {
    result = PreferDocumented(result, GetOrCreateTrailingDocumentation());
  }
  return result;
}

void TDelphiValueName::SetDocumentationText(std::string_view text) {
  if (SameText(text, GetDocumentationText())) return;
  // The split comes before Documentation() because the answer depends on the number of names: a
  // shared name gives its own comment, a single one may give that of its declaration or section.
  Binding()->Split(true, this);
  TDelphiDocumentation* documentation = Documentation();
  if (documentation == nullptr) return;
  // The comment is rewritten for the definition that owns it.
  TDelphiValueBinding* binding = Binding();
  // The owner is found by comparing pointers with the fields of the binding and its section; when
  // neither matches, the comment belongs to the name itself.
  TDelphiDefinition* owner = this;
  if (documentation == binding->GetDocumentationField()) {
    owner = binding;
  } else if (binding->GetSection() != nullptr && documentation == binding->GetSection()->GetDocumentationField()) {
    owner = binding->GetSection();
  }
  documentation->SetText(text, owner);
}

TDelphiSourceItem* TDelphiValueName::FollowingItem() const {
  TDelphiValueBinding* binding = BindingOrNone();
  if (binding == nullptr) return TDelphiDesignItem::FollowingItem();
  const int32_t index = binding->IndexOf(this);
  // With names A and B, index 1 gives B, while index 2 equals the count and falls through to the
  // colon. An index below 1 also ends at the colon.
  if (index >= 1 && index < binding->Count()) return binding->NameAt(index + 1);
  return binding->GetColon();
}

bool TDelphiValueName::IsFirstInSection() const {
  TDelphiValueBinding* binding = BindingOrNone();
  if (binding == nullptr) return TDelphiDesignItem::IsFirstInSection();
  // After a modifier the first name counts as first wherever its declaration stands; without one
  // the declaration must itself be first.
  return binding->IndexOf(this) == 1 && (binding->GetModifierToken() != nullptr || binding->IsFirstInSection());
}

std::string TDelphiValueName::GetIndent() {
  const TDelphiSourceToken* first = FirstTokenOf();
  const std::string leading =
      first != nullptr && first->Leading() != nullptr ? first->Leading()->GetSourceText() : std::string();
  // A name that does not begin a line is indented as its declaration.
  if (core::TDelphiUtilities().CountTrailingLineBreaks(leading) == 0) return Binding()->GetIndent();
  return TDelphiDesignItem::GetIndent();
}

std::string TDelphiValueName::GetDeclarationText() const {
  TDelphiValueBinding* binding = Binding();
  // The declaration text of a shared binding would include the other names, so a name among
  // several gives only its own text.
  if (binding->Count() > 1) return GetSourceText();
  return binding->GetDeclarationText();
}

std::string TDelphiValueName::GetHeadingText() const {
  TDelphiValueBinding* binding = Binding();
  // The heading is put together from parts so that the other names are left out: for B in "A, B:
  // Integer" it has B, the colon and the type, but not A.
  TDelphiSourceItem* const items[] = {GetNameToken(), binding->GetColon(), binding->GetType(), binding->GetEquals(),
                                      binding->GetValueToken()};
  std::string text = TextOfItems(items);
  if (binding->GetModifierToken() != nullptr) text = binding->GetModifier() + " " + text;
  return text;
}

}  // namespace tw::delphi
