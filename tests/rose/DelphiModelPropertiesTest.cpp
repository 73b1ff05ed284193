// The "Delphi" model properties: the text conversions and writing only what changed.

#include "rose/DelphiModelProperties.h"

#include <gtest/gtest.h>

#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/HostTesting.h"
#include "tests/support/CoreLibraryFixture.h"

namespace tw::rose {
namespace {

namespace dmp = DelphiModelProperties;
using core::TDelphiBinding;
using core::TDelphiClassKind;

// Checks the conversions between Delphi property texts and their enum or Boolean values, then the
// reading and writing of such texts on items of a host model. The conversion tests need no model,
// while the tool property tests build classes and operations in a new host application and set and
// get properties on them. Writes are judged by the host's journal, where a skipped write shows as
// a missing entry. Failures are judged by their exact message, which InternalError turns into a
// plain string.
class DelphiModelPropertiesTest : public test::TCoreLibraryTest {};

// Runs f and answers the message of the tw::Exception it throws, so that EXPECT_EQ can compare the
// whole text. If nothing is thrown the answer is "(no error)", which equals none of the expected
// messages, so a missing failure fails the test as well. An exception of another type is not
// caught here.
std::string InternalError(const std::function<void()>& f) {
  try {
    f();
  } catch (const tw::Exception& e) {
    return e.what();
  }
  return "(no error)";
}

TEST_F(DelphiModelPropertiesTest, TextsToValues) {
  struct Case {
    const char* text;
    TDelphiBinding binding;
  };
  // Letter case and outer blanks do not count: " OVERRIDE " gives Override. A text of blanks alone
  // is treated like the empty one and gives None.
  for (const Case& c : {Case{" OVERRIDE ", TDelphiBinding::Override}, Case{"virtual", TDelphiBinding::Virtual},
                        Case{"", TDelphiBinding::None}, Case{"   ", TDelphiBinding::None},
                        Case{"Reintroduce", TDelphiBinding::Reintroduce}})
    EXPECT_EQ(dmp::TextToBinding(c.text), c.binding) << c.text;
  // The message quotes the text as it was passed, before trimming, hence the two blanks after the
  // colon.
  EXPECT_EQ(InternalError([] { dmp::TextToBinding(" overide"); }), "Internal Error: unknown binding:  overide");
  EXPECT_EQ(InternalError([] { dmp::TextToCallingConvention("fastcall"); }),
            "Internal Error: unknown calling convention: fastcall");
  EXPECT_EQ(InternalError([] { dmp::TextToClassKind("record"); }), "Internal Error: unknown class kind: record");
  EXPECT_EQ(InternalError([] { dmp::TextToRoutineKind("method"); }), "Internal Error: unknown routine kind: method");
  EXPECT_EQ(InternalError([] { dmp::TextToParameterMode("ref"); }), "Internal Error: unknown parameter mode: ref");
  EXPECT_EQ(InternalError([] { dmp::TextToPropertyDefault("stored"); }),
            "Internal Error: unknown property default: stored");
  EXPECT_EQ(InternalError([] { dmp::TextToUnitKind("module"); }), "Internal Error: unknown unit kind: module");
  // An empty text means the first value of each table.
  EXPECT_EQ(dmp::TextToClassKind(""), TDelphiClassKind::Class);
  EXPECT_EQ(dmp::TextToRoutineKind(""), core::TDelphiRoutineKind::Procedure);
  EXPECT_EQ(dmp::TextToUnitKind(" "), core::TDelphiUnitKind::Unit);
  EXPECT_EQ(dmp::TextToParameterMode(""), TDelphiParameterMode::None);
  EXPECT_EQ(dmp::TextToParameterMode(" VAR"), TDelphiParameterMode::Var);
  EXPECT_EQ(dmp::TextToCallingConvention("StdCall"), core::TDelphiCallingConvention::Stdcall);
  EXPECT_EQ(dmp::TextToPropertyDefault("nodefault"), core::TDelphiPropertyDefault::NoDefault);
  // The blank inside a two-word text belongs to the word; trimming touches the ends alone.
  EXPECT_EQ(dmp::TextToRoutineKind("class function"), core::TDelphiRoutineKind::ClassFunction);
}

TEST_F(DelphiModelPropertiesTest, ValuesToTexts) {
  // None becomes the empty text, which TextToBinding reads as None again, so the pair survives a
  // round trip.
  EXPECT_EQ(dmp::BindingToText(TDelphiBinding::None), "");
  EXPECT_EQ(dmp::BindingToText(TDelphiBinding::Override), "override");
  EXPECT_EQ(dmp::ParameterModeToText(TDelphiParameterMode::Out), "out");
  EXPECT_EQ(dmp::ParameterModeToText(TDelphiParameterMode::None), "");
  EXPECT_EQ(dmp::ClassKindToText(TDelphiClassKind::DispInterface), "dispinterface");
  EXPECT_EQ(dmp::RoutineKindToText(core::TDelphiRoutineKind::ClassProcedure), "class procedure");
  EXPECT_EQ(dmp::UnitKindToText(core::TDelphiUnitKind::Package), "package");
  EXPECT_EQ(dmp::CallingConventionToText(core::TDelphiCallingConvention::Safecall), "safecall");
  EXPECT_EQ(dmp::PropertyDefaultToText(core::TDelphiPropertyDefault::Default), "default");
}

TEST_F(DelphiModelPropertiesTest, Booleans) {
  struct Case {
    const char* text;
    bool value;
  };
  // Booleans are looser than the word tables in one way and stricter in another: an unknown text
  // such as "yes" or "1" is false without an error, but blanks are not trimmed, so " True" is
  // false too.
  for (const Case& c : {Case{"True", true}, Case{"TRUE", true}, Case{"true", true}, Case{"False", false},
                        Case{"", false}, Case{" True", false}, Case{"yes", false}, Case{"1", false}})
    EXPECT_EQ(dmp::TextToBool(c.text), c.value) << c.text;
  // The capital letter matters because property texts are compared with case: "false" would differ
  // from the host's default "False" and be written as an override.
  EXPECT_EQ(dmp::BoolToText(true), "True");
  EXPECT_EQ(dmp::BoolToText(false), "False");
}

class ToolPropertyTest : public DelphiModelPropertiesTest {
 protected:
  plat::rosehost::HostModel& M() { return *app->CurrentModel(); }
  Item Wrap(plat::rosehost::HostItem* item) { return Item(ComPtr<IDispatch>(item)); }
  // Lists the property writes in the order they happened, as "name=value". The arguments follow
  // OverrideProperty's order of tool, name and value, so index 0, the tool, is skipped. Entries of
  // different items share the one list.
  std::vector<std::string> Overrides() {
    std::vector<std::string> out;
    for (const auto& e : plat::rosehost::testing::Journal(M()))
      if (e.member == "OverrideProperty") out.push_back(e.args.at(1) + "=" + e.args.at(2));
    return out;
  }
  // Each test gets its own fixture object and so its own application, which keeps the journal free
  // of writes from other tests.
  ComPtr<plat::rosehost::HostApplication> app{new plat::rosehost::HostApplication};
};

TEST_F(ToolPropertyTest, AnOverrideIsWrittenOnlyWhenTheTextDiffers) {
  Item cls = Wrap(M().RootCategory()->AddClass("TFoo").Get());
  // The host's own list counts from 0, so this is the TFoo added one line above.
  Item op = Wrap(M().RootCategory()->Classes()[0]->AddOperation("Run", "").Get());
  dmp::SetToolProperty(cls, dmp::kKind, "class");
  dmp::SetToolProperty(cls, dmp::kKind, "class");  // unchanged: no call
  dmp::SetToolProperty(cls, dmp::kKind, "Class");  // differs in case: written
  dmp::SetToolBoolProperty(op, dmp::kOperationAbstract, false);  // equals the default "False"
  dmp::SetToolBoolProperty(op, dmp::kOperationAbstract, true);
  dmp::SetToolProperty(op, dmp::kOperationBinding, "");  // equals the default ""
  // Six set calls leave three entries: the repeated "class", the false and the empty binding are
  // equal to the current text and are skipped.
  EXPECT_EQ(Overrides(), (std::vector<std::string>{"Kind=class", "Kind=Class", "Operation_Abstract=True"}));
  EXPECT_EQ(dmp::GetToolProperty(cls, dmp::kKind), "Class");
  EXPECT_TRUE(dmp::TextToBool(dmp::GetToolProperty(op, dmp::kOperationAbstract)));
  // A misspelt property name reaches the caller as the host's failure.
  EXPECT_EQ(InternalError([&] { dmp::GetToolProperty(cls, "Knd"); }), "unknown property \"Knd\" of tool \"Delphi\"");
}

TEST_F(ToolPropertyTest, StoredWordsReadBack) {
  Item op = Wrap(M().RootCategory()->AddClass("TFoo")->AddOperation("Run", "").Get());
  // Writes straight to the item, past SetToolProperty, to store a text as a user might have typed
  // it. The getter hands it back unchanged and TextToBinding does the cleaning.
  op.OverrideProperty("Delphi", dmp::kOperationBinding, " OVERRIDE ");
  EXPECT_EQ(dmp::TextToBinding(dmp::GetToolProperty(op, dmp::kOperationBinding)), TDelphiBinding::Override);
  // Storing a misspelt word succeeds; the error comes when the text is converted.
  op.OverrideProperty("Delphi", dmp::kOperationBinding, "overide");
  EXPECT_EQ(InternalError([&] { dmp::TextToBinding(dmp::GetToolProperty(op, dmp::kOperationBinding)); }),
            "Internal Error: unknown binding: overide");
  Item param = Wrap(M().RootCategory()->Classes()[0]->Operations()[0]->AddParameter("A", "", "", 1).Get());
  // Nothing was written to the parameter, so this reads the property's default, which has to
  // convert to None.
  EXPECT_EQ(dmp::TextToParameterMode(dmp::GetToolProperty(param, dmp::kMode)), TDelphiParameterMode::None);
}

}  // namespace
}  // namespace tw::rose
