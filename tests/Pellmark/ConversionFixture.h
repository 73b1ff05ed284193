#pragma once
// A converter window over a small model, driven as a user would, with the model dumped as text to
// compare before and after.

#include <stdexcept>
#include <string>

#include "platform/rosehost/HostTesting.h"
#include "platform/rosehost/ModelDump.h"
#include "tests/Pellmark/ConverterFixture.h"
#include "tests/Pellmark/ViewDumps.h"

namespace tw::pellmark::test {

namespace host = plat::rosehost;

class ConversionTest : public ConverterTest {
 protected:
  // Starts a window over the model: every package picked, the Supplier View shown.
  TConverter& OpenOn(const std::string& modelText) {
    app = MakeApplication(modelText);
    return Open(app.Get());
  }

  host::HostModel& Model() { return *app->CurrentModel(); }
  std::string Dump() { return host::Dump(Model()); }

  // The class of that name in the root category.
  host::HostClass& ClassNamed(const std::string& name) {
    for (host::HostClass* cls : Model().AllClasses()) {
      if (cls->Raw().name == name) return *cls;
    }
    throw std::runtime_error("no class " + name);
  }

  static plat::TListItem& Item(plat::TListView& list, const std::string& caption) {
    for (plat::TListItem* item : list.Items().All()) {
      if (item->Caption() == caption) return *item;
    }
    throw std::runtime_error("no item " + caption);
  }

  static plat::TTreeNode& Node(plat::TCustomTreeView& tree, const std::string& caption) {
    for (plat::TTreeNode* node : tree.Items().All()) {
      if (node->Text() == caption) return *node;
    }
    throw std::runtime_error("no node " + caption);
  }

  // Shows the Client View and expands both trees through their popup menus.
  void ShowClientView(TConverter& w) {
    driver.SwitchTab(*w.PageSetQuor, *w.TabSource);
    driver.ChoosePopupItem(*w.MTAttr, {5, 200}, "Expand");
    driver.ChoosePopupItem(*w.MTAssoc, {5, 200}, "Expand");
  }

  // Clicks the check box that stands for the case: 0 General Association, 1 by reference, 2 by
  // value; -1 unchecks General Association so that none is checked.
  void CheckBox(TConverter& w, int box) {
    plat::TCheckBox* boxes[] = {w.ChkBoxAssoc, w.ChkBoxAssocRef, w.ChkBoxAssocValue};
    driver.Click(box < 0 ? *w.ChkBoxAssoc : *boxes[box]);
  }

  // The texts of the message boxes shown so far, one a line.
  static std::string Messages() {
    std::string text;
    for (const plat::TShownMessageBox& box : plat::MessageBoxes().Shown()) text += box.text + "\n";
    return text;
  }

  ComPtr<HostApplication> app;
};

}  // namespace tw::pellmark::test
