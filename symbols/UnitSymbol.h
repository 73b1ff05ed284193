#pragma once
// A unit symbol pairs one unit of the project (one ".pas" file) with a module of the component
// view whose stereotype is "Unit". In the logical view the unit has a category of its own, named
// after it, holding the classes of its types, and it may have a unit-level class of its name that
// holds the unit's variables and routines. The unit symbol owns the symbols of its types and of its
// unit-level members; it is the scope in which type names are resolved through the uses clauses;
// it makes its file the current source file while its subtree is edited, saves the file afterwards
// (only when the text changed), notices when the file changed on disk, and binds itself again to
// the re-read unit. Its parent is a package symbol.

#include <memory>
#include <string>
#include <string_view>

#include "rose/DesignContext.h"
#include "rose/DesignContextOwner.h"
#include "symbols/NamespaceSymbol.h"
#include "symbols/SymbolSet.h"
#include "symbols/TypeSymbolUnit.h"

namespace tw::delphi {
class TDelphiCompilationUnit;
class TDelphiSourceFile;
class TDelphiUnit;
}  // namespace tw::delphi

namespace tw::symbols {

class TPackageSymbol;

class TUnitSymbol : public TNamespaceSymbol, public rose::TDesignContextOwner, public TTypeSymbolUnit {
 public:
  explicit TUnitSymbol(std::string name);
  // Frees the child sets and the design context, then drops the unit-level class (it leaves the
  // map), then the base goes. A unit that left the project is freed last.
  ~TUnitSymbol() override;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // ---- class operations

  // The unit symbol of a module that stands for a unit (by "ComponentKind" or its file's
  // extension); none for another module.
  static TUnitSymbol* CreateUnitForModule(const rose::Module& module, TSourceSymbol& parent, TSymbolSet& parentSet,
                                          const TSymbolClass& symbolClass = Class());
  // The unit symbol of a unit file; the parent package gets the owning project. A program,
  // library or package file gives a warning and none.
  static TUnitSymbol* CreateUnitForSourceFile(delphi::TDelphiSourceFile* sourceFile, TPackageSymbol& parent,
                                              TSymbolSet& parentSet, const TSymbolClass& symbolClass = Class());
  // EObsoleteSymbol "File has changed: " + the file name when the file changed on disk.
  static void CheckFileUnchanged(const delphi::TDelphiSourceFile* sourceFile);

  // ---- overrides

  int32_t ChildCount() const override;
  TSourceSymbol* ChildAt(int32_t index) const override;
  // The unit's name alone: packages above it take no part.
  std::unique_ptr<delphi::TDelphiQualifiedName> QualifiedName() const override;
  std::string PreviewText() override;
  std::string SourceText() override { return UnitFileName(); }
  void CheckUnchanged() override;
  // The unit itself for its own name, else among its children.
  TSourceSymbol* FindChild(std::string_view name, const TSymbolClass& symbolClass) const override;
  // Its children, then the units it uses; never the parent.
  TSourceSymbol* FindInScope(std::string_view name, const TSymbolClass& symbolClass) override;
  TSourceSymbol* EnclosingUnit() override { return this; }
  void UpdateDiffers() override;
  void ForwardEngineerSymbol() override;
  void ReverseEngineerSymbol() override { ReverseEngineerTree(); }
  void TakeDelphiItem(TSourceSymbol& other) override;
  void AttachRoseItem(const rose::Item& item) override;
  void AttachDelphiItem(delphi::TDelphiDesignItem* item) override;
  void AddRoseChildren() override;
  void AddDelphiChildren() override;
  void ClearChildren() override;
  void DeleteRoseItem() override;
  void CommentOutDelphiItem() override;
  std::string Description() const override;
  void CreateRoseItem() override;
  void UpdateRoseItem() override;
  void CreateDelphiItem() override;
  void UpdateDelphiItem() override;
  void CheckRoseModifiable() override;
  void ForwardEngineerTree() override;
  void ReverseEngineerTree() override;
  void ShowStatus(std::string_view text) override;
  bool BeginChanges() override { return MakeFileCurrent(); }
  void SaveChanges() override { SaveSourceFile(); }
  void EndChanges(bool token) override { RestoreFile(token); }

