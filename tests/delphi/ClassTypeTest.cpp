// Class types: parsed text written back byte for byte, fresh types in the canonical layout, members
// added in the right visibility section beside their neighbours, visibilities and kinds changed, and
// the documentation of a class declaration.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "delphi/DefinitionVisitor.h"
#include "delphi/DesignItem.h"
#include "delphi/Property.h"
#include "delphi/RoutineHeading.h"
#include "tests/delphi/ClassTestSupport.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
using core::TDelphiClassKind;
using core::TDelphiRoutineKind;
using core::TDelphiVisibility;

using ClassTypeTest = TClassTest;

// Collects member names in visiting order. The list is not cleared between walks, so one visitor
// passed to several ForEachMember calls gathers the members of all those classes in a single
// sequence.
class TMemberNames : public TDelphiDesignItemVisitor {
 public:
  // The item is dereferenced without a check. A field declaring two names produces two visits:
  // "FCount, FTotal: Integer" yields both names, one after the other.
  void VisitDesignItem(TDelphiDesignItem* item) override { Names.push_back(item->GetName()); }
  std::vector<std::string> Names;
};

// Tests address these declarations by 1-based position: TBar 1, TForm1 2, IFoo 3, TEmpty 4, TOld
// 5. Inserting or reordering one shifts the numbers used with Decl and ClassType. TForm1 starts
// with members before its first visibility keyword, and the field of TOld has no semicolon before
// "end"; both forms must survive the round trip.
const char* const kClasses =
    "type\n"
    "  TBar = class;\n"
    "  { The main form }\n"
    "  TForm1 = class(TForm, IFoo) // after the ancestors\n"
    "    Button1: TButton;\n"
    "    procedure Button1Click(Sender: TObject);\n"
    "  private\n"
    "    { Private declarations }\n"
    "    FCount, FTotal: Integer;\n"
    "    function GetItem(Index: Integer): TItem; virtual; abstract;\n"
    "  protected\n"
    "    class procedure Register; override;\n"
    "  public\n"
    "    constructor Create(AOwner: TComponent); override;\n"
    "    property Items[Index: Integer]: TItem read GetItem; default;\n"
    "  published\n"
    "    property Count: Integer read FCount write FCount default 0;\n"
    "  end;\n"
    "  IFoo = interface(IUnknown) ['{6E4A2C10-0000-0000-C000-000000000046}'] // the foo\n"
    "    procedure Run(const A: string = 'x'); stdcall;\n"
    "  end;\n"
    "  TEmpty = class(TBar) end;\n"
    "  TOld = packed object\n"
    "    X: Integer\n"
    "  end;\n";

// The five sections of TForm1 are the one without a keyword, holding Button1 and Button1Click,
// followed by private, protected, public and published.
TEST_F(ClassTypeTest, ParsedClassesAreWrittenBackUnchanged) {
  Parse(kClasses);
  EXPECT_EQ(Written(), kClasses);
  EXPECT_EQ(ClassType(2).GetContent()->Count(), 5);
  EXPECT_EQ(ClassType(2).GetHeadingText(), "class(TForm, IFoo)");
  EXPECT_EQ(ClassType(3).GetGuidToken()->GetText(), "['{6E4A2C10-0000-0000-C000-000000000046}']");
  // The modifier "packed" counts as part of the heading, while the heading of a class without
  // ancestors simply ends at its keyword.
  EXPECT_EQ(ClassType(5).GetHeadingText(), "packed object");
  // Reading every documentation takes the comments out of the whitespace without changing the text.
  EXPECT_EQ(Decl(2).GetDocumentationText(), "The main form");
  EXPECT_EQ(Decl(3).GetDocumentationText(), "the foo");
  TMemberNames members;
  for (int32_t i = 1; i <= 5; ++i) {
    // The result is dropped on purpose: the call is made for its effect on the stored comments and
    // whitespace, which the final comparison with kClasses then proves harmless.
    Decl(i).GetDocumentationText();
    ClassType(i).ForEachMember(members);
  }
  // TForm1 gives the first nine names, IFoo gives Run and TOld gives X. The forward TBar and the
  // empty TEmpty are walked too but contribute nothing.
  EXPECT_EQ(members.Names, (std::vector<std::string>{"Button1", "Button1Click", "FCount", "FTotal", "GetItem",
                                                     "Register", "Create", "Items", "Count", "Run", "X"}));
  EXPECT_EQ(Written(), kClasses);
}

