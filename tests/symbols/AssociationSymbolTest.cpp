// Association symbols: fields typed with classes reverse-engineered into navigable roles with
// cardinality and visibility, roles of the model written as fields (default names, array types,
// missing suppliers, unique names), retyped fields that replace their association or become
// attributes, and fields commented out when their roles are gone.

#include <gtest/gtest.h>

#include "delphi/Unit.h"
#include "parser/DelphiParser.h"
#include "platform/rosehost/HostTesting.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"
#include "symbols/AssociationSymbol.h"
#include "symbols/AttributeSymbol.h"
#include "symbols/ClassSymbol.h"
#include "tests/symbols/UnitTestSupport.h"

namespace tw::test {
namespace {

namespace host = plat::rosehost;
using symbols::TAssociationSymbol;
using symbols::TAttributeSymbol;

constexpr char kProject[] = "program P;\nuses Figures;\nbegin\nend.\n";

// Each field of TShape stands for one kind of mapping: a class, plain data, an open array, an
// array with bounds, a set, two names in one declaration, a class whose unit is not in the
// project, and a published field. The tests search and compare this text byte for byte, so a
// change of spacing or order here changes their expectations too.
constexpr char kFiguresUnit[] =
    "unit Figures;\n\ninterface\n\nuses\n  Classes;\n\ntype\n"
    "  IThing = interface\n    procedure Draw;\n  end;\n\n"
    "  TDrawing = class;\n\n"
    "  TShape = class\n"
    "  private\n"
    "    { The drawing that holds the shape. }\n"
    "    FOwner: TDrawing;\n"
    "    FWidth: Integer;\n"
    "    FItems: array of TShape;\n"
    "    FCorners: array[1..4] of TShape;\n"
    "    FKinds: set of Char;\n"
    "    FNext, FPrev: TShape;\n"
    "  protected\n"
    "    FList: TList;\n"
    "  published\n"
    "    FTag: Integer;\n"
    "  end;\n\n"
    "  TDrawing = class\n"
    "  public\n"
    "    FFirst: TShape;\n"
    "  end;\n\n"
    "implementation\n\nend.\n";

// Every test starts from a model already reverse-engineered from the unit, with code and model in
// agreement. It then changes one side, builds a new tree and runs one direction.
class AssociationSymbolTest : public TUnitTest {
 protected:
  void SetUp() override {
    TUnitTest::SetUp();
    OpenProject({{"P.dpr", kProject}, {"Figures.pas", kFiguresUnit}}, "P.dpr");
    BuildTree().ReverseEngineerSymbol();
  }
  rose::Class Cls(const std::string& path) const { return Find(path).As<rose::Class>(); }
  // The navigable-or-not role at the far end of an association of the class, by name.
  static rose::Role RoleOf(const rose::Class& cls, const std::string& name) {
    // Compares the name of the end that is not the class's own. An empty role means that nothing
    // matched, which the tests use to check that a role has gone; if two roles share a name, the
    // first one found is answered.
    for (const rose::Association& association : cls.GetAssociations()) {
      const rose::Role role = association.GetOtherRole(cls);
      if (role && role.Name() == name) return role;
    }
    return rose::Role();
  }
  std::string Figures() const { return FileBytes("Figures.pas"); }
  // The unit with each (before, after) replaced once, in order.
  static std::string Edited(std::vector<std::pair<std::string, std::string>> edits) {
    std::string text = kFiguresUnit;
    for (const auto& [before, after] : edits) {
      // Each search starts at the top of the text as edited so far, so a later edit sees the
      // earlier ones, and only the first occurrence is replaced. A text that is not found is
      // returned as a message, which then shows up in the failed comparison.
      const std::size_t at = text.find(before);
      if (at == std::string::npos) return "missing: " + before;
      text.replace(at, before.size(), after);
    }
    return text;
  }
  void Rewrite(const std::string& text) {
    // The old tree goes before the files it was built from are replaced. The model is left alone,
    // so the next BuildTree meets new code with the model of the earlier run.
    tree.reset();
    OpenProject({{"P.dpr", kProject}, {"Figures.pas", text}}, "P.dpr");
  }
  symbols::TClassSymbol* ClassSymbol(const std::string& name) const {
    return symbols::SymbolAs<symbols::TClassSymbol>(UnitNamed("Figures")->FindChild(name, symbols::TTypeSymbol::Class()));
  }
  std::vector<std::string> ErrorsAndWarnings() const {
    // Errors come first and warnings after them, whatever their order in the log.
    std::vector<std::string> lines = Logged("error");
    for (const std::string& line : Logged("warning")) lines.push_back(line);
    return lines;
  }
};

// One row of expectations for a field that becomes a role. Empty strings are expected values too:
// a plain class field has neither a cardinality nor an array range.
struct TReversedRole {
  const char* name;
  const char* supplier;  // the class's qualified name
  const char* cardinality;
  const char* arrayRange;
  const char* exportControl;
};

TEST_F(AssociationSymbolTest, ReverseGivesClassTypedFieldsNavigableRolesAndPlainFieldsAttributes) {
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  const rose::Class shape = Cls("Figures::TShape");
  // The two arrays show the difference between cardinality and range: the open array FItems gives
  // "0..*" and no range, while array[1..4] gives "1..4" for both. TList is not declared in the
  // project, so its class is found under "Unresolved References".
  const TReversedRole cases[] = {
      {"FOwner", "Logical View::Figures::TDrawing", "", "", "PrivateAccess"},
      {"FItems", "Logical View::Figures::TShape", "0..*", "", "PrivateAccess"},
      {"FCorners", "Logical View::Figures::TShape", "1..4", "1..4", "PrivateAccess"},
      {"FNext", "Logical View::Figures::TShape", "", "", "PrivateAccess"},
      {"FPrev", "Logical View::Figures::TShape", "", "", "PrivateAccess"},
      {"FList", "Logical View::Unresolved References::TList", "", "", "ProtectedAccess"},
  };
  for (const TReversedRole& c : cases) {
    SCOPED_TRACE(c.name);
    const rose::Role role = RoleOf(shape, c.name);
    ASSERT_TRUE(role);
    EXPECT_TRUE(role.Navigable());
    EXPECT_EQ(role.GetClass().GetQualifiedName(), c.supplier);
    EXPECT_EQ(role.Cardinality(), c.cardinality);
    EXPECT_EQ(rose::DelphiModelProperties::GetToolProperty(role, rose::DelphiModelProperties::kArrayRange), c.arrayRange);
    EXPECT_EQ(role.ExportControl().Name(), c.exportControl);
    // The owner's end is not navigable.
    const rose::Role ownerEnd = rose::theRoseUtilities->OtherRole(role);
    EXPECT_FALSE(ownerEnd.Navigable());
    EXPECT_TRUE(ownerEnd.GetClass().Is(shape));
  }
  EXPECT_EQ(RoleOf(shape, "FOwner").Documentation(), "The drawing that holds the shape.");
  EXPECT_TRUE(RoleOf(Cls("Figures::TDrawing"), "FFirst"));
  // Plain data stays attributes: a predefined type, a set, a published field.
  EXPECT_EQ(Find("Figures::TShape::FWidth").As<rose::Attribute>().Type(), "Integer");
  EXPECT_EQ(Find("Figures::TShape::FKinds").As<rose::Attribute>().Type(), "set of Char");
  const rose::Attribute tag = Find("Figures::TShape::FTag").As<rose::Attribute>();
  // The export control alone cannot tell published from public: both read "PublicAccess". The
  // visibility from the utilities keeps them apart.
  EXPECT_EQ(tag.ExportControl().Name(), "PublicAccess");
  EXPECT_EQ(rose::theRoseUtilities->GetVisibility(tag, tag.ExportControl()), core::TDelphiVisibility::Published);
  // A field is either a role or an attribute, so FOwner must not be found as a member of the
  // second kind.
  EXPECT_FALSE(Find("Figures::TShape::FOwner"));
  // Every member symbol agrees with its code.
  symbols::TClassSymbol* symbol = ClassSymbol("TShape");
  ASSERT_NE(symbol, nullptr);
  // The attributes are FWidth, FKinds and FTag. The associations are the six rows of the table,
  // with FNext and FPrev counted separately although they share a declaration.
  EXPECT_EQ(symbol->Attributes.Count(), 3);
  EXPECT_EQ(symbol->Associations.Count(), 6);
  for (symbols::TSourceSymbol* member : symbol->Associations) {
    EXPECT_TRUE(TAssociationSymbol::Class().IsExactInstance(member));
    EXPECT_FALSE(member->GetDiffers()) << member->Name();
  }
}

TEST_F(AssociationSymbolTest, ASecondReverseAndAForwardOfTheUnchangedModelChangeNothing) {
  // Counted after the reverse run in SetUp, so only the second run can raise it. The count is
  // checked besides the dump because a change that is made and taken back leaves the dump the
  // same.
  const int changes = host::testing::ChangeCount(HostModel());
  const std::string model = Dump();
  BuildTree().ReverseEngineerSymbol();
  EXPECT_EQ(host::testing::ChangeCount(HostModel()), changes)
      << testing::PrintToString(host::testing::JournalLines(HostModel()));
  EXPECT_EQ(Dump(), model);
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(ErrorsAndWarnings().empty()) << testing::PrintToString(ErrorsAndWarnings());
  EXPECT_EQ(Figures(), kFiguresUnit);
  EXPECT_EQ(Dump(), model);
}

// ---- model to code

TEST_F(AssociationSymbolTest, UnnamedRolesGetDefaultNamesAndArrayTypes) {
  rose::Class drawing = Cls("Figures::TDrawing");
  const rose::Class shape = Cls("Figures::TShape");
  // The role has no name, so the field's name is made from the supplier: "the", the class name,
  // and "Collection" because the cardinality "0..*" makes it an array. The last role, with no
  // cardinality set, becomes plain theTShape.
  rose::Role many = rose::theRoseUtilities->AddAssociation("", drawing, shape);
  many.SetCardinality("0..*");
  rose::Role five = rose::theRoseUtilities->AddAssociation("FFive", drawing, shape);
  // Bounds in the cardinality become the bounds of the array type: "1..5" is written as array
  // [1..5].
  five.SetCardinality("1..5");
  rose::Role one = rose::theRoseUtilities->AddAssociation("", drawing, shape);
  rose::theRoseUtilities->SetVisibility(one, one.ExportControl(), core::TDelphiVisibility::Public);
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  // The new fields follow FFirst in the order in which the roles were added. They have a space
  // before the colon, while the existing declaration keeps its own spacing.
  EXPECT_EQ(Figures(), Edited({{"    FFirst: TShape;\n",
                                "    FFirst: TShape;\n    theTShapeCollection : array of TShape;\n"
                                "    FFive : array [1..5] of TShape;\n    theTShape : TShape;\n"}}));
  // The roles are renamed to their fields.
  EXPECT_EQ(many.Name(), "theTShapeCollection");
  EXPECT_EQ(one.Name(), "theTShape");
  EXPECT_EQ(five.Name(), "FFive");
}

TEST_F(AssociationSymbolTest, ARoleWhoseSupplierIsMissingIsTypedByItsPathOrUnknownSupplier) {
  Model().RootCategory().AddCategory("Lib");
  rose::Class drawing = Cls("Figures::TDrawing");
  // Lib exists but has no class TMissing, so the association names a supplier that cannot be
  // found.
  const rose::Association association = drawing.AddAssociation("", "Logical View::Lib::TMissing");
  rose::Role role = association.GetOtherRole(drawing);
  ASSERT_TRUE(role);
  role.SetName("R");
  role.SetNavigable(true);
  // The order matters: both rounds use one model, and the second deletes Lib from it.
  for (const bool libDeleted : {false, true}) {
    SCOPED_TRACE(libDeleted ? "Lib deleted" : "Lib present");
    // The first round writes R into the file, so each round starts again from the original unit.
    // The display's lines are cleared as well, or the second round would also count messages of
    // the first.
    Rewrite(kFiguresUnit);
    display.lines.clear();
    BuildTree();
    // Deleted after the tree is built and before the forward run, so the run meets a package that
    // was still there when the symbols were made.
    if (libDeleted) {
      host::testing::DeleteFromModel(
          *dynamic_cast<host::HostItem*>(Model().RootCategory().Categories().GetFirst("Lib").Dispatch()));
    }
    tree->ForwardEngineerSymbol();
    EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
    // While Lib is there, the last part of the supplier's path serves as the type and no warning
    // is given. Without Lib the placeholder type is written, with a warning that names the role.
    const char* type = libDeleted ? "UnknownSupplier" : "TMissing";
    EXPECT_EQ(Figures(), Edited({{"    FFirst: TShape;\n", "    FFirst: TShape;\n    R : " + std::string(type) + ";\n"}}));
    const std::vector<std::string> expected =
        libDeleted ? std::vector<std::string>{"No supplier class found for role \"R\". Using \"UnknownSupplier\"|"
                                              "for Figures.TDrawing.R"}
                   : std::vector<std::string>{};
    EXPECT_EQ(Logged("warning"), expected);
  }
}

TEST_F(AssociationSymbolTest, RolesOfOneFieldNameGetUniqueNamesAndKeepTheirTypePart) {
  // Two roles of one field name, and a role named like a model attribute.
  rose::Class drawing = Cls("Figures::TDrawing");
  rose::Class shape = Cls("Figures::TShape");
  std::vector<rose::Role> roles;
  // TDrawing gets two roles of one name, and TShape one that clashes with its attribute FWidth.
  // TDrawing's roles do not clash with the FItems of TShape, since names need to be unique only
  // within their class.
  for (rose::Class cls : {drawing, drawing, shape}) {
    rose::Role role = cls.AddAssociation("", "Logical View::Unresolved References::TList").GetOtherRole(cls);
    role.SetName(cls.Is(shape) ? "FWidth : TList" : "FItems : TList");
    role.SetNavigable(true);
    roles.push_back(role);
  }
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  // The first role keeps its name, and the number for the next starts at 2. It goes into the field
  // name and not at the end of the whole text: "FItems : TList" becomes "FItems2 : TList".
  EXPECT_EQ(roles[0].Name(), "FItems : TList");
  EXPECT_EQ(roles[1].Name(), "FItems2 : TList");
  EXPECT_EQ(roles[2].Name(), "FWidth2 : TList");
  // TShape has no public section, so one is added after the published fields. TDrawing already has
  // one, and its new fields simply follow FFirst.
  EXPECT_EQ(Figures(), Edited({{"    FTag: Integer;\n  end;\n", "    FTag: Integer;\n  public\n    FWidth2 : TList;\n  end;\n"},
                               {"    FFirst: TShape;\n", "    FFirst: TShape;\n    FItems : TList;\n    FItems2 : TList;\n"}}));
  // The next run pairs each field with its role again and writes nothing.
  const std::string written = Figures();
  // Reopened with exactly what was written, so a name that did not match its role would show as
  // another field or a warning.
  Rewrite(written);
  display.lines.clear();
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(ErrorsAndWarnings().empty()) << testing::PrintToString(ErrorsAndWarnings());
  EXPECT_EQ(Figures(), written);
}

TEST_F(AssociationSymbolTest, ARoleTypePartIsTheFieldsTypeAndFollowsTheCode) {
  rose::Role owner = RoleOf(Cls("Figures::TShape"), "FOwner");
  // The text after the colon in a role's name is the type of the field, and here it differs from
  // the plain supplier class.
  owner.SetName("FOwner : array [1..2] of TDrawing");
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  EXPECT_EQ(owner.Name(), "FOwner : array [1..2] of TDrawing");
  // Only the type is replaced. The colon keeps the spacing of the existing declaration, unlike
  // that of a newly written field.
  EXPECT_EQ(Figures(), Edited({{"FOwner: TDrawing;", "FOwner: array [1..2] of TDrawing;"}}));
  // The code's type changes: the role's type part follows it.
  Rewrite(Edited({{"FOwner: TDrawing;", "FOwner: TShape;"}}));
  BuildTree().ReverseEngineerSymbol();
  // Read through the handle taken before the first run, so it is that very role that has been
  // renamed. Compare the test of a field retyped to another class, where the role has no type part
  // and a new one takes its place.
  EXPECT_EQ(owner.Name(), "FOwner : TShape");
}

TEST_F(AssociationSymbolTest, ARoleOfAnInterfaceIsAnErrorAndLeavesTheModel) {
  rose::Class thing = Cls("Figures::IThing");
  // The role can be put into the model, but Delphi interfaces have no fields, so the forward run
  // has nowhere to write it.
  rose::theRoseUtilities->AddAssociation("FOwner", thing, Cls("Figures::TDrawing"));
  BuildTree().ForwardEngineerSymbol();
  EXPECT_EQ(Logged("error"), std::vector<std::string>{"interfaces cannot have fields: Figures.IThing.FOwner"});
  EXPECT_FALSE(RoleOf(thing, "FOwner"));
  // The role is moved rather than lost: "Deleted Items" repeats the path of its class, and the
  // role is found there under its old name.
  EXPECT_TRUE(RoleOf(Cls("Deleted Items::Figures::IThing"), "FOwner"));
  EXPECT_EQ(Figures(), kFiguresUnit);
}

TEST_F(AssociationSymbolTest, FieldsWhoseRolesAreGoneAreCommentedOutAndTheUnitStillParses) {
  const rose::Class shape = Cls("Figures::TShape");
  // FOwner has a declaration to itself; FNext and FPrev are all the names of a shared one.
  for (const char* name : {"FNext", "FPrev", "FOwner"}) rose::theRoseUtilities->ClearRole(RoleOf(shape, name));
  BuildTree().ForwardEngineerSymbol();
  // The conditional around FOwner takes in its comment. In the shared declaration FNext is
  // enclosed first, together with its comma; once FPrev goes too, no name is left and the whole
  // declaration is enclosed, which leaves one conditional inside another.
  const std::string expected =
      Edited({{"    { The drawing that holds the shape. }\n    FOwner: TDrawing;\n",
               "{$IFDEF DELETED}\n    { The drawing that holds the shape. }\n    FOwner: TDrawing;\n{$ENDIF}\n"},
              {"    FNext, FPrev: TShape;\n",
               "{$IFDEF DELETED}\n    {$IFDEF DELETED}FNext,{$ENDIF} FPrev: TShape;\n{$ENDIF}\n"}});
  EXPECT_EQ(Figures(), expected);
  // Nested conditionals must still balance, which the text comparison alone would not prove.
  EXPECT_NE(parser::TDelphiParser::ParseFile(FilePath("Figures.pas").string()), nullptr);
}

// ---- code to model: retyped fields

TEST_F(AssociationSymbolTest, AFieldRetypedToAnotherClassReplacesItsAssociation) {
  // Taken before the run, to tell a replaced role from one that was merely given another supplier.
  rose::Role old = RoleOf(Cls("Figures::TShape"), "FOwner");
  Rewrite(Edited({{"FOwner: TDrawing;", "FOwner: TShape;"}}));
  BuildTree().ReverseEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  const rose::Role role = RoleOf(Cls("Figures::TShape"), "FOwner");
  ASSERT_TRUE(role);
  // The name is the same but the role is not: a new association was made. Visibility and
  // documentation must therefore be right on the new role, as checked below.
  EXPECT_FALSE(role.Is(old));
  EXPECT_EQ(role.GetClass().GetQualifiedName(), "Logical View::Figures::TShape");
  EXPECT_TRUE(role.Navigable());
  EXPECT_EQ(role.ExportControl().Name(), "PrivateAccess");
  EXPECT_EQ(role.Documentation(), "The drawing that holds the shape.");
  // The old role is kept in "Deleted Items".
  const rose::Role kept = RoleOf(Cls("Deleted Items::Figures::TShape"), "FOwner");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept.GetClass().GetQualifiedName(), "Logical View::Figures::TDrawing");
  // Done in one pass: the next run changes nothing.
  const int changes = host::testing::ChangeCount(HostModel());
  BuildTree().ReverseEngineerSymbol();
  EXPECT_EQ(host::testing::ChangeCount(HostModel()), changes)
      << testing::PrintToString(host::testing::JournalLines(HostModel()));
}

TEST_F(AssociationSymbolTest, AFieldRetypedToPlainDataBecomesAnAttributeAndTheRoleLeaves) {
  // FLast is added further down the class than FOwner, so it shows whether the walk over the
  // members goes on after one of them has changed its kind.
  Rewrite(Edited({{"FOwner: TDrawing;", "FOwner: Integer;"}, {"FList: TList;", "FList: TList;\n    FLast: TShape;"}}));
  BuildTree().ReverseEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  const rose::Class shape = Cls("Figures::TShape");
  EXPECT_FALSE(RoleOf(shape, "FOwner"));
  EXPECT_TRUE(RoleOf(Cls("Deleted Items::Figures::TShape"), "FOwner"));
  // The same path was empty while the field was a role; now the attribute is there, with the
  // field's visibility and comment.
  const rose::Attribute owner = Find("Figures::TShape::FOwner").As<rose::Attribute>();
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner.Type(), "Integer");
  EXPECT_EQ(owner.ExportControl().Name(), "PrivateAccess");
  EXPECT_EQ(owner.Documentation(), "The drawing that holds the shape.");
  // The members after it in the walk are still reverse-engineered in the same pass.
  EXPECT_TRUE(RoleOf(shape, "FLast"));
  EXPECT_TRUE(Find("Figures::TShape::FTag"));
  // The model now agrees with the code: a forward run leaves the file as it is.
  const std::string code = Figures();
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  EXPECT_EQ(Figures(), code);
}

