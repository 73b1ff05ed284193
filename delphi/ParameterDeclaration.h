#pragma once
// One group of a bracketed parameter list: an optional modifier (var, const, out), one or more names,
// an optional type and an optional default value, and the ";" that separates it from the next group.
// It is made through the value-binding constructors; only its indentation differs: a group that does
// not begin a line lines up under the column after its list's open bracket.

#include <memory>
#include <string>
#include <string_view>

#include "delphi/ValueBinding.h"

namespace tw::delphi {

class TDelphiParameterList;

class TDelphiParameterDeclaration : public TDelphiValueBinding {
 public:
  // Empty, and the parser's constructor (modifier, names, ":", type, "=", default value).
  using TDelphiValueBinding::TDelphiValueBinding;
  // Fresh: one name, then the modifier, the type and the default value; empty texts leave them out.
  static std::unique_ptr<TDelphiParameterDeclaration> Create(std::string_view modifier, std::string_view name,
                                                             std::string_view typeName, std::string_view defaultValue);
  // A name split off a group becomes a parameter declaration too.
  std::unique_ptr<TDelphiValueBinding> NewBinding(std::string_view modifier, std::string_view name,
                                                  std::string_view typeName, std::string_view value) const override;

  const char* ClassName() const override { return "TDelphiParameterDeclaration"; }

  // The list that holds the group; none while it is in no list.
  TDelphiParameterList* ParameterList() const;
  // When the group does not begin a line: the parameter indent of the list's owner; otherwise the
  // indentation of its line.
  std::string GetIndent() override;
};

}  // namespace tw::delphi
