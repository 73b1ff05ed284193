#pragma once
// A type declaration "Name = Type;".

#include <memory>
#include <string>
#include <string_view>

#include "delphi/DesignItem.h"
#include "delphi/SourceToken.h"
#include "delphi/TypeExpressions.h"

namespace tw::delphi {

class TDelphiTypeDecl : public TDelphiDesignItem {
 public:
  // Parser: the name token, "=", the type and ";".
  TDelphiTypeDecl(std::unique_ptr<TDelphiSimpleName> nameToken, std::unique_ptr<TDelphiSourceToken> equalsToken,
                  std::unique_ptr<TDelphiType> typeDef, std::unique_ptr<TDelphiSourceToken> semicolonToken);
  ~TDelphiTypeDecl() override;
  // Fresh: "name =", the type's own text, ";" (TFoo = Integer;).
  static std::unique_ptr<TDelphiTypeDecl> Create(std::string_view name, std::unique_ptr<TDelphiType> typeDef);

  const char* ClassName() const override { return "TDelphiTypeDecl"; }
  TDelphiChildren Children() const override;
  // "type " + name + " = " + the type's heading text.
  std::string GetHeadingText() const override;
  // Its own source text; the section's, keyword included, when it is the only item of its section.
  std::string GetDeclarationText() const override;
  // Its own documentation; a lone declaration on the line of its type section's keyword shows the
  // section's comment when it has none of its own.
  TDelphiDocumentation* Documentation() override;

  TDelphiType* GetTypeDef() const { return TypeDef_.get(); }
  TDelphiSourceToken* GetSemicolonToken() const { return SemicolonToken_.get(); }

 private:
  std::unique_ptr<TDelphiSourceToken> EqualsToken_;
  std::unique_ptr<TDelphiType> TypeDef_;
  std::unique_ptr<TDelphiSourceToken> SemicolonToken_;
};

}  // namespace tw::delphi