TEST_F(AssociationSymbolTest, RecordFieldsAndUnitVariablesTurnIntoAttributesAsClassFieldsDo) {
  auto unitWith = [](const std::string& type) {
    std::string text = kFiguresUnit;
    // Inserted just before the implementation, so the record and the variable belong to the
    // interface section. Both take the same type, which lets one argument turn both from a role
    // into an attribute.
    text.insert(text.find("implementation\n"),
                "type\n  TCorner = record\n    Shape: " + type + ";\n  end;\n\nvar\n  GDrawing: " + type + ";\n\n");
    return text;
  };
  Rewrite(unitWith("TShape"));
  BuildTree().ReverseEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  const rose::Class corner = Cls("Figures::TCorner");
  // Variables have no class of their own, so the unit's model class, named like the unit, holds
  // them.
  const rose::Class unitClass = Cls("Figures::Figures");
  ASSERT_TRUE(RoleOf(corner, "Shape"));
  ASSERT_TRUE(RoleOf(unitClass, "GDrawing"));
  EXPECT_EQ(RoleOf(unitClass, "GDrawing").GetClass().GetQualifiedName(), "Logical View::Figures::TShape");

  // Only the files change; the roles from the first run are still in the model and have to give
  // way.
  Rewrite(unitWith("Integer"));
  BuildTree().ReverseEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  // The first name is the model class and the second its member; the unit's variable is looked up
  // under Figures::Figures.
  for (const auto& [owner, name] : {std::pair{"TCorner", "Shape"}, std::pair{"Figures", "GDrawing"}}) {
    SCOPED_TRACE(name);
    const std::string path = std::string("Figures::") + owner;
    EXPECT_FALSE(RoleOf(Cls(path), name));
    EXPECT_TRUE(RoleOf(Cls("Deleted Items::" + path), name));
    const rose::Attribute attribute = Find(path + "::" + name).As<rose::Attribute>();
    ASSERT_TRUE(attribute);
    EXPECT_EQ(attribute.Type(), "Integer");
  }
}

