#include "delphi/ClassSection.h"

#include "delphi/ClassDecl.h"
#include "delphi/ClassType.h"
#include "delphi/ItemCast.h"

namespace tw::delphi {

// ---- TDelphiClassSection

TDelphiClassSection::TDelphiClassSection(int32_t level) : TDelphiDeclSection(level) { SetHeaderText("public"); }

TDelphiClassSection::TDelphiClassSection(std::unique_ptr<TDelphiSourceToken> keywordToken,
                                         std::unique_ptr<TDelphiDefinition> firstMember)
    : TDelphiDeclSection(std::move(keywordToken), std::move(firstMember)) {}

std::unique_ptr<TDelphiClassSection> TDelphiClassSection::Create() { return std::make_unique<TDelphiClassSection>(1); }

std::unique_ptr<TDelphiDeclSection> TDelphiClassSection::NewSection(int32_t level) const {
  return std::make_unique<TDelphiClassSection>(level);
}

std::string TDelphiClassSection::GetIndent() {
  if (TDelphiSourceToken* header = GetHeader()) return header->GetIndent();
  if (auto* content = dynamic_cast<TDelphiClassContent*>(GetSection())) return content->GetIndent();
  return "\n";
}

std::string TDelphiClassSection::DefaultIndentation() const {
  auto* self = const_cast<TDelphiClassSection*>(this);
  const std::string indent = self->GetIndent();
  // The members stand as deep under the keyword as those of the nearest section that has members;
  // one level deeper than the keyword when there is none. No blank line before the first.
  if (auto* content = dynamic_cast<TDelphiClassContent*>(GetSection())) {
    const std::string offset = content->MemberOffset(self);
    if (!offset.empty()) return indent + offset;
  }
  return indent + core::TDelphiUtilities().Indentation(1);
}

std::string TDelphiClassSection::GetDeclarationText() const {
  return Count() > 0 ? GetItem(1)->GetSourceText() : std::string();
}

core::TDelphiVisibility TDelphiClassSection::GetVisibility() const {
  return core::TDelphiUtilities().StrToVisibility(TextOf(GetHeader()));
}

void TDelphiClassSection::SetVisibility(core::TDelphiVisibility visibility) {
  SetHeaderText(core::TDelphiUtilities().VisibilityToStr(visibility));
}

// ---- TDelphiClassContent

TDelphiClassContent::TDelphiClassContent(int32_t level) : TDelphiDeclSection(level) {}

TDelphiClassContent::TDelphiClassContent(std::unique_ptr<TDelphiSourceToken> keywordToken,
                                         std::unique_ptr<TDelphiDefinition> firstSection)
    : TDelphiDeclSection(std::move(keywordToken), std::move(firstSection)) {}

std::unique_ptr<TDelphiDeclSection> TDelphiClassContent::NewSection(int32_t level) const {
  return std::make_unique<TDelphiClassContent>(level);
}

std::string TDelphiClassContent::GetIndent() { return DefaultIndentation(); }

std::string TDelphiClassContent::DefaultIndentation() const {
  if (ClassDecl_ == nullptr) return "\n";
  const TDelphiSourceToken* first = ClassDecl_->FirstTokenOf();
  const std::string leading =
      first != nullptr && first->Leading() != nullptr ? first->Leading()->GetSourceText() : std::string();
  // A declaration that begins its line gives its own indentation; one behind the section keyword
  // ("type TFoo = class") the indentation of that keyword's section.
  if (core::TDelphiUtilities().CountTrailingLineBreaks(leading) > 0) return ClassDecl_->GetIndent();
  if (TDelphiDefinitionSection* section = ClassDecl_->GetSection()) return section->GetIndent();
  return ClassDecl_->GetIndent();
}

TDelphiSourceItem* TDelphiClassContent::FollowingItem() const {
  return ClassType_ != nullptr ? ClassType_->GetEndToken() : nullptr;
}

std::string TDelphiClassContent::MemberOffset(TDelphiClassSection* section) const {
  const int32_t at = IndexOf(section);
  if (at < 1) return {};
  // The sections before the given one from the nearest, then those after it.
  for (int32_t step = 1; step < Count(); ++step) {
    for (const int32_t index : {at - step, at + step}) {
      if (index < 1 || index > Count()) continue;
      TDelphiClassSection* other = SectionAt(index);
      if (other->Count() == 0) continue;
      const std::string keyword = other->GetIndent();
      const std::string member = other->GetItem(1)->GetIndent();
      // Only a member on a line of its own below the keyword shows how deep members stand.
      if (member.size() > keyword.size() && member.compare(0, keyword.size(), keyword) == 0) {
        return member.substr(keyword.size());
      }
    }
  }
  return {};
}

TDelphiClassSection* TDelphiClassContent::SectionAt(int32_t index) const {
  return ItemAs<TDelphiClassSection>(GetItem(index));
}

}  // namespace tw::delphi
