#pragma once
// Class, interface, dispinterface and object types: «class(TBase, IFoo) ... end;». The type holds its
// keyword, its ancestors, its visibility sections, "end" and the ";" after it. It answers which kind it
// is and which visibility a member has, and adds fields, routine headings and properties in the right
// visibility section with the layout of their neighbours.

#include <memory>
#include <string>
#include <string_view>

#include "core/DelphiUtilities.h"
#include "delphi/ClassHeritage.h"
#include "delphi/ClassSection.h"
#include "delphi/CompoundTypes.h"
#include "delphi/SourceItemVisitor.h"
#include "delphi/SourceToken.h"
#include "delphi/ValueName.h"

namespace tw::delphi {

class TDelphiDefinition;
class TDelphiProperty;
class TDelphiRoutineHeading;

class TDelphiClassType : public TDelphiCompoundType {
 public:
  // Parser, for a class without members or a forward declaration (no "end"): an empty content of
  // level 1. The GUID token and the heritage may be none.
  TDelphiClassType(std::unique_ptr<TDelphiSourceToken> keywordToken, std::unique_ptr<TDelphiSourceToken> semicolonToken,
                   std::unique_ptr<TDelphiSourceToken> endToken, std::unique_ptr<TDelphiSourceToken> guidToken,
                   std::unique_ptr<TDelphiHeritage> heritage);
  // Parser, for a class body: the content, "end" and ";"; the keyword, the heritage and the GUID token
  // are set afterwards by their setters.
  TDelphiClassType(std::unique_ptr<TDelphiClassContent> content, std::unique_ptr<TDelphiSourceToken> semicolonToken,
                   std::unique_ptr<TDelphiSourceToken> endToken);
  ~TDelphiClassType() override;
  // Fresh: « class\npublic\nend;».
  static std::unique_ptr<TDelphiClassType> Create();

  const char* ClassName() const override { return "TDelphiClassType"; }
  // The packed token, the keyword, the heritage, the GUID token, the declaration's trailing
  // documentation (only with "end"), the content, "end" and ";".
  TDelphiChildren Children() const override;
  // The packed token, the keyword and the heritage.
  std::string GetHeadingText() const override;

  // The content's walk over the sections (a design-item visitor descends into each section).
  void ForEachMember(TDelphiSourceItemVisitor& visitor) const;
  // A field «Name : Type;» in the last section of the visibility whose last member is a field, else in
  // a new section; answers its name.
  TDelphiValueName* AddField(std::string_view name, std::string_view typeName, core::TDelphiVisibility visibility);
  // A fresh routine heading at the end of the last section of the visibility, or of a new one. The
  // add operations put the members of an interface or dispinterface in its last section whatever
  // the visibility, or in a new section without keyword.
  TDelphiRoutineHeading* AddRoutine(core::TDelphiRoutineKind kind, std::string_view name,
                                    std::string_view resultTypeName, core::TDelphiVisibility visibility);
  // A fresh property in the last section when it has the visibility, else in a new one.
  TDelphiProperty* AddProperty(std::string_view name, std::string_view typeName, core::TDelphiVisibility visibility);

  // The visibility of the section that holds the member; "item not in class section: " + its text when
  // no class section holds it.
  core::TDelphiVisibility GetItemVisibility(const TDelphiDefinition* item) const;
  // Moves the member (a field name with a declaration of its own) to the end of a section of the
  // visibility; nothing when it has that visibility already or the type is an interface.
  void SetItemVisibility(TDelphiDefinition* item, core::TDelphiVisibility visibility);

  // No "end" and no ancestors: «class;».
  bool IsForward() const;
  core::TDelphiClassKind GetKind() const;
  // The keyword becomes the kind's word; an interface or dispinterface empties every section keyword.
  void SetKind(core::TDelphiClassKind kind);
  bool IsInterface() const;
  void SetInterface(bool value);

  // The heritage, created empty on first use.
  TDelphiHeritage* GetHeritage();
  // The heritage as it is; none while not yet created.
  TDelphiHeritage* HeritageField() const { return Heritage_.get(); }
  // Frees the old heritage.
  void SetHeritage(std::unique_ptr<TDelphiHeritage> heritage) { Heritage_ = std::move(heritage); }
  // Parser: the bracketed interface identifier after the ancestors, as one token.
  void SetGuidToken(std::unique_ptr<TDelphiSourceToken> token) { GuidToken_ = std::move(token); }
  // Makes "end" for a forward declaration before its first member is added.
  void EnsureEnd();

  TDelphiClassContent* GetContent() const { return Content_.get(); }
  TDelphiSourceToken* GetGuidToken() const { return GuidToken_.get(); }
  TDelphiSourceToken* GetEndToken() const { return EndToken_.get(); }
  TDelphiSourceToken* GetSemicolonToken() const { return SemicolonToken_.get(); }

 private:
  // The last section of the visibility, none when the content has none.
  TDelphiClassSection* LastSectionOf(core::TDelphiVisibility visibility) const;
  // A fresh section of the visibility appended to the content with layout.
  TDelphiClassSection* NewSectionOf(core::TDelphiVisibility visibility);
  // Where members of an interface go, whatever their visibility: the last section, else a new one
  // without keyword (Delphi accepts no visibility in an interface).
  TDelphiClassSection* InterfaceTarget();
  TDelphiClassSection* FieldTarget(core::TDelphiVisibility visibility);
  TDelphiClassSection* RoutineTarget(core::TDelphiVisibility visibility);
  // A field may go without ";" only directly before "end": every other one gets a ";" once members
  // are added or moved behind it.
  void TerminateFields();

  std::unique_ptr<TDelphiHeritage> Heritage_;
  std::unique_ptr<TDelphiSourceToken> GuidToken_;
  std::unique_ptr<TDelphiClassContent> Content_;
  std::unique_ptr<TDelphiSourceToken> EndToken_;
  std::unique_ptr<TDelphiSourceToken> SemicolonToken_;
};

}  // namespace tw::delphi