TEST_F(AssociationSymbolTest, FieldsGoneFromTheCodeTakeTheirRolesAndAttributesToDeletedItems) {
  // FPrev goes from a declaration of two names, FOwner and FWidth with theirs.
  Rewrite(Edited({{"    { The drawing that holds the shape. }\n    FOwner: TDrawing;\n    FWidth: Integer;\n", ""},
                  {"FNext, FPrev: TShape;", "FNext: TShape;"}}));
  BuildTree().ReverseEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  const rose::Class shape = Cls("Figures::TShape");
  const rose::Class deleted = Cls("Deleted Items::Figures::TShape");
  // FOwner went with its whole declaration, FPrev only as one name of two. Both must leave the
  // same way.
  for (const char* name : {"FOwner", "FPrev"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(RoleOf(shape, name));
    const rose::Role kept = RoleOf(deleted, name);
    ASSERT_TRUE(kept);
    // The role keeps its properties in "Deleted Items"; it is not reset when it is moved.
    EXPECT_TRUE(kept.Navigable());
  }
  EXPECT_EQ(RoleOf(deleted, "FOwner").Documentation(), "The drawing that holds the shape.");
  EXPECT_FALSE(Find("Figures::TShape::FWidth"));
  EXPECT_EQ(Find("Deleted Items::Figures::TShape::FWidth").As<rose::Attribute>().Type(), "Integer");
  // The rest stays paired: the next forward run writes nothing.
  EXPECT_TRUE(RoleOf(shape, "FNext"));
  // A wrong pairing of FNext, whose declaration lost its second name, would show here as changed
  // code.
  const std::string code = Figures();
  BuildTree().ForwardEngineerSymbol();
  EXPECT_EQ(Figures(), code);
}

TEST_F(AssociationSymbolTest, ReverseOfOneNewFieldShowsItsAssociationOnTheUnitsDiagram) {
  // Names the class diagram that the Delphi tool uses by default; the next line adds a diagram of
  // that name to the unit's package.
  host::testing::SetToolDefault(HostModel(), "Delphi", "ClassDiagram", "Main");
  Find("Figures").As<rose::Category>().AddClassDiagram("Main");
  Rewrite(Edited({{"    FFirst: TShape;\n", "    FFirst: TShape;\n    FOther: TDrawing;\n"}}));
  BuildTree();
  symbols::TSourceSymbol* other = ClassSymbol("TDrawing")->FindChild("FOther", TAssociationSymbol::Class());
  ASSERT_NE(other, nullptr);
  // Only this symbol is run, not the tree, so adding the association to the diagram cannot depend
  // on a run of the whole unit.
  other->ReverseEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  EXPECT_TRUE(RoleOf(Cls("Figures::TDrawing"), "FOther"));
  const std::string dump = Dump();
  // Both ends are TDrawing, because the new field has the type of its own class.
  const std::string view =
      "view Association \"Logical View::Figures::TDrawing\" -- \"Logical View::Figures::TDrawing\"";
  EXPECT_NE(dump.find(view), std::string::npos) << dump;
}

TEST_F(AssociationSymbolTest, AFieldNamedLikeAModelAttributeStaysAnAttribute) {
  // The model now has FFirst only as an attribute, although the code types it with a class, which
  // by itself would give a role.
  Cls("Figures::TDrawing").AddAttribute("FFirst", "TShape", "");
  rose::theRoseUtilities->ClearRole(RoleOf(Cls("Figures::TDrawing"), "FFirst"));
  BuildTree();
  symbols::TClassSymbol* drawing = ClassSymbol("TDrawing");
  ASSERT_NE(drawing, nullptr);
  // Looked up by the base class of the symbols, so that the lookup does not decide the kind that
  // the next line checks. No engineering has run: building the tree is enough to settle it.
  symbols::TSourceSymbol* first = drawing->FindChild("FFirst", symbols::TSourceSymbol::Class());
  EXPECT_TRUE(TAttributeSymbol::Class().IsExactInstance(first));
  // The symbol must also be joined to the field in the code, not stand for the model's side alone.
  EXPECT_NE(first->GetDelphiItem(), nullptr);
}

}  // namespace
}  // namespace tw::test
