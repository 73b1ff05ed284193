// Parameter symbols and the owner's routines over one model operation and the parameter list of a
// parsed routine heading: pairing by position on both sides, the model's parameters rebuilt from
// the code, the code's list rewritten from the model (counts, layout, types, modes, defaults,
// documentation), and the comparison.

#include "symbols/ParameterSymbol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "delphi/ParameterList.h"
#include "delphi/RoutineHeading.h"
#include "delphi/SourceItemVisitor.h"
#include "delphi/UnitSection.h"
#include "platform/rosehost/HostTesting.h"
#include "rose/DelphiModelProperties.h"
#include "tests/symbols/SymbolTestSupport.h"

namespace tw::test {
namespace {

namespace props = rose::DelphiModelProperties;
namespace host = plat::rosehost;
using symbols::ParameterFlags::ForBody;
using symbols::ParameterFlags::ForDeclaration;
using symbols::ParameterFlags::ForPropertyIndex;
using symbols::TParameterSymbol;

struct TModelParameter {
  std::string name;
  std::string type;
  std::string defaultValue = "";
  std::string mode = "";
  std::string documentation = "";
};

class ParameterSymbolTest : public TSymbolTest {
 protected:
  void SetUp() override {
    TSymbolTest::SetUp();
    owner = AddChild(*root, root->Children, "Owner");
    operation = Model().RootCategory().AddClass("TOwner").AddOperation("Run", "");
  }
  void TearDown() override {
    // The symbols go while their owner is there.
    parameters.Clear();
    current.reset();
    unit.reset();
    TSymbolTest::TearDown();
  }

  // Parses a unit whose interface holds the routine headings (one per entry) and makes it current.
  void ParseHeadings(const std::string& headings) {
    current.reset();
    unit = ParseUnit("U.pas", "unit U;\n\ninterface\n\n" + headings + "\n\nimplementation\n\nend.\n");
    ASSERT_NE(unit, nullptr);
    current = std::make_unique<delphi::TCurrentSourceFile>(*unit);
  }
  delphi::TDelphiRoutineHeading* Heading(int index = 1) const {
    return dynamic_cast<delphi::TDelphiRoutineHeading*>(unit->GetInterfaceSection()->GetItem(index));
  }
  // The heading's text without the line breaks in front of it.
  std::string HeadingText(int index = 1) const {
    const std::string text = Heading(index)->GetSourceText();
    return text.substr(text.find_first_not_of('\n'));
  }

  void SetModelParameters(const std::vector<TModelParameter>& parameters) {
    operation.RemoveAllParameters();
    int position = 1;
    for (const TModelParameter& p : parameters) {
      rose::Parameter parameter = operation.AddParameter(p.name, p.type, p.defaultValue, position++);
      parameter.SetDocumentation(p.documentation);
      if (!p.mode.empty()) props::SetToolProperty(parameter, props::kMode, p.mode);
    }
  }
  std::vector<std::string> ModelParameters() const {
    std::vector<std::string> lines;
    for (const rose::Parameter& p : operation.Parameters()) {
      lines.push_back(props::GetToolProperty(p, props::kMode) + "|" + p.Name() + "|" + p.Type() + "|" +
                      p.InitValue() + "|" + p.Documentation());
    }
    return lines;
  }
  std::vector<std::string> SymbolNames() const {
    std::vector<std::string> names;
    for (symbols::TSourceSymbol* symbol : parameters) names.push_back(symbol->Name());
    return names;
  }
  void Rewrite(const symbols::TParameterListFlags& flags, int index = 1) {
    TParameterSymbol::UpdateDelphiParameters(*owner, operation, Heading(index)->GetParameters(), flags);
  }