// The type's own text starts with the space before "class" and ends with the semicolon. That is
// why the declaration only has to put "TFoo =" in front of it to be complete.
TEST_F(ClassTypeTest, FreshClassTypeAndDeclaration) {
  std::unique_ptr<TDelphiClassType> type = TDelphiClassType::Create();
  EXPECT_EQ(type->GetSourceText(), " class\npublic\nend;");
  EXPECT_EQ(type->GetContent()->Count(), 1);
  EXPECT_EQ(type->GetContent()->SectionAt(1)->GetLevel(), 1);
  EXPECT_FALSE(type->IsForward());
  // Ownership passes to the declaration in the next statement, which leaves the unique_ptr empty.
  // The raw pointer is kept to check that the declaration holds this same object.
  TDelphiClassType* classType = type.get();
  std::unique_ptr<TDelphiClassDecl> declaration = TDelphiClassDecl::Create("TFoo", std::move(type));
  EXPECT_EQ(declaration->GetSourceText(), "TFoo = class\npublic\nend;");
  EXPECT_EQ(declaration->GetClassType(), classType);
  EXPECT_EQ(classType->GetContent()->GetClassDecl(), declaration.get());
  // The closing ";" is already written by the class type. A token here as well would put a second
  // semicolon after "end;".
  EXPECT_EQ(declaration->GetSemicolonToken(), nullptr);
}

// The new members go into the public section that a fresh type already has, so no second keyword
// appears. They are indented three columns past the section keyword, and a blank line separates
// the routine from the field before it. The empty result type suits a procedure, which has none.
TEST_F(ClassTypeTest, FreshClassGetsMembersInItsPublicSection) {
  std::unique_ptr<TDelphiClassDecl> declaration = TDelphiClassDecl::Create("TFoo", TDelphiClassType::Create());
  TDelphiClassType& type = *declaration->GetClassType();
  type.AddField("FA", "Integer", TDelphiVisibility::Public);
  type.AddRoutine(TDelphiRoutineKind::Procedure, "Run", "", TDelphiVisibility::Public);
  EXPECT_EQ(declaration->GetSourceText(), "TFoo = class\npublic\n   FA : Integer;\n\n   procedure Run;\nend;");
}

// Type is the text that follows "type T = ", including its semicolon; Forward is the answer
// expected from IsForward.
struct TForwardCase {
  const char* Type;
  bool Forward;
};

class ClassForwardTest : public TClassTest, public ::testing::WithParamInterface<TForwardCase> {};

// Both conditions are needed. "class(TBar);" has no "end" but names an ancestor, so it is a
// complete class; "class end;" has no ancestor but is closed, so it is complete too.
TEST_P(ClassForwardTest, ForwardMeansNoEndAndNoAncestors) {
  const std::string text = std::string("type T = ") + GetParam().Type;
  Parse(text);
  EXPECT_EQ(ClassType(1).IsForward(), GetParam().Forward);
  EXPECT_EQ(Written(), text);
}

INSTANTIATE_TEST_SUITE_P(Declarations, ClassForwardTest,
                         ::testing::Values(TForwardCase{"class;", true}, TForwardCase{"class(TBar);", false},
                                           TForwardCase{"class end;", false}, TForwardCase{"class(TBar) end;", false},
                                           TForwardCase{"interface;", true}));

