#pragma once
// In-process tests of the converter: the Quor object is made by its class factory in the test
// program, so its windows belong to the test program's application object.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Utilities/Pellmark/Quor.h"
#include "Utilities/Pellmark/QuorFm.h"
#include "Utilities/Pellmark/RoseCalls.h"
#include "platform/automation/Automation.h"
#include "platform/automation/ComServer.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/widgets/TestDriver.h"
#include "tests/Pellmark/HostModels.h"

namespace tw::pellmark::test {

class ConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::MessageBoxes().ClearShown();
    plat::ClearErrorInfo();
  }
  void TearDown() override {
    plat::Application().DestroyComponents();
    plat::MessageBoxes().ClearShown();
    EXPECT_EQ(theConverter, nullptr);
    EXPECT_TRUE(IsNilObject(theRoseInstant));
  }

  static ComPtr<plat::IDispatch> NewQuor() {
    ComPtr<plat::TComObjectFactory> factory =
        plat::TComObjectFactory::Make<TQuor>(CLSID_Quor, "Pellmark.Quor", "Quor Object", "Apartment");
    ComPtr<plat::IDispatch> quor;
    EXPECT_EQ(factory->CreateInstance(nullptr, plat::IDispatch::kIid, quor.PutVoid()), plat::S_OK);
    return quor;
  }

  // Calls Start by name, as a script of the host does.
  static plat::HRESULT Start(plat::IDispatch* quor, plat::IDispatch* app) {
    plat::DISPID id = plat::DISPID_UNKNOWN;
    EXPECT_EQ(quor->GetIDsOfNames(u"start", &id), plat::S_OK);
    const plat::Variant arg(app);
    return quor->Invoke(id, plat::InvokeKind::Method, plat::DispArgs(&arg, 1), nullptr);
  }

  // Starts a window over the application and answers it.
  TConverter& Open(plat::IDispatch* app) {
    ComPtr<plat::IDispatch> quor = NewQuor();
    EXPECT_EQ(Start(quor.Get(), app), plat::S_OK);
    return *theConverter;
  }

  // The names of the chosen classes, sorted (the packages are searched in the order of their nodes'
  // addresses).
  static std::vector<std::string> Chosen(TConverter& window) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < window.ChosenList().Count(); ++i) {
      names.push_back(RoseText(window.ChosenList().Item(i), "name"));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  static plat::TTreeNode& Package(TConverter& window, const std::string& name) {
    for (plat::TTreeNode* node : window.mtSelector->Items().All()) {
      if (node->Text() == name) return *node;
    }
    throw std::runtime_error("no package " + name);
  }

  plat::TTestDriver driver;
};

using Names = std::vector<std::string>;

}  // namespace tw::pellmark::test
