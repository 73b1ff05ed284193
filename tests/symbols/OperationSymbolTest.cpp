// Operation symbols: routines of classes and units reverse-engineered into model operations with
// their parameters and directive properties, overloads told apart by their signatures, method
// bodies found for their declarations (and the errors when they are not), routines of the
// implementation section alone, new operations written as declaration and body, abstract and
// interface operations without bodies, directives outside the model's table kept, external
// routines without bodies, and a forward run of the unchanged model that keeps every byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "delphi/RoutineBody.h"
#include "delphi/Unit.h"
#include "platform/rosehost/HostElements.h"
#include "platform/rosehost/HostTesting.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"
#include "symbols/ClassSymbol.h"
#include "symbols/OperationSymbol.h"
#include "symbols/ParameterSymbol.h"
#include "tests/symbols/UnitTestSupport.h"

namespace tw::test {
namespace {

namespace host = plat::rosehost;
namespace props = rose::DelphiModelProperties;
using symbols::TOperationSymbol;

// Ops is named without an "in" path, so the unit has to be found beside the project file under its
// own name.
constexpr char kProject[] = "program P;\nuses Ops;\nbegin\nend.\n";

// Directives as forward engineering writes them: the table's in its order, «; word», then the
// others as they stand.
constexpr char kOpsUnit[] =
    "unit Ops;\n"
    "\n"
    "interface\n"
    "\n"
    "type\n"
    "  IRunner = interface\n"
    "    procedure Run(Speed: Integer);\n"
    "  end;\n"
    "\n"
    "  TShape = class\n"
    "  private\n"
    "    FWidth: Integer;\n"
    "  protected\n"
    "    procedure Paint; virtual; abstract;\n"
    "  public\n"
    "    { Moves the shape. }\n"
    "    procedure Move(DX, DY: Integer); virtual;\n"
    "    function Area: Double;\n"
    "    procedure Foo(A: Integer); overload;\n"
    "    procedure Foo(const S: string); overload;\n"
    "    class function Make(const Name: string = 'x'): TShape;\n"
    "    procedure Handle(var Msg: TMessage); message WM_PAINT;\n"
    "    procedure Old; deprecated;\n"
    "  end;\n"
    "\n"
    "function Twice(X: Integer): Integer; stdcall;\n"
    "function Beep(Tone: Integer): Integer; stdcall; external 'user32.dll' name 'MessageBeep';\n"
    "\n"
    "implementation\n"
    "\n"
    "procedure TShape.Move(DX, DY: Integer);\n"
    "begin\n"
    "end;\n"
    "\n"
    "function TShape.Area: Double;\n"
    "begin\n"
    "  Result := 0;\n"
    "end;\n"
    "\n"
    "procedure TShape.Foo(A: Integer);\n"
    "begin\n"
    "end;\n"
    "\n"
    "procedure TShape.Foo(const S: string);\n"
    "begin\n"
    "end;\n"
    "\n"
    "class function TShape.Make(const Name: string): TShape;\n"
    "begin\n"
    "  Result := nil;\n"
    "end;\n"
    "\n"
    "procedure TShape.Handle(var Msg: TMessage);\n"
    "begin\n"
    "end;\n"
    "\n"
    "procedure TShape.Old;\n"
    "begin\n"
    "end;\n"
    "\n"
    "function Twice(X: Integer): Integer;\n"
    "begin\n"
    "  Result := 2 * X;\n"
    "end;\n"
    "\n"
    "// Written here only.\n"
    "procedure Helper(const Text: string);\n"
    "begin\n"
    "end;\n"
    "\n"
    "end.\n";

// Each test starts from the Ops unit on disk and an open project. Reverse carries the code into
// the model and Forward carries the model into the code; tests edit either side between the two
// and then compare the unit's text, the model's operations or the symbols that pair them. The
// helpers return model handles or symbols, and symbols are valid only until the next Open.
class OperationSymbolTest : public TUnitTest {
 protected:
  void SetUp() override {
    TUnitTest::SetUp();
    Open(kOpsUnit);
  }
  // Replaces the sources and the project but leaves the model alone. Tests rely on that: they
  // reverse one text, open another, and see how the new code pairs with the operations already in
  // the model. The tree is dropped before the project because its symbols refer to the project's
  // units.
  void Open(const std::string& unitText) {
    tree.reset();
    project.reset();
    OpenProject({{"P.dpr", kProject}, {"Ops.pas", unitText}}, "P.dpr");
  }
  void Reverse() { BuildTree().ReverseEngineerSymbol(); }
  void Forward() { BuildTree().ForwardEngineerSymbol(); }
  std::string Ops() const { return FileBytes("Ops.pas"); }
  // The unit's text with one piece replaced.
  static std::string Replaced(std::string text, const std::string& before, const std::string& after) {
    const std::size_t at = text.find(before);
    EXPECT_NE(at, std::string::npos) << before;
    if (at != std::string::npos) text.replace(at, before.size(), after);
    return text;
  }
  rose::Class RoseClass(const std::string& path) const { return Find(path).As<rose::Class>(); }
  // The operations of the class of that name, in order.
  std::vector<rose::Operation> Operations(const std::string& path) const {
    std::vector<rose::Operation> operations;
    for (const rose::Operation& operation : RoseClass(path).Operations()) operations.push_back(operation);
    return operations;
  }
  // Counts from 1 among the operations of that exact name. The counter goes down only on a
  // matching name: for "Foo" with n = 2 the first Foo lowers it to 1 and the second to 0, which is
  // returned. When there is no match the result is an empty handle that tests as false.
  rose::Operation Operation(const std::string& path, const std::string& name, int n = 1) const {
    for (const rose::Operation& operation : RoseClass(path).Operations()) {
      if (operation.Name() == name && --n == 0) return operation;
    }
    return rose::Operation();
  }
  // "Mode Name: Type = Default" of each parameter.
  static std::vector<std::string> Parameters(const rose::Operation& operation) {
    std::vector<std::string> texts;
    for (const rose::Parameter& p : operation.Parameters()) {
      std::string mode = props::GetToolProperty(p, props::kMode);
      // A missing mode or default leaves no trace in the text: DX gives "DX: Integer", while the
      // parameter of Make gives "const Name: string = 'x'".
      texts.push_back((mode.empty() ? "" : mode + " ") + p.Name() + ": " + p.Type() +
                      (p.InitValue().empty() ? "" : " = " + p.InitValue()));
    }
    return texts;
  }
  // Needs a built tree. The pointer dies with that tree, so it has to be fetched again after each
  // Open.
  symbols::TClassSymbol* ClassNamed(const std::string& name) const {
    return symbols::SymbolAs<symbols::TClassSymbol>(UnitNamed("Ops")->FindChild(name, symbols::TTypeSymbol::Class()));
  }
  static std::vector<std::string> Names(const symbols::TSymbolSet& set) {
    std::vector<std::string> names;
    for (symbols::TSourceSymbol* symbol : set) names.push_back(symbol->Name());
    return names;
  }
  // The operation is passed by value, yet the property reaches the model, because the object is a
  // handle to the model's element.
  static void SetProperty(rose::Operation operation, const char* name, const std::string& value) {
    props::SetToolProperty(operation, name, value);
  }
  void ExpectNoErrors() const { EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error")); }
};

// ---- code to model

TEST_F(OperationSymbolTest, ReverseGivesEachRoutineAnOperationWithParametersAndDirectives) {
  Reverse();
  ExpectNoErrors();
  const std::vector<rose::Operation> shape = Operations("Ops::TShape");
  std::vector<std::string> names;
  for (const rose::Operation& operation : shape) names.push_back(operation.Name());
  // The operations keep the order of the declarations, and both overloads stand under the same
  // plain name. In the model their parameters are what tells them apart.
  EXPECT_EQ(names, (std::vector<std::string>{"Paint", "Move", "Area", "Foo", "Foo", "Make", "Handle", "Old"}));

  const rose::Operation move = Operation("Ops::TShape", "Move");
  // The braces and the blanks around the text are not part of the documentation.
  EXPECT_EQ(move.Documentation(), "Moves the shape.");
  EXPECT_EQ(move.ExportControl().Name(), "PublicAccess");
  EXPECT_EQ(Parameters(move), (std::vector<std::string>{"DX: Integer", "DY: Integer"}));
  EXPECT_EQ(props::GetToolProperty(move, props::kOperationBinding), "virtual");
  // A routine that is not abstract gets an explicit "False" and not an empty property.
  EXPECT_EQ(props::GetToolProperty(move, props::kOperationAbstract), "False");

  const rose::Operation paint = Operation("Ops::TShape", "Paint");
  EXPECT_EQ(paint.ExportControl().Name(), "ProtectedAccess");
  EXPECT_EQ(props::GetToolProperty(paint, props::kOperationAbstract), "True");

  const rose::Operation make = Operation("Ops::TShape", "Make");
  EXPECT_EQ(make.ReturnType(), "TShape");
  EXPECT_EQ(props::GetToolProperty(make, props::kOperationKind), "class function");
  // The default value comes from the declaration, since the body of Make does not repeat it.
  EXPECT_EQ(Parameters(make), std::vector<std::string>{"const Name: string = 'x'"});

  const rose::Operation handle = Operation("Ops::TShape", "Handle");
  EXPECT_EQ(props::GetToolProperty(handle, props::kOperationMessage), "WM_PAINT");
  EXPECT_EQ(Parameters(handle), std::vector<std::string>{"var Msg: TMessage"});
  EXPECT_EQ(props::GetToolProperty(Operation("Ops::TShape", "Foo"), props::kOperationOverload), "True");
  EXPECT_EQ(Parameters(Operation("Ops::IRunner", "Run")), std::vector<std::string>{"Speed: Integer"});

  // Unit routines belong to the unit's own class: declared ones public, the one written in the
  // implementation alone private, with its documentation.
  const rose::Operation twice = Operation("Ops::Ops", "Twice");
  EXPECT_EQ(twice.ExportControl().Name(), "PublicAccess");
  EXPECT_EQ(props::GetToolProperty(twice, props::kOperationCallingConvention), "stdcall");
  const rose::Operation helper = Operation("Ops::Ops", "Helper");
  // A missing operation would be an empty handle, and the checks below would read from nothing.
  ASSERT_TRUE(helper);
  EXPECT_EQ(helper.ExportControl().Name(), "PrivateAccess");
  EXPECT_EQ(helper.Documentation(), "Written here only.");
  EXPECT_EQ(Parameters(helper), std::vector<std::string>{"const Text: string"});
  EXPECT_TRUE(Operation("Ops::Ops", "Beep"));

  // The symbols agree with both sides; the methods hold their bodies.
  BuildTree();
  symbols::TClassSymbol* cls = ClassNamed("TShape");
  ASSERT_NE(cls, nullptr);
  // A symbol is named by its signature: the plain name, then the parameter types without names,
  // modes or defaults. "DX, DY: Integer" counts as two parameters and gives "Move (Integer;
  // Integer)", "const S: string" gives "Foo (string)", and a routine without parameters keeps its
  // bare name.
  EXPECT_EQ(Names(cls->Operations), (std::vector<std::string>{"Paint", "Move (Integer; Integer)", "Area",
                                                              "Foo (Integer)", "Foo (string)", "Make (string)",
                                                              "Handle (TMessage)", "Old"}));
  for (symbols::TSourceSymbol* symbol : cls->Operations) {
    auto* operation = symbols::SymbolAs<TOperationSymbol>(symbol);
    EXPECT_FALSE(operation->GetDiffers()) << operation->Name();
    // Both sides are true or both are false: Paint, the abstract method, must have no body, and
    // every other method of the class must have one.
    EXPECT_EQ(operation->GetRoutineBody() == nullptr, operation->PlainName() == "Paint") << operation->Name();
    for (symbols::TSourceSymbol* parameter : operation->Parameters) EXPECT_FALSE(parameter->GetDiffers());
  }
  auto* helperSymbol = symbols::SymbolAs<TOperationSymbol>(
      UnitNamed("Ops")->FindChild("Helper (string)", TOperationSymbol::Class()));
  ASSERT_NE(helperSymbol, nullptr);
  // Helper has no separate declaration. Its body in the implementation section serves as the
  // heading, so the symbol reports no body beside it, and the heading's class name shows which
  // kind of item it holds.
  EXPECT_EQ(helperSymbol->GetRoutineBody(), nullptr);
  EXPECT_EQ(helperSymbol->GetRoutineHeading()->ClassName(), std::string("TDelphiRoutineBody"));
}

TEST_F(OperationSymbolTest, ASecondReverseRebuildsOnlyTheParameters) {
  Reverse();
  // Empties the journal so that the lines checked below come from the second run alone.
  HostModel().ClearJournal();
  Reverse();
  ExpectNoErrors();
  for (const std::string& line : host::testing::JournalLines(HostModel())) {
    if (line.find("[changed]") == std::string::npos) continue;
    // A search that may match only at position 0 is a test for the start of the line. Parameters
    // are removed and added again in each reverse run instead of being compared one by one, so
    // these two calls are expected even when nothing differs.
    const bool parameters = line.rfind("RemoveAllParameters ", 0) == 0 || line.rfind("AddParameter ", 0) == 0;
    // The new parameters get their documentation and mode.
    const bool newParameter = line.find("(Delphi, Mode, ") != std::string::npos;
    // Any other changed line, such as a new name, return type or directive property on an
    // operation, means that the second run wrote what the first had already set.
    EXPECT_TRUE(parameters || newParameter || line.rfind("Documentation ", 0) == 0) << line;
  }
}

TEST_F(OperationSymbolTest, TheUnchangedModelForwardKeepsEveryByte) {
  Reverse();
  Forward();
  ExpectNoErrors();
  // Other warnings may appear, but none that takes code out of the unit.
  for (const std::string& line : Logged("warning")) EXPECT_EQ(line.find("commented out"), std::string::npos) << line;
  EXPECT_EQ(Ops(), kOpsUnit);
  EXPECT_FALSE(std::filesystem::exists(FilePath("Ops.pas~")));
}

// ---- overloads and names

TEST_F(OperationSymbolTest, NamesThatDifferOnlyInCaseChangeNothing) {
  Reverse();
  // Pascal names ignore case, so AREA is still Area and dx is still DX. The spelling in the code
  // stays, and no new routine or signature results. Parameters are counted from 1, so GetAt(1) is
  // DX.
  Operation("Ops::TShape", "Area").SetName("AREA");
  rose::Collection<rose::Parameter> parameters = Operation("Ops::TShape", "Move").Parameters();
  parameters.GetAt(1).SetName("dx");
  Forward();
  ExpectNoErrors();
  EXPECT_EQ(Ops(), kOpsUnit);
}


TEST_F(OperationSymbolTest, OverloadsPairWithTheOperationsOfTheirParameterTypes) {
  Reverse();
  // The model's order decides nothing: the string overload first.
  rose::Class shape = RoseClass("Ops::TShape");
  const rose::Operation byInteger = Operation("Ops::TShape", "Foo", 1);
  const rose::Operation byString = Operation("Ops::TShape", "Foo", 2);
  ASSERT_EQ(Parameters(byString), std::vector<std::string>{"const S: string"});
  BuildTree();
  // A named object, so it stays alive until the end of the test, while the signatures below are
  // read.
  delphi::TCurrentSourceFile current(*UnitNamed("Ops")->GetDelphiUnit());
  auto* integerSymbol = symbols::SymbolAs<TOperationSymbol>(ClassNamed("TShape")->FindChild("Foo (Integer)", TOperationSymbol::Class()));
  auto* stringSymbol = symbols::SymbolAs<TOperationSymbol>(ClassNamed("TShape")->FindChild("Foo (string)", TOperationSymbol::Class()));
  ASSERT_NE(integerSymbol, nullptr);
  ASSERT_NE(stringSymbol, nullptr);
  // The pairing is checked at three places: the model operation, the declaration and the body. If
  // one of them were crossed, a change to one overload would be written into the other.
  EXPECT_TRUE(integerSymbol->GetRoseItem().Is(byInteger));
  EXPECT_TRUE(stringSymbol->GetRoseItem().Is(byString));
  EXPECT_EQ(integerSymbol->GetRoutineHeading()->GetSignature(), "Foo (Integer)");
  EXPECT_EQ(stringSymbol->GetRoutineHeading()->GetSignature(), "Foo (string)");
  EXPECT_EQ(integerSymbol->GetRoutineBody()->GetSignature(), "Foo (Integer)");
  EXPECT_EQ(stringSymbol->GetRoutineBody()->GetSignature(), "Foo (string)");
  (void)shape;
}

TEST_F(OperationSymbolTest, TwoModelOperationsOfOneSignatureGetDistinctNames) {
  Reverse();
  rose::Class shape = RoseClass("Ops::TShape");
  // Parameter names do not count in a signature, so Foo with "B: Integer" collides with the
  // existing "Foo (Integer)".
  rose::Operation copy = shape.AddOperation("Foo", "");
  copy.AddParameter("B", "Integer", "", 1);
  Forward();
  ExpectNoErrors();
  // The new name is given to the model's operation itself, not just to the generated code, so both
  // sides agree in the next run. The second Foo of that signature becomes Foo2, and a warning
  // names it.
  EXPECT_EQ(copy.Name(), "Foo2");
  bool reported = false;
  for (const std::string& line : Logged("warning")) reported = reported || line.find("\"Foo2\"") != std::string::npos;
  EXPECT_TRUE(reported) << testing::PrintToString(Logged("warning"));
  const std::string code = Ops();
  EXPECT_NE(code.find("    procedure Foo2 (B : Integer);\n"), std::string::npos) << code;
  EXPECT_NE(code.find("procedure TShape.Foo2 (B : Integer);\nbegin\nend;"), std::string::npos) << code;
}

TEST_F(OperationSymbolTest, ADeclarationWithChangedTypesPairsWithTheOnlyOperationOfItsName) {
  Reverse();
  Open(Replaced(Replaced(kOpsUnit, "function Area: Double;", "function Area(Scale: Double): Double;"),
                "function TShape.Area: Double;", "function TShape.Area(Scale: Double): Double;"));
  BuildTree();
  symbols::TClassSymbol* cls = ClassNamed("TShape");
  // The symbol is found under the model's signature, "Area", while its heading already reads "Area
  // (Double)". As there is one operation named Area, the name is enough to pair them, and the
  // symbol is marked as differing. Without this a changed parameter list would look like one
  // routine deleted and another one added.
  auto* area = symbols::SymbolAs<TOperationSymbol>(cls->FindChild("Area", TOperationSymbol::Class()));
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->GetRoseItem());
  EXPECT_EQ(area->GetRoutineHeading()->GetSignature(), "Area (Double)");
  EXPECT_NE(area->GetRoutineBody(), nullptr);
  EXPECT_TRUE(area->GetDiffers());

