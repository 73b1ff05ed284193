// The edits of a unit that do not involve routines or classes: variables, type declarations and the
// move of names and type declarations between the sections.
#include "delphi/DeclSection.h"
#include "delphi/Field.h"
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
  const bool toImplementation = target == ImplSection_.get();
  TDelphiDefinition* moving = nullptr;
  if (auto* name = dynamic_cast<TDelphiValueName*>(item)) {
    moving = IsolateValueName(name);
  } else if (dynamic_cast<TDelphiTypeSection*>(item->GetSection()) != nullptr) {
    moving = IsolateTypeDecl(item);
  } else {
    moving = toImplementation ? PrepareRoutineForImplementation(item) : PrepareRoutineForInterface(item);
  }
  if (moving == nullptr) return;
  // Into the implementation before all its declarations; into the interface after all of its own.
  target->MoveItem(toImplementation ? 1 : target->Count() + 1, moving);
}

}  // namespace tw::delphi
