#pragma once
// A field, variable or constant declaration: a value binding without modifier, with the parsed tokens
// that may stand between its value and its ";" ("absolute Target").

#include <memory>
#include <string>
#include <string_view>

#include "delphi/Tokens.h"
#include "delphi/TypeInfo.h"
#include "delphi/ValueBinding.h"

namespace tw::delphi {

class TDelphiField : public TDelphiValueBinding {
 public:
  TDelphiField();
  // Parser: the names, ":", the type, "=", the value and the ";" as parsed (each may be none).
  TDelphiField(std::unique_ptr<TDelphiSimpleNameList> names, std::unique_ptr<TDelphiSourceToken> colon,
               std::unique_ptr<TDelphiType> type, std::unique_ptr<TDelphiSourceToken> equals,
               std::unique_ptr<TDelphiSourceToken> value, std::unique_ptr<TDelphiSourceToken> terminator);
  // Parser: the names, ":" and the declaration's tail, whose type, "=", value and ";" are taken over
  // (the emptied tail is freed).
  TDelphiField(std::unique_ptr<TDelphiSimpleNameList> names, std::unique_ptr<TDelphiSourceToken> colon,
               std::unique_ptr<TDelphiTypeInfo> tail);
  ~TDelphiField() override;
  // Fresh: "Name : Type;", with " = value" before the ";" when a value is given.
  static std::unique_ptr<TDelphiField> Create(std::string_view name, std::string_view typeName, std::string_view value);
  std::unique_ptr<TDelphiValueBinding> NewBinding(std::string_view modifier, std::string_view name,
                                                  std::string_view typeName, std::string_view value) const override;

  const char* ClassName() const override { return "TDelphiField"; }
  TDelphiChildren Children() const override;
  // Its own source text when its section holds more than one item; else the section's (a lone "var"
  // declaration is shown with its keyword).
  std::string GetDeclarationText() const override;

  // Parser: the tokens between the value and the ";" ("absolute" and its target).
  void SetExtraTokens(std::unique_ptr<TDelphiSourceToken> first, std::unique_ptr<TDelphiSourceToken> second);
  TDelphiTokens* GetExtraTokens() const { return ExtraTokens_.get(); }

 private:
  std::unique_ptr<TDelphiTokens> ExtraTokens_;
};

}  // namespace tw::delphi