  // Of two overloads neither is the one: the changed declaration gets a symbol of its own.
  Open(Replaced(Replaced(kOpsUnit, "procedure Foo(A: Integer); overload;", "procedure Foo(A: Byte); overload;"),
                "procedure TShape.Foo(A: Integer);", "procedure TShape.Foo(A: Byte);"));
  BuildTree();
  // Open has dropped the earlier tree, so the class symbol is fetched again.
  cls = ClassNamed("TShape");
  auto* byte = symbols::SymbolAs<TOperationSymbol>(cls->FindChild("Foo (Byte)", TOperationSymbol::Class()));
  ASSERT_NE(byte, nullptr);
  // The code's "Foo (Byte)" has no model operation, and the model's "Foo (Integer)" below has no
  // code. With two candidates named Foo, a choice by name could bind the declaration to the wrong
  // overload, so both stay unpaired.
  EXPECT_FALSE(byte->PeekRoseItem());
  EXPECT_NE(byte->GetRoutineBody(), nullptr);
  auto* integer = symbols::SymbolAs<TOperationSymbol>(cls->FindChild("Foo (Integer)", TOperationSymbol::Class()));
  ASSERT_NE(integer, nullptr);
  EXPECT_EQ(integer->GetDelphiItem(), nullptr);
}

// ---- bodies

TEST_F(OperationSymbolTest, BodiesWithoutTheirDeclarationLogTheirErrors) {
  // Four bodies, one for each error: a class that does not exist, a method its class does not
  // declare, a second body for a method and a second body for a unit routine.
  const std::string extra =
      "procedure TNowhere.Run;\nbegin\nend;\n\n"
      "procedure TShape.Missing(A: Integer);\nbegin\nend;\n\n"
      "procedure TShape.Old;\nbegin\nend;\n\n"
      "function Twice(X: Integer): Integer;\nbegin\nend;\n\n";
  // The bodies go in front of Helper's comment, which therefore still belongs to Helper. The first
  // bodies of Old and Twice stand earlier in the unit, so the added ones are the duplicates.
  Open(Replaced(kOpsUnit, "// Written here only.\n", extra + "// Written here only.\n"));
  BuildTree();
  // Building the tree is enough to log these errors, as bodies are matched with their declarations
  // there. They appear in the order of the bodies in the text.
  EXPECT_EQ(Logged("error"), (std::vector<std::string>{"could not find class declaration|for method: TNowhere.Run",
                                                       "could not find method declaration|for: TShape.Missing (Integer)",
                                                       "duplicate method body for TShape.Old",
                                                       "duplicate routine body for Twice (Integer)"}));
}

// ---- model to code

TEST_F(OperationSymbolTest, ANewOperationIsWrittenAsDeclarationAndBody) {
  Reverse();
  rose::Operation grow = RoseClass("Ops::TShape").AddOperation("Grow", "Boolean");
  grow.SetDocumentation("Grows the shape.");
  rose::Parameter by = grow.AddParameter("By", "Integer", "1", 1);
  props::SetToolProperty(by, props::kMode, "const");
  props::SetToolProperty(grow, props::kOperationKind, "function");
  props::SetToolProperty(grow, props::kOperationBinding, "dynamic");
  Forward();
  ExpectNoErrors();
  // New declarations are written as fresh tokens are, each after one blank: «Name (A : T) : R».
  std::string expected = Replaced(kOpsUnit, "    procedure Old; deprecated;\n",
                                  "    procedure Old; deprecated;\n\n    // Grows the shape.\n"
                                  "    function Grow (const By : Integer = 1) : Boolean; dynamic;\n");
  // The body repeats the mode "const" but neither the default "= 1" nor the directive "dynamic",
  // which belong to the declaration. Helper is the last routine of the unit, so this piece matches
  // at the end of the file, where the new body is added.
  expected = Replaced(expected, "begin\nend;\n\nend.\n",
                      "begin\nend;\n\nfunction TShape.Grow (const By : Integer) : Boolean;\nbegin\nend;\n\nend.\n");
  EXPECT_EQ(Ops(), expected);
}

// One new routine named Extra and the text it must give. At least one of declaration and body has
// to be filled, because an empty one is checked by counting the occurrences that the other one
// leaves.
struct TNewRoutineCase {
  const char* name;
  const char* owner;         // the model class
  const char* kind;          // "Operation_Kind"
  const char* returnType;
  const char* visibility;    // the export control's text
  const char* declaration;   // expected in the unit, "" for none
  const char* body;
};

// Takes over the whole fixture, so every case starts from a fresh Ops unit and a fresh reverse
// run.
class NewRoutineTest : public OperationSymbolTest, public testing::WithParamInterface<TNewRoutineCase> {};

TEST_P(NewRoutineTest, TheKindAndTheOwnerDecideWhatIsWritten) {
  const TNewRoutineCase& c = GetParam();
  Reverse();
  rose::Operation operation = RoseClass(c.owner).AddOperation("Extra", c.returnType);
  props::SetToolProperty(operation, props::kOperationKind, c.kind);
  rose::theRoseUtilities->SetVisibility(operation, operation.ExportControl(),
                                        rose::theRoseUtilities->VisibilityFromText(c.visibility));
  Forward();
  ExpectNoErrors();
  const std::string code = Ops();
  if (std::string(c.declaration).empty()) {
    // The first and the last occurrence are at the same place, so the text stands in the unit
    // once: the body that is checked below, with no declaration beside it.
    EXPECT_EQ(code.find("Extra;"), code.rfind("Extra;")) << code;
  } else {
    EXPECT_NE(code.find(c.declaration), std::string::npos) << code;
  }
  if (std::string(c.body).empty()) {
    // The same count the other way round: the name occurs once, in the declaration, so no body was
    // written.
    EXPECT_EQ(code.find("Extra"), code.rfind("Extra")) << code;
  } else {
    EXPECT_NE(code.find(c.body), std::string::npos) << code;
  }
}

// The expected texts carry some context where the routine's line alone would be ambiguous.
// "MessageBeep';" before the public routine shows that it follows the last declaration of the
// interface, and "begin" after the heading tells a body from a declaration. The first field
// becomes the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewRoutineTest,
    testing::Values(
        // A function without a return type is written as a procedure, and the other way round.
        TNewRoutineCase{"FunctionWithoutType", "Ops::TShape", "function", "", "PublicAccess",
                        "    procedure Extra;\n", "procedure TShape.Extra;\nbegin\nend;"},
        TNewRoutineCase{"ProcedureWithType", "Ops::TShape", "procedure", "Integer", "PublicAccess",
                        "    function Extra : Integer;\n", "function TShape.Extra : Integer;\nbegin\nend;"},
        TNewRoutineCase{"Constructor", "Ops::TShape", "constructor", "", "PublicAccess", "    constructor Extra;\n",
                        "constructor TShape.Extra;\nbegin\nend;"},
        // An interface's routine has no body.
        TNewRoutineCase{"InInterface", "Ops::IRunner", "procedure", "", "PublicAccess", "    procedure Extra;\n", ""},
        // A unit's public routine is declared in the interface; a private one is its body alone.
        TNewRoutineCase{"PublicUnitRoutine", "Ops::Ops", "procedure", "", "PublicAccess",
                        "MessageBeep';\nprocedure Extra;\n", "\nprocedure Extra;\nbegin\nend;"},
        TNewRoutineCase{"PrivateUnitRoutine", "Ops::Ops", "procedure", "", "PrivateAccess", "",
                        "\nprocedure Extra;\nbegin\nend;"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OperationSymbolTest, AnAbstractOperationLosesItsBody) {
  Reverse();
  // Move is virtual already, so its declaration gains just the word "abstract" after it. An
  // abstract method may not have a body, and the one it has must go.
  SetProperty(Operation("Ops::TShape", "Move"), props::kOperationAbstract, "True");
  Forward();
  ExpectNoErrors();
  EXPECT_EQ(Logged("warning"), std::vector<std::string>{"Delphi item commented out: Ops.TShape.Move (Integer; Integer)"});
  std::string expected = Replaced(kOpsUnit, "procedure Move(DX, DY: Integer); virtual;", "procedure Move(DX, DY: Integer); virtual; abstract;");
  // The body is wrapped in a conditional block instead of being erased. The compiler skips it as
  // long as DELETED is not defined, and the user's code can still be recovered.
  expected = Replaced(expected, "procedure TShape.Move(DX, DY: Integer);\nbegin\nend;\n",
                      "{$IFDEF DELETED}\nprocedure TShape.Move(DX, DY: Integer);\nbegin\nend;\n{$ENDIF}\n");
  EXPECT_EQ(Ops(), expected);
}

TEST_F(OperationSymbolTest, AnOperationGoneFromTheModelIsCommentedOutWithItsBody) {
  Reverse();
  RoseClass("Ops::TShape").DeleteOperation(Operation("Ops::TShape", "Area"));
  Forward();
  ExpectNoErrors();
  EXPECT_EQ(Logged("warning"), std::vector<std::string>{"Delphi item commented out: Ops.TShape.Area"});
  const std::string code = Ops();
  EXPECT_NE(code.find("{$IFDEF DELETED}"), std::string::npos) << code;
  // The unit reads again, and the routine is gone from it.
  Open(code);
  BuildTree();
  ExpectNoErrors();
  EXPECT_EQ(ClassNamed("TShape")->FindChild("Area", TOperationSymbol::Class()), nullptr);
}

TEST_F(OperationSymbolTest, AClassGoneFromTheModelTakesItsMethodBodiesWithIt) {
  Reverse();
  // Deletes the class in the host's model through the object behind the handle, so its operations
  // go with it.
  host::testing::DeleteFromModel(*dynamic_cast<host::HostItem*>(RoseClass("Ops::TShape").Dispatch()));
  Forward();
  const std::string code = Ops();
  // Every body of the class is wrapped, the unit's own routines are not.
  for (const char* body : {"procedure TShape.Move", "function TShape.Area", "procedure TShape.Old"}) {
    const std::size_t at = code.find(body);
    ASSERT_NE(at, std::string::npos) << body;
    // The opening line of the block has 17 characters with its line break, so the sum equals the
    // body's position only when the block starts directly before that body. Each body thus has a
    // block of its own.
    EXPECT_EQ(code.rfind("{$IFDEF DELETED}\n", at) + 17, at) << body << "\n" << code;
  }
  EXPECT_EQ(code.find("{$IFDEF DELETED}\nfunction Twice"), std::string::npos) << code;
  Open(code);
  BuildTree();
  // A body that was missed would now belong to a class that is no longer declared, and building
  // the tree would log that.
  ExpectNoErrors();
}

TEST_F(OperationSymbolTest, ThreeModelParametersOntoARoutineWithoutParameters) {
  Reverse();
  rose::Operation old = Operation("Ops::TShape", "Old");
  old.AddParameter("Left", "Integer", "", 1);
  old.AddParameter("Top", "Integer", "0", 2);
  // A parameter without a type is valid Pascal when it has a mode, so "const Name" is written
  // without a colon.
  rose::Parameter name = old.AddParameter("Name", "", "", 3);
  props::SetToolProperty(name, props::kMode, "const");
  Forward();
  ExpectNoErrors();
  // Three parameters are written one to a line and aligned behind the bracket, where the single
  // parameter of a new routine stays on the heading's line. The directive "deprecated" keeps its
  // place after the list.
  std::string expected = Replaced(kOpsUnit, "    procedure Old; deprecated;\n",
                                  "    procedure Old\n       (Left : Integer;\n        Top : Integer = 0;\n"
                                  "        const Name); deprecated;\n");
  // The body gets the same three parameters without the default of Top, with its own indentation.
  expected = Replaced(expected, "procedure TShape.Old;\n",
                      "procedure TShape.Old\n   (Left : Integer;\n    Top : Integer;\n    const Name);\n");
  EXPECT_EQ(Ops(), expected);
}

// ---- directives

TEST_F(OperationSymbolTest, DirectivesOutsideTheTableStayAfterTheRebuiltOnes) {
  Reverse();
  // The calling convention comes from the model, so "cdecl" takes the place of "stdcall". The
  // external clause has no property in the model and must survive the rebuilding word for word.
  SetProperty(Operation("Ops::Ops", "Beep"), props::kOperationCallingConvention, "cdecl");
  SetProperty(Operation("Ops::TShape", "Old"), props::kOperationBinding, "virtual");
  SetProperty(Operation("Ops::TShape", "Old"), props::kOperationOverload, "True");
  Forward();
  ExpectNoErrors();
  std::string expected = Replaced(kOpsUnit, "stdcall; external 'user32.dll' name 'MessageBeep';",
                                  "cdecl; external 'user32.dll' name 'MessageBeep';");
  // The order in the code does not follow the order in which the properties were set: the binding
  // was set first, yet "overload" is written before "virtual". "deprecated" stands outside the
  // table and stays last.
  expected = Replaced(expected, "procedure Old; deprecated;", "procedure Old; overload; virtual; deprecated;");
  EXPECT_EQ(Ops(), expected);
}

TEST_F(OperationSymbolTest, ABodyWithoutParametersButWithTheCommentKeepsTheModelParameters) {
  // Delphi lets a body leave out the parameter list; here only the body has a comment.
  Open(Replaced(Replaced(kOpsUnit, "    { Moves the shape. }\n    procedure Move(DX, DY: Integer); virtual;",
                         "    procedure Move(DX, DY: Integer); virtual;"),
                "procedure TShape.Move(DX, DY: Integer);\n", "// Moves it.\nprocedure TShape.Move;\n"));
  Reverse();
  ExpectNoErrors();
  const rose::Operation move = Operation("Ops::TShape", "Move");
  // The two halves complete each other: the documentation comes from the body, since the
  // declaration has none, and the parameters come from the declaration. Taking both from the body
  // would empty the operation's parameter list.
  EXPECT_EQ(move.Documentation(), "Moves it.");
  EXPECT_EQ(Parameters(move), (std::vector<std::string>{"DX: Integer", "DY: Integer"}));
}

TEST_F(OperationSymbolTest, ASecondBindingWordIsKeptAfterTheRebuiltDirectives) {
  const std::string unit = Replaced(kOpsUnit, "procedure Old; deprecated;", "procedure Old; reintroduce; virtual; deprecated;");
  Open(unit);
  Reverse();
  // The model holds one binding word, and of the two in the code the last one, "virtual", is
  // taken.
  EXPECT_EQ(props::GetToolProperty(Operation("Ops::TShape", "Old"), props::kOperationBinding), "virtual");
  Forward();
  ExpectNoErrors();
  // The binding from the model is written first, and "reintroduce", which the model could not
  // hold, follows with the other kept words. The unit is therefore rewritten although nothing in
  // the model was edited, but no directive is lost.
  EXPECT_EQ(Ops(), Replaced(unit, "procedure Old; reintroduce; virtual; deprecated;",
                            "procedure Old; virtual; reintroduce; deprecated;"));
}

TEST_F(OperationSymbolTest, AnEmptyCommentBeforeARoutineStays) {
  // The comment has no text, so it gives the model no documentation. Forward must not take that
  // for a comment to be removed.
  const std::string unit = Replaced(kOpsUnit, "    function Area: Double;\n", "    //\n    function Area: Double;\n");
  Open(unit);
  Reverse();
  Forward();
  ExpectNoErrors();
  EXPECT_EQ(Ops(), unit);
}

TEST_F(OperationSymbolTest, AnExternalRoutineGetsNoBody) {
  // Removes the external declaration so that Beep can first exist in the model alone.
  const std::string unit = Replaced(kOpsUnit, "function Beep(Tone: Integer): Integer; stdcall; external 'user32.dll' name 'MessageBeep';\n", "");
  Open(unit);
  Reverse();
  rose::Operation beep = RoseClass("Ops::Ops").AddOperation("Beep", "Integer");
  props::SetToolProperty(beep, props::kOperationKind, "function");
  beep.AddParameter("Tone", "Integer", "", 1);
  Forward();
  // A new declaration has no directives yet, so it gets its body; once the code says "external",
  // forward engineering adds none.
  Open(Replaced(unit, "function Twice(X: Integer): Integer; stdcall;\n",
                "function Twice(X: Integer): Integer; stdcall;\nfunction Beep(Tone: Integer): Integer; external 'x.dll';\n"));
  Forward();
  ExpectNoErrors();
  EXPECT_EQ(Ops().find("function Beep(Tone: Integer): Integer;\nbegin"), std::string::npos) << Ops();
  // The external clause and its library name are not in the model, and the declaration still keeps
  // every byte.
  EXPECT_EQ(Ops(), Replaced(unit, "function Twice(X: Integer): Integer; stdcall;\n",
                            "function Twice(X: Integer): Integer; stdcall;\nfunction Beep(Tone: Integer): Integer; external 'x.dll';\n"));
}

TEST_F(OperationSymbolTest, APrivateExternalRoutineMovesWithoutForward) {
  Reverse();
  rose::Operation beep = Operation("Ops::Ops", "Beep");
  // A private routine of a unit has no place in the interface section, so its declaration has to
  // move to the implementation.
  rose::theRoseUtilities->SetVisibility(beep, beep.ExportControl(), core::TDelphiVisibility::Private);
  Forward();
  ExpectNoErrors();
  const std::string code = Ops();
  const std::string moved = "function Beep(Tone: Integer): Integer; stdcall; external 'user32.dll' name 'MessageBeep';";
  EXPECT_GT(code.find(moved), code.find("implementation")) << code;
  // A routine declared in the implementation ahead of its body would need "forward". An external
  // one has no body to follow, so the word would be wrong here, and so would an empty body.
  EXPECT_EQ(code.find("forward"), std::string::npos) << code;
  EXPECT_EQ(code.find("function Beep(Tone: Integer): Integer;\nbegin"), std::string::npos) << code;
}

}  // namespace
}  // namespace tw::test
