#pragma once
// A declaration of the tree. It belongs to a definition section (not owned: the section owns it) and
// may carry a documentation comment, which it owns and creates on first use by taking the comment
// out of the whitespace around it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "delphi/DocumentationStyle.h"
#include "delphi/SourceItem.h"

namespace tw::delphi {

class TDelphiDefinitionSection;
class TDelphiDocumentation;
class TDelphiLeadingDocumentation;
class TDelphiTrailingDocumentation;

class TDelphiDefinition : public TDelphiSourceItem {
 public:
  TDelphiDefinition();
  // Frees the documentation. The definition is not taken out of its section: the section removes it
  // before freeing it.
  ~TDelphiDefinition() override;

  const char* ClassName() const override { return "TDelphiDefinition"; }
  TDelphiDefinition* IfDefinition() override { return this; }

  // True without a section; False when the section is empty; else whether this is its first (last)
  // item.
  virtual bool IsFirstInSection() const;
  virtual bool IsLastInSection() const;
  // The documentation comment as plain text; empty without documentation.
  virtual std::string GetDocumentationText();
  // Rewrites the documentation comment from the text.
  virtual void SetDocumentationText(std::string_view text);
  virtual bool CanHaveDocumentation() const { return true; }
  // The documentation, created on first use; sections answer none.
  virtual TDelphiDocumentation* Documentation();
  // The source item after this definition: the next item of the section, the section's own following
  // item after its last one, none without a section.
  virtual TDelphiSourceItem* FollowingItem() const;

  // Makes sure the documentation exists first, so that a comment belonging to the definition has left
  // the surrounding whitespace, then answers the line's indentation.
  std::string GetIndent() override;

  TDelphiDefinitionSection* GetSection() const { return Section_; }
  // Takes the definition out of another section it is in (that section lets go of it without freeing
  // it: the new owner holds it), then records the new one.
  void SetSection(TDelphiDefinitionSection* section);

  // The documentation field as it is, none while not yet created.
  TDelphiDocumentation* GetDocumentationField() const { return Documentation_.get(); }
  // Installs a documentation made elsewhere (a copy of another definition's comment); the old one is
  // freed.
  void SetDocumentationField(std::unique_ptr<TDelphiDocumentation> documentation);
  // The field, first made from the comments around the definition when it is none. Not virtual, so it
  // also yields the comment of a section whose Documentation answers none.
  TDelphiDocumentation* GetOrCreateDocumentation();
  // The field, first made as a leading (trailing) documentation when it is none.
  TDelphiDocumentation* GetOrCreateLeadingDocumentation();
  TDelphiDocumentation* GetOrCreateTrailingDocumentation();
  // The documentation when it is of that kind, else none; node classes list them first and last among
  // their children.
  TDelphiLeadingDocumentation* LeadingDocumentationOf() const;
  TDelphiTrailingDocumentation* TrailingDocumentationOf() const;

  // None for a missing documentation.
  static TDelphiDocumentationStyle DocumentationStyleOf(const TDelphiDocumentation* documentation);
  // first, unless first has style none and second another style.
  static TDelphiDocumentation* PreferDocumented(TDelphiDocumentation* first, TDelphiDocumentation* second);

 private:
  TDelphiDefinitionSection* Section_ = nullptr;
  std::unique_ptr<TDelphiDocumentation> Documentation_;
};

}  // namespace tw::delphi
