// The base bodies of the three walks of the symbol tree (refresh, forward and reverse engineering),
// the recursions with their error guard, and the creation of missing items ancestors first.
//
// Every BeginChanges / EndChanges pair and every progress report is held by a scope guard, so an
// exception never leaves a file current or a report running: unwinding restores the files and
// frees the report without its total, and nothing is saved.

#include "core/EventLogger.h"
#include "delphi/Project.h"
#include "symbols/EngineeringStage.h"
#include "symbols/SourceSymbol.h"
#include "symbols/SymbolChanges.h"
#include "symbols/SymbolProgress.h"

namespace tw::symbols {

namespace {

// Runs one symbol's steps. EObsoleteSymbol leaves the whole walk; any other failure is logged with
// the stage the symbol had reached, and the walk goes on with the next sibling. When errors are
// raised rather than only logged, the logging raises, and each level above adds its own context.
template <class Steps>
void Guarded(const TSourceSymbol& symbol, const TEngineeringStage& stage, Steps steps) {
  try {
    steps();
  } catch (const EObsoleteSymbol&) {
    throw;
  } catch (const std::exception& error) {
    core::theEventLog->Error(std::string(error.what()) + StageContext(stage, symbol));
  }
}

}  // namespace

void TSourceSymbol::RefreshSymbol() {
  StatusStart(*this, "Refreshing");
  ClearChildren();
  TSymbolChanges changes(*this);
  if (GetRoseItem()) {
    RefreshNameFromRose();
    RefreshRoseChildren();
  }
  if (DelphiItem_ != nullptr) RefreshDelphiChildren();
  UpdateDiffers();
  changes.End();
  StatusComplete("Refreshing");
}

void TSourceSymbol::ForwardEngineerSymbol() {
  TSymbolChanges changes(*this);
  TSymbolProgressScope progress;
  ForwardEngineerTree();
  progress.End();
  SaveChanges();
  changes.End();
  if (delphi::TDelphiProject* project = OwningProject(); project != nullptr && project->IsModified()) project->Save();
}

void TSourceSymbol::ReverseEngineerSymbol() {
  TSymbolChanges changes(*this);
  TSymbolProgressScope progress;
  ReverseEngineerTree();
  progress.End();
  changes.End();
}

void TSourceSymbol::ForwardEngineerTree() {
  if (State_ != TSymbolState::Normal) return;
  ShowStatus("updating");
  TEngineeringStage stage = TEngineeringStage::Processing;
  ProgressStep(*this);
  Guarded(*this, stage, [&] {
    if (Parent_ != nullptr) Parent_->EnsureDelphiItem(true);
    if (!GetRoseItem()) {
      stage = TEngineeringStage::Removing;
      MarkObsolete();
      return;
    }
    if (DelphiItem_ == nullptr) {
      stage = TEngineeringStage::Creating;
      CreateDelphiItem();
    }
    if (State_ == TSymbolState::Normal && DelphiItem_ != nullptr) {
      stage = TEngineeringStage::Updating;
      UpdateDelphiItem();
      if (State_ == TSymbolState::Normal) {
        stage = TEngineeringStage::UpdatingChildrenOf;
        const int32_t count = ChildCount();
        for (int32_t i = 1; i <= count; ++i) ChildAt(i)->ForwardEngineerTree();
      }
    }
    UpdateDiffers();
  });
}

void TSourceSymbol::ReverseEngineerTree() {
  if (State_ != TSymbolState::Normal) return;
  TEngineeringStage stage = TEngineeringStage::Processing;
  ShowStatus("updating");
  ProgressStep(*this);
  Guarded(*this, stage, [&] {
    if (Parent_ != nullptr) Parent_->EnsureRoseItem(true);
    CheckRoseModifiable();
    if (DelphiItem_ == nullptr) {
      stage = TEngineeringStage::Removing;
      MarkObsolete();
      return;
    }
    if (!GetRoseItem()) {
      stage = TEngineeringStage::Creating;
      CreateRoseItem();
    }
    if (State_ == TSymbolState::Normal && GetRoseItem()) {
      stage = TEngineeringStage::Updating;
      UpdateRoseItem();
      if (State_ == TSymbolState::Normal) {
        stage = TEngineeringStage::UpdatingChildrenOf;
        // The count is asked anew: a child may add a sibling before itself (an association whose
        // field became plain data hands it to a new attribute), which moves the later ones on.
        for (int32_t i = 1; i <= ChildCount(); ++i) ChildAt(i)->ReverseEngineerTree();
      }
    }
    UpdateDiffers();
  });
}

void TSourceSymbol::EnsureDelphiItem(bool update) {
  if (State_ != TSymbolState::Normal || DelphiItem_ != nullptr) return;
  if (Parent_ != nullptr) Parent_->EnsureDelphiItem(update);
  TSymbolChanges changes(*this);
  CreateDelphiItem();
  if (update && State_ == TSymbolState::Normal && DelphiItem_ != nullptr) UpdateDelphiItem();
  changes.End();
}

void TSourceSymbol::EnsureRoseItem(bool update) {
  if (State_ != TSymbolState::Normal || GetRoseItem()) return;
  if (Parent_ != nullptr) Parent_->EnsureRoseItem(update);
  CheckRoseModifiable();
  TSymbolChanges changes(*this);
  CreateRoseItem();
  if (update && State_ == TSymbolState::Normal && GetRoseItem()) UpdateRoseItem();
  UpdateDiffers();
  changes.End();
}

}  // namespace tw::symbols
