// The model utilities' associations and roles, cardinalities and array ranges, visibility, routine
// kinds of operations and the selection, against the in-memory host.

#include <gtest/gtest.h>

#include "platform/rosehost/HostTesting.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/support/RoseLibraryFixture.h"

namespace tw::rose {
namespace {

namespace host = plat::rosehost;
using core::TDelphiRoutineKind;
using core::TDelphiVisibility;

// The classes cover the cases needed below: TShape is plain, while TPoint has the stereotype
// "record". The one association is deliberately incomplete. Its first role, FLost, points at
// TShape, but the second names a supplier TMissing that no class in the model bears.
constexpr char kModel[] = R"({
  "logical": {"name": "Logical View", "categories": [{"name": "Draw", "classes": [
    {"name": "TDrawing", "attributes": [{"name": "FName"}], "operations": [{"name": "Paint"}]},
    {"name": "TShape"},
    {"name": "TPoint", "stereotype": "record"}]}]},
  "associations": [{"name": "", "roles": [
      {"name": "FLost", "supplier": "TShape"}, {"name": "", "supplier": "TMissing"}]}]
})";

// Each test starts from a freshly loaded model, so roles may be renamed and properties overridden
// without being restored afterwards.
class RoseRolesTest : public test::TRoseLibraryTest {
 protected:
  void SetUp() override {
    TRoseLibraryTest::SetUp();
    LoadModel(kModel);
  }
  // Short names are resolved inside the package Draw, where all the classes of this model lie.
  Class Cls(const std::string& name) { return Wrap<Class>(HostModel().FindClasses("Logical View::Draw::" + name).at(0)); }
  // A new field FItems of TDrawing holding TShape.
  Role NewRole() { return U().AddAssociation("FItems", Cls("TDrawing"), Cls("TShape")); }
  TRoseUtilities& U() { return *theRoseUtilities; }
};

// ----- associations and roles -----

TEST_F(RoseRolesTest, ANewAssociationCarriesTheFieldAtTheSuppliersEnd) {
  // The role that comes back is the end at TShape, the supplier. It bears the field name and can
  // be navigated, since the field in TDrawing leads to TShape.
  const Role role = NewRole();
  EXPECT_EQ(role.Name(), "FItems");
  EXPECT_TRUE(role.Navigable());
  EXPECT_TRUE(role.GetClass().Is(Cls("TShape")));
  EXPECT_EQ(role.SupplierName(), "Logical View::Draw::TShape");
  // The opposite end lies at TDrawing. It is not navigable, because TShape has no field that leads
  // back.
  const Role other = U().OtherRole(role);
  EXPECT_FALSE(other.Is(role));
  EXPECT_FALSE(other.Navigable());
  // OtherRole applied twice returns to the start, whichever end is taken first.
  EXPECT_TRUE(U().OtherRole(other).Is(role));
  // A role's class is the type of the field, and its owner is the class at the opposite end. For
  // FItems the class is TShape and the owner is TDrawing; for the other role it is the reverse.
  EXPECT_TRUE(U().RoleOwnerClass(role).Is(Cls("TDrawing")));
  EXPECT_TRUE(U().RoleOwnerClass(other).Is(Cls("TShape")));
}

TEST_F(RoseRolesTest, ARoleWhoseOtherEndHasNoClassHasNoOwner) {
  // This is the association from the model text, and Role1 is FLost. Its own class, TShape, is
  // found, but the owner would have to be the class at the other end, TMissing. The lookup raises
  // an error that names the role instead of returning a null class.
  const Role lost = Cls("TShape").GetAssociations().GetAt(1).Role1();
  EXPECT_EQ(test::MessageOf([&] { U().RoleOwnerClass(lost); }),
            "Internal Error: internal error: no parent class for Logical View::Draw::TShape::FLost");
}

TEST_F(RoseRolesTest, FieldAndTypeNamesOfARole) {
  // The name is split at its first colon, so a second colon stays in the type, as in "TList:X".
  // Both parts are trimmed when there is a colon. A name that starts with a colon has an empty
  // field and still a type.
  struct Case {
    const char* name;
    const char* field;
    const char* type;
  } const cases[] = {
      {"FItems : TList", "FItems", "TList"},
      {"FItems", "FItems", ""},
      {" FItems ", " FItems ", ""},  // without a colon the whole name, untrimmed
      {"FItems:TList:X", "FItems", "TList:X"},
      {": TList", "", "TList"},
  };
  Role role = NewRole();
  for (const Case& c : cases) {
    role.SetName(c.name);
    EXPECT_EQ(U().RoleFieldName(role), c.field) << c.name;
    EXPECT_EQ(U().RoleTypeName(role), c.type) << c.name;
  }
  role.SetName("FItems");
  // Without a type in the name, one is appended after " : ".
  U().SetRoleFieldAndType(role, "TShapeList");
  EXPECT_EQ(role.Name(), "FItems : TShapeList");
  // With a type already there, it is replaced. The field is read from the name first, so the
  // result is "FItems : TList" and not a name with two types.
  U().SetRoleFieldAndType(role, "TList");
  EXPECT_EQ(role.Name(), "FItems : TList");
}

