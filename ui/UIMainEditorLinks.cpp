// What the item editor asks of the main window: refreshing an item's symbol, the count of running
// operations, the open project's symbols and the code preview.

#include "symbols/DelphiPreview.h"
#include "ui/UIMain.h"

namespace tw::ui {
namespace {

class TMainFormEditorLinks : public TDelphiEditorLinks {
 public:
  explicit TMainFormEditorLinks(TMainForm& form) : form_(form) {}

  void RefreshRoseItem(const rose::Item& item, const rose::Item& child) override { form_.RefreshRoseItem(item, child); }
  int OperationCount() const override { return TRunningOperation::Count(); }
  void BeginOperation() override { TRunningOperation::Enter(); }
  void EndOperation() override { TRunningOperation::Leave(); }
  symbols::TSourceSymbol* FindSymbolForRoseItem(const rose::Item& item) override {
    return form_.SourceTree ? form_.SourceTree->FindSymbolForRoseItem(item) : nullptr;
  }
  std::string PreviewImage(const rose::Item& item, bool keepLog) override {
    return symbols::TDelphiPreviewer::GeneratePreviewImage(item, keepLog);
  }

 private:
  TMainForm& form_;
};

}  // namespace

std::unique_ptr<TDelphiEditorLinks> TMainForm::MakeEditorLinks() { return std::make_unique<TMainFormEditorLinks>(*this); }

}  // namespace tw::ui