// Asking for the heritage of a class without ancestors still returns an object, and asking again
// returns the same one. It has no tokens while empty, so merely looking at it must not add
// parentheses to the source text.
TEST_F(ClassTypeTest, HeritageWritesNothingWhileEmpty) {
  std::unique_ptr<TDelphiClassType> type = TDelphiClassType::Create();
  TDelphiHeritage* heritage = type->GetHeritage();
  EXPECT_EQ(type->GetHeritage(), heritage);
  EXPECT_EQ(heritage->FirstTokenOf(), nullptr);
  EXPECT_EQ(heritage->GetText(), "");
  EXPECT_EQ(type->GetSourceText(), " class\npublic\nend;");
  // The first ancestor brings the parentheses and the space before them into the text. The dotted
  // name is added as one qualified name, not as two ancestors.
  heritage->Add(TDelphiQualifiedName::CreateFromText("Classes.TPersistent"));
  EXPECT_EQ(type->GetSourceText(), " class (Classes.TPersistent)\npublic\nend;");
  EXPECT_EQ(type->GetHeadingText(), "class (Classes.TPersistent)");
  // Replacing the list with an empty one must remove the parentheses again, since "class ()" is
  // not a valid heading.
  type->SetHeritage(TDelphiHeritage::Create());
  EXPECT_EQ(type->GetSourceText(), " class\npublic\nend;");
}

// Delphi does not allow a field after a method in the same section. FB therefore cannot join the
// public section that holds Run and gets a second public section at the end. Count then goes into
// that later section, after the new field.
TEST_F(ClassTypeTest, AddFieldAfterAMethodOpensASecondSectionAndAddRoutineFollowsIt) {
  Parse(
      "type\n"
      "  TFoo = class\n"
      "  private\n"
      "    FA: Integer;\n"
      "  public\n"
      "    procedure Run;\n"
      "  end;\n");
  TDelphiValueName* name = ClassType(1).AddField("FB", "string", TDelphiVisibility::Public);
  EXPECT_EQ(name->GetName(), "FB");
  TDelphiRoutineHeading* routine =
      ClassType(1).AddRoutine(TDelphiRoutineKind::Function, "Count", "Integer", TDelphiVisibility::Public);
  ASSERT_NE(routine, nullptr);
  // The private section holds only a field, so FC can follow FA directly without opening another
  // section.
  ClassType(1).AddField("FC", "Char", TDelphiVisibility::Private);
  EXPECT_EQ(Written(),
            "type\n"
            "  TFoo = class\n"
            "  private\n"
            "    FA: Integer;\n"
            "    FC : Char;\n"
            "  public\n"
            "    procedure Run;\n"
            "  public\n"
            "    FB : string;\n"
            "\n"
            "    function Count : Integer;\n"
            "  end;\n");
  // The pointers returned by AddField and AddRoutine refer to the members now in the class, so
  // they can be used for lookups after further additions.
  EXPECT_EQ(ClassType(1).GetItemVisibility(name), TDelphiVisibility::Public);
  EXPECT_EQ(ClassType(1).GetItemVisibility(routine), TDelphiVisibility::Public);
}

// A published section exists at the start, but it is not the last one, so B opens a new section at
// the end. C then finds that the last section is published and joins it: two additions, one new
// keyword.
TEST_F(ClassTypeTest, AddPropertyOpensASectionUnlessTheLastHasTheVisibility) {
  Parse(
      "type\n"
      "  TFoo = class\n"
      "  published\n"
      "    property A: Integer read FA;\n"
      "  public\n"
      "    procedure Run;\n"
      "  end;\n");
  ClassType(1).AddProperty("B", "string", TDelphiVisibility::Published);
  ClassType(1).AddProperty("C", "Char", TDelphiVisibility::Published);
  EXPECT_EQ(Written(),
            "type\n"
            "  TFoo = class\n"
            "  published\n"
            "    property A: Integer read FA;\n"
            "  public\n"
            "    procedure Run;\n"
            "  published\n"
            "    property B : string;\n"
            "    property C : Char;\n"
            "  end;\n");
}

