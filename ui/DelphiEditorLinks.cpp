#include "ui/DelphiEditorLinks.h"

#include "symbols/DelphiPreview.h"
#include "ui/UIMain.h"
#include "ui/UIMainOperation.h"

namespace tw::ui {

// The editor's own links reach the add-in's process-wide objects: the main window while it exists,
// and the count of running operations.

void TDelphiEditorLinks::RefreshRoseItem(const rose::Item& item, const rose::Item& child) {
  if (theMainForm != nullptr) theMainForm->RefreshRoseItem(item, child);
}

int TDelphiEditorLinks::OperationCount() const { return TRunningOperation::Count(); }

void TDelphiEditorLinks::BeginOperation() { TRunningOperation::Enter(); }

void TDelphiEditorLinks::EndOperation() { TRunningOperation::Leave(); }

symbols::TSourceSymbol* TDelphiEditorLinks::FindSymbolForRoseItem(const rose::Item& item) {
  if (theMainForm == nullptr || !theMainForm->SourceTree) return nullptr;
  return theMainForm->SourceTree->FindSymbolForRoseItem(item);
}

std::string TDelphiEditorLinks::PreviewImage(const rose::Item& item, bool keepLog) {
  return symbols::TDelphiPreviewer::GeneratePreviewImage(item, keepLog);
}

}  // namespace tw::ui
