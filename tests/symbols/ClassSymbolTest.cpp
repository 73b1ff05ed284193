// Class symbols: heritage lists and the model's inherit and realize relations, interfaces and the
// "Kind" property both ways, a forward declaration, interface members, and classes of a package.

#include <gtest/gtest.h>

#include "delphi/ClassType.h"
#include "delphi/Unit.h"
#include "platform/rosehost/HostTesting.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"
#include "symbols/ClassSymbol.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/symbols/UnitTestSupport.h"

namespace tw::test {
namespace {

namespace host = plat::rosehost;
namespace props = rose::DelphiModelProperties;
using symbols::TClassSymbol;

// Runs small Delphi units and hand-written models through the symbol tree and checks the classes
// that arrive in the model or the text that arrives in the file. Each test opens a project in
// which this program uses Kinds, then runs Reverse, Forward or a plain BuildTree, and looks at the
// outcome through RoseClass, ClassNamed, FileBytes or Logged. Changes to the model are made on
// rose handles before the pass that is to see them. Symbols are looked up only once the tree they
// belong to is built.
constexpr char kProject[] = "program P;\nuses Kinds;\nbegin\nend.\n";

class ClassSymbolTest : public TUnitTest {
 protected:
  // The model goes in before the project is opened over it. With an empty string the load is
  // skipped and the test works on the model the fixture already has.
  void Open(const std::string& unitText, const std::string& model = "") {
    if (!model.empty()) LoadModel(model);
    OpenProject({{"P.dpr", kProject}, {"Kinds.pas", unitText}}, "P.dpr");
  }
  // The second BuildTree makes a new tree after the pass, so later checks such as GetDiffers see
  // symbols built from the updated model.
  void Reverse() {
    BuildTree().ReverseEngineerSymbol();
    BuildTree();
  }
  void Forward() {
    BuildTree().ForwardEngineerSymbol();
  }
  // The unit is dereferenced unchecked, so a tree that holds Kinds must have been built first.
  TClassSymbol* ClassNamed(const std::string& name) const {
    return symbols::SymbolAs<TClassSymbol>(UnitNamed("Kinds")->FindChild(name, symbols::TTypeSymbol::Class()));
  }
  rose::Class RoseClass(const std::string& name) const { return Find("Kinds::" + name).As<rose::Class>(); }
  // The supplier names of the class's relations, in order.
  std::vector<std::string> Inherits(const std::string& name) const {
    std::vector<std::string> names;
    for (const rose::InheritRelation& relation : RoseClass(name).GetInheritRelations())
      names.push_back(relation.GetSupplierClass().Name());
    return names;
  }
  std::vector<std::string> Realizes(const std::string& name) const {
    std::vector<std::string> names;
    for (const rose::RealizeRelation& relation : RoseClass(name).GetRealizeRelations())
      names.push_back(relation.GetSupplierClass().Name());
    return names;
  }
};

// TOther is in nobody's heritage list and TLone has none of its own, which lets the test add
// relations that the code contradicts.
constexpr char kHeritageUnit[] =
    "unit Kinds;\n\ninterface\n\ntype\n"
    "  IOne = interface\n  end;\n\n  ITwo = interface\n  end;\n\n"
    "  TBase = class\n  end;\n\n  TOther = class\n  end;\n\n"
    "  TChild = class(TBase, IOne, ITwo)\n  end;\n\n"
    "  TLone = class\n  end;\n\n"
    "  IDisp = dispinterface\n  end;\n\n"
    "implementation\n\nend.\n";

TEST_F(ClassSymbolTest, TheHeritageListGivesOneInheritRelationAndARealizeRelationPerInterface) {
  Open(kHeritageUnit);
  Reverse();
  EXPECT_EQ(Inherits("TChild"), std::vector<std::string>{"TBase"});
  EXPECT_EQ(Realizes("TChild"), (std::vector<std::string>{"IOne", "ITwo"}));
  // Both interface keywords share one stereotype; only the "Kind" property below tells IDisp from
  // IOne.
  for (const char* name : {"IOne", "ITwo", "IDisp"}) EXPECT_EQ(RoseClass(name).Stereotype(), "Interface") << name;
  EXPECT_EQ(props::GetToolProperty(RoseClass("IOne"), props::kKind), "interface");
  EXPECT_EQ(props::GetToolProperty(RoseClass("IDisp"), props::kKind), "dispinterface");
  EXPECT_EQ(props::GetToolProperty(RoseClass("TChild"), props::kKind), "class");
  EXPECT_FALSE(ClassNamed("TChild")->GetDiffers());

  // Relations the code does not name go; a class without a heritage list keeps none.
  rose::Class child = RoseClass("TChild");
  // TOther is added both as a second superclass and as a realized interface, so each relation list
  // has one entry too many.
  child.AddInheritRel("", "Logical View::Kinds::TOther");
  child.AddRealizeRel("", "Logical View::Kinds::TOther");
  rose::Class lone = RoseClass("TLone");
  lone.AddInheritRel("", "Logical View::Kinds::TBase");
  lone.SetStereotype("Interface");
  BuildTree();
  {
    // UpdateDiffers is called directly here, outside an engineering pass, so the test makes the
    // unit current itself. The braces end that before Reverse starts.
    delphi::TCurrentSourceFile current(*UnitNamed("Kinds")->GetDelphiUnit());
    ClassNamed("TChild")->UpdateDiffers();
  }
  EXPECT_TRUE(ClassNamed("TChild")->GetDiffers());
  Reverse();
  EXPECT_EQ(Inherits("TChild"), std::vector<std::string>{"TBase"});
  EXPECT_EQ(Realizes("TChild"), (std::vector<std::string>{"IOne", "ITwo"}));
  EXPECT_EQ(Inherits("TLone"), std::vector<std::string>{});
  EXPECT_EQ(RoseClass("TLone").Stereotype(), "") << "a class loses the interface stereotype";
}

TEST_F(ClassSymbolTest, AnUnchangedHeritageListKeepsItsLayout) {
  std::string unit = kHeritageUnit;
  // 24 is the length of the text searched for, from "class" to the closing parenthesis; the two
  // must change together.
  unit.replace(unit.find("class(TBase, IOne, ITwo)"), 24, "class( TBase,IOne , ITwo )");
  Open(unit);
  Reverse();
  // After Reverse the model agrees with the code, so Forward has nothing to change and the odd
  // spacing must survive.
  Forward();
  EXPECT_EQ(FileBytes("Kinds.pas"), unit);
}

// Classes, relations and the module refer to each other by id. The order of "inherits" matters:
// TFirst comes before TSecond, and only the first is written.
constexpr char kTwoSuperclasses[] = R"({
  "logical": {"name": "Logical View", "categories": [{"name": "Kinds", "stereotype": "Unit", "classes": [
    {"id": "first", "name": "TFirst", "modules": ["m"]},
    {"id": "second", "name": "TSecond", "modules": ["m"]},
    {"id": "realized", "name": "IRealized", "stereotype": "Interface", "modules": ["m"]},
    {"id": "multi", "name": "TMulti", "modules": ["m"],
     "inherits": [{"name": "", "class": "first"}, {"name": "", "class": "second"}],
     "realizes": [{"name": "", "class": "realized"}]}]}]},
  "component": {"name": "Component View", "modules": [
    {"id": "m", "name": "Kinds", "stereotype": "Unit", "classes": ["first", "second", "realized", "multi"],
     "props": {"Delphi": {"ComponentKind": "unit"}}}]}
})";