// The semicolon that ended the forward declaration has to end up behind the new "end". The section
// keyword takes the declaration's indent of two columns and the field stands three further, at
// five. TBar, the next declaration, must stay forward.
TEST_F(ClassTypeTest, AddFieldOnAForwardDeclarationMakesAFullClass) {
  Parse("type\n  TFoo = class;\n  TBar = class;\n");
  ClassType(1).AddField("FA", "Integer", TDelphiVisibility::Private);
  EXPECT_FALSE(ClassType(1).IsForward());
  EXPECT_EQ(Written(), "type\n  TFoo = class\n  private\n     FA : Integer;\n  end;\n  TBar = class;\n");
}

// With the name on the same line as "type", the section keyword and "end" start at column zero,
// the indent of that line, rather than under TFoo. The member is again three columns further in.
TEST_F(ClassTypeTest, ForwardDeclarationOnTheKeywordLineTakesTheSectionIndent) {
  Parse("type TFoo = class;\n");
  ClassType(1).AddRoutine(TDelphiRoutineKind::Procedure, "Run", "", TDelphiVisibility::Public);
  EXPECT_EQ(Written(), "type TFoo = class\npublic\n   procedure Run;\nend;\n");
}

// Interfaces have no visibility sections, so the words "private" and "public" are blanked. The
// line break and indent before each stay, which leaves lines of two spaces in the expected text.
// The ancestor list is kept.
TEST_F(ClassTypeTest, SetKindToInterfaceEmptiesTheSectionKeywords) {
  Parse(
      "type\n"
      "  TFoo = class(TBar)\n"
      "  private\n"
      "    procedure A;\n"
      "  public\n"
      "    procedure B;\n"
      "  end;\n");
  EXPECT_FALSE(ClassType(1).IsInterface());
  ClassType(1).SetKind(TDelphiClassKind::Interface);
  EXPECT_TRUE(ClassType(1).IsInterface());
  EXPECT_EQ(Written(),
            "type\n"
            "  TFoo = interface(TBar)\n"
            "  \n"
            "    procedure A;\n"
            "  \n"
            "    procedure B;\n"
            "  end;\n");
  // The second call finds a type that is no longer an interface and must leave the keyword at
  // "class".
  ClassType(1).SetInterface(false);
  EXPECT_EQ(ClassType(1).GetKind(), TDelphiClassKind::Class);
  ClassType(1).SetInterface(false);
  EXPECT_EQ(TDelphiSourceItem::TextOf(ClassType(1).GetKeywordToken()), "class");
}

// The kind is derived from the keyword token, and IsInterface holds for both "interface" and
// "dispinterface".
TEST_F(ClassTypeTest, KindsOfTheKeywords) {
  Parse("type A = class end; B = interface end; C = dispinterface end; D = object end;");
  EXPECT_EQ(ClassType(1).GetKind(), TDelphiClassKind::Class);
  EXPECT_EQ(ClassType(2).GetKind(), TDelphiClassKind::Interface);
  EXPECT_EQ(ClassType(3).GetKind(), TDelphiClassKind::DispInterface);
  EXPECT_EQ(ClassType(4).GetKind(), TDelphiClassKind::Object);
  EXPECT_TRUE(ClassType(3).IsInterface());
  EXPECT_FALSE(ClassType(4).IsInterface());
  // SetKeyword accepts a word that names no class kind; the error is raised only when GetKind
  // tries to translate it.
  ClassType(4).SetKeyword(std::make_unique<TDelphiSourceToken>(" ", "record"));
  EXPECT_EQ(MessageOf([&] { ClassType(4).GetKind(); }),
            "Internal Error: TDelphiClassType: unknown class kind: record");
}

