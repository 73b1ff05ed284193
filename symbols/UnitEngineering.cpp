// The unit symbol in the walks: the model side made and updated from the code, the code made and
// updated from the model, the file saved only when its text changed, and the re-binding to a
// re-read unit.

#include "core/EventLogger.h"
#include "delphi/Project.h"
#include "delphi/Unit.h"
#include "platform/files/Paths.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"
#include "symbols/EngineeringStage.h"
#include "symbols/PackageSymbol.h"
#include "symbols/SymbolChanges.h"
#include "symbols/SymbolProgress.h"
#include "symbols/UnitSymbol.h"

namespace tw::symbols {

namespace {

// The guard of MakeFileCurrent / RestoreFile: the file is restored on every path out.
class TUnitFile {
 public:
  explicit TUnitFile(TUnitSymbol& unit) : unit_(unit), token_(unit.MakeFileCurrent()) {}
  ~TUnitFile() {
    if (ended_) return;
    try {
      unit_.RestoreFile(token_);
    } catch (...) {
      // Unwinding already: the first failure is the one the caller sees.
    }
  }
  TUnitFile(const TUnitFile&) = delete;
  TUnitFile& operator=(const TUnitFile&) = delete;
  void End() {
    ended_ = true;
    unit_.RestoreFile(token_);
  }

