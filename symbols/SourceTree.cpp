/*
 * Builds the tree in two passes, first symbols from the current model and then units from the
 * parsed project, matching the second to the first by name. Symbols point into DelphiProject
 * without owning it, so they are unhooked or discarded before the project is replaced and bound
 * again afterwards. Engineering runs pass through RunOnCurrentSymbol, which checks the files, runs
 * the walk and reloads. A reload keeps the symbols and rebinds the units, while a refresh throws
 * them away and starts over.
 */
#include "symbols/SourceTree.h"

#include "core/DelphiUtilities.h"
#include "core/EventLogger.h"
#include "core/TarnwickMessage.h"
#include "delphi/SourceFile.h"
#include "parser/DelphiParser.h"
#include "platform/files/Paths.h"
#include "rose/DelphiModelProperties.h"
#include "rose/DelphiProjectChooser.h"
#include "rose/RoseUtilities.h"
#include "symbols/EngineeringStage.h"
#include "symbols/NamespaceSymbol.h"
#include "symbols/SymbolProgress.h"
#include "symbols/UnitSymbol.h"

namespace tw::symbols {
namespace {

constexpr const char* kProjectNotProcessed =
    "Delphi project could not be processed.\rNo code/model updating can be done.";

// A dotted name resolved from the symbol's own scopes only: the first part outward, every later
// part among the children of the symbol reached. Unlike FindQualified it never starts again from
// the root, which is what asks here.
TSourceSymbol* ResolveWithin(TSourceSymbol& symbol, const delphi::TDelphiQualifiedName* name,
                             const TSymbolClass& symbolClass) {
  // Parts count from 1 and there must be at least one, which both callers ensure. For A.B.C, A is
  // sought outward as a namespace, B as a namespace among A's children, and C among B's children
  // as symbolClass; a miss at any step gives null.
  const int32_t parts = name->ItemCount();
  if (parts == 1) return symbol.FindInScope(name->PartAt(1)->GetText(), symbolClass);
  const TSymbolClass& namespaceClass = TNamespaceSymbol::Class();
  TSourceSymbol* result = symbol.FindInScope(name->PartAt(1)->GetText(), namespaceClass);
  for (int32_t i = 2; i < parts && result != nullptr; ++i) result = result->FindChild(name->PartAt(i)->GetText(), namespaceClass);
  if (result != nullptr) result = result->FindChild(name->PartAt(parts)->GetText(), symbolClass);
  return result;
}

std::unique_ptr<delphi::TDelphiCompilationUnit> ParseProjectFile(const std::string& fileName) {
  return parser::TDelphiParser::ParseFile(fileName);
}

}  // namespace

const TSymbolClass& TSourceTree::Class() {
  // The address of this one static object is the identity that TSymbolClass compares. The false
  // keeps names as they are instead of deriving Delphi identifiers from them.
  static const TSymbolClass cls = TSymbolClass::Of<TSourceTree>("TSourceTree", &TPackageSymbol::Class(), false);
  return cls;
}

TSourceTree::TSourceTree(std::string name, const rose::Subsystem& subsystem,
                         std::unique_ptr<delphi::TDelphiProject> project)
    : TPackageSymbol(std::move(name)), RoseItemMap(std::make_unique<TRoseSymbolMap>()) {
  SetSubsystem(subsystem);
  if (subsystem) SetCategory(subsystem.GetModel().RootCategory());
  // The project moves into the member first, because the Delphi item is a plain pointer to the
  // object that the member now owns.
  DelphiProject = std::move(project);
  SetDelphiItem(DelphiProject.get());
}

TSourceTree::~TSourceTree() {
  CurrentPath.reset();
  RoseItemMap.reset();
  FreeContents();
  // The symbols are freed while the project is still alive, and the tree's own pointer to it is
  // cleared before the project is destroyed.
  SetDelphiItem(nullptr);
  DelphiProject.reset();
  ProjectFileName.clear();
}

std::unique_ptr<TSourceTree> TSourceTree::CreateRoot() { return std::make_unique<TSourceTree>("<root>"); }

std::unique_ptr<TSourceTree> TSourceTree::CreateForProject(const std::string& fileName) {
  std::unique_ptr<TSourceTree> tree = CreateRoot();
  // The name must be in place before the refresh, since OpenDelphiProject reads it. If the project
  // cannot be opened, the tree is still returned, with a null DelphiProject.
  tree->ProjectFileName = fileName;
  tree->RefreshSymbol();
  return tree;
}

// ---- names and texts

std::string TSourceTree::GetName() const {
  const rose::Model model = rose::theRoseApplication.CurrentModel();
  const std::string file = model ? model.GetFileName() : std::string();
  const std::string name(plat::FileNamePart(file));
  return name.empty() ? "Current Model" : name;
}

std::string TSourceTree::DelphiName() const {
  const std::string name(plat::FileNamePart(ProjectFileName));
  return name.empty() ? "Current Project" : name;
}

std::unique_ptr<delphi::TDelphiQualifiedName> TSourceTree::QualifiedName() const {
  return std::make_unique<delphi::TDelphiQualifiedName>();
}

// Unlike GetName, this keeps the folder in the model's file name.
std::string TSourceTree::PreviewText() {
  const rose::Model model = rose::theRoseApplication.CurrentModel();
  const std::string file = model ? model.GetFileName() : std::string();
  return file.empty() ? "Current Model" : file;
}

// ---- lookups and the map

TSourceSymbol* TSourceTree::FindQualified(const delphi::TDelphiQualifiedName* name, const TSymbolClass& symbolClass) {
  if (name == nullptr || name->ItemCount() == 0) return nullptr;
  if (TSourceSymbol* found = FindQualifiedInUnits(*this, name, symbolClass)) return found;
  return ResolveWithin(*this, name, symbolClass);
}

TSourceSymbol* TSourceTree::FindQualifiedInUnits(TPackageSymbol& package, const delphi::TDelphiQualifiedName* name,
                                                 const TSymbolClass& symbolClass) {
  // ResolveWithin reads part 1 unconditionally, so a null or empty name has to stop here.
  if (name == nullptr || name->ItemCount() == 0) return nullptr;
  for (TSourceSymbol* unit : package.Units) {
    if (unit->GetState() == TSymbolState::Obsolete) continue;
    if (TSourceSymbol* found = ResolveWithin(*unit, name, symbolClass)) return found;
  }
  // The package's own units are tried before any sub-package, depth first. An obsolete sub-package
  // is skipped with everything below it.
  for (TSourceSymbol* sub : package.SubPackages) {
    auto* subPackage = SymbolAs<TPackageSymbol>(sub);
    if (subPackage == nullptr || sub->GetState() == TSymbolState::Obsolete) continue;
    if (TSourceSymbol* found = FindQualifiedInUnits(*subPackage, name, symbolClass)) return found;
  }
  return nullptr;
}

TSourceSymbol* TSourceTree::FindSymbolForRoseItem(const rose::Item& item) {
  // The map is null during teardown and in the first steps of a refresh. Lookups then find nothing
  // and the two methods below do nothing, which lets symbols be freed without touching a map that
  // is gone.
  return RoseItemMap ? RoseItemMap->Find(item) : nullptr;
}

void TSourceTree::RegisterRoseItem(TSourceSymbol* symbol, const rose::Item& item) {
  if (RoseItemMap) RoseItemMap->Add(item, symbol);
}

void TSourceTree::UnregisterRoseItem(TSourceSymbol* symbol, const rose::Item& item) {
  if (RoseItemMap) RoseItemMap->Remove(item, symbol);
}

// ---- building the tree

bool TSourceTree::OpenDelphiProject() {
  if (ProjectFileName.empty()) {
    // An empty tree has no project file to read; nothing must be created under an empty name.
    DelphiProject.reset();
  } else {
    // The old project is handed over by move, so afterwards only the returned object may be used;
    // plain pointers to the old one must have been cleared by the caller.
    DelphiProject = delphi::TDelphiProject::OpenProject(std::move(DelphiProject), ProjectFileName, &ParseProjectFile);
  }
  if (!DelphiProject) {
    SetDelphiItem(nullptr);
    core::ShowWarningBox(kProjectNotProcessed);
    return false;
  }
  // Set after each successful open, whether the project object is new or the one carried over.
  DelphiProject->SetFileParser(&ParseProjectFile);
  return true;
}

void TSourceTree::RefreshSymbol() {
  delphi::TDelphiSourceFile::RestoreAll();
  // Dropped before the children, so that clearing them makes no map updates. CurrentPath is left
  // alone: it holds names, not pointers, and can be looked up in the rebuilt tree.
  RoseItemMap.reset();
  DropContext();
  SetSubsystem(rose::Subsystem());
  ClearChildren();
  // The new map must exist before model children are added, because RegisterRoseItem silently
  // drops a pairing when there is no map.
  RoseItemMap = std::make_unique<TRoseSymbolMap>();
  ResetContext();
  const rose::Model model = rose::theRoseApplication.CurrentModel();
  if (model) {
    const rose::Subsystem subsystem = model.RootSubsystem();
    SetSubsystem(subsystem);
    if (subsystem) SetCategory(subsystem.GetModel().RootCategory());
  }
  // Cleared before the open, which may free the project the item pointed to.
  SetDelphiItem(nullptr);
  // On failure the tree keeps its model item but stays without children.
  if (!OpenDelphiProject()) return;
  SetDelphiItem(DelphiProject.get());
  DelphiProject->ComputeClosure(DelphiProject.get());
  // The model side comes first, so that AttachProjectFile can find the unit symbols made here by
  // name and pair them instead of creating second ones.
  if (PeekRoseItem()) {
    AddRoseChildren();
    TSymbolProgressScope progress;
    AddCategoryClasses(Context().GetCategory());
    progress.End();
  }
  AddDelphiChildren();
}

void TSourceTree::AddDelphiChildren() {
  if (!DelphiProject) return;
  for (int32_t i = 1; i <= DelphiProject->UnitCount(); ++i) AttachProjectFile(DelphiProject->UnitAt(i));
}

void TSourceTree::AttachProjectFile(delphi::TDelphiUnit* unit) {
  if (unit == nullptr) return;
  // Keeps this unit's file current until the method returns, on both the found and the new path.
  delphi::TCurrentSourceFile current(*unit);
  const std::string name = unit->GetName();
  auto* found = SymbolAs<TUnitSymbol>(FindChild(name, TUnitSymbol::Class()));
  if (found != nullptr) {
    auto* package = SymbolAs<TPackageSymbol>(found->GetParent());
    SymbolCheck(this, package != nullptr, "AttachProjectFile: a unit outside a package");
    TUnitSymbol::CreateUnitForSourceFile(unit, *package, package->Units);
    // Marks each package from the unit's own up to, but not including, the tree. For a unit in
    // package B inside A, B and then A are marked; RefreshSymbol and ReloadProject set the tree's
    // own item.
    for (TPackageSymbol* p = package; p != nullptr && p != this; p = p->ParentPackage()) {
      p->SetDelphiProject(DelphiProject.get());
    }
    return;
  }
  const std::vector<std::string> folders = core::theDelphiUtilities->SplitPath(DelphiProject->GetUnitFolder(unit));
  AddSourceFileByPath(folders, 1, unit);
}

// ---- the current symbol and the drivers

TSourceSymbol* TSourceTree::CurrentSymbol() { return FindByQualifiedName(CurrentPath.get()); }

void TSourceTree::SetCurrentSymbol(TSourceSymbol* symbol) {
  CurrentPath.reset();
  if (symbol != nullptr) CurrentPath = symbol->TreePath();
}

// The tree parameter is there only to fit TRun. An exception from the walk skips StatusComplete
// and goes to RunOnCurrentSymbol.
void TSourceTree::RunForward(TSourceTree& /*tree*/, TSourceSymbol& symbol) {
  StatusStart(symbol, "Forward engineering");
  symbol.ForwardEngineerSymbol();
  StatusComplete("Forward engineering");
}

void TSourceTree::RunReverse(TSourceTree& /*tree*/, TSourceSymbol& symbol) {
  StatusStart(symbol, "Reverse engineering");
  symbol.ReverseEngineerSymbol();
  StatusComplete("Reverse engineering");
}

void TSourceTree::RunOnCurrentSymbol(TRun run) {
  // Taken before the checks, because a reload may remove the symbol; only the path can still be
  // compared afterwards.
  const std::unique_ptr<delphi::TDelphiQualifiedName> savedPath = CurrentSymbol()->TreePath();
  try {
    delphi::TDelphiSourceFile::RestoreAll();
    // The inner try handles files that changed before the walk: a log entry and a reload are
    // enough, and the run goes on. An EObsoleteSymbol from that reload or from the walk itself
    // reaches the outer handler, which rebuilds the tree.
    try {
      if (DelphiProject) TUnitSymbol::CheckFileUnchanged(DelphiProject.get());
      CheckAllUnits(*this);
    } catch (const EObsoleteSymbol& e) {
      core::theEventLog->Warning(e.what());
      ReloadProject();
    }
    // Looked up again, since the reload may have freed the earlier symbol.
    TSourceSymbol* current = CurrentSymbol();
    const std::unique_ptr<delphi::TDelphiQualifiedName> newPath = current->TreePath();
    // A lookup can stop at a surviving ancestor. If A.B.C has lost C, the symbol found is A.B, the
    // paths differ, and nothing is run on the wrong symbol.
    if (newPath->SameName(savedPath.get())) {
      run(*this, *current);
      ReloadProject();
    } else {
      core::theEventLog->Warning("Not found, operation aborted for " + savedPath->GetText());
    }
  } catch (const EObsoleteSymbol& e) {
    HandleObsoleteSymbol(e);
  }
}

void TSourceTree::HandleObsoleteSymbol(const EObsoleteSymbol& e) {
  core::ShowWarningBox(std::string(e.what()) + "\rA Refresh will be done.");
  RefreshSymbol();
}

void TSourceTree::CheckAllUnits(TPackageSymbol& package) {
  for (TSourceSymbol* unit : package.Units) {
    // Units in other states are not checked. The first changed file throws and so ends the whole
    // walk.
    if (unit->GetState() == TSymbolState::Normal) unit->CheckUnchanged();
  }
  for (TSourceSymbol* sub : package.SubPackages) {
    if (auto* subPackage = SymbolAs<TPackageSymbol>(sub)) CheckAllUnits(*subPackage);
  }
}

// ---- re-reading the project

void TSourceTree::ReloadProject() {
  delphi::TDelphiSourceFile::RestoreAll();
  // Must precede the open, as the old project may be freed there while units still refer to it.
  DetachUnits(*this);
  if (!OpenDelphiProject()) {
    // Without a project the detached units have nothing to bind to, so the whole tree is emptied,
    // model children included.
    ClearChildren();
    return;
  }
  DelphiProject->ComputeClosure(DelphiProject.get());
  // Three passes in fixed order: all units are bound, then all finish their remap, and then
  // project units are attached, which adds symbols for units new to the project.
  RebindUnits(*this);
  FinishRemapAll(*this);
  AddDelphiChildren();
  // DetachUnits cleared the tree's project too; this restores it even when no unit was bound.
  SetDelphiItem(DelphiProject.get());
}

void TSourceTree::DetachUnits(TPackageSymbol& package) {
  package.SetDelphiProject(nullptr);
  for (TSourceSymbol* unit : package.Units) {
    if (auto* unitSymbol = SymbolAs<TUnitSymbol>(unit)) unitSymbol->MarkForRemap();
  }
  for (TSourceSymbol* sub : package.SubPackages) {
    if (auto* subPackage = SymbolAs<TPackageSymbol>(sub)) DetachUnits(*subPackage);
  }
}

void TSourceTree::RebindUnits(TPackageSymbol& package) {
  for (TSourceSymbol* unit : package.Units) {
    auto* unitSymbol = SymbolAs<TUnitSymbol>(unit);
    if (unitSymbol == nullptr) continue;
    unitSymbol->ReMapUnit(DelphiProject->FindUnit(unitSymbol->Name()));
    // A package regains the project only through a unit that ended up with a Delphi item, so a
    // package whose units are all gone from the project stays without it.
    if (unitSymbol->GetDelphiItem() != nullptr) package.SetDelphiProject(DelphiProject.get());
  }
  for (TSourceSymbol* sub : package.SubPackages) {
    if (auto* subPackage = SymbolAs<TPackageSymbol>(sub)) RebindUnits(*subPackage);
  }
  // Runs after the sub-packages, so the mark climbs one level per return: a bound unit in A.B
  // marks B, leaving B marks A, and leaving A marks the tree.
  if (package.ParentPackage() != nullptr && DelphiProject && package.GetDelphiItem() != nullptr) {
    package.ParentPackage()->SetDelphiProject(DelphiProject.get());
  }
}

// A separate pass, so that each unit finishes its remap when all the others have been through
// ReMapUnit.
void TSourceTree::FinishRemapAll(TPackageSymbol& package) {
  for (TSourceSymbol* unit : package.Units) {
    if (auto* unitSymbol = SymbolAs<TUnitSymbol>(unit)) unitSymbol->FinishRemap();
  }
  for (TSourceSymbol* sub : package.SubPackages) {
    if (auto* subPackage = SymbolAs<TPackageSymbol>(sub)) FinishRemapAll(*subPackage);
  }
}

// ---- the project component

void TSourceTree::UpdateRoseItem() {
  if (!DelphiProject) return;
  rose::Module component = rose::TDelphiProjectChooser::RegisterProject(DelphiProject->GetFileName());
  // RegisterProject has logged why it answers none; there is nothing to mark then.
  if (!component) return;
  // The same kind text goes into both the ComponentKind property and the stereotype, keeping the
  // two in step.
  const std::string kind = rose::DelphiModelProperties::UnitKindToText(DelphiProject->Kind());
  rose::DelphiModelProperties::SetToolProperty(component, "ComponentKind", kind);
  component.SetStereotype(kind);
  component.SetLanguage("Delphi");
}

}  // namespace tw::symbols
