#pragma once
// A clean application for each test: no forms or posted actions, no recorded message boxes, file
// dialogs, modal forms, shell requests, beeps or cursors.

#include <gtest/gtest.h>

#include "platform/dialogs/MessageBoxes.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Shell.h"
#include "platform/widgets/TestDriver.h"

namespace tw::test {

// Frees every form and posted action and forgets what the dialogs, the shell and the screen recorded.
inline void ResetWidgetServices() {
  plat::Application().DiscardPosted();
  plat::Application().DestroyComponents();
  plat::MessageBoxes().SetAnswerer(nullptr);
  plat::MessageBoxes().ClearShown();
  plat::FileDialogs().SetAnswerer(nullptr);
  plat::FileDialogs().ClearShown();
  plat::ModalForms().SetResponder(nullptr);
  plat::ModalForms().ClearShown();
  plat::Shell().ClearRequests();
  plat::Shell().ClearBeeps();
  plat::Screen().SetCursor(plat::TCursor::crDefault);
  plat::Screen().ClearCursorHistory();
}

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    ResetWidgetServices();
    plat::Application().SetTitle("Widgets");
  }

  static std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (const auto& box : plat::MessageBoxes().Shown()) texts.push_back(box.text);
    return texts;
  }

  plat::TTestDriver user;
};

}  // namespace tw::test