  TTestSymbol* owner = nullptr;
  rose::Operation operation;
  TSymbolSet parameters;
  std::unique_ptr<delphi::TDelphiUnit> unit;
  std::unique_ptr<delphi::TCurrentSourceFile> current;
};

TEST_F(ParameterSymbolTest, ModelParametersPairByPositionWithLegalUniqueNames) {
  SetModelParameters({{"", "Integer"}, {"", "Integer"}, {"", "Byte"}, {"2nd value", "Word"}, {"arg", "Char"}});
  TParameterSymbol::ParametersFromRose(*owner, parameters, operation);
  EXPECT_EQ(SymbolNames(), (std::vector<std::string>{"Arg", "Arg2", "Arg3", "_2nd_value", "arg4"}));
  for (symbols::TSourceSymbol* symbol : parameters) EXPECT_TRUE(symbol->GetDiffers()) << symbol->Name();

  // Fewer model parameters: the symbols beyond them, holding no code either, go; the first ones
  // stay the same objects.
  symbols::TSourceSymbol* first = parameters.GetItem(1);
  SetModelParameters({{"Count", "Integer"}});
  TParameterSymbol::ParametersFromRose(*owner, parameters, operation);
  EXPECT_EQ(SymbolNames(), std::vector<std::string>{"Count"});
  EXPECT_EQ(parameters.GetItem(1), first);
  EXPECT_EQ(first->GetParent(), owner);
}

TEST_F(ParameterSymbolTest, CodeParametersPairByPositionAndKeepTheModelNames) {
  ParseHeadings("procedure Run(A, B: Integer; const C; var D: string = 'x');");
  SetModelParameters({{"First", "Integer"}, {"B", "Integer"}});
  TParameterSymbol::ParametersFromRose(*owner, parameters, operation);
  TParameterSymbol::ParametersFromDelphi(*owner, parameters, Heading()->ParametersField());
  // Paired on both sides, a symbol keeps the model's name; the rest are named from the code.
  EXPECT_EQ(SymbolNames(), (std::vector<std::string>{"First", "B", "C", "D"}));
  EXPECT_TRUE(parameters.GetItem(1)->GetDiffers());
  EXPECT_FALSE(parameters.GetItem(2)->GetDiffers());
  EXPECT_EQ(parameters.GetItem(4)->GetDelphiItem()->GetName(), "D");

  // A list without parameters leaves only the symbols that still have a model parameter.
  TParameterSymbol::ParametersFromDelphi(*owner, parameters, nullptr);
  EXPECT_EQ(SymbolNames(), (std::vector<std::string>{"First", "B"}));
  for (symbols::TSourceSymbol* symbol : parameters) EXPECT_EQ(symbol->GetDelphiItem(), nullptr);
}

TEST_F(ParameterSymbolTest, ReverseRebuildsTheModelParametersInOrder) {
  ParseHeadings(
      "procedure Run(\n"
      "  { How many. }\n"
      "  Count: Integer;\n"
      "  const Name: string = 'none';\n"
      "  var Data; out Shape: TShape);");
  SetModelParameters({{"Old", "Byte", "1", "var", "gone"}});
  TParameterSymbol::UpdateRoseParameters(*owner, Heading()->ParametersField(), operation);
  EXPECT_EQ(ModelParameters(), (std::vector<std::string>{"|Count|Integer||How many.", "const|Name|string|'none'|",
                                                         "var|Data|||", "out|Shape|TShape||"}));
  // The unknown type is resolved into the model.
  EXPECT_TRUE(Model().RootCategory().Categories().GetFirst("Unresolved References"));

  // The same code again: the operation's parameters are removed and added, and only the new
  // parameters are written to.
  HostModel().ClearJournal();
  TParameterSymbol::UpdateRoseParameters(*owner, Heading()->ParametersField(), operation);
  int changed = 0;
  for (const std::string& line : host::testing::JournalLines(HostModel())) {
    if (line.find("[changed]") == std::string::npos) continue;
    ++changed;
    const bool onTheList = line.rfind("RemoveAllParameters Logical View::TOwner::Run(", 0) == 0 ||
                           line.rfind("AddParameter Logical View::TOwner::Run(", 0) == 0;
    EXPECT_TRUE(onTheList || line.find(" Logical View::TOwner::Run::") != std::string::npos) << line;
  }
  EXPECT_GT(changed, 0);
}

TEST_F(ParameterSymbolTest, NewParametersAreAddedAsPlaceholdersOnePerLineThenSet) {
  ParseHeadings("procedure Run;");
  SetModelParameters({{"A", "Integer"}, {"B", "string", "'b'", "const"}, {"C", "", "", "var"}});
  // The placeholders as they are laid out, before the model's texts replace them.
  delphi::TDelphiParameterList& list = Heading()->GetParameters();
  list.AddParameter("", "p1", "temp", "");
  list.AddParameter("", "p2", "temp", "");
  list.AddParameter("", "p3", "temp", "");
  list.AlignParameters();
  const std::string placeholders = HeadingText();
  EXPECT_EQ(placeholders, "procedure Run\n   (p1 : temp;\n    p2 : temp;\n    p3 : temp);");

  ParseHeadings("procedure Run;");
  Rewrite(ForDeclaration(true));
  EXPECT_EQ(HeadingText(), "procedure Run\n   (A : Integer;\n    const B : string = 'b';\n    var C);");
}

struct TRewriteCase {
  const char* name;
  const char* heading;
  std::vector<TModelParameter> model;
  bool body;
  const char* expected;
};

class ParameterRewriteTest : public ParameterSymbolTest, public testing::WithParamInterface<TRewriteCase> {};

TEST_P(ParameterRewriteTest, TheListFollowsTheModel) {
  const TRewriteCase& c = GetParam();
  ParseHeadings(c.heading);
  SetModelParameters(c.model);
  Rewrite(c.body ? ForBody(false) : ForDeclaration(false));
  EXPECT_EQ(HeadingText(), c.expected);
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterRewriteTest,
    testing::Values(
        // The unchanged list keeps its layout and its comments.
        TRewriteCase{"Unchanged",
                     "procedure Run(A: Integer {count};\n  const B: string = 'b');",
                     {{"A", "Integer"}, {"B", "string", "'b'", "const"}},
                     false,
                     "procedure Run(A: Integer {count};\n  const B: string = 'b');"},
        // The middle model parameter removed: the later one moves up, the last code name goes, and
        // the list of a new length is laid out one per line.
        TRewriteCase{"MiddleRemoved",
                     "procedure Run(A: Integer; B: string; C: Char);",
                     {{"A", "Integer"}, {"C", "Char"}},
                     false,
                     "procedure Run\n   (A: Integer;\n    C: Char);"},
        // A name sharing its declaration gets one of its own when only it changes.
        TRewriteCase{"SharedDeclarationSplit",
                     "procedure Run(A, B: Integer);",
                     {{"A", "Integer"}, {"B", "Word"}},
                     false,
                     "procedure Run(A: Integer;\n              B : Word);"},
        // An untyped const parameter stays untyped.
        TRewriteCase{"UntypedKept", "procedure Run(const Data);", {{"Data", "", "", "const"}}, false,
                     "procedure Run(const Data);"},
        // A body gets no default values; a declaration does.
        TRewriteCase{"NoDefaultsInABody", "procedure Run(A: Integer = 5);", {{"A", "Integer", "5"}}, true,
                     "procedure Run(A: Integer);"},
        TRewriteCase{"DefaultsInADeclaration", "procedure Run(A: Integer);", {{"A", "Integer", "5"}}, false,
                     "procedure Run(A: Integer = 5);"},
        // Names and types that differ only in case change nothing.
        TRewriteCase{"CaseOnly", "procedure Run(aItem: pointer);", {{"AItem", "Pointer"}}, false,
                     "procedure Run(aItem: pointer);"},
        // Names come from the model, made legal and unique; case-only type changes do nothing.
        TRewriteCase{"NamesAndModes",
                     "procedure Run(A: INTEGER; B: Integer);",
                     {{"", "integer", "", "var"}, {"", "Integer", "", "out"}},
                     false,
                     "procedure Run(var Arg: INTEGER; out Arg2: Integer);"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParameterSymbolTest, AnIndexParameterWithoutTypeGetsTheUnknownType) {
  ParseHeadings("procedure Run(I: Integer);");
  SetModelParameters({{"I", ""}});
  Rewrite(ForPropertyIndex());
  EXPECT_EQ(HeadingText(), "procedure Run(I: UnknownType);");
  EXPECT_EQ(Logged("warning").size(), 1u) << testing::PrintToString(Logged("warning"));
}

TEST_F(ParameterSymbolTest, ABadDefaultIsReportedAndWrittenAllTheSame) {
  ParseHeadings("procedure Run(A: Integer);");
  SetModelParameters({{"A", "Integer", "1 +"}});
  Rewrite(ForDeclaration(false));
  EXPECT_EQ(HeadingText(), "procedure Run(A: Integer = 1 +);");
  const std::vector<std::string> errors = Logged("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("invalid expression: 1 +", 0), 0u) << errors[0];
}

TEST_F(ParameterSymbolTest, DocumentationIsWrittenOnlyWhenAsked) {
  ParseHeadings("procedure Run(A: Integer);");
  SetModelParameters({{"A", "Integer", "", "", "The count."}});
  Rewrite(ForDeclaration(false));
  EXPECT_EQ(HeadingText(), "procedure Run(A: Integer);");
  Rewrite(ForDeclaration(true));
  EXPECT_NE(HeadingText().find("The count."), std::string::npos) << HeadingText();
}

struct TDiffersCase {
  const char* name;
  const char* heading;
  TModelParameter model;
  bool differs;
};

class ParameterDiffersTest : public ParameterSymbolTest, public testing::WithParamInterface<TDiffersCase> {};

TEST_P(ParameterDiffersTest, ComparesNameTypeModeAndDefault) {
  const TDiffersCase& c = GetParam();
  ParseHeadings(c.heading);
  SetModelParameters({c.model});
  TParameterSymbol::ParametersFromRose(*owner, parameters, operation);
  TParameterSymbol::ParametersFromDelphi(*owner, parameters, Heading()->ParametersField());
  ASSERT_EQ(parameters.Count(), 1);
  EXPECT_EQ(parameters.GetItem(1)->GetDiffers(), c.differs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterDiffersTest,
    testing::Values(TDiffersCase{"Same", "procedure Run(const a: integer = 1);", {"A", "Integer", "1", "const"}, false},
                    TDiffersCase{"Name", "procedure Run(B: Integer);", {"A", "Integer"}, true},
                    TDiffersCase{"Type", "procedure Run(A: Word);", {"A", "Integer"}, true},
                    TDiffersCase{"Mode", "procedure Run(var A: Integer);", {"A", "Integer", "", "out"}, true},
                    TDiffersCase{"NoMode", "procedure Run(A: Integer);", {"A", "Integer", "", "const"}, true},
                    TDiffersCase{"Default", "procedure Run(A: Integer = 2);", {"A", "Integer", "1"}, true},
                    TDiffersCase{"Documentation", "procedure Run(A: Integer);", {"A", "Integer", "", "", "doc"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::test