 private:
  TUnitSymbol& unit_;
  bool token_;
  bool ended_ = false;
};

// Whether writing the unit would change its file: a unit never read from an existing file is
// written; one read from it is written only when its text is no longer the text that was read
// (unchanged spans write the bytes they were read from).
bool WritingChangesFile(delphi::TDelphiUnit& unit) {
  if (unit.GetFileName().empty() || !unit.IsLoaded() || !plat::PathExists(unit.GetFileName())) return true;
  delphi::TCurrentSourceFile current(unit);
  return unit.GetSourceText() != unit.Text();
}

}  // namespace

// ---- code to model

void TUnitSymbol::CreateRoseItem() {
  TPackageSymbol* package = GetPackage();
  SymbolCheck(this, package != nullptr, "CreateRoseItem: the parent is no package");
  rose::Module module = rose::theRoseUtilities->CreateModuleForFile(core::TDelphiUnitKind::Unit, ToModelText(Name()),
                                                                   package->GetSubsystem(), "");
  SetModule(module);
  module.SetStereotype(rose::TRoseUtilities::kUnitStereotype);
}

void TUnitSymbol::UpdateRoseItem() {
  rose::Module module = GetModule();
  delphi::TDelphiUnit* unit = GetDelphiUnit();
  SymbolCheck(this, unit != nullptr, "UpdateRoseItem: no Delphi unit");
  module.SetName(ToModelText(unit->GetName()));
  module.SetStereotype(rose::TRoseUtilities::kUnitStereotype);
  const std::string documentation = ToModelText(unit->GetDocumentationText());
  if (rose::Category category = GetUnitCategory()) {
    category.SetDocumentation(documentation);
    category.SetStereotype(rose::TRoseUtilities::kUnitStereotype);
  } else {
    module.SetDocumentation(documentation);
  }
  try {
    module.SetLanguage("Delphi");
  } catch (const std::exception&) {
    // A host that refuses the language keeps its own.
  }
  rose::DelphiModelProperties::SetToolProperty(module, rose::DelphiModelProperties::kComponentKind, "unit");
  rose::theRoseUtilities->SetModuleSourceFile(module, unit->GetFileName());
}

void TUnitSymbol::ReverseEngineerTree() {
  TUnitFile file(*this);
  TSymbolProgressScope progress;
  TNamespaceSymbol::ReverseEngineerTree();
  progress.End();
  file.End();
  Context_->LayoutIfCreated();
}

void TUnitSymbol::DeleteRoseItem() {
  const rose::Module module = GetModule();
  rose::theRoseUtilities->MoveModule(module);
  const rose::Category category = GetCategory();
  if (category) rose::theRoseUtilities->MoveCategory(category);
  const rose::Collection<rose::Class> classes = module.GetAssignedClasses();
  for (int i = 1; i <= classes.Count(); ++i) {
    const rose::Class cls = classes.GetAt(i);
    if (category && cls.ParentCategory().Is(category)) continue;
    rose::theRoseUtilities->MoveClass(cls);
  }
}

void TUnitSymbol::CheckRoseModifiable() {
  if (TPackageSymbol* package = GetPackage()) rose::theRoseUtilities->CheckModifiable(package->GetSubsystem());
  rose::theRoseUtilities->CheckModifiable(GetCategory());
}

// ---- model to code

void TUnitSymbol::CreateDelphiItem() {
  const std::string fileName = UnitFileName();
  // A unit whose file could not be read has left the project; a new unit would overwrite the
  // user's code, so nothing is made and the file keeps every byte.
  if (!fileName.empty() && plat::PathExists(fileName)) {
    core::theEventLog->Error("Unit file exists but could not be read: " + fileName);
    return;
  }
  delphi::TDelphiProject* project = OwningProject();
  SymbolCheck(this, project != nullptr, "CreateDelphiItem: no project");
  auto unit = std::make_unique<delphi::TDelphiUnit>(ToDelphiText(Name()));
  delphi::TDelphiUnit* created = unit.get();
  created->SetFileName(fileName);
  project->AddUnit(std::move(unit));
  SetDelphiUnit(created);
  project->AddUnitToUses(created);
}

void TUnitSymbol::UpdateDelphiItem() {
  delphi::TDelphiUnit* unit = GetDelphiUnit();
  SymbolCheck(this, unit != nullptr, "UpdateDelphiItem: no Delphi unit");
  delphi::TDelphiProject* project = OwningProject();
  if (!core::theDelphiUtilities->SameText(unit->GetName(), Name())) {
    if (project != nullptr) project->RemoveUnitFromUses(unit);
    {
      delphi::TCurrentSourceFile current(*unit);
      unit->SetName(ToDelphiText(Name()));
    }
    if (project != nullptr) project->AddUnitToUses(unit);
  }
  delphi::TCurrentSourceFile current(*unit);
  unit->SetDocumentationText(ToDelphiText(GetRoseDocumentation()));
}

void TUnitSymbol::ForwardEngineerTree() {
  TUnitFile file(*this);
  TSymbolProgressScope progress;
  TNamespaceSymbol::ForwardEngineerTree();
  progress.End();
  SaveSourceFile();
  file.End();
}

void TUnitSymbol::ForwardEngineerSymbol() {
  ForwardEngineerTree();
  if (delphi::TDelphiProject* project = OwningProject(); project != nullptr && project->IsModified()) project->Save();
}

void TUnitSymbol::SaveSourceFile() {
  if (IsObsolete()) return;
  delphi::TDelphiUnit* unit = GetDelphiUnit();
  if (unit == nullptr || !WritingChangesFile(*unit)) return;
  unit->Save();
}

void TUnitSymbol::CommentOutDelphiItem() {
  delphi::TDelphiUnit* unit = GetDelphiUnit();
  if (unit == nullptr) return;
  if (delphi::TDelphiProject* project = OwningProject()) {
    project->RemoveUnitFromUses(unit);
    RemovedUnit_ = project->RemoveUnit(unit);
  }
  core::theEventLog->Warning("Unit removed from project: " + Description());
  SetDelphiItem(nullptr);
  // The unit object lives on while its file is current (the walk's guard pops it first).
  FreeRemovedUnit();
}

// ---- changed files and re-binding

void TUnitSymbol::MarkForRemap() {
  delphi::TDelphiUnit* unit = GetDelphiUnit();
  if (GetState() != TSymbolState::Normal || unit == nullptr || !unit->IsChanged()) return;
  NeedsRemap_ = true;
  ClearChildren();
  SetDelphiItem(nullptr);
}

void TUnitSymbol::ReMapUnit(delphi::TDelphiCompilationUnit* newUnit) {
  SymbolCheck(this, NeedsRemap_ || static_cast<delphi::TDelphiDesignItem*>(newUnit) == GetDelphiItem(),
              "ReMapUnit: corrupted parse tree!");
  if (!NeedsRemap_) return;
  if (newUnit != nullptr && newUnit->CheckKind<delphi::TDelphiUnit>()) {
    SetDelphiUnit(static_cast<delphi::TDelphiUnit*>(newUnit));
  }
  if (!PeekRoseItem() && GetDelphiUnit() == nullptr) {
    core::theEventLog->Warning("Unit removed: " + Description());
    MarkObsolete();
    return;
  }
  StatusStart(*this, "Remapping");
  TUnitFile file(*this);
  if (PeekRoseItem()) {
    TSymbolProgressScope progress;
    AddRoseChildren();
    progress.End();
  }
  if (GetDelphiUnit() != nullptr) {
    TSymbolProgressScope progress;
    AddDelphiChildren();
    progress.End();
  }
  file.End();
}

void TUnitSymbol::FinishRemap() {
  if (GetState() != TSymbolState::Normal || !NeedsRemap_) return;
  NeedsRemap_ = false;
  TUnitFile file(*this);
  UpdateDiffersTree(*this);
  file.End();
}

void TUnitSymbol::UpdateDiffersTree(TSourceSymbol& symbol) {
  symbol.UpdateDiffers();
  const int32_t count = symbol.ChildCount();
  for (int32_t i = 1; i <= count; ++i) UpdateDiffersTree(*symbol.ChildAt(i));
}

}  // namespace tw::symbols
