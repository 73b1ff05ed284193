/*
 * Supplies what sets a parameter group apart from other value bindings: the type of a newly made
 * group and the source of its indentation. The group finds its list through its section, and the
 * list leads on to the owner that knows the parameter indent.
 */
#include "delphi/ParameterDeclaration.h"

#include "core/DelphiUtilities.h"
#include "delphi/ParameterList.h"
#include "delphi/ParameterizedItem.h"

namespace tw::delphi {

std::unique_ptr<TDelphiParameterDeclaration> TDelphiParameterDeclaration::Create(std::string_view modifier,
                                                                                 std::string_view name,
                                                                                 std::string_view typeName,
                                                                                 std::string_view defaultValue) {
  auto declaration = std::make_unique<TDelphiParameterDeclaration>();
  declaration->InitFresh(modifier, name, typeName, defaultValue);
  return declaration;
}

// Code that makes a binding through the base class gets a parameter declaration here, the only
// type that the parameter list accepts in its Insert and Replace.
std::unique_ptr<TDelphiValueBinding> TDelphiParameterDeclaration::NewBinding(std::string_view modifier,
                                                                             std::string_view name,
                                                                             std::string_view typeName,
                                                                             std::string_view value) const {
  return Create(modifier, name, typeName, value);
}

TDelphiParameterList* TDelphiParameterDeclaration::ParameterList() const {
  // The cast gives null both for a group without a section and for one whose section is not a
  // parameter list.
  return dynamic_cast<TDelphiParameterList*>(GetSection());
}

std::string TDelphiParameterDeclaration::GetIndent() {
  const TDelphiSourceToken* first = FirstTokenOf();
  const std::string leading =
      first != nullptr && first->Leading() != nullptr ? first->Leading()->GetSourceText() : std::string();
  // In "(A: T; B: T)" the second group has only a blank before it, so the owner decides. This path
  // needs the group to be in a list that has an owner; a group that begins a line needs neither.
  if (core::TDelphiUtilities().CountTrailingLineBreaks(leading) == 0) {
    TDelphiParameterList* list = ParameterList();
    ItemCheck(list != nullptr, "GetIndent: nil parameter list");
    ItemCheck(list->GetOwner() != nullptr, "GetIndent: nil design item");
    return list->GetOwner()->GetParameterIndent();
  }
  return TDelphiValueBinding::GetIndent();
}

}  // namespace tw::delphi