TEST_F(ClassSymbolTest, TwoSuperclassesInTheModelGiveTheFirstAndAWarning) {
  Open("unit Kinds;\n\ninterface\n\nimplementation\n\nend.\n", kTwoSuperclasses);
  Forward();
  const std::string code = FileBytes("Kinds.pas");
  EXPECT_NE(code.find("TMulti = class (TFirst, IRealized)"), std::string::npos) << code;
  EXPECT_NE(code.find("IRealized = interface"), std::string::npos) << code;
  const std::vector<std::string> warnings = Logged("warning");
  // This searches for one entry, so further warnings do not fail the test.
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "multiple inheritance is not allowed in Delphi|for Kinds.TMulti"),
            warnings.end())
      << testing::PrintToString(warnings);
}

// The name becomes the suffix of the generated test name, so it must be unique and alphanumeric.
struct KindCase {
  const char* name;
  const char* declaration;  // the type in the code
  const char* kind;         // the "Kind" property in the model
  const char* keyword;      // the keyword the code gets
  bool warned;
};

class InterfaceKindTest : public ClassSymbolTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(InterfaceKindTest, AnInterfaceClassOfTheModelIsWrittenAsAnInterface) {
  Open(std::string("unit Kinds;\n\ninterface\n\ntype\n  IThing = ") + GetParam().declaration +
       "\n  end;\n\nimplementation\n\nend.\n");
  Reverse();
  rose::Class thing = RoseClass("IThing");
  // The stereotype is set after Reverse because a reverse run clears it from a type declared as a
  // class, as TLone shows above.
  thing.SetStereotype("Interface");
  props::SetToolProperty(thing, props::kKind, GetParam().kind);
  // Messages from Reverse are dropped, so the comparison at the end covers Forward alone.
  display.lines.clear();
  Forward();
  // The "IThing = " prefix anchors the keyword; a bare search for "interface" would also match
  // inside "dispinterface".
  EXPECT_NE(FileBytes("Kinds.pas").find(std::string("IThing = ") + GetParam().keyword), std::string::npos)
      << FileBytes("Kinds.pas");
  const std::vector<std::string> expected =
      GetParam().warned ? std::vector<std::string>{"Kinds.IThing generated as an interface, overriding the class "
                                                   "kind model property of \"object\""}
                        : std::vector<std::string>{};
  EXPECT_EQ(Logged("warning"), expected);
}

