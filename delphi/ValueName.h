#pragma once
// One name of a value binding (a variable, constant, field or parameter name): the design item that
// the symbol layer pairs with one model attribute or parameter. It holds the comma that follows it.
// Changing the type, value, modifier or documentation of one name of several first splits it off into
// a declaration of its own, so that the other names keep their text.

#include <memory>
#include <string>
#include <string_view>

#include "delphi/DesignItem.h"
#include "delphi/SourceToken.h"
#include "delphi/TypeExpressions.h"

namespace tw::delphi {

class TDelphiValueBinding;

class TDelphiValueName : public TDelphiDesignItem {
 public:
  // Fresh: a name token without leading whitespace, no separator.
  explicit TDelphiValueName(std::string_view name);
  // Parser: takes the parsed name token.
  explicit TDelphiValueName(std::unique_ptr<TDelphiSimpleName> nameToken);
  ~TDelphiValueName() override;

  const char* ClassName() const override { return "TDelphiValueName"; }
  TDelphiChildren Children() const override;

  // Its section as a binding; "parent not defined" when it has none.
  TDelphiValueBinding* Binding() const;

  std::string GetModifier() const;
  std::string GetTypeText() const;
  TDelphiType* GetType() const;
  std::string GetValue() const;
  // Each changes nothing when the text equals the current one ignoring case; else the name is split
  // off into a declaration of its own, which then gets the new text.
  void SetTypeText(std::string_view text);
  void SetType(std::unique_ptr<TDelphiType> type);
  void SetModifier(std::string_view text);
  void SetValue(std::string_view text);

  TDelphiSourceToken* GetSeparator() const { return Separator_.get(); }
  // Frees the old separator and installs the new one (none for the last name).
  void SetSeparator(std::unique_ptr<TDelphiSourceToken> token) { Separator_ = std::move(token); }

  // Comments the name out: the name alone with its comma, its whole declaration, or its whole section.
  void MarkDeleted();

  // The name's own comment when it shares its declaration; as the only name, the comment of its
  // declaration (or of the section, for a declaration on the keyword's line), failing that a comment
  // between the name and its colon.
  TDelphiDocumentation* Documentation() override;
  void SetDocumentationText(std::string_view text) override;
  // The next name; the binding's colon after the last name.
  TDelphiSourceItem* FollowingItem() const override;
  bool IsFirstInSection() const override;
  std::string GetIndent() override;
  std::string GetDeclarationText() const override;
  std::string GetHeadingText() const override;

 private:
  TDelphiValueBinding* BindingOrNone() const;

  std::unique_ptr<TDelphiSourceToken> Separator_;
};

}  // namespace tw::delphi
