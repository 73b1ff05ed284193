#pragma once
// A unit file: "unit Name;", the interface section, the implementation section, the closing part and
// ".". Besides reading, a unit takes the edits of the symbol layer: new variables, types, classes and
// routines, a type declaration replaced by a new one, and declarations moved between its sections.
// Public and published place a declaration in the interface, private and protected in the
// implementation.

#include <memory>
#include <string>
#include <string_view>

#include "core/DelphiUtilities.h"
#include "delphi/CompilationUnit.h"
#include "delphi/UnitSection.h"
#include "delphi/ValueName.h"

namespace tw::delphi {

class TDelphiClassDecl;
class TDelphiRoutineBody;

class TDelphiUnit : public TDelphiCompilationUnit {
 public:
  // Fresh: «\nunit Name;\n\ninterface\n\nimplementation\n\nend.».
  explicit TDelphiUnit(std::string_view name);
  // Parser: the parts of the unit file.
  TDelphiUnit(std::unique_ptr<TDelphiSourceToken> kindToken, std::unique_ptr<TDelphiSimpleName> nameToken,
              std::unique_ptr<TDelphiSourceToken> semicolonToken, std::unique_ptr<TDelphiInterfaceSection> interfaceSection,
              std::unique_ptr<TDelphiImplSection> implSection, std::unique_ptr<TDelphiSourceToken> blockToken,
              std::unique_ptr<TDelphiSourceToken> dotToken);
  ~TDelphiUnit() override;

  const char* ClassName() const override { return "TDelphiUnit"; }
  TDelphiChildren Children() const override;
  std::string DefaultFileName() const override;
  static core::TDelphiUnitKind ClassKind() { return core::TDelphiUnitKind::Unit; }
  core::TDelphiUnitKind Kind() const override { return ClassKind(); }
  // The interface uses clause's units, then the implementation's.
  void ComputeClosure(TDelphiCompilationUnit* inProject) override;
  TDelphiSourceItem* SectionFollowingItem(const TDelphiUnitSection* section) const override;

  TDelphiInterfaceSection* GetInterfaceSection() const;
  TDelphiImplSection* GetImplementationSection() const { return ImplSection_.get(); }
  // None makes a fresh implementation section.
  void SetImplementationSection(std::unique_ptr<TDelphiImplSection> section);

  // Public when the item lies in the interface section, private when in the implementation; the
  // internal error "item not in unit section: " + the item's text otherwise.
  core::TDelphiVisibility ItemSection(const TDelphiDefinition* item) const;

  // A var section of its own holding «Name : Type» (with " = Value" when given); answers the name.
  TDelphiValueName* AddVariable(std::string_view name, std::string_view typeName, core::TDelphiVisibility visibility,
                                std::string_view value);
  // A type section of its own holding the declaration on the keyword's line.
  void AddTypeDecl(std::unique_ptr<TDelphiDefinition> decl, core::TDelphiVisibility visibility);
  // A fresh class declaration added with AddTypeDecl.
  TDelphiClassDecl* AddClass(std::string_view name, core::TDelphiVisibility visibility);
  // A heading in the interface for public and published; else a body in the implementation.
  TDelphiDefinition* AddRoutine(core::TDelphiRoutineKind kind, std::string_view name, std::string_view resultTypeName,
                                core::TDelphiVisibility visibility);
  // A fresh body, qualified by the class name when it is not empty, in the implementation.
  TDelphiRoutineBody* AddRoutineBody(core::TDelphiRoutineKind kind, std::string_view className, std::string_view name,
                                     std::string_view resultTypeName);
  // Puts the new declaration in place of the old one, which is wrapped as deleted code.
  void ReplaceTypeDecl(TDelphiDefinition* oldDecl, std::unique_ptr<TDelphiDefinition> newDecl);
  // Moves a declaration to the section that the visibility chooses; nothing when it is there already,
  // and nothing but a logged warning when it stands in a conditional block.
  void MoveToSection(TDelphiDefinition* item, core::TDelphiVisibility visibility);

 private:
  TDelphiUnitSection* SectionFor(core::TDelphiVisibility visibility) const;
  // The variable, constant or type declaration that holds the item, alone in a section of its own
  // (the section that is then moved).
  TDelphiDefinition* IsolateValueName(TDelphiValueName* name);
  TDelphiDefinition* IsolateTypeDecl(TDelphiDefinition* decl);
  // The routine preparations of a move; answer the definition to move, or none when nothing moves.
  // restOfLine receives what stands after the routine on its last line (see TakeRestOfLine).
  TDelphiDefinition* PrepareRoutineForImplementation(TDelphiDefinition* item, std::string& restOfLine);
  TDelphiDefinition* PrepareRoutineForInterface(TDelphiDefinition* item, std::string& restOfLine);
  // The comments and compiler directives after the declaration on its last line («; {$EXTERNALSYM
  // P} // P.»), taken out of the whitespace in front of the next token so that they move with it
  // (see RestOfLine.h); PutRestOfLine puts them back after the declaration at its new place.
  static std::string TakeRestOfLine(TDelphiDefinition* item);
  static void PutRestOfLine(TDelphiDefinition* item, const std::string& line);

  std::unique_ptr<TDelphiImplSection> ImplSection_;
};

}  // namespace tw::delphi
