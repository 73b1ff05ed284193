#pragma once
// A property declaration in a class or interface: «property Items[I: Integer]: TItem read GetItem
// write SetItem; default;». The access specifiers are kept as tokens, each word with its leading
// blank; the mark «; default» of an array property's default property lies outside them.

#include <memory>
#include <string>
#include <string_view>

#include "core/DelphiUtilities.h"
#include "delphi/ParameterizedItem.h"
#include "delphi/PropertyInterface.h"
#include "delphi/SourceToken.h"
#include "delphi/Tokens.h"
#include "delphi/TypeExpressions.h"

namespace tw::delphi {

class TDelphiProperty : public TDelphiParameterizedItem {
 public:
  // Fresh: «property Name : Type;» with an empty index-parameter list and no specifiers.
  TDelphiProperty(std::string_view name, std::string_view typeName);
  // Parser: the "property" token, the parsed interface (its list, colon and type are taken over and the
  // emptied interface is freed; none for a redeclaration «property Name;») and the name. The
  // specifiers, the default mark and the final ";" are set afterwards.
  TDelphiProperty(std::unique_ptr<TDelphiSourceToken> propertyToken, std::unique_ptr<TDelphiPropertyInterface> propertyInterface,
                  std::unique_ptr<TDelphiSimpleName> nameToken);
  ~TDelphiProperty() override;

  const char* ClassName() const override { return "TDelphiProperty"; }
  TDelphiChildren Children() const override;
  std::string GetParameterIndent() override;

  // Empty without a type.
  std::string GetTypeName() const { return TextOf(Type_.get()); }
  TDelphiType* GetPropertyType() const { return Type_.get(); }
  // ": Type" from the text; an empty text removes both; a case-only change does nothing.
  void SetTypeName(std::string_view typeName);

  // The specifiers, created empty on first use.
  TDelphiDirectives& GetDirectives();
  TDelphiDirectives* DirectivesField() const { return Directives_.get(); }
  // Frees the old list and takes the new one.
  void SetDirectives(std::unique_ptr<TDelphiDirectives> directives);

  // The «; default» mark of the class's default property.
  bool IsDefaultProperty() const { return DefaultToken_ != nullptr; }
  // Only for a change: true makes ";" and " default", false frees both.
  void SetDefaultProperty(bool value);

  // The text of the token after the word in the specifiers; empty when it is absent or last.
  std::string GetIndexSpecifier() const;
  std::string GetReadSpecifier() const;
  std::string GetWriteSpecifier() const;
  std::string GetDefaultValue() const;
  std::string GetStoredSpecifier() const;
  std::string GetDispId() const;
  std::string GetImplements() const;
  bool IsReadOnly() const;
  bool IsWriteOnly() const;
  // "default" (with its value), else "nodefault", else none.
  core::TDelphiPropertyDefault GetDefaultSpecifier() const;

  // Parser operations.
  void SetSemicolonToken(std::unique_ptr<TDelphiSourceToken> token) { SemicolonToken_ = std::move(token); }
  void SetDefaultMark(std::unique_ptr<TDelphiSourceToken> semicolon, std::unique_ptr<TDelphiSourceToken> defaultToken);

  TDelphiSourceToken* GetPropertyToken() const { return PropertyToken_.get(); }
  TDelphiSourceToken* GetColonToken() const { return Colon_.get(); }
  TDelphiSourceToken* GetSemicolonToken() const { return SemicolonToken_.get(); }
  TDelphiSourceToken* GetDefaultSemicolonToken() const { return DefaultSemicolon_.get(); }
  TDelphiSourceToken* GetDefaultToken() const { return DefaultToken_.get(); }

 private:
  // The position of the specifier word in the list (1-based), -1 when absent. The token after a
  // word that takes a value is that value, never a specifier of its own, so a field named like a
  // specifier word («read Default») is not taken for one.
  int32_t SpecifierIndex(std::string_view word) const;
  std::string SpecifierValue(std::string_view word) const;
  bool HasSpecifier(std::string_view word) const;

  std::unique_ptr<TDelphiSourceToken> PropertyToken_;
  std::unique_ptr<TDelphiSourceToken> Colon_;
  std::unique_ptr<TDelphiType> Type_;
  std::unique_ptr<TDelphiDirectives> Directives_;
  std::unique_ptr<TDelphiSourceToken> DefaultSemicolon_;
  std::unique_ptr<TDelphiSourceToken> DefaultToken_;
  std::unique_ptr<TDelphiSourceToken> SemicolonToken_;
};

}  // namespace tw::delphi
