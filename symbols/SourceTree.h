#pragma once
// The root symbol of an open Delphi project. It owns the parsed project and the map from model
// items to symbols, builds the whole symbol tree from the model and the project, and drives
// forward and reverse engineering on the symbol the user chose. That symbol is held as its tree
// path, so it is found again after every re-read; before a walk the project and unit files are
// checked for changes on disk, and after it the project is re-read and the units bound again.
// When the tree no longer matches the model or the files, the user is warned and the tree rebuilt.

#include <memory>
#include <string>

#include "delphi/Names.h"
#include "delphi/Project.h"
#include "symbols/ObsoleteSymbol.h"
#include "symbols/PackageSymbol.h"
#include "symbols/RoseSymbolMapper.h"

namespace tw::symbols {

class TSourceTree : public TPackageSymbol {
 public:
  // What a driver runs on the current symbol.
  using TRun = void (*)(TSourceTree& tree, TSourceSymbol& symbol);

  // The package with the name; a new map; the subsystem as the tree's model item (its model's root
  // category as the design context's); the project (none allowed) as the Delphi item.
  TSourceTree(std::string name, const rose::Subsystem& subsystem = rose::Subsystem(),
              std::unique_ptr<delphi::TDelphiProject> project = nullptr);
  // The map goes first, so the children and the design context, freed next, leave no entries to
  // remove; the project goes after the symbols that point into it.
  ~TSourceTree() override;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // An empty tree: no project, no children.
  static std::unique_ptr<TSourceTree> CreateRoot();
  // A tree over the project file, built by a whole refresh.
  static std::unique_ptr<TSourceTree> CreateForProject(const std::string& fileName);

  // ---- overrides

  // The current model's file name without folder; "Current Model" when it has none.
  std::string GetName() const override;
  // The project file's name without folder; "Current Project" when there is none.
  std::string DelphiName() const override;
  // Empty: the tree adds no part to its descendants' names.
  std::unique_ptr<delphi::TDelphiQualifiedName> QualifiedName() const override;
  std::string PreviewText() override;
  std::string SourceText() override { return ProjectFileName; }
  // Sought in every unit of the project first, then from the tree itself.
  TSourceSymbol* FindQualified(const delphi::TDelphiQualifiedName* name, const TSymbolClass& symbolClass) override;
  delphi::TDelphiProject* OwningProject() override { return DelphiProject.get(); }
  void UpdateDiffers() override { SetDiffers(false); }
  // Each unit of the project, in the project's order, paired with a unit symbol.
  void AddDelphiChildren() override;
  // Rebuilds the whole tree from the current model and the project file.
  void RefreshSymbol() override;
  void MarkObsolete() override { ClearChildren(); }
  TSourceSymbol* FindSymbolForRoseItem(const rose::Item& item) override;
  void RegisterRoseItem(TSourceSymbol* symbol, const rose::Item& item) override;
  void UnregisterRoseItem(TSourceSymbol* symbol, const rose::Item& item) override;
  std::string Description() const override { return "entire system"; }
  // Registers the project file as a component of the model, marked with the project's kind.
  void UpdateRoseItem() override;
  void UpdateDelphiItem() override {}

  // ---- the current symbol and the drivers

  // The stored path found again: its deepest surviving match, or the tree.
  TSourceSymbol* CurrentSymbol();
  // Stores the symbol's path (none clears it).
  void SetCurrentSymbol(TSourceSymbol* symbol);
  void ForwardEngineerCurrent() { RunOnCurrentSymbol(&RunForward); }
  void ReverseEngineerCurrent() { RunOnCurrentSymbol(&RunReverse); }
  // Checks the files, runs the walk when the current symbol is still there, re-reads the project.
  // A symbol gone obsolete on the way rebuilds the tree; other exceptions reach the caller.
  void RunOnCurrentSymbol(TRun run);
  static void RunForward(TSourceTree& tree, TSourceSymbol& symbol);
  static void RunReverse(TSourceTree& tree, TSourceSymbol& symbol);
  // The warning box with the message and "\rA Refresh will be done.", then a whole refresh.
  void HandleObsoleteSymbol(const EObsoleteSymbol& e);
  // Re-reads the project and binds the unit symbols again by name; the model side stays.
  void ReloadProject();
  // EObsoleteSymbol when a file of a unit of the package, or below it, changed on disk.
  static void CheckAllUnits(TPackageSymbol& package);
  // Pairs one unit of the project with a unit symbol: the one of its name anywhere in the tree, or
  // a new one placed by the unit's folders.
  void AttachProjectFile(delphi::TDelphiUnit* unit);
  // The dotted name resolved inside each unit of the package that is not obsolete, then in each
  // sub-package; the first answer wins.
  static TSourceSymbol* FindQualifiedInUnits(TPackageSymbol& package, const delphi::TDelphiQualifiedName* name,
                                             const TSymbolClass& symbolClass);

  std::unique_ptr<delphi::TDelphiProject> DelphiProject;
  std::string ProjectFileName;
  std::unique_ptr<TRoseSymbolMap> RoseItemMap;
  std::unique_ptr<delphi::TDelphiQualifiedName> CurrentPath;

 private:
  // Reads the project file into DelphiProject (the object kept when its file did not change); with
  // none, the warning box. Answers whether a project resulted.
  bool OpenDelphiProject();
  static void DetachUnits(TPackageSymbol& package);
  void RebindUnits(TPackageSymbol& package);
  static void FinishRemapAll(TPackageSymbol& package);
};

}  // namespace tw::symbols
