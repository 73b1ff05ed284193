#pragma once
// The base of symbols that hold members (units, type symbols). Its six operations have no body
// here: every namespace class answers them.

#include <string>
#include <string_view>

#include "core/DelphiUtilities.h"
#include "symbols/SourceSymbol.h"

namespace tw::delphi {
class TDelphiDefinition;
class TDelphiValueName;
}  // namespace tw::delphi

namespace tw::symbols {

class TNamespaceSymbol : public TSourceSymbol {
 public:
  using TSourceSymbol::TSourceSymbol;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // The model class that receives member attributes and operations (a type's own class, a unit's
  // unit-level class).
  virtual rose::Class GetRoseMemberClass() = 0;
  // The model module of the namespace.
  virtual rose::Module GetRoseModule() = 0;
  // A field or variable declaration added to the Delphi class, record or unit.
  virtual delphi::TDelphiValueName* AddField(const std::string& name, const std::string& typeText,
                                             core::TDelphiVisibility visibility) = 0;
  // The visibility of a Delphi member.
  virtual core::TDelphiVisibility GetMemberVisibility(delphi::TDelphiDefinition* item) = 0;
  // Moves the member's Delphi item to that visibility.
  virtual void SetMemberVisibility(TSourceSymbol& member, core::TDelphiVisibility visibility) = 0;
  // Whether members of this namespace carry a visibility.
  virtual bool HasMemberVisibility() = 0;
  // The set that holds the namespace's attribute symbols (an association symbol whose field turns
  // into plain data moves there); none for a namespace without attributes.
  virtual TSymbolSet* GetAttributeSet() { return nullptr; }
};

}  // namespace tw::symbols
