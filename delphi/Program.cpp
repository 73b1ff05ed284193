/*
 * Adds to a project the bracketed parameter tokens that may follow a program's name. The three
 * tokens are owned here and everything else lives in the base classes, so Children has to merge
 * both sets into one sequence.
 */
#include "delphi/Program.h"

#include "delphi/Documentation.h"
namespace tw::delphi {

TDelphiProgram::TDelphiProgram(std::string_view name) : TDelphiProject(name) {
  // Replaces the kind token made by the base constructor, whose text starts with a line feed; a
  // program file starts directly with the word.
  SetKindToken(std::make_unique<TDelphiSourceToken>("program"));
}

TDelphiProgram::TDelphiProgram(std::unique_ptr<TDelphiSourceToken> kindToken, std::unique_ptr<TDelphiSourceToken> dotToken,
                               std::unique_ptr<TDelphiUnitSection> section, std::unique_ptr<TDelphiSourceToken> semicolonToken,
                               std::unique_ptr<TDelphiSourceToken> closeBracket,
                               std::unique_ptr<TDelphiSourceToken> parameterToken,
                               std::unique_ptr<TDelphiSourceToken> openBracket, std::unique_ptr<TDelphiSimpleName> nameToken)
    : TDelphiProject(std::move(kindToken), std::move(dotToken), nullptr, std::move(section), std::move(semicolonToken),
                     std::move(nameToken)),
      OpenBracket_(std::move(openBracket)),
      ParameterToken_(std::move(parameterToken)),
      CloseBracket_(std::move(closeBracket)) {}

TDelphiProgram::~TDelphiProgram() = default;

TDelphiChildren TDelphiProgram::Children() const {
  // The order is that of the source text: the brackets stand between name and semicolon, the block
  // and its dot at the end.
  return MakeChildren({LeadingDocumentationOf(), GetKindToken(), GetNameToken(), OpenBracket_.get(),
                       ParameterToken_.get(), CloseBracket_.get(), GetSemicolonToken(), TrailingDocumentationOf(),
                       GetSection(), GetBlockToken(), GetDotToken()});
}

}  // namespace tw::delphi
