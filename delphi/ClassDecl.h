#pragma once
// A type declaration whose type is a class type: «TFoo = class(TBar) ... end;». The ";" belongs to the
// class type, so the declaration's own ";" is always none.

#include <memory>
#include <string_view>

#include "delphi/ClassType.h"
#include "delphi/TypeDecl.h"

namespace tw::delphi {

class TDelphiClassDecl : public TDelphiTypeDecl {
 public:
  // Parser: the name token, "=" and the class type, whose content gets this declaration.
  TDelphiClassDecl(std::unique_ptr<TDelphiSimpleName> nameToken, std::unique_ptr<TDelphiSourceToken> equalsToken,
                   std::unique_ptr<TDelphiClassType> classType);
  ~TDelphiClassDecl() override;
  // Fresh: «Name = class», then the class type's text: «TFoo = class\npublic\nend;».
  static std::unique_ptr<TDelphiClassDecl> Create(std::string_view name, std::unique_ptr<TDelphiClassType> classType);

  const char* ClassName() const override { return "TDelphiClassDecl"; }
  // The type declaration's children; the trailing documentation only when the class type has no "end"
  // (otherwise the class type writes it after its ancestors).
  TDelphiChildren Children() const override;
  // The comment after the ancestors or before the declaration, else the type section's comment for a
  // lone declaration on the keyword's line.
  TDelphiDocumentation* Documentation() override;
  // Rewrites the comment for the definition that owns it: the type section when the declaration shows
  // the section's comment.
  void SetDocumentationText(std::string_view text) override;
  // With "end": the first section's keyword, else its first member, else "end"; without: the next
  // declaration.
  TDelphiSourceItem* FollowingItem() const override;

  TDelphiClassType* GetClassType() const;

 private:
  // Set while the documentation is made without a trailing comment.
  bool LeadingOnly_ = false;
};

}  // namespace tw::delphi
