#pragma once
// A routine implementation: a heading with its optional class qualifier («procedure TClass.Name;») and
// one body token that holds everything after the heading's ";" and directives: the local declarations
// and the block up to its final ";", or the directive text of a routine without a block ("forward;",
// "external ...;").

#include <memory>
#include <string>
#include <string_view>

#include "delphi/RoutineHeading.h"

namespace tw::delphi {

class TDelphiRoutineBody : public TDelphiRoutineHeading {
 public:
  // Fresh: «\n\nprocedure Name;\nbegin\nend;» (the fresh heading and an empty block).
  TDelphiRoutineBody(core::TDelphiRoutineKind kind, std::string_view name, std::string_view resultTypeName);
  // Parser: takes over every part of the parsed heading, which is then freed empty, and the body
  // token (none when it is set later).
  TDelphiRoutineBody(std::unique_ptr<TDelphiRoutineHeading> heading, std::unique_ptr<TDelphiSourceToken> bodyToken);
  // Parser: a qualified implementation from the heading's parts, the class name and the "."; the body
  // token is set afterwards.
  TDelphiRoutineBody(std::unique_ptr<TDelphiSourceToken> kindToken, std::unique_ptr<TDelphiSourceToken> semicolonToken,
                     std::unique_ptr<TDelphiType> resultType, std::unique_ptr<TDelphiSourceToken> colonToken,
                     std::unique_ptr<TDelphiParameterList> parameters, std::unique_ptr<TDelphiSimpleName> nameToken,
                     std::unique_ptr<TDelphiSimpleName> classNameToken, std::unique_ptr<TDelphiSourceToken> dotToken);
  ~TDelphiRoutineBody() override;

  const char* ClassName() const override { return "TDelphiRoutineBody"; }
  TDelphiChildren Children() const override;
  std::string GetParameterIndent() override;

  // The body text, trimmed, begins with "forward" ("external"), ignoring case.
  bool IsForward() const override;
  bool IsExternal() const override;
  // A full body shows its heading without the block; a forward or external one its whole text.
  std::string GetHeadingText() const override;
  // The body token of a full body; else the inherited answer.
  TDelphiSourceItem* FollowingItem() const override;
  // The comment before the heading (the search ends at the heading's line); a comment after the body
  // is taken only for a forward or external body, since one after a block belongs to its statements.
  TDelphiDocumentation* Documentation() override;

  // The class qualifier; empty when unqualified.
  std::string GetClassName() const { return TextOf(ClassNameToken_.get()); }
  // An empty name removes the qualifier and its "."; else the qualifier is rewritten or made.
  void SetClassName(std::string_view name);

  TDelphiSimpleName* GetClassNameToken() const { return ClassNameToken_.get(); }
  TDelphiSourceToken* GetDotToken() const { return DotToken_.get(); }
  TDelphiSourceToken* GetBodyToken() const { return BodyToken_.get(); }
  void SetBodyToken(std::unique_ptr<TDelphiSourceToken> token) { BodyToken_ = std::move(token); }

 private:
  bool BodyBeginsWith(std::string_view word) const;

  std::unique_ptr<TDelphiSimpleName> ClassNameToken_;
  std::unique_ptr<TDelphiSourceToken> DotToken_;
  std::unique_ptr<TDelphiSourceToken> BodyToken_;
  // Set while the documentation of a full body is looked for: no trailing comment is considered.
  bool ScanningLeadingOnly_ = false;
};

}  // namespace tw::delphi