  rose::Class GetRoseMemberClass() override { return GetUnitClass(); }
  rose::Module GetRoseModule() override { return GetModule(); }
  delphi::TDelphiValueName* AddField(const std::string& name, const std::string& typeText,
                                     core::TDelphiVisibility visibility) override;
  // Public in the interface section, private in the implementation section.
  core::TDelphiVisibility GetMemberVisibility(delphi::TDelphiDefinition* item) override;
  void SetMemberVisibility(TSourceSymbol& member, core::TDelphiVisibility visibility) override;
  bool HasMemberVisibility() override { return true; }
  TSymbolSet* GetAttributeSet() override { return &Attributes; }

  // Writes the unit unless the symbol or an ancestor is obsolete, and only when the text it would
  // write differs from the file's: an unchanged unit keeps its file, its time stamp and its backup.
  virtual void SaveSourceFile();

  // ---- the two sides

  rose::Module GetModule() override;
  void SetModule(const rose::Module& module) { SetRoseItem(module); }
  delphi::TDelphiUnit* GetDelphiUnit() const override;
  void SetDelphiUnit(delphi::TDelphiUnit* unit);
  TPackageSymbol* GetPackage() const;
  // The unit's file: the Delphi unit's; else the module's source file; else the project's root
  // folder, the folder path of the category that holds the unit's category, the name and ".pas";
  // else the name and ".pas".
  std::string UnitFileName();
  // The category's documentation when the unit has a category, else the module's.
  std::string GetRoseDocumentation();

  // ---- scope and uses

  // The units of the interface uses clause from the last to the first, then those of the
  // implementation uses clause likewise, then "System": the first that has the name answers.
  TSourceSymbol* FindInUsedUnits(std::string_view name, const TSymbolClass& symbolClass);
  // The unit symbol of the name anywhere in the tree, else a package of the name.
  TSourceSymbol* FindUnitByName(std::string_view unitName);
  // Names the used unit in a uses clause: in the interface (moved there from the implementation)
  // unless inImplementation; else in the implementation unless either clause names it. Never the
  // unit "System" or the root.
  void AddUsedUnit(TSourceSymbol* usedUnit, bool inImplementation) override;

  // ---- the current file

  // Makes the unit's file current when it is not; answers whether it did.
  bool MakeFileCurrent();
  void RestoreFile(bool token);

  // ---- changed files and re-binding

  void MarkForRemap();
  // The symbol binds itself to the re-read unit of its name (which may be none).
  void ReMapUnit(delphi::TDelphiCompilationUnit* newUnit);
  void FinishRemap();
  bool NeedsRemap() const { return NeedsRemap_; }

  void AddClassToDiagram(const rose::Class& roseClass) override { Context_->AddClassToDiagram(roseClass); }

  // ---- the unit's category and unit-level class

  // The first class assigned to the module that is not in "Deleted Items".
  rose::Class FirstModuleClass();
  // Finds, never creates, the unit's category.
  void FindUnitCategory();
  void EnsureUnitCategory() override;
  rose::Category GetCategory() override;
  rose::Category GetUnitCategory();
  void GetOrCreateUnitClass();
  rose::Class GetUnitClass();
  void SetUnitClass(const rose::Class& roseClass);
  // The stored unit-level class, unchecked.
  const rose::Class& PeekUnitClass() const { return UnitClass_; }

  rose::TDesignContext& Context() { return *Context_; }
  TSymbolSet& TypeSet() override { return Types; }

  // ---- the design context's owner
  std::string ContextDescription() const override { return Description(); }
  void CheckContextCategory(const rose::Category& category) const override { CheckRoseItem(*this, category); }
  void RegisterContextCategory(const rose::Category& category) override { RegisterRoseItem(this, category); }
  void UnregisterContextCategory(const rose::Category& category) override { UnregisterRoseItem(this, category); }

  TSymbolSet Attributes;
  TSymbolSet Associations;
  TSymbolSet Operations;
  TSymbolSet Types;

 private:
  // UpdateDiffers on the unit and each descendant, parents first.
  static void UpdateDiffersTree(TSourceSymbol& symbol);
  // Frees a unit that left the project once no current-file entry holds it.
  void FreeRemovedUnit();

  rose::Class UnitClass_;
  std::unique_ptr<rose::TDesignContext> Context_;
  bool NeedsRemap_ = false;
  // The file MakeFileCurrent made current, so the pair closes on it even when the unit left the
  // project in between.
  delphi::TDelphiSourceFile* PushedFile_ = nullptr;
  // A unit commented out: out of the project, kept until its file is no longer current.
  std::unique_ptr<delphi::TDelphiUnit> RemovedUnit_;
};

}  // namespace tw::symbols
