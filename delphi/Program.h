#pragma once
// A program file: "program Name;" (optionally with a parameter list «(Input, Output)»), the
// declaration part and the main block.

#include <memory>
#include <string_view>

#include "delphi/Project.h"

namespace tw::delphi {

class TDelphiProgram : public TDelphiProject {
 public:
  // Fresh: «program Name;\n\nbegin\nend.».
  explicit TDelphiProgram(std::string_view name);
  // Parser: the heading's parts (the bracket and parameter tokens may be none; all are none for a
  // program without heading); the block and "." are taken later.
  TDelphiProgram(std::unique_ptr<TDelphiSourceToken> kindToken, std::unique_ptr<TDelphiSourceToken> dotToken,
                 std::unique_ptr<TDelphiUnitSection> section, std::unique_ptr<TDelphiSourceToken> semicolonToken,
                 std::unique_ptr<TDelphiSourceToken> closeBracket, std::unique_ptr<TDelphiSourceToken> parameterToken,
                 std::unique_ptr<TDelphiSourceToken> openBracket, std::unique_ptr<TDelphiSimpleName> nameToken);
  ~TDelphiProgram() override;

  const char* ClassName() const override { return "TDelphiProgram"; }
  TDelphiChildren Children() const override;

  TDelphiSourceToken* GetOpenBracket() const { return OpenBracket_.get(); }
  TDelphiSourceToken* GetParameterToken() const { return ParameterToken_.get(); }
  TDelphiSourceToken* GetCloseBracket() const { return CloseBracket_.get(); }

 private:
  std::unique_ptr<TDelphiSourceToken> OpenBracket_;
  std::unique_ptr<TDelphiSourceToken> ParameterToken_;
  std::unique_ptr<TDelphiSourceToken> CloseBracket_;
};

}  // namespace tw::delphi
