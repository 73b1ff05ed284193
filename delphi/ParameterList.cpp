/*
 * Keeps the groups of a parameter list between two bracket tokens and offers two 1-based
 * numberings: one over the groups, used by the section operations, and one over the single names,
 * used by the parameter methods. Groups are added through Insert and removed through Extract,
 * which maintain each group's link back to the list. Insert sets no ";": AddParameter and
 * AddDeclaration give it to the former last group first, while Extract takes it from the group
 * that becomes last. AlignParameters changes whitespace only and leaves the groups in place.
 */
#include "delphi/ParameterList.h"

#include <string>
#include <utility>
#include <vector>

#include "core/DelphiUtilities.h"
#include "delphi/Documentation.h"
#include "delphi/ItemCast.h"
#include "delphi/ListLayout.h"
#include "delphi/ParameterizedItem.h"

namespace tw::delphi {

namespace {

// Ownership passes through the raw pointer without a check of the type. That holds because Insert
// and Replace put each entry through ItemAs before storing it.
std::unique_ptr<TDelphiDefinition> AsDefinition(std::unique_ptr<TDelphiSourceItem> item) {
  return std::unique_ptr<TDelphiDefinition>(static_cast<TDelphiDefinition*>(item.release()));
}

// The token's leading whitespace becomes the text (none for an empty text).
void ReplaceLeading(TDelphiSourceToken* token, const std::string& text) {
  // A list made without brackets has no open bracket token to lay out.
  if (token == nullptr) return;
  token->FreeLeading();
  token->SetLeadingText(text);
}

// The definition that a documentation belongs to: a shared declaration's comment is the declaration's,
// a name's own comment the name's.
TDelphiDefinition* OwnerOfDocumentation(TDelphiValueName* name, TDelphiDocumentation* documentation) {
  // The binding is asked first, then its section, which for a parameter is the list; a comment
  // that neither of them holds is taken as the name's own.
  TDelphiValueBinding* binding = name->Binding();
  if (documentation == binding->GetDocumentationField()) return binding;
  if (binding->GetSection() != nullptr && documentation == binding->GetSection()->GetDocumentationField()) {
    return binding->GetSection();
  }
  return name;
}

}  // namespace

TDelphiParameterList::TDelphiParameterList() : TDelphiDefinitionSection(0) {}

TDelphiParameterList::TDelphiParameterList(std::string_view openText, std::string_view closeText)
    : TDelphiDefinitionSection(0),
      OpenBracket_(std::make_unique<TDelphiSourceToken>(" ", openText)),
      CloseBracket_(std::make_unique<TDelphiSourceToken>(closeText)) {}

TDelphiParameterList::TDelphiParameterList(std::unique_ptr<TDelphiParameterDeclaration> firstDeclaration)
    : TDelphiDefinitionSection(0) {
  if (firstDeclaration) Insert(1, std::move(firstDeclaration));
}

TDelphiParameterList::~TDelphiParameterList() = default;

TDelphiChildren TDelphiParameterList::Children() const {
  // The brackets are left out of the tree together with the groups, so a walk over the children
  // does not meet them while the list is empty.
  if (Count() == 0 && !WriteEmptyBrackets_) return TDelphiChildren{};
  return MakeChildren({OpenBracket_.get(), &Declarations_, CloseBracket_.get()});
}

TDelphiSourceItem* TDelphiParameterList::FollowingItem() const { return CloseBracket_.get(); }

// Reaches the brackets directly instead of through Children, which hides them in an empty list.
// They would otherwise still be attached when a later Insert makes them visible.
void TDelphiParameterList::DetachFromFile() {
  if (OpenBracket_) OpenBracket_->DetachFromFile();
  Declarations_.DetachFromFile();
  if (CloseBracket_) CloseBracket_->DetachFromFile();
}

int32_t TDelphiParameterList::GetParameterCount() const {
  int32_t count = 0;
  for (int32_t i = 1; i <= Count(); ++i) count += DeclarationAt(i)->Count();
  return count;
}

TDelphiValueName* TDelphiParameterList::GetParameter(int32_t index) const {
  if (index < 1) return nullptr;
  // In "A, B: Integer; C: string" index 3 is past the two names of the first group, becomes 1 and
  // finds C in the second. Index 4 is reduced to 2 and then to 1, and the loop ends with none.
  for (int32_t i = 1; i <= Count(); ++i) {
    TDelphiParameterDeclaration* declaration = DeclarationAt(i);
    if (index <= declaration->Count()) return declaration->NameAt(index);
    index -= declaration->Count();
  }
  return nullptr;
}

TDelphiParameterDeclaration* TDelphiParameterList::DeclarationAt(int32_t index) const {
  return ItemAs<TDelphiParameterDeclaration>(Declarations_.GetItem(index));
}

void TDelphiParameterList::AddParameter(std::string_view modifier, std::string_view name, std::string_view typeName,
                                        std::string_view defaultValue) {
  std::unique_ptr<TDelphiParameterDeclaration> declaration =
      TDelphiParameterDeclaration::Create(modifier, name, typeName, defaultValue);
  // Fetched before the insertion, after which Count() would point at the new group. Its indent is
  // computed below even if there is no comment, so a previous group that does not begin a line
  // needs the list to have an owner.
  TDelphiParameterDeclaration* previous = Count() > 0 ? DeclarationAt(Count()) : nullptr;
  if (previous != nullptr) previous->SetTerminator(std::make_unique<TDelphiSourceToken>(";"));
  // Taken while declaration still owns the group; the pointer stays good after the move because
  // the list then owns the same object.
  TDelphiSourceToken* first = declaration->FirstTokenOf();
  Insert(Count() + 1, std::move(declaration));
  // After a parameter whose line ends in a "//" comment the new one starts a new line.
  if (previous != nullptr) TDelphiListLayout::KeepOutOfLineComment(previous, first, previous->GetIndent());
}

void TDelphiParameterList::DeleteParameter(int32_t index) {
  TDelphiValueName* name = GetParameter(index);
  if (name == nullptr) return;
  TDelphiValueBinding* declaration = name->Binding();
  ItemCheck(declaration->GetSection() == this && IndexOf(declaration) >= 1, "misplaced parameter declaration");
  // Deleting A from "A, B: Integer" leaves the group with B. Only when the last name goes is the
  // group removed as well, through this list's own DeleteAndFree, so that the terminators are put
  // right.
  declaration->DeleteAndFree(declaration->IndexOf(name));
  if (declaration->Count() == 0) DeleteAndFree(IndexOf(declaration));
}

void TDelphiParameterList::AlignParameters() {
  if (Count() < 2) return;
  // The comments of the names are taken out of the whitespace first: the whitespace is rewritten below.
  struct TDocumented {
    TDelphiValueName* Name;
    TDelphiDocumentation* Documentation;
    std::string Text;
  };
  std::vector<TDocumented> documented;
  for (int32_t i = 1; i <= GetParameterCount(); ++i) {
    TDelphiValueName* name = GetParameter(i);
    TDelphiDocumentation* documentation = name->Documentation();
    if (DocumentationStyleOf(documentation) == TDelphiDocumentationStyle::None) continue;
    std::string text;
    documentation->GetText(text);
    documented.push_back({name, documentation, std::move(text)});
  }

  // The indent starts with a line feed, so each use of base begins a new line. If base is a line
  // feed and two blanks, the bracket stands in column 3 and the first group directly after it in
  // column 4; the extra blank puts the later groups in column 4 too.
  const std::string base = (Owner_ != nullptr ? Owner_->GetIndent() : std::string("\n")) +
                           core::TDelphiUtilities().Indentation(1);
  ReplaceLeading(OpenBracket_.get(), base);
  for (int32_t i = 1; i <= Count(); ++i) {
    ReplaceLeading(DeclarationAt(i)->FirstTokenOf(), i == 1 ? std::string() : base + " ");
  }
  // The closing bracket follows the last group on the same line.
  if (CloseBracket_) CloseBracket_->FreeLeading();

  // The comments go back only after all leading whitespace has been set, since ReplaceLeading
  // would discard any written earlier. The owner is looked up for each entry, as the comment may
  // belong to the name, its group or the list.
  for (TDocumented& entry : documented) {
    entry.Documentation->FreeLeading();
    entry.Documentation->FreeTrailing();
    TDelphiDefinition* owner = OwnerOfDocumentation(entry.Name, entry.Documentation);
    entry.Documentation->SetText("temp", owner);
    entry.Documentation->SetText(entry.Text, owner);
  }
}

// Whether empty brackets are written is decided from Count() at the time of the call. A later
// Insert clears the flag and removals do not set it again, so a list that has lost its last group
// writes no brackets.
void TDelphiParameterList::SetBrackets(std::unique_ptr<TDelphiSourceToken> openBracket,
                                       std::unique_ptr<TDelphiSourceToken> closeBracket) {
  OpenBracket_ = std::move(openBracket);
  CloseBracket_ = std::move(closeBracket);
  // "()" in the source is written back as it stood.
  WriteEmptyBrackets_ = Count() == 0 && (OpenBracket_ != nullptr || CloseBracket_ != nullptr);
}

void TDelphiParameterList::AddDeclaration(std::unique_ptr<TDelphiSourceToken> semicolon,
                                          std::unique_ptr<TDelphiParameterDeclaration> declaration) {
  // The ";" stands before the new group in the text but belongs to the group ahead of it. In an
  // empty list there is no such group, and the token is freed on return.
  if (Count() > 0) DeclarationAt(Count())->SetTerminator(std::move(semicolon));
  Insert(Count() + 1, std::move(declaration));
}

void TDelphiParameterList::Insert(int32_t index, std::unique_ptr<TDelphiDefinition> definition) {
  if (!definition) return;
  // Called only for its check of the type, before the list takes the group over; the result is not
  // needed.
  ItemAs<TDelphiParameterDeclaration>(definition.get());
  definition->SetSection(this);
  Declarations_.InsertAt(index, std::move(definition));
  WriteEmptyBrackets_ = false;
}

void TDelphiParameterList::LayoutInserted(TDelphiDefinition* definition, int32_t index) {
  static_cast<void>(definition);
  static_cast<void>(index);
}

void TDelphiParameterList::DeleteAndFree(int32_t index) { Extract(index).reset(); }

std::unique_ptr<TDelphiDefinition> TDelphiParameterList::Extract(int32_t index) {
  // The caller becomes the owner of the group, and clearing its section makes ParameterList()
  // return none for it. Taking B out of "A: T; B: T" leaves A as last, so its ";" must go. When a
  // group further ahead is taken out, the last one has no terminator anyway.
  std::unique_ptr<TDelphiDefinition> declaration = AsDefinition(Declarations_.Extract(index));
  declaration->SetSection(nullptr);
  if (Count() > 0) {
    TDelphiParameterDeclaration* last = DeclarationAt(Count());
    last->SetTerminator(nullptr);
    // A closing bracket after a last parameter that ends in a "//" comment starts a new line.
    TDelphiListLayout::KeepOutOfLineComment(last, CloseBracket_.get(), last->GetIndent());
  }
  return declaration;
}

std::unique_ptr<TDelphiDefinition> TDelphiParameterList::Remove(const TDelphiDefinition* definition) {
  const int32_t index = IndexOf(definition);
  // A definition that is not in this list is left alone and none is returned.
  if (index < 1) return nullptr;
  return Extract(index);
}

TDelphiDefinition* TDelphiParameterList::GetItem(int32_t index) const {
  return static_cast<TDelphiDefinition*>(Declarations_.GetItem(index));
}

void TDelphiParameterList::Replace(int32_t index, std::unique_ptr<TDelphiDefinition> definition) {
  // Checked first, so that a bad index is caught before the new group is linked to this list.
  // Unlike Insert, this needs a definition that is not null.
  Declarations_.CheckIndex(index);
  ItemAs<TDelphiParameterDeclaration>(definition.get());
  definition->SetSection(this);
  Declarations_.Replace(index, std::move(definition));
}

}  // namespace tw::delphi
