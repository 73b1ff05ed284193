#include "ui/DelphiEditorLinks.h"

#include "symbols/DelphiPreview.h"

namespace tw::ui {

void TDelphiEditorLinks::RefreshRoseItem(const rose::Item&, const rose::Item&) {}

int TDelphiEditorLinks::OperationCount() const { return 0; }

void TDelphiEditorLinks::BeginOperation() {}

void TDelphiEditorLinks::EndOperation() {}

symbols::TSourceSymbol* TDelphiEditorLinks::FindSymbolForRoseItem(const rose::Item&) { return nullptr; }

std::string TDelphiEditorLinks::PreviewImage(const rose::Item& item, bool keepLog) {
  return symbols::TDelphiPreviewer::GeneratePreviewImage(item, keepLog);
}

}  // namespace tw::ui
