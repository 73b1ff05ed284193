// The edits of a unit that do not involve routines or classes: variables, type declarations and the
// move of names and type declarations between the sections.
#include "core/EventLogger.h"
#include "delphi/ConditionalNesting.h"
#include "delphi/DeclSection.h"
#include "delphi/Field.h"
#include "delphi/RestOfLine.h"
#include "delphi/Unit.h"

namespace tw::delphi {

namespace {

// The token's leading whitespace becomes exactly the text.
void SetLeadingTo(TDelphiSourceItem* item, std::string_view text) {
  if (item == nullptr) return;
  TDelphiSourceToken* first = item->FirstTokenOf();
  if (first == nullptr) return;
  first->FreeLeading();
  first->SetLeadingText(text);
}

}  // namespace

TDelphiValueName* TDelphiUnit::AddVariable(std::string_view name, std::string_view typeName,
                                           core::TDelphiVisibility visibility, std::string_view value) {
  auto section = std::make_unique<TDelphiVarSection>(GetLevel() + 1);
  TDelphiVarSection* varSection = section.get();
  SectionFor(visibility)->AddWithLayout(std::move(section));
  std::unique_ptr<TDelphiField> field = TDelphiField::Create(name, typeName, value);
  // On the keyword's line: «var X : Integer;».
  SetLeadingTo(field.get(), " ");
  TDelphiField* added = field.get();
  varSection->Add(std::move(field));
  return added->NameAt(1);
}

void TDelphiUnit::AddTypeDecl(std::unique_ptr<TDelphiDefinition> decl, core::TDelphiVisibility visibility) {
  if (!decl) return;
  auto section = std::make_unique<TDelphiTypeSection>(GetLevel() + 1);
  TDelphiTypeSection* typeSection = section.get();
  SectionFor(visibility)->AddWithLayout(std::move(section));
  SetLeadingTo(decl.get(), " ");
  typeSection->Add(std::move(decl));
}

void TDelphiUnit::ReplaceTypeDecl(TDelphiDefinition* oldDecl, std::unique_ptr<TDelphiDefinition> newDecl) {
  ItemCheck(oldDecl != nullptr && newDecl != nullptr, "ReplaceTypeDecl: no declaration");
  auto* typeSection = dynamic_cast<TDelphiDeclSection*>(oldDecl->GetSection());
  ItemCheck(typeSection != nullptr, "ReplaceTypeDecl: the declaration is in no section");
  TDelphiDefinition* inserted = newDecl.get();
  if (typeSection->Count() > 1) {
    typeSection->InsertWithLayout(typeSection->IndexOf(oldDecl) + 1, std::move(newDecl));
    WrapDeletedBlock(oldDecl);
    SetLeadingTo(inserted, oldDecl->GetIndent());
    return;
  }
  TDelphiDefinitionSection* outer = typeSection->GetSection();
  ItemCheck(outer != nullptr, "ReplaceTypeDecl: the type section is in no section");
  auto section = std::make_unique<TDelphiTypeSection>(typeSection->GetLevel());
  TDelphiTypeSection* newSection = section.get();
  outer->InsertWithLayout(outer->IndexOf(typeSection) + 1, std::move(section));
  newSection->Add(std::move(newDecl));
  WrapDeletedBlock(typeSection);
  SetLeadingTo(inserted, " ");
}

TDelphiDefinition* TDelphiUnit::IsolateValueName(TDelphiValueName* name) {
  TDelphiValueBinding* binding = name->Binding();
  binding->Split(binding->Count() > 1, name);
  binding = name->Binding();
  auto* section = dynamic_cast<TDelphiDeclSection*>(binding->GetSection());
  ItemCheck(section != nullptr, "MoveToSection: the declaration is in no section");
  // A declaration alone in its section moves with its section.
  if (section->Count() == 1) return section;
  std::unique_ptr<TDelphiDeclSection> own = section->NewSection(GetLevel() + 1);
  std::unique_ptr<TDelphiDefinition> taken = section->Extract(section->IndexOf(binding));
  own->AddWithLayout(std::move(taken));
  return own.release();
}

TDelphiDefinition* TDelphiUnit::IsolateTypeDecl(TDelphiDefinition* decl) {
  auto* section = dynamic_cast<TDelphiDeclSection*>(decl->GetSection());
  ItemCheck(section != nullptr, "MoveToSection: the declaration is in no section");
  if (section->Count() == 1) return section;
  auto own = std::make_unique<TDelphiTypeSection>(GetLevel() + 1);
  std::unique_ptr<TDelphiDefinition> taken = section->Extract(section->IndexOf(decl));
  own->Add(std::move(taken));
  return own.release();
}

void TDelphiUnit::MoveToSection(TDelphiDefinition* item, core::TDelphiVisibility visibility) {
  ItemCheck(item != nullptr, "MoveToSection: no item");
  TDelphiUnitSection* target = SectionFor(visibility);
  if (SectionFor(ItemSection(item)) == target) return;
  // A declaration read from the {$ELSE} branch of a conditional block belongs to that block: taken
  // out of it, the block would lose it and the declaration would stand where no condition guards it.
  if (TDelphiConditionalNesting::InConditionalBlock(*this, *item)) {
    core::theEventLog->Warning("not moved: the declaration stands in a conditional block: " +
                               std::string(core::TrimText(item->GetHeadingText())));
    return;
  }
  const bool toImplementation = target == ImplSection_.get();
  TDelphiDefinition* moving = nullptr;
  std::string restOfLine;
  if (auto* name = dynamic_cast<TDelphiValueName*>(item)) {
    moving = IsolateValueName(name);
  } else if (dynamic_cast<TDelphiTypeSection*>(item->GetSection()) != nullptr) {
    restOfLine = TakeRestOfLine(item);
    moving = IsolateTypeDecl(item);
  } else {
    moving = toImplementation ? PrepareRoutineForImplementation(item, restOfLine)
                              : PrepareRoutineForInterface(item, restOfLine);
  }
  if (moving == nullptr) return;
  // Into the implementation before all its declarations; into the interface after all of its own.
  target->MoveItem(toImplementation ? 1 : target->Count() + 1, moving);
  PutRestOfLine(item, restOfLine);
}

std::string TDelphiUnit::TakeRestOfLine(TDelphiDefinition* item) {
  TDelphiSourceItem* following = item->FollowingItem();
  return delphi::TakeRestOfLine(following != nullptr ? following->FirstTokenOf() : nullptr);
}

void TDelphiUnit::PutRestOfLine(TDelphiDefinition* item, const std::string& line) {
  if (line.empty()) return;
  // Where the parser would have put it: in front of what follows the declaration now.
  TDelphiSourceItem* following = item->FollowingItem();
  if (TDelphiSourceToken* next = following != nullptr ? following->FirstTokenOf() : nullptr) {
    delphi::PutRestOfLine(next, line);
  } else if (TDelphiSourceToken* last = item->LastTokenOf()) {
    last->GetTrailing().Append(line);
  }
}

}  // namespace tw::delphi