// The first three cases turn a class in the code into an interface. Only "object" contradicts the
// stereotype enough to warn; an empty kind and "class" are overridden silently, and
// "dispinterface" is kept.
INSTANTIATE_TEST_SUITE_P(Kinds, InterfaceKindTest,
                         ::testing::Values(KindCase{"Object", "class", "object", "interface", true},
                                           KindCase{"Empty", "class", "", "interface", false},
                                           KindCase{"Class", "class", "class", "interface", false},
                                           KindCase{"Dispinterface", "dispinterface", "dispinterface", "dispinterface", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClassSymbolTest, AForwardDeclarationGivesWayToTheFullDeclaration) {
  Open("unit Kinds;\n\ninterface\n\ntype\n  TLater = class;\n\n  TUser = class\n  end;\n\n"
       "  TLater = class(TUser)\n  end;\n\nimplementation\n\nend.\n");
  BuildTree();
  TClassSymbol* later = ClassNamed("TLater");
  ASSERT_NE(later, nullptr);
  EXPECT_FALSE(later->GetClassType()->IsForward());
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(display.lines);
  // The text has three declarations but two types: both TLater declarations end in one symbol,
  // beside TUser.
  EXPECT_EQ(UnitNamed("Kinds")->Types.Count(), 2);
}

TEST_F(ClassSymbolTest, MembersOfAnInterfaceStayPublic) {
  Open("unit Kinds;\n\ninterface\n\ntype\n  IThing = interface\n    procedure Draw;\n  end;\n\n"
       "implementation\n\nend.\n");
  BuildTree();
  TClassSymbol* thing = ClassNamed("IThing");
  // The member is a test leaf put into Operations by hand, so it can be passed straight to
  // SetMemberVisibility.
  TSourceSymbol* draw = TTestLeaf::Class().CreateChild("Draw", *thing, thing->Operations);
  delphi::TCurrentSourceFile current(*UnitNamed("Kinds")->GetDelphiUnit());
  thing->SetMemberVisibility(*draw, core::TDelphiVisibility::Private);
  EXPECT_EQ(Logged("warning"), std::vector<std::string>{"interfaces can only have public items; Kinds.IThing.Draw is private"});
}

TEST_F(ClassSymbolTest, AClassOfAPackageIsNeverEngineered) {
  // TLoose lies directly under the logical view, with no category and no module, so no unit owns
  // it.
  Open("unit Kinds;\n\ninterface\n\nimplementation\n\nend.\n",
       R"({"logical": {"name": "Logical View", "classes": [{"id": "loose", "name": "TLoose"}]}})");
  BuildTree();
  // The symbol goes into the tree's own Types, which makes the tree its parent instead of a unit.
  TClassSymbol* loose = TClassSymbol::CreateForPackageClass(Find("TLoose").As<rose::Class>(), *tree, tree->Types);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->GetState(), symbols::TSymbolState::CreatedInThisPass);
  EXPECT_EQ(tree->FindSymbolForRoseItem(Find("TLoose")), loose);
  // The item already has a symbol, so a second call gives null and adds nothing; callers have to
  // expect that.
  EXPECT_EQ(TClassSymbol::CreateForPackageClass(Find("TLoose").As<rose::Class>(), *tree, tree->Types), nullptr);
  EXPECT_EQ(tree->FindChild("TLoose", symbols::TTypeSymbol::Class()), loose);
  // Creating a model item needs a unit as parent, and here the parent is the tree, so the call
  // raises.
  EXPECT_EQ(MessageOf([&] { loose->CreateRoseItem(); }), "Internal Error: TClassSymbol: the parent is no unit symbol");
}

}  // namespace
}  // namespace tw::test
