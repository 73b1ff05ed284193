#pragma once
// Tests of the item editor derive from TEditorTest: the windows' fixture with a model of a drawing
// unit (a class with fields, methods, properties and a role, an interface, a record, an
// enumeration, packages for the supplier lookups, a unit's module and subsystem), the editor made as
// the main window makes it, and links that record what the editor asks of the rest of the add-in.

#include <string>
#include <vector>

#include "platform/rosehost/HostTesting.h"
#include "tests/ui/UiFixture.h"
#include "ui/DelphiEditorFm.h"

namespace tw::test {

// Records the refreshes and previews asked for; counts the operations like the main window.
class RecordingEditorLinks : public ui::TDelphiEditorLinks {
 public:
  void RefreshRoseItem(const rose::Item& item, const rose::Item& child) override;
  int OperationCount() const override { return count; }
  void BeginOperation() override;
  void EndOperation() override { --count; }
  // No symbols: the open project is not needed by these tests.
  symbols::TSourceSymbol* FindSymbolForRoseItem(const rose::Item&) override { return nullptr; }
  std::string PreviewImage(const rose::Item& item, bool keepLog) override;

  int count = 0;
  std::vector<std::string> refreshes;  // "item / child" by qualified names, "-" for none
  std::vector<std::string> previews;   // the item's name, " (log kept)" when asked to keep it
  // Runs inside the refresh after Apply (a user's click handled meanwhile).
  std::function<void()> duringRefresh;
};

class TEditorTest : public TUiTest {
 public:
  // The model's items by their paths below the logical view (tables of cases reach them).
  rose::Class Cls(const std::string& path) const;
  rose::Category Cat(const std::string& path) const;
  rose::Operation Op(const std::string& classPath, const std::string& name) const;
  rose::Attribute Attr(const std::string& classPath, const std::string& name) const;
  rose::Role RoleNamed(const std::string& name) const;
  rose::Subsystem Sub(const std::string& name) const;
  rose::Module Mod(const std::string& subsystem, const std::string& name) const;
  std::string Prop(const rose::Item& item, const std::string& name) const;

 protected:
  void SetUp() override;
  void TearDown() override;

  std::vector<std::string> Journal() const { return plat::rosehost::testing::JournalLines(HostModel()); }
  // The journal's lines that changed the model.
  std::vector<std::string> Changes() const;
  void ClearJournal();
  std::vector<std::string> Errors() const { return display.Logged("error"); }
  std::vector<std::string> Warnings() const { return display.Logged("warning"); }
  static std::vector<std::string> Items(const plat::TComboBox& combo) { return combo.Items(); }

  ui::TDelphiEditorFm* editor = nullptr;
  RecordingEditorLinks links;
  size_t journalStart = 0;
};

}  // namespace tw::test
