#pragma once
// The add-in's windows as the server sees them: made at the first start, closed at the stop, and
// the main window's commands that the server's methods run.

#include <string>

#include "addin/DelphiContextMenu.h"
#include "rose/RoseItems.h"

namespace tw::addin {

// Makes the main window (no owner), then the messages window and the editor, owned by it. None is
// shown.
void CreateWindows();
// Closes the messages window and the editor, then the main window unless it has closed itself.
// Every window is closed even when one of them fails; the first failure is raised at the end.
void CloseWindows();
// Whether the main window exists (from the first start to the stop).
bool MainWindowExists();
void ShowMainWindow();

// The main window's commands.
void RefreshAll();
void OpenProjectFile(const std::string& fileName);
void ForwardEngineerNode(const std::string& nodeName);
void ReverseEngineerNode(const std::string& nodeName);
void EditRoseItem(const rose::Item& item);

// What the context menus' entries do in these windows.
class TServerMenuActions : public TContextMenuActions {
 public:
  void EditItem(const rose::Item& item, const rose::Item& context) override;
  void RefreshRoseItem(const rose::Item& item, const rose::Item& child) override;
  void EditRoseItem(const rose::Item& item, const rose::Item& context) override;
  void ShowMainWindow() override;
};

}  // namespace tw::addin
