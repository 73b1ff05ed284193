// Procedure-type symbols: a procedural type reverse-engineered into a "ProcType" class whose one
// operation carries the signature, a model class written as a procedural type, a class without
// operations that only warns, and the unchanged model that keeps every byte.

#include <gtest/gtest.h>

#include <string>

#include "rose/DelphiModelProperties.h"
#include "symbols/ProcedureTypeSymbol.h"
#include "symbols/TypeSymbol.h"
#include "tests/symbols/UnitTestSupport.h"
#include "tests/support/DumpBlock.h"

namespace tw::test {
namespace {

namespace props = rose::DelphiModelProperties;
using symbols::TProcedureTypeSymbol;

// The tests run whole reverse and forward passes over a small project and check the outcome in the
// model dump or in the bytes of Events.pas. Most of them call Reverse first, because the classes
// that RoseClass looks up come from that pass; they then edit those classes and call Forward to
// see the edits reach the code. The last test goes the other way and loads a model whose class has
// no declaration in the code. Symbols are looked up after the tree has been built again, so that
// GetDiffers compares the current model with the current code.
constexpr char kProject[] = "program P;\nuses Events;\nbegin\nend.\n";

// The types differ on purpose: with and without a result, with and without "of object", and with
// stdcall both after a semicolon and directly after the parameter list. Expected strings in the
// tests below repeat parts of this text byte for byte, spacing included, so a change here has to
// be carried over to them.
constexpr char kEventsUnit[] =
    "unit Events;\n\ninterface\n\ntype\n"
    "  { Asks whether a code is accepted. }\n"
    "  TCheckEvent = function(Code: Integer): Boolean of object;\n"
    "  TSimpleProc = procedure;\n"
    "  TMethodCall = procedure(X: Integer) of object; stdcall;\n"
    "\n"
    "implementation\n\n"
    "type\n"
    "  TLocalProc = procedure(var Count: Integer; const Name: string) stdcall;\n"
    "\n"
    "end.\n";

class ProcedureTypeSymbolTest : public TUnitTest {
 protected:
  void SetUp() override {
    TUnitTest::SetUp();
    OpenProject({{"P.dpr", kProject}, {"Events.pas", kEventsUnit}}, "P.dpr");
  }
  // Each pass builds the tree anew, so edits made to the model or the file since the last pass are
  // taken in.
  void Reverse() { BuildTree().ReverseEngineerSymbol(); }
  void Forward() { BuildTree().ForwardEngineerSymbol(); }
  // The category carries the unit's name, so "TSimpleProc" is looked up as "Events::TSimpleProc".
  rose::Class RoseClass(const std::string& name) const { return Find("Events::" + name).As<rose::Class>(); }
  // The child is searched among the type symbols and then narrowed to a procedure type; callers
  // check for null before using the result.
  TProcedureTypeSymbol* Symbol(const std::string& name) const {
    return symbols::SymbolAs<TProcedureTypeSymbol>(
        UnitNamed("Events")->FindChild(name, symbols::TTypeSymbol::Class()));
  }
  std::string Events() const { return FileBytes("Events.pas"); }
};

TEST_F(ProcedureTypeSymbolTest, ReverseGivesAProcTypeClassWithItsSignatureOperation) {
  Reverse();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  // The comment in front of the type becomes the class documentation, "of object" becomes a
  // property of the class, and the result type goes to the operation.
  EXPECT_EQ(DumpBlock(Dump(), "Class \"TCheckEvent\""),
            "      Class \"TCheckEvent\" <<ProcType>> PublicAccess\n"
            "        property Delphi.ProcedureType_ofObject = \"True\"\n"
            "        doc \"Asks whether a code is accepted.\"\n"
            "        module \"Component View::Events\"\n"
            "        Operation \"signature\" : \"Boolean\" PublicAccess\n"
            "          Parameter \"Code\" : \"Integer\"\n");
  // An empty return type is what marks a procedure. Without "of object" the block has no property
  // line at all, rather than one with "False".
  EXPECT_EQ(DumpBlock(Dump(), "Class \"TSimpleProc\""),
            "      Class \"TSimpleProc\" <<ProcType>> PublicAccess\n"
            "        module \"Component View::Events\"\n"
            "        Operation \"signature\" : \"\" PublicAccess\n");
  // A type declared in the implementation section gets ImplementationAccess. Its stdcall leaves no
  // line in the block, so the forward test below relies on the code's own text to keep it.
  EXPECT_EQ(DumpBlock(Dump(), "Class \"TLocalProc\""),
            "      Class \"TLocalProc\" <<ProcType>> ImplementationAccess\n"
            "        module \"Component View::Events\"\n"
            "        Operation \"signature\" : \"\" PublicAccess\n"
            "          Parameter \"Count\" : \"Integer\"\n"
            "            property Delphi.Mode = \"var\"\n"
            "          Parameter \"Name\" : \"string\"\n"
            "            property Delphi.Mode = \"const\"\n");
  // Read again, the symbols agree with their code.
  BuildTree();
  for (const char* name : {"TCheckEvent", "TSimpleProc", "TLocalProc"}) {
    ASSERT_NE(Symbol(name), nullptr) << name;
    EXPECT_FALSE(Symbol(name)->GetDiffers()) << name;
  }
}

TEST_F(ProcedureTypeSymbolTest, TheUnchangedModelForwardKeepsEveryByte) {
  Reverse();
  // Messages of the reverse pass are dropped, so the check below sees only what the forward pass
  // logs.
  display.lines.clear();
  Forward();
  // Lines of other kinds are allowed; only errors and warnings fail the test.
  EXPECT_TRUE(display.lines.empty() || (Logged("error").empty() && Logged("warning").empty()))
      << testing::PrintToString(display.lines);
  EXPECT_EQ(Events(), kEventsUnit);
  // A second reverse run adds no second operation.
  Reverse();
  EXPECT_EQ(RoseClass("TCheckEvent").Operations().Count(), 1);
}

TEST_F(ProcedureTypeSymbolTest, AClassWithoutOperationsWarnsAndChangesNothingElse) {
  Reverse();
  rose::Class check = RoseClass("TCheckEvent");
  // Operations are counted from 1, so this deletes the signature, the only operation the class
  // has.
  check.DeleteOperation(check.Operations().GetAt(1));
  display.lines.clear();
  Forward();
  // The whole list is compared, so the one damaged class must give exactly one warning; the intact
  // classes give none.
  EXPECT_EQ(Logged("warning"),
            std::vector<std::string>{"Rose classes representing Delphi procedure types |must have an operation that "
                                     "represents the procedure type signature"});
  EXPECT_EQ(Events(), kEventsUnit);
  BuildTree();
  // The code still has a signature and the model class has none, which counts as a difference even
  // though the forward pass left the file alone.
  EXPECT_TRUE(Symbol("TCheckEvent")->GetDiffers());
  // Reverse engineering repairs the class.
  Reverse();
  // The handle taken before the deletion is read again, so the class itself is repaired and not
  // replaced by another.
  ASSERT_EQ(check.Operations().Count(), 1);
  EXPECT_EQ(check.Operations().GetAt(1).Name(), "signature");
  EXPECT_EQ(check.Operations().GetAt(1).ReturnType(), "Boolean");
}

TEST_F(ProcedureTypeSymbolTest, TheModelsSignatureIsWrittenWhateverTheOperationsName) {
  Reverse();
  rose::Class simple = RoseClass("TSimpleProc");
  rose::Operation signature = simple.Operations().GetAt(1);
  // The name is changed from "signature" to show that the operation is not found by its name.
  signature.SetName("Invoke");
  // A return type on what was a procedure has to turn the keyword into "function".
  signature.SetReturnType("Cardinal");
  signature.AddParameter("Sender", "TObject", "nil", 1);
  props::SetToolProperty(simple, props::kProcedureTypeOfObject, "True");
  rose::Class check = RoseClass("TCheckEvent");
  props::SetToolProperty(check, props::kProcedureTypeOfObject, "False");
  // The method kinds a procedural type cannot have are written as a procedure or a function.
  rose::Class local = RoseClass("TLocalProc");
  rose::Operation localSignature = local.Operations().GetAt(1);
  props::SetToolProperty(localSignature, props::kOperationKind, "constructor");
  // " of object" comes and goes before the calling convention.
  props::SetToolProperty(local, props::kProcedureTypeOfObject, "True");
  rose::Class method = RoseClass("TMethodCall");
  // Here stdcall follows a semicolon, so taking out " of object" must leave "; stdcall" as it was.
  props::SetToolProperty(method, props::kProcedureTypeOfObject, "False");
  Forward();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  // Parts that were already in the code keep their spacing, as in "function(Code: Integer)", while
  // newly written parts get spaces around the colon, as in "(Sender : TObject) : Cardinal".
  const std::string code = Events();
  EXPECT_NE(code.find("  TCheckEvent = function(Code: Integer): Boolean;\n"), std::string::npos) << code;
  // A default value of the model is not written into a procedural type.
  EXPECT_NE(code.find("  TSimpleProc = function (Sender : TObject) : Cardinal of object;\n"), std::string::npos)
      << code;
  EXPECT_NE(code.find("  TLocalProc = procedure(var Count: Integer; const Name: string) of object stdcall;\n"),
            std::string::npos)
      << code;
  EXPECT_NE(code.find("  TMethodCall = procedure(X: Integer); stdcall;\n"), std::string::npos) << code;
  // Read back, the code gives the model what it had.
  Reverse();
  // The operation stays "Invoke", since reverse engineering updates the existing operation without
  // renaming it. The default "nil" is gone because the code that was read back does not contain
  // it.
  EXPECT_EQ(DumpBlock(Dump(), "Class \"TSimpleProc\""),
            "      Class \"TSimpleProc\" <<ProcType>> PublicAccess\n"
            "        property Delphi.ProcedureType_ofObject = \"True\"\n"
            "        module \"Component View::Events\"\n"
            "        Operation \"Invoke\" : \"Cardinal\" PublicAccess\n"
            "          Parameter \"Sender\" : \"TObject\"\n");
}

// Class and module refer to each other by id, "notify" and "m", which ties the class to the unit
// Events. The empty return type makes the expected declaration a procedure.
constexpr char kNewProcType[] = R"({
  "logical": {"name": "Logical View", "categories": [{"name": "Events", "stereotype": "Unit", "classes": [
    {"id": "notify", "name": "TNotify", "stereotype": "ProcType", "modules": ["m"],
     "export": "PublicAccess",
     "props": {"Delphi": {"ProcedureType_ofObject": "True"}},
     "operations": [{"name": "Call", "returnType": "",
                     "params": [{"name": "Sender", "type": "TObject"}]}]}]}]},
  "component": {"name": "Component View", "modules": [
    {"id": "m", "name": "Events", "stereotype": "Unit", "classes": ["notify"],
     "props": {"Delphi": {"ComponentKind": "unit"}}}]}
})";

TEST_F(ProcedureTypeSymbolTest, AProcTypeClassNewInTheModelIsDeclared) {
  // This project replaces the one from SetUp. Its unit has no type section, so nothing of the
  // declaration can come from existing code.
  OpenProject({{"P.dpr", kProject}, {"Events.pas", "unit Events;\n\ninterface\n\nimplementation\n\nend.\n"}},
              "P.dpr");
  LoadModel(kNewProcType);
  Forward();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  // Only the declaration is looked for, so the test does not fix where in the unit it is placed or
  // how the lines around it look.
  EXPECT_NE(Events().find("TNotify = procedure (Sender : TObject) of object;"), std::string::npos) << Events();
}

}  // namespace
}  // namespace tw::test
