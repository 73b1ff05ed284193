#pragma once
// A routine heading: the declaration of a procedure, function, constructor or destructor as it stands
// in a class, an interface section or a procedural type. This is the part of the heading that
// procedural types need: its tokens, its result type and its directives. Parameter lists, the routine
// kinds and the fresh routine texts come with the routine declarations.

#include <memory>
#include <string>

#include "delphi/DesignItem.h"
#include "delphi/SourceItemVisitor.h"
#include "delphi/SourceToken.h"
#include "delphi/Tokens.h"
#include "delphi/TypeExpressions.h"

namespace tw::delphi {

class TDelphiRoutineHeading : public TDelphiDesignItem {
 public:
  // Parser: the parsed parts (each may be none).
  TDelphiRoutineHeading(std::unique_ptr<TDelphiSourceToken> kindToken, std::unique_ptr<TDelphiSourceToken> semicolonToken,
                        std::unique_ptr<TDelphiType> resultType, std::unique_ptr<TDelphiSourceToken> colonToken,
                        std::unique_ptr<TDelphiSimpleName> nameToken);
  // A heading holding only its kind keyword (a nameless heading of a procedural type).
  explicit TDelphiRoutineHeading(std::unique_ptr<TDelphiSourceToken> kindToken);
  ~TDelphiRoutineHeading() override;

  const char* ClassName() const override { return "TDelphiRoutineHeading"; }
  TDelphiChildren Children() const override;

  // The result type's names, then those of the parameter types, until the visitor is done.
  void VisitTypeNames(TDelphiNameVisitor& visitor);

  TDelphiSourceToken* GetKindToken() const { return KindToken_.get(); }
  TDelphiSourceToken* GetClassToken() const { return ClassToken_.get(); }
  void SetClassToken(std::unique_ptr<TDelphiSourceToken> token) { ClassToken_ = std::move(token); }
  TDelphiType* GetResultType() const { return ResultType_.get(); }
  std::string GetResultTypeName() const { return TextOf(ResultType_.get()); }
  // The result type slot: "" removes the colon and the type; a case-only change does nothing.
  void SetResultTypeName(std::string_view typeName) { TDelphiType::SetTypeText(typeName, ColonToken_, ResultType_); }
  // The directives, created empty on first use.
  TDelphiDirectives& GetDirectives();
  void SetDirectives(std::unique_ptr<TDelphiDirectives> directives) { Directives_ = std::move(directives); }
  TDelphiSourceToken* GetSemicolonToken() const { return SemicolonToken_.get(); }
  void SetSemicolonToken(std::unique_ptr<TDelphiSourceToken> token) { SemicolonToken_ = std::move(token); }

 private:
  std::unique_ptr<TDelphiSourceToken> ClassToken_;
  std::unique_ptr<TDelphiSourceToken> KindToken_;
  std::unique_ptr<TDelphiDirectives> Directives_;
  std::unique_ptr<TDelphiSourceToken> ColonToken_;
  std::unique_ptr<TDelphiType> ResultType_;
  std::unique_ptr<TDelphiSourceToken> SemicolonToken_;
};

}  // namespace tw::delphi
