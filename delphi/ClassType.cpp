/*
 * Holds the parts of a class-like type and edits its members through the visibility sections of
 * its content. The add operations follow one path: make sure "end" exists, pick or create a
 * section, append the member with layout, then give fields their missing semicolons. Changing a
 * member's visibility reuses the same section choice and the same last step. The kind is not
 * stored but read from the keyword's text on each call, so changing that token changes how members
 * are placed.
 */
#include "delphi/ClassType.h"

#include "delphi/ClassDecl.h"
#include "delphi/Documentation.h"
#include "delphi/Field.h"
#include "delphi/Property.h"
#include "delphi/RoutineHeading.h"

namespace tw::delphi {

namespace {

core::TDelphiUtilities Utilities() { return core::TDelphiUtilities(); }

}  // namespace

TDelphiClassType::TDelphiClassType(std::unique_ptr<TDelphiSourceToken> keywordToken,
                                   std::unique_ptr<TDelphiSourceToken> semicolonToken,
                                   std::unique_ptr<TDelphiSourceToken> endToken,
                                   std::unique_ptr<TDelphiSourceToken> guidToken, std::unique_ptr<TDelphiHeritage> heritage)
    : TDelphiCompoundType(std::move(keywordToken)),
      Heritage_(std::move(heritage)),
      GuidToken_(std::move(guidToken)),
      Content_(std::make_unique<TDelphiClassContent>(1)),
      EndToken_(std::move(endToken)),
      SemicolonToken_(std::move(semicolonToken)) {
  // The content's plain pointer back to its owner is how its FollowingItem finds "end".
  Content_->SetClassType(this);
}

// A null content is replaced by an empty one, since the other methods use Content_ without a null
// check. The keyword starts as none.
TDelphiClassType::TDelphiClassType(std::unique_ptr<TDelphiClassContent> content,
                                   std::unique_ptr<TDelphiSourceToken> semicolonToken,
                                   std::unique_ptr<TDelphiSourceToken> endToken)
    : TDelphiCompoundType(nullptr),
      Content_(content ? std::move(content) : std::make_unique<TDelphiClassContent>(1)),
      EndToken_(std::move(endToken)),
      SemicolonToken_(std::move(semicolonToken)) {
  Content_->SetClassType(this);
}

TDelphiClassType::~TDelphiClassType() = default;

std::unique_ptr<TDelphiClassType> TDelphiClassType::Create() {
  auto type = std::make_unique<TDelphiClassType>(std::make_unique<TDelphiSourceToken>(" ", "class"),
                                                 std::make_unique<TDelphiSourceToken>(";"),
                                                 std::make_unique<TDelphiSourceToken>("\n", "end"), nullptr, nullptr);
  // No declaration names the type yet, so the content's own indentation is a bare line break at
  // this point.
  type->Content_->AddWithLayout(TDelphiClassSection::Create());
  return type;
}

TDelphiChildren TDelphiClassType::Children() const {
  // A comment after the ancestors documents the class; it was taken from the whitespace of the first
  // section keyword or member, so it is written after the interface identifier that precedes them.
  TDelphiClassDecl* declaration = Content_->GetClassDecl();
  // Must stay the exact counterpart of the test in TDelphiClassDecl::Children, which drops the
  // trailing documentation when there is an "end". If the two differed, the comment would be
  // written twice or not at all.
  TDelphiSourceItem* documentation =
      EndToken_ && declaration != nullptr ? declaration->TrailingDocumentationOf() : nullptr;
  return MakeChildren({GetPackedToken(), GetKeywordToken(), Heritage_.get(), GuidToken_.get(), documentation,
                       Content_.get(), EndToken_.get(), SemicolonToken_.get()});
}

std::string TDelphiClassType::GetHeadingText() const {
  TDelphiSourceItem* const items[] = {GetPackedToken(), GetKeywordToken(), Heritage_.get()};
  return TextOfItems(items);
}

void TDelphiClassType::ForEachMember(TDelphiSourceItemVisitor& visitor) const { Content_->ForEach(visitor); }

TDelphiClassSection* TDelphiClassType::LastSectionOf(core::TDelphiVisibility visibility) const {
  // Walks backwards so that the later of two equal sections wins: with public, private, public, a
  // search for public answers section 3.
  for (int32_t i = Content_->Count(); i >= 1; --i) {
    TDelphiClassSection* section = Content_->SectionAt(i);
    if (section->GetVisibility() == visibility) return section;
  }
  return nullptr;
}

TDelphiClassSection* TDelphiClassType::NewSectionOf(core::TDelphiVisibility visibility) {
  std::unique_ptr<TDelphiClassSection> section = TDelphiClassSection::Create();
  section->SetVisibility(visibility);
  // Taken before the move, which leaves the local pointer null; the content owns the section from
  // then on.
  TDelphiClassSection* added = section.get();
  Content_->AddWithLayout(std::move(section));
  return added;
}

TDelphiClassSection* TDelphiClassType::InterfaceTarget() {
  if (Content_->Count() > 0) return Content_->SectionAt(Content_->Count());
  std::unique_ptr<TDelphiClassSection> section = TDelphiClassSection::Create();
  // A fresh section starts with the header "public", which has to be emptied for an interface.
  section->SetHeaderText("");
  TDelphiClassSection* added = section.get();
  Content_->AddWithLayout(std::move(section));
  return added;
}

TDelphiClassSection* TDelphiClassType::FieldTarget(core::TDelphiVisibility visibility) {
  if (IsInterface()) return InterfaceTarget();
  // Only the last section of the visibility counts. If it ends in a method, a new section is
  // opened even when an earlier one of the same visibility ends in a field.
  TDelphiClassSection* section = LastSectionOf(visibility);
  if (section == nullptr) return NewSectionOf(visibility);
  // Fields never follow methods or properties.
  if (section->Count() == 0 || dynamic_cast<TDelphiField*>(section->GetItem(section->Count())) != nullptr) {
    return section;
  }
  return NewSectionOf(visibility);
}

TDelphiClassSection* TDelphiClassType::RoutineTarget(core::TDelphiVisibility visibility) {
  if (IsInterface()) return InterfaceTarget();
  // Unlike a field, a routine may follow any member, so a section that matches is taken whatever
  // it ends with.
  TDelphiClassSection* section = LastSectionOf(visibility);
  return section != nullptr ? section : NewSectionOf(visibility);
}

TDelphiValueName* TDelphiClassType::AddField(std::string_view name, std::string_view typeName,
                                             core::TDelphiVisibility visibility) {
  // Comes before the section is chosen, so a forward declaration has its "end" in place when the
  // new members are laid out.
  EnsureEnd();
  TDelphiClassSection* section = FieldTarget(visibility);
  std::unique_ptr<TDelphiField> field = TDelphiField::Create(name, typeName, "");
  TDelphiField* added = field.get();
  section->AddWithLayout(std::move(field));
  // The field that stood last until now may have no ";", which it needs once another member
  // follows.
  TerminateFields();
  return added->NameAt(1);
}

TDelphiRoutineHeading* TDelphiClassType::AddRoutine(core::TDelphiRoutineKind kind, std::string_view name,
                                                    std::string_view resultTypeName, core::TDelphiVisibility visibility) {
  EnsureEnd();
  TDelphiClassSection* section = RoutineTarget(visibility);
  auto routine = std::make_unique<TDelphiRoutineHeading>(kind, name, resultTypeName);
  TDelphiRoutineHeading* added = routine.get();
  section->AddWithLayout(std::move(routine));
  TerminateFields();
  return added;
}

TDelphiProperty* TDelphiClassType::AddProperty(std::string_view name, std::string_view typeName,
                                               core::TDelphiVisibility visibility) {
  EnsureEnd();
  // Only the very last section is considered, not the last one of the visibility. With public then
  // private, a public property opens a third section instead of joining the first.
  TDelphiClassSection* section = Content_->Count() > 0 ? Content_->SectionAt(Content_->Count()) : nullptr;
  if (IsInterface()) {
    section = InterfaceTarget();
  } else if (section == nullptr || section->GetVisibility() != visibility) {
    section = NewSectionOf(visibility);
  }
  auto property = std::make_unique<TDelphiProperty>(name, typeName);
  TDelphiProperty* added = property.get();
  section->AddWithLayout(std::move(property));
  TerminateFields();
  return added;
}

core::TDelphiVisibility TDelphiClassType::GetItemVisibility(const TDelphiDefinition* item) const {
  // Climbs outward through the enclosing sections, so an item nested more deeply gets the
  // visibility of the nearest class section. A null item ends in the failed check below.
  for (TDelphiDefinitionSection* section = item != nullptr ? item->GetSection() : nullptr; section != nullptr;
       section = section->GetSection()) {
    if (auto* classSection = dynamic_cast<TDelphiClassSection*>(section)) return classSection->GetVisibility();
  }
  ItemCheck(false, "item not in class section: " + TextOf(item));
  return core::TDelphiVisibility::Published;
}

// The visibility is asked before the interface test, so an item outside any class section fails
// the check even in an interface.
void TDelphiClassType::SetItemVisibility(TDelphiDefinition* item, core::TDelphiVisibility visibility) {
  // The members of an interface have no visibility to change.
  if (GetItemVisibility(item) == visibility || IsInterface()) return;
  TDelphiDefinition* moved = item;
  TDelphiClassSection* target = nullptr;
  if (auto* name = dynamic_cast<TDelphiValueName*>(item)) {
    // A name of several first gets a declaration of its own, which then moves.
    TDelphiValueBinding* binding = name->Binding();
    if (binding->Count() > 1) {
      binding->Split(true, name);
      // The binding is asked for again because the split may have put the name under another one;
      // moving the old one could take the other names along.
      binding = name->Binding();
    }
    moved = binding;
    // Moved fields obey the same order rule as added ones and never land behind a method or
    // property.
    target = FieldTarget(visibility);
  } else {
    target = RoutineTarget(visibility);
  }
  // Positions count from 1, so Count() + 1 appends: in a section of three members the item becomes
  // the fourth.
  target->MoveItem(target->Count() + 1, moved);
  TerminateFields();
}

void TDelphiClassType::TerminateFields() {
  const TDelphiDefinition* last = nullptr;
  // Finds the last member of the whole type, skipping empty sections at the end. With sections
  // holding A, B and nothing, B is the last member, so only A is given a missing ";". If the last
  // member is not a field, every field without a ";" gets one.
  for (int32_t i = Content_->Count(); i >= 1 && last == nullptr; --i) {
    const TDelphiClassSection* section = Content_->SectionAt(i);
    if (section->Count() > 0) last = section->GetItem(section->Count());
  }
  for (int32_t i = 1; i <= Content_->Count(); ++i) {
    const TDelphiClassSection* section = Content_->SectionAt(i);
    for (int32_t j = 1; j <= section->Count(); ++j) {
      auto* field = dynamic_cast<TDelphiField*>(section->GetItem(j));
      if (field != nullptr && field != last && field->GetTerminator() == nullptr) {
        field->SetTerminator(std::make_unique<TDelphiSourceToken>(";"));
      }
    }
  }
}

// An empty heritage counts as none, because GetHeritage creates one on first use and merely asking
// for it must not change the answer.
bool TDelphiClassType::IsForward() const { return !EndToken_ && (!Heritage_ || Heritage_->ItemCount() == 0); }

core::TDelphiClassKind TDelphiClassType::GetKind() const {
  const std::string keyword = TextOf(GetKeywordToken());
  const std::string_view trimmed = core::TrimText(keyword);
  // A missing or blank keyword reads as a plain class, which covers a type whose keyword has not
  // been set yet.
  if (trimmed.empty()) return core::TDelphiClassKind::Class;
  const int index = Utilities().IndexInTable(trimmed, core::TDelphiUtilities::ClassKindNames());
  // The lookup failure of the class-kind table, with this node's class name in front.
  ItemCheck(index >= 0, "unknown class kind: " + keyword);
  // The table position is cast straight to the enum, so the class-kind names must stand in the
  // order of the TDelphiClassKind values.
  return static_cast<core::TDelphiClassKind>(index);
}

void TDelphiClassType::SetKind(core::TDelphiClassKind kind) {
  const std::string word = Utilities().ClassKindToStr(kind);
  if (TDelphiSourceToken* keyword = GetKeywordToken()) {
    // Only the word changes, so the token keeps its place and the whitespace in front of it.
    keyword->SetImage(word);
  } else {
    SetKeyword(std::make_unique<TDelphiSourceToken>(" ", word));
  }
  // This cannot be undone by switching back: a later SetKind to Class leaves the emptied section
  // keywords empty.
  if (kind == core::TDelphiClassKind::Interface || kind == core::TDelphiClassKind::DispInterface) {
    // Interfaces have no visibilities: the keywords go, their tokens and whitespace stay.
    for (int32_t i = 1; i <= Content_->Count(); ++i) {
      if (TDelphiSourceToken* header = Content_->SectionAt(i)->GetHeader()) header->SetImage("");
    }
  }
}

bool TDelphiClassType::IsInterface() const {
  const core::TDelphiClassKind kind = GetKind();
  return kind == core::TDelphiClassKind::Interface || kind == core::TDelphiClassKind::DispInterface;
}

void TDelphiClassType::SetInterface(bool value) {
  // Leaves the exact kind alone when the answer already fits: true on a dispinterface does not
  // turn it into an interface, and false on an object type does not make it a class.
  if (value == IsInterface()) return;
  SetKind(value ? core::TDelphiClassKind::Interface : core::TDelphiClassKind::Class);
}

TDelphiHeritage* TDelphiClassType::GetHeritage() {
  // Creating it on request leaves the written source unchanged, since a heritage without names
  // writes nothing.
  if (!Heritage_) Heritage_ = TDelphiHeritage::Create();
  return Heritage_.get();
}

void TDelphiClassType::EnsureEnd() {
  // An existing "end" keeps its layout, so every add operation can call this unconditionally.
  if (EndToken_) return;
  // With no section or one, "end" takes the indentation derived from the declaration; from two
  // sections on it lines up with the last section.
  const std::string leading =
      Content_->Count() < 2 ? Content_->DefaultIndentation() : Content_->SectionAt(Content_->Count())->GetIndent();
  EndToken_ = std::make_unique<TDelphiSourceToken>(leading, "end");
}

}  // namespace tw::delphi