// Moving one name out of "A, B: Integer" splits the declaration: A keeps the original, and B gets
// its own with the same type. The existing public section already holds a method, so the field
// needs a new public section behind it.
TEST_F(ClassTypeTest, SetItemVisibilityMovesASplitDeclaration) {
  Parse(
      "type\n"
      "  TFoo = class\n"
      "  private\n"
      "    A, B: Integer;\n"
      "  public\n"
      "    procedure Run;\n"
      "  end;\n");
  auto& field = dynamic_cast<TDelphiField&>(*ClassType(1).GetContent()->SectionAt(1)->GetItem(1));
  TDelphiValueName* b = field.NameAt(2);
  ClassType(1).SetItemVisibility(b, TDelphiVisibility::Public);
  EXPECT_EQ(Written(),
            "type\n"
            "  TFoo = class\n"
            "  private\n"
            "    A: Integer;\n"
            "  public\n"
            "    procedure Run;\n"
            "  public\n"
            "    B : Integer;\n"
            "  end;\n");
  // The pointer taken before the move still identifies the member afterwards, so the move keeps
  // the name object itself.
  EXPECT_EQ(ClassType(1).GetItemVisibility(b), TDelphiVisibility::Public);
  EXPECT_EQ(ClassType(1).GetItemVisibility(field.NameAt(1)), TDelphiVisibility::Private);
  // Nothing happens for the visibility the member has.
  ClassType(1).SetItemVisibility(b, TDelphiVisibility::Public);
  // The count is private plus the two public sections. A fourth section would mean that the
  // repeated call had moved the member again.
  EXPECT_EQ(ClassType(1).GetContent()->Count(), 3);
}

// A blank line separates the comment from Run, so it is treated as a heading of the section and
// stays behind. The emptied public section keeps its keyword, and the moved routine is set off
// from FA by a blank line.
TEST_F(ClassTypeTest, SetItemVisibilityOfAMethodLeavesItsCommentLine) {
  Parse(
      "type\n"
      "  TFoo = class\n"
      "  private\n"
      "    FA: Integer;\n"
      "  public\n"
      "    // --- actions ---\n"
      "\n"
      "    procedure Run;\n"
      "  end;\n");
  auto* run = ClassType(1).GetContent()->SectionAt(2)->GetItem(1);
  ClassType(1).SetItemVisibility(run, TDelphiVisibility::Private);
  EXPECT_EQ(Written(),
            "type\n"
            "  TFoo = class\n"
            "  private\n"
            "    FA: Integer;\n"
            "\n"
            "    procedure Run;\n"
            "  public\n"
            "    // --- actions ---\n"
            "\n"
            "  end;\n");
  EXPECT_EQ(ClassType(1).GetItemVisibility(run), TDelphiVisibility::Private);
}

// Members ahead of any visibility keyword count as published, while each name of a shared
// declaration takes the visibility of the section around it.
TEST_F(ClassTypeTest, VisibilityOfMembersBeforeTheFirstKeywordIsPublished) {
  Parse(kClasses);
  TDelphiClassContent& content = *ClassType(2).GetContent();
  EXPECT_EQ(ClassType(2).GetItemVisibility(content.SectionAt(1)->GetItem(2)), TDelphiVisibility::Published);
  auto& counts = dynamic_cast<TDelphiField&>(*content.SectionAt(2)->GetItem(1));
  EXPECT_EQ(ClassType(2).GetItemVisibility(counts.NameAt(2)), TDelphiVisibility::Private);
  EXPECT_EQ(content.SectionAt(3)->GetVisibility(), TDelphiVisibility::Protected);
  // The declaration text leaves out the section keyword but keeps the line break and indent before
  // the first member.
  EXPECT_EQ(content.SectionAt(5)->GetDeclarationText(), "\n    property Count: Integer read FCount write FCount default 0;");
  // This field was never added to the class, so the lookup has no section to report and raises an
  // error naming the item.
  std::unique_ptr<TDelphiField> outside = TDelphiField::Create("X", "Integer", "");
  EXPECT_EQ(MessageOf([&] { ClassType(2).GetItemVisibility(outside->NameAt(1)); }),
            "Internal Error: TDelphiClassType: item not in class section: X");
}