// ----- cardinality and array ranges -----

TEST_F(RoseRolesTest, SingleAndMultipleCardinalities) {
  // A cardinality is single when it allows one object at the most. The empty text counts as single
  // as well.
  for (const char* single : {"", "0", "1", "0..0", "0..1", "1..1"})
    EXPECT_FALSE(U().IsMultipleCardinality(single)) << single;
  // The first entry is "0..1" with a blank at its end. The text is not trimmed, so this counts as
  // multiple although "0..1" does not.
  for (const char* multiple : {"0..1 ", "2", "0..*", "n", "1..N", "0..9"})
    EXPECT_TRUE(U().IsMultipleCardinality(multiple)) << multiple;
}

TEST_F(RoseRolesTest, TheArrayRangeOfARole) {
  // Array_Range wins when it is set. Otherwise the range comes from the cardinality: "5" becomes
  // "1..5", "3..7" stays, and single or unbounded ones give no range. The fourth column then falls
  // back to the cardinality as written, so "1..*" appears there alone. The last case shows that a
  // set Array_Range makes an array even of the cardinality "1".
  struct Case {
    const char* cardinality;
    const char* arrayRange;
    const char* range;
    const char* rangeOrCardinality;
    bool isArray;
  } const cases[] = {
      {"5", "", "1..5", "1..5", true},
      {"1", "", "", "1", false},
      {"0", "", "", "0", false},
      {"1..*", "", "", "1..*", true},
      {"0..N", "", "", "0..N", true},  // unbounded, written with a capital N
      {"n", "", "", "n", true},
      {"3..7", "", "3..7", "3..7", true},
      {"", "", "", "", false},
      {"n", "0..Max", "0..Max", "0..Max", true},
      {"1", "0..9", "0..9", "0..9", true},
  };
  Role role = NewRole();
  // Cardinality and property are both written in each turn, because all cases share one role and
  // the result depends on the two together.
  for (const Case& c : cases) {
    role.SetCardinality(c.cardinality);
    role.OverrideProperty("Delphi", "Array_Range", c.arrayRange);
    EXPECT_EQ(U().ArrayRange(role), c.range) << c.cardinality << " " << c.arrayRange;
    EXPECT_EQ(U().ArrayRangeOrCardinality(role), c.rangeOrCardinality) << c.cardinality << " " << c.arrayRange;
    EXPECT_EQ(U().IsArrayRole(role), c.isArray) << c.cardinality << " " << c.arrayRange;
  }
}

TEST_F(RoseRolesTest, SettingTheArrayRange) {
  // The trimmed range goes into the cardinality if the model accepts it. "0..MaxItems" is refused,
  // so the cardinality becomes "n" and the text survives in Array_Range. With no range given, an
  // array keeps an unbounded cardinality such as "1..n", while "1" has to become "0..*" to stay an
  // array. A role that is no array loses its range: the last two cases end with "1" and with an
  // empty cardinality.
  struct Case {
    bool isArray;
    const char* range;
    const char* before;
    const char* cardinality;
    const char* arrayRange;
  } const cases[] = {
      {true, "0..9", "", "0..9", "0..9"},
      {true, " 0..MaxItems ", "", "n", "0..MaxItems"},  // a cardinality the model refuses
      {true, "10", "", "10", ""},
      {true, "", "1..n", "1..n", ""},  // an unbounded cardinality is kept
      {true, "", "1", "0..*", ""},
      {true, "*", "", "*", ""},
      {true, "n", "5", "n", ""},
      {false, "0..9", "", "1", ""},
      {false, "", "5", "", ""},
  };
  Role role = NewRole();
  for (const Case& c : cases) {
    role.SetCardinality(c.before);
    // The old value makes clearing visible. In the cases that expect an empty Array_Range, a
    // setter that left the property alone would leave "stale" behind.
    role.OverrideProperty("Delphi", "Array_Range", "stale");
    U().SetArrayRange(role, c.range, c.isArray);
    EXPECT_EQ(role.Cardinality(), c.cardinality) << c.isArray << " " << c.range;
    EXPECT_EQ(DelphiModelProperties::GetToolProperty(role, "Array_Range"), c.arrayRange) << c.isArray << " " << c.range;
  }
}

// ----- visibility -----

