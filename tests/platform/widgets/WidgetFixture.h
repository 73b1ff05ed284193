#pragma once
// A clean application for each test: no forms, no recorded message boxes or file dialogs.

#include <gtest/gtest.h>

#include "platform/dialogs/MessageBoxes.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/TestDriver.h"

namespace tw::test {

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    plat::Application().DestroyComponents();
    plat::Application().SetTitle("Widgets");
    plat::MessageBoxes().SetAnswerer(nullptr);
    plat::MessageBoxes().ClearShown();
    plat::FileDialogs().SetAnswerer(nullptr);
    plat::FileDialogs().ClearShown();
  }

  static std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (const auto& box : plat::MessageBoxes().Shown()) texts.push_back(box.text);
    return texts;
  }

  plat::TTestDriver user;
};

}  // namespace tw::test