TEST_F(ClassTypeTest, SectionVisibilityWords) {
  std::unique_ptr<TDelphiClassSection> section = TDelphiClassSection::Create();
  EXPECT_EQ(section->GetSourceText(), "public");
  EXPECT_EQ(section->GetVisibility(), TDelphiVisibility::Public);
  EXPECT_TRUE(section->IsStructuralSection());
  EXPECT_EQ(section->GetDeclarationText(), "");
  section->SetVisibility(TDelphiVisibility::Protected);
  EXPECT_EQ(section->GetSourceText(), "protected");
  // "automated" has no visibility value of its own here and reads as published, the same answer as
  // for a section with no keyword at all.
  section->SetHeaderText("automated");
  EXPECT_EQ(section->GetVisibility(), TDelphiVisibility::Published);
  section->SetHeaderText("");
  EXPECT_EQ(section->GetVisibility(), TDelphiVisibility::Published);
}

// The semicolon is optional only before "end", so X must gain one before anything follows it. X
// lies in a section without a keyword, which counts as published: Y joins it directly, whereas the
// public routine needs a new section. The space before the original "end" is kept in both results.
TEST_F(ClassTypeTest, AFieldWithoutSemicolonGetsOneWhenMembersFollowIt) {
  Parse("type\n  TOld = object X: Integer end;\n");
  ClassType(1).AddField("Y", "Char", TDelphiVisibility::Published);
  EXPECT_EQ(Written(), "type\n  TOld = object X: Integer;\n Y : Char; end;\n");
  Parse("type\n  TOld = object X: Integer end;\n");
  ClassType(1).AddRoutine(TDelphiRoutineKind::Procedure, "Run", "", TDelphiVisibility::Public);
  EXPECT_EQ(Written(), "type\n  TOld = object X: Integer;\n  public\n     procedure Run; end;\n");
}

// FB may omit its semicolon only as the last item before "end". In the private section it is
// written with one, and the public section it leaves stays in place, empty.
TEST_F(ClassTypeTest, MovingTheLastFieldWithoutSemicolonGivesItOne) {
  Parse(
      "type\n"
      "  TFoo = class\n"
      "  private\n"
      "    FA: Integer;\n"
      "  public\n"
      "    FB: Integer\n"
      "  end;\n");
  auto& field = dynamic_cast<TDelphiField&>(*ClassType(1).GetContent()->SectionAt(2)->GetItem(1));
  ClassType(1).SetItemVisibility(field.NameAt(1), TDelphiVisibility::Private);
  EXPECT_EQ(Written(),
            "type\n"
            "  TFoo = class\n"
            "  private\n"
            "    FA: Integer;\n"
            "    FB: Integer;\n"
            "  public\n"
            "  end;\n");
}

// A line comment placed between "type" and TFoo would swallow the rest of the declaration, so it
// goes above the whole line. Reading it back must look in that same place.
TEST_F(ClassTypeTest, NewCommentOfALoneDeclarationGoesAboveTheTypeKeyword) {
  Parse("type TFoo = class\n  end;\n");
  Decl(1).SetDocumentationText("the foo");
  EXPECT_EQ(Written(), "// the foo\ntype TFoo = class\n  end;\n");
  EXPECT_EQ(Decl(1).GetDocumentationText(), "the foo");
}

// A property may follow methods, so the published section holding Stop can take it and no new
// section is opened, unlike a field moved to a section with a method.
TEST_F(ClassTypeTest, SetItemVisibilityOfAPropertyMovesItToTheLastSectionOfTheVisibility) {
  Parse(
      "type\n"
      "  TFoo = class\n"
      "  public\n"
      "    procedure Run;\n"
      "    property A: Integer read FA;\n"
      "  published\n"
      "    procedure Stop;\n"
      "  end;\n");
  TDelphiDefinition* property = ClassType(1).GetContent()->SectionAt(1)->GetItem(2);
  ClassType(1).SetItemVisibility(property, TDelphiVisibility::Published);
  EXPECT_EQ(Written(),
            "type\n"
            "  TFoo = class\n"
            "  public\n"
            "    procedure Run;\n"
            "  published\n"
            "    procedure Stop;\n"
            "\n"
            "    property A: Integer read FA;\n"
            "  end;\n");
}