TEST_F(RoseRolesTest, VisibilityIsExportControlAndThePublishedProperty) {
  Attribute field = Cls("TDrawing").Attributes().GetAt(1);
  // The host has no export control for published, so it is stored as PublicAccess together with
  // the property Published. The published case comes first on purpose for the later ones: they
  // must set the property back to "False", or the final public case would read as published.
  struct Case {
    TDelphiVisibility visibility;
    const char* exportControl;
    const char* published;
  } const cases[] = {
      {TDelphiVisibility::Published, "PublicAccess", "True"},
      {TDelphiVisibility::Private, "PrivateAccess", "False"},
      {TDelphiVisibility::Protected, "ProtectedAccess", "False"},
      {TDelphiVisibility::Public, "PublicAccess", "False"},
  };
  for (const Case& c : cases) {
    U().SetVisibility(field, field.ExportControl(), c.visibility);
    EXPECT_EQ(field.ExportControl().Name(), c.exportControl);
    EXPECT_EQ(DelphiModelProperties::GetToolProperty(field, "Published"), c.published);
    // Reading back needs both pieces. The export control alone could not tell the first case from
    // the last.
    EXPECT_EQ(U().GetVisibility(field, field.ExportControl()), c.visibility);
  }
  // The property is compared without regard to case: the setter writes "True", but "true" works as
  // well, as the last check shows.
  field.OverrideProperty("Delphi", "Published", "true");
  field.ExportControl().SetName("ImplementationAccess");
  // Published is still set, yet the answer is private. The property counts only where the export
  // control is public.
  EXPECT_EQ(U().GetVisibility(field, field.ExportControl()), TDelphiVisibility::Private);
  field.ExportControl().SetName("PublicAccess");
  EXPECT_EQ(U().GetVisibility(field, field.ExportControl()), TDelphiVisibility::Published);
}

TEST_F(RoseRolesTest, VisibilityFromExportControlText) {
  // Case is ignored, and implementation access is read as private. An empty or unknown text gives
  // public, so an unexpected value does not raise an error.
  struct Case {
    const char* text;
    TDelphiVisibility visibility;
  } const cases[] = {
      {"PrivateAccess", TDelphiVisibility::Private},     {"protectedaccess", TDelphiVisibility::Protected},
      {"PublicAccess", TDelphiVisibility::Public},       {"IMPLEMENTATIONACCESS", TDelphiVisibility::Private},
      {"", TDelphiVisibility::Public},                   {"Secret", TDelphiVisibility::Public},
  };
  for (const Case& c : cases) EXPECT_EQ(U().VisibilityFromText(c.text), c.visibility) << c.text;
}

// ----- kinds and selection -----

TEST_F(RoseRolesTest, TheRoutineKindOfAnOperation) {
  Operation paint = Cls("TDrawing").Operations().GetAt(1);
  // The kind says whether the routine belongs to the class, and mostly the return type decides
  // between function and procedure. So "procedure" with Integer is a function, and "class
  // function" with a blank type is a class procedure. Constructors and destructors keep their kind
  // whatever the type, and "class procedure" also stays as it is, even with Integer.
  struct Case {
    const char* kind;
    const char* returnType;
    TDelphiRoutineKind routineKind;
  } const cases[] = {
      {"class function", " ", TDelphiRoutineKind::ClassProcedure},
      {"class function", "Integer", TDelphiRoutineKind::ClassFunction},
      {"procedure", "Integer", TDelphiRoutineKind::Function},
      {"function", "", TDelphiRoutineKind::Procedure},
      {"", "", TDelphiRoutineKind::Procedure},
      {"constructor", "TDrawing", TDelphiRoutineKind::Constructor},
      {"destructor", "", TDelphiRoutineKind::Destructor},
      {"class procedure", "Integer", TDelphiRoutineKind::ClassProcedure},
  };
  for (const Case& c : cases) {
    paint.OverrideProperty("Delphi", "Operation_Kind", c.kind);
    paint.SetReturnType(c.returnType);
    EXPECT_EQ(U().OperationRoutineKind(paint), c.routineKind) << c.kind << " : " << c.returnType;
  }
  // A null operation gives the same answer as one without kind and type.
  EXPECT_EQ(U().OperationRoutineKind(Operation()), TDelphiRoutineKind::Procedure);
}

TEST_F(RoseRolesTest, PlainClassesHaveNoTypeKindStereotype) {
  // TShape has no stereotype and is plain. TPoint is not, because "record" names a type kind.
  EXPECT_TRUE(U().IsPlainClass(Cls("TShape")));
  EXPECT_FALSE(U().IsPlainClass(Cls("TPoint")));
  Class shape = Cls("TShape");
  // A stereotype by itself does not end plainness. "Gadget" names no type kind, so the class is
  // still treated as an ordinary one.
  shape.SetStereotype("Gadget");
  EXPECT_TRUE(U().IsPlainClass(shape));
}

TEST_F(RoseRolesTest, TheSelectionComesThroughTheFallbackWhenTheDirectCallFails) {
  host::HostClass* shape = HostModel().FindClasses("Logical View::Draw::TShape").at(0);
  host::HostClass* point = HostModel().FindClasses("Logical View::Draw::TPoint").at(0);
  host::testing::SetSelection(HostModel(), {shape, point});
  // The first turn uses the direct call. In the second the host refuses it, and the selection has
  // to arrive by the other way with the same items in the same order.
  for (bool refuse : {false, true}) {
    host::testing::RefuseSelectedItems(HostModel(), refuse);
    const Collection<Item> selected = U().Selection();
    ASSERT_EQ(selected.Count(), 2) << refuse;
    EXPECT_EQ(selected.GetAt(1).Name(), "TShape");
    EXPECT_EQ(selected.GetAt(2).Name(), "TPoint");
  }
}

}  // namespace
}  // namespace tw::rose
