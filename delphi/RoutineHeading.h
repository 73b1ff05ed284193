#pragma once
// A routine heading: the declaration of a procedure, function, constructor or destructor as it stands
// in a class, an interface section or a procedural type: «class function Name(A: Integer): Integer;
// virtual; abstract;». The directives are kept as tokens, each with the ";" in front of it.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "core/DelphiUtilities.h"
#include "delphi/ParameterizedItem.h"
#include "delphi/SourceItemVisitor.h"
#include "delphi/SourceToken.h"
#include "delphi/Tokens.h"
#include "delphi/TypeExpressions.h"

namespace tw::delphi {

class TDelphiRoutineHeading : public TDelphiParameterizedItem {
 public:
  // Fresh: «procedure Name;», «function Name : Integer;», «class procedure Name;» (the kind keyword
  // without whitespace, the name after one blank, an empty parameter list and no directives).
  TDelphiRoutineHeading(core::TDelphiRoutineKind kind, std::string_view name, std::string_view resultTypeName);
  // Parser: the parsed parts (each may be none). The class token, the directives and the final ";"
  // are set afterwards by their setters.
  TDelphiRoutineHeading(std::unique_ptr<TDelphiSourceToken> kindToken, std::unique_ptr<TDelphiSourceToken> semicolonToken,
                        std::unique_ptr<TDelphiType> resultType, std::unique_ptr<TDelphiSourceToken> colonToken,
                        std::unique_ptr<TDelphiParameterList> parameters, std::unique_ptr<TDelphiSimpleName> nameToken);
  // A heading holding only its kind keyword (the nameless heading of a fresh procedural type).
  explicit TDelphiRoutineHeading(std::unique_ptr<TDelphiSourceToken> kindToken);
  ~TDelphiRoutineHeading() override;

  const char* ClassName() const override { return "TDelphiRoutineHeading"; }
  TDelphiChildren Children() const override;
  std::string GetParameterIndent() override;

  // A heading declares a routine: it answers true; a body only when it is a forward body.
  virtual bool IsForward() const { return true; }
  // The directives hold "external": the routine lives in another module, and its declaration is
  // complete without a body («procedure P; stdcall; external 'p.dll';»).
  virtual bool IsExternal() const;

  // The result type's names, then those of the parameter types, until the visitor is done.
  void VisitTypeNames(TDelphiNameVisitor& visitor);

  core::TDelphiRoutineKind GetKind() const;
  // Nothing when the kind is already that; "unknown routine kind" for a value above 5.
  void SetKind(core::TDelphiRoutineKind kind);

  TDelphiType* GetResultType() const { return ResultType_.get(); }
  // Empty without a result type.
  std::string GetResultTypeName() const { return TextOf(ResultType_.get()); }
  // ": Type" from the text; an empty text removes the colon and the type; a case-only change does
  // nothing.
  void SetResultTypeName(std::string_view typeName);

  // Directive queries, words compared ignoring case.
  core::TDelphiBinding GetBinding() const;
  core::TDelphiCallingConvention GetCallingConvention() const;
  bool IsAbstract() const;
  bool IsOverload() const;
  // The token after "message" ("dispid"); empty when absent or last.
  std::string GetMessage() const;
  std::string GetDispId() const;

  // The directives, created empty on first use.
  TDelphiDirectives& GetDirectives();
  TDelphiDirectives* DirectivesField() const { return Directives_.get(); }
  // Frees the old list and takes the new one.
  void SetDirectives(std::unique_ptr<TDelphiDirectives> directives);
  // Parser: appends a directive token (a ";" or a word) to the directive list.
  void AddDirectiveToken(std::unique_ptr<TDelphiSourceToken> token);

  // Whether this routine implements the declaration: the declaration is forward, the names, the result
  // types, the parameter counts and each parameter's name and type match.
  bool MatchesDeclaration(const TDelphiRoutineHeading* declaration) const;
  // Two types match when both are none or the same object, or, of one class, two type ids have the
  // same name (only the last parts compared when their part counts differ), other types the same text,
  // ignoring case.
  static bool TypesMatch(const TDelphiType* a, const TDelphiType* b);

  TDelphiSourceToken* GetClassToken() const { return ClassToken_.get(); }
  void SetClassToken(std::unique_ptr<TDelphiSourceToken> token) { ClassToken_ = std::move(token); }
  TDelphiSourceToken* GetKindToken() const { return KindToken_.get(); }
  TDelphiSourceToken* GetColonToken() const { return ColonToken_.get(); }
  TDelphiSourceToken* GetSemicolonToken() const { return SemicolonToken_.get(); }
  void SetSemicolonToken(std::unique_ptr<TDelphiSourceToken> token) { SemicolonToken_ = std::move(token); }

 protected:
  // Moves every part of the other heading (name, parameters, tokens, types, directives, documentation)
  // into this one, leaving the other empty.
  void TakePartsOf(TDelphiRoutineHeading& other);

 private:
  std::unique_ptr<TDelphiSourceToken> ClassToken_;
  std::unique_ptr<TDelphiSourceToken> KindToken_;
  std::unique_ptr<TDelphiDirectives> Directives_;
  std::unique_ptr<TDelphiSourceToken> ColonToken_;
  std::unique_ptr<TDelphiType> ResultType_;
  std::unique_ptr<TDelphiSourceToken> SemicolonToken_;
};

}  // namespace tw::delphi