// The type is assembled by hand without an "end", so EnsureEnd must create one. It copies the
// four-column indent of the last section keyword, and a second call must not add another.
TEST_F(ClassTypeTest, EnsureEndLinesUpWithTheLastOfSeveralSections) {
  auto content = std::make_unique<TDelphiClassContent>(1);
  for (const char* keyword : {"private", "public"}) {
    auto section = std::make_unique<TDelphiClassSection>(std::make_unique<TDelphiSourceToken>("\n    ", keyword), nullptr);
    content->Add(std::move(section));
  }
  TDelphiClassType type(std::move(content), std::make_unique<TDelphiSourceToken>(";"), nullptr);
  type.SetKeyword(std::make_unique<TDelphiSourceToken>(" ", "class"));
  type.EnsureEnd();
  EXPECT_EQ(type.GetSourceText(), " class\n    private\n    public\n    end;");
  type.EnsureEnd();
  EXPECT_EQ(type.GetSourceText(), " class\n    private\n    public\n    end;");
}

// ---- documentation of a class declaration

struct TDocumentationCase {
  // Source of one type section; the declaration under test is the first in it.
  const char* Text;
  // Expected comment text without its comment marks, or an empty string where the comment must not
  // be attributed to the class.
  const char* Documentation;
};

class ClassDocumentationTest : public TClassTest, public ::testing::WithParamInterface<TDocumentationCase> {};

// The text is compared after the documentation has been read, so a lookup that loses or shifts a
// comment fails even when it returns the right words.
TEST_P(ClassDocumentationTest, FoundWithoutChangingTheText) {
  Parse(GetParam().Text);
  EXPECT_EQ(Decl(1).GetDocumentationText(), GetParam().Documentation);
  EXPECT_EQ(Written(), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Comments, ClassDocumentationTest,
    ::testing::Values(
        // Before the declaration.
        TDocumentationCase{"type\n  // the foo\n  TFoo = class\n  public\n  end;\n", "the foo"},
        // After the ancestors, when members follow directly.
        TDocumentationCase{"type\n  TFoo = class(TBar) // the foo\n    A: Integer;\n  end;\n", "the foo"},
        // After the interface identifier.
        TDocumentationCase{"type\n  IFoo = interface ['{00000000-0000-0000-0000-000000000001}'] // the foo\n"
                           "    procedure A;\n  end;\n",
                           "the foo"},
        // A comment before a section keyword belongs to the section, not to the class.
        TDocumentationCase{"type\n  TFoo = class // not the foo\n  public\n  end;\n", ""},
        TDocumentationCase{"type\n  TFoo = class // not the foo\n  end;\n", ""},
        // A forward declaration: the comment after its ";".
        TDocumentationCase{"type\n  TFoo = class; // the foo\n  TBar = class end;\n", "the foo"},
        // A lone declaration on the keyword's line shows the type section's comment.
        TDocumentationCase{"// the foo\ntype TFoo = class\n  end;\n", "the foo"},
        TDocumentationCase{"// the foo\ntype TFoo = class;\n", "the foo"}));

// The existing comment is replaced where it stands, behind the identifier. Adding the new text
// above the declaration instead would leave two comments describing the interface.
TEST_F(ClassTypeTest, DocumentationAfterTheInterfaceIdentifierIsRewrittenInPlace) {
  Parse(
      "type\n"
      "  IFoo = interface ['{00000000-0000-0000-0000-000000000001}'] // the foo\n"
      "    procedure A;\n"
      "  end;\n");
  Decl(1).SetDocumentationText("the new foo");
  EXPECT_EQ(Written(),
            "type\n"
            "  IFoo = interface ['{00000000-0000-0000-0000-000000000001}'] // the new foo\n"
            "    procedure A;\n"
            "  end;\n");
}

}  // namespace
}  // namespace tw::test
