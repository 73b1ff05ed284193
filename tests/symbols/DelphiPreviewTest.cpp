// The code preview over a model read from a small project: a class with its members and its
// heading, a field alone, a unit, a program module, items without a preview, deleted items, a
// preview that keeps the log, and previews that leave the project's files and the current-file
// stack as they were. Then the preview symbol classes of in-memory worlds.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/EventLogger.h"
#include "delphi/SourceFile.h"
#include "platform/rosehost/HostElements.h"
#include "platform/rosehost/HostTesting.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"
#include "symbols/ClassSymbol.h"
#include "symbols/DelphiPreview.h"
#include "symbols/SourceTree.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/symbols/UnitTestSupport.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
namespace host = plat::rosehost;
using symbols::TDelphiPreviewer;

// Reads a small project into the model before each test, then previews model items as Delphi text
// and compares the strings. GeneratePreviewImage gives the declaration with its layout and reports
// its progress in the log, while PreviewTextFor gives a single line. CreateForImage and
// CreateForText hand out the previewer itself, so a test can inspect the scratch symbol before
// building the text. The tests share the display and the global event log, so their state is reset
// around each one.
constexpr char kProject[] = "program P;\nuses Shapes;\nbegin\nend.\n";

// The members cover the different kinds of model item: FRadius stays a plain field, FOwner becomes
// a role because its type is a class of the model, and Grow has both a var parameter and a default
// value. TShape puts private before public, which shows whether a preview reorders the sections.
constexpr char kShapesUnit[] =
    "unit Shapes;\n\ninterface\n\ntype\n"
    "  { A shape on the page. }\n"
    "  TShape = class(TObject)\n"
    "  private\n"
    "    FWidth: Integer;\n"
    "  public\n"
    "    FName: string;\n"
    "  end;\n\n"
    "  TCircle = class(TShape)\n"
    "    FRadius: Integer;\n"
    "    FOwner: TShape;\n"
    "    procedure Grow(var Amount: Integer; Scale: Integer = 2);\n"
    "    property Radius: Integer read FRadius write FRadius;\n"
    "  end;\n\n"
    "  TColorKind = (ckRed, ckBlue);\n\n"
    "implementation\n\nend.\n";

class DelphiPreviewTest : public TUnitTest {
 protected:
  // The reverse run fills the model and also writes to the log. Lines, recorded calls and flags
  // are therefore cleared at the end, and a test sees only what its own preview logs.
  void SetUp() override {
    TUnitTest::SetUp();
    OpenProject({{"P.dpr", kProject}, {"Shapes.pas", kShapesUnit}}, "P.dpr");
    BuildTree().ReverseEngineerSymbol();
    ASSERT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
    display.lines.clear();
    display.calls.clear();
    // The closing line of a preview depends on these flags: left set, they could turn "Code
    // preview complete" into "with errors" or "with warnings".
    core::theEventLog->ErrorLogged = false;
    core::theEventLog->WarningLogged = false;
  }
  // One test makes errors raise instead of being logged. The event log outlives the fixture, so
  // the setting is put back here even when that test fails halfway.
  void TearDown() override {
    core::theEventLog->SetLogErrors(true);
    TUnitTest::TearDown();
  }
  rose::Module ModuleNamed(const std::string& name) const {
    return Model().RootSubsystem().Modules().GetFirst(name);
  }
  // The cast is dereferenced unchecked, so the item's dispatch object must be a HostItem.
  host::HostItem& HostItemOf(const rose::Item& item) const { return *dynamic_cast<host::HostItem*>(item.Dispatch()); }
  // The test for i == 0 comes first and keeps text[i - 1] inside the string. "a\r\nb" gives false;
  // "a\nb" and a leading "\n" give true.
  static bool HasLoneLineFeed(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return true;
    return false;
  }
};

TEST_F(DelphiPreviewTest, AClassImageShowsItsDeclarationWithItsMembersFramedInTheLog) {
  display.Add("an earlier line");
  // The text is made anew from the model, not copied from the unit: the brace comment returns as a
  // // line and public moves ahead of private.
  const std::string image = TDelphiPreviewer::GeneratePreviewImage(Find("Shapes::TShape"));
  // The declaration as a forward run writes it into a new unit, with the blank lines before it.
  EXPECT_EQ(image,
            "\r\n\r\n"
            "// A shape on the page.\r\n"
            "type TShape = class (TObject)\r\n"
            "public\r\n"
            "   FName : string;\r\n"
            "private\r\n"
            "   FWidth : Integer;\r\n"
            "end;");
  EXPECT_FALSE(HasLoneLineFeed(image));
  // SetUp emptied the calls, so the first one is this test's own Add. A Clear in the list then
  // shows that the preview removed the earlier line.
  EXPECT_EQ(display.calls.front(), "Add");
  EXPECT_NE(std::find(display.calls.begin(), display.calls.end(), "Clear"), display.calls.end());
  EXPECT_EQ(Logged("inform"), (std::vector<std::string>{"Generating code preview image...", "Code preview complete"}));
}

TEST_F(DelphiPreviewTest, TheOneLineTextIsTheHeadingAndLogsNothing) {
  EXPECT_EQ(TDelphiPreviewer::PreviewTextFor(Find("Shapes::TCircle")), "type TCircle = class (TShape)");
  EXPECT_TRUE(display.lines.empty()) << testing::PrintToString(display.lines);
}

TEST_F(DelphiPreviewTest, AFieldIsShownAloneInAScratchClass) {
  const rose::Item width = Find("Shapes::TShape::FWidth");
  ASSERT_TRUE(width);
  // The image keeps the line break, indent and semicolon a field has inside a class; the one-line
  // text drops all three.
  EXPECT_EQ(TDelphiPreviewer::GeneratePreviewImage(width), "\r\n   FWidth : Integer;");
  EXPECT_EQ(TDelphiPreviewer::PreviewTextFor(width), "FWidth : Integer");
}

TEST_F(DelphiPreviewTest, ARoleIsShownAsItsFieldInAScratchClass) {
  const rose::Class circle = Find("Shapes::TCircle").As<rose::Class>();
  const rose::Collection<rose::Association> associations = circle.GetAssociations();
  // FOwner is the one association. The superclass is an inherit relation and does not count here.
  ASSERT_EQ(associations.Count(), 1);
  // The role wanted is the one at the far end, seen from TCircle. GetAt counts from 1.
  const rose::Role owner = associations.GetAt(1).GetOtherRole(circle);
  ASSERT_EQ(rose::theRoseUtilities->ItemKind(owner), rose::TRoseItemKind::Role);
  EXPECT_EQ(TDelphiPreviewer::GeneratePreviewImage(owner), "\r\n   FOwner : TShape;");
  EXPECT_EQ(TDelphiPreviewer::PreviewTextFor(owner), "FOwner : TShape");
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
}

TEST_F(DelphiPreviewTest, AnOperationIsShownInAScratchClassAndAParameterByItself) {
  rose::Operation grow;
  // The handle stays empty when no name matches, and the assertion after the loop catches that.
  for (const rose::Operation& operation : Find("Shapes::TCircle").As<rose::Class>().Operations())
    if (operation.Name() == "Grow") grow = operation;
  ASSERT_TRUE(grow);
  // The image gives each parameter its own line, while the text below puts the heading on one line
  // and, unlike a field's, keeps the semicolon.
  EXPECT_EQ(TDelphiPreviewer::GeneratePreviewImage(grow),
            "\r\n   procedure Grow\r\n      (var Amount : Integer;\r\n       Scale : Integer = 2);");
  EXPECT_EQ(TDelphiPreviewer::PreviewTextFor(grow), "procedure Grow (var Amount : Integer; Scale : Integer = 2);");
  // Each parameter shows its own declaration, built from its name, type, default and mode: never
  // the heading of the scratch operation it sits in.
  const char* const images[] = {"\r\n       var Amount : Integer", "\r\n       Scale : Integer = 2"};
  const char* const texts[] = {"var Amount : Integer", "Scale : Integer = 2"};

  ASSERT_EQ(grow.Parameters().Count(), 2);
  for (int i = 1; i <= 2; ++i) {
    const rose::Parameter parameter = grow.Parameters().GetAt(i);
    SCOPED_TRACE(parameter.Name());
    std::unique_ptr<TDelphiPreviewer> previewer = TDelphiPreviewer::CreateForImage(parameter);
    ASSERT_NE(previewer->PreviewSymbol(), nullptr);
    EXPECT_EQ(previewer->PreviewSymbol()->GetParent()->Name(), "previewOp");
    // Both images are indented by seven spaces, the column where parameters start in the image of
    // Grow, and neither has a separator after it. The parameters count from 1 and the array from
    // 0, hence i - 1.
    EXPECT_EQ(previewer->BuildPreviewImage(), images[i - 1]);
    EXPECT_EQ(TDelphiPreviewer::PreviewTextFor(parameter), texts[i - 1]);
  }
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
}

TEST_F(DelphiPreviewTest, APropertyIsShownInItsOwnClass) {
  rose::Operation radius;
  for (const rose::Operation& operation : Find("Shapes::TCircle").As<rose::Class>().Operations())
    if (operation.Name() == "Radius") radius = operation;
  ASSERT_TRUE(radius);
  // A property is stored among the operations of the class; the item kind tells it apart from a
  // method.
  ASSERT_EQ(rose::theRoseUtilities->ItemKind(radius), rose::TRoseItemKind::Property);
  std::unique_ptr<TDelphiPreviewer> previewer = TDelphiPreviewer::CreateForImage(radius);
  ASSERT_NE(previewer->PreviewSymbol(), nullptr);
  // The parent carries the name of the real class, not a scratch name such as "previewClass".
  EXPECT_EQ(previewer->PreviewSymbol()->GetParent()->Name(), "TCircle");
  EXPECT_EQ(previewer->BuildPreviewImage(), "\r\n   property Radius : Integer read FRadius write FRadius;");
  EXPECT_EQ(TDelphiPreviewer::PreviewTextFor(radius), "property Radius : Integer read FRadius write FRadius;");
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
}

TEST_F(DelphiPreviewTest, AnEnumerationValueSitsInAScratchEnumeration) {
  const rose::Item blue = Find("Shapes::TColorKind::ckBlue");
  ASSERT_TRUE(blue);
  ASSERT_EQ(rose::theRoseUtilities->ItemKind(blue), rose::TRoseItemKind::EnumValue);
  std::unique_ptr<TDelphiPreviewer> previewer = TDelphiPreviewer::CreateForImage(blue);
  ASSERT_NE(previewer->PreviewSymbol(), nullptr);
  symbols::TSourceSymbol* enumeration = previewer->PreviewSymbol()->GetParent();
  EXPECT_EQ(enumeration->Name(), "previewClass");
  // ckRed does not come along: the scratch enumeration holds just the value asked for.
  EXPECT_EQ(enumeration->ChildCount(), 1);
  // The value alone in its list shows the list.
  EXPECT_EQ(previewer->BuildPreviewImage(), " (ckBlue)");
  EXPECT_EQ(TDelphiPreviewer::PreviewTextFor(blue), "(ckBlue)");
  // The whole enumeration previews with its values.
  const std::string image = TDelphiPreviewer::GeneratePreviewImage(Find("Shapes::TColorKind"));
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(image.rfind("\r\n\r\ntype TColorKind = (ckRed,", 0), 0u) << image;
  // "ckBlue);" has eight characters. The layout between the two values is left open. An image
  // shorter than eight characters would make substr throw.
  EXPECT_EQ(image.substr(image.size() - 8), "ckBlue);") << image;
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
}

TEST_F(DelphiPreviewTest, AUnitModuleShowsTheWholeUnitAndAProgramModuleNothing) {
  // The module's file exists: the preview makes its unit in memory all the same, never from the file.
  const std::string image = TDelphiPreviewer::GeneratePreviewImage(ModuleNamed("Shapes"));
  EXPECT_EQ(image.rfind("\r\nunit Shapes;\r\n", 0), 0u) << image;
  // Members appear as well as headings, so the unit is previewed in full depth.
  for (const char* part : {"type TShape = class (TObject)", "FWidth : Integer;", "type TCircle = class (TShape)", "implementation"})
    EXPECT_NE(image.find(part), std::string::npos) << part << "\n" << image;
  EXPECT_EQ(TDelphiPreviewer::PreviewTextFor(ModuleNamed("Shapes")), "unit Shapes");

  const rose::Module program =
      rose::theRoseUtilities->CreateModuleForFile(core::TDelphiUnitKind::Program, "Tool", Model().RootSubsystem(), "");
  // Making the module may log lines of its own; they are dropped so that the checks concern the
  // preview alone.
  display.lines.clear();
  // A program module gives empty text without an error, unlike the category and the subsystem in
  // the next test.
  EXPECT_EQ(TDelphiPreviewer::GeneratePreviewImage(program), "");
  EXPECT_EQ(TDelphiPreviewer::PreviewTextFor(program), "");
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  EXPECT_EQ(Logged("inform").back(), "Code preview complete");
}

TEST_F(DelphiPreviewTest, AnItemWithoutAPreviewLogsAnErrorOrRaisesIt) {
  // "Shapes" names the category of the unit here. The preview of a unit hangs on its module, so
  // the category has none.
  const rose::Item category = Find("Shapes");
  ASSERT_TRUE(category);
  EXPECT_EQ(TDelphiPreviewer::GeneratePreviewImage(category), "");
  EXPECT_EQ(Logged("error"), (std::vector<std::string>{"Code preview not applicable for rose Category items"}));
  // The error logged during this run changes the closing line.
  EXPECT_EQ(Logged("inform").back(), "Code preview complete, with errors");

  display.lines.clear();
  EXPECT_EQ(TDelphiPreviewer::PreviewTextFor(Model().RootSubsystem()), "");
  EXPECT_EQ(Logged("error"), (std::vector<std::string>{"Code preview not applicable for rose Subsystem items"}));

  // Raised: the call ends in the error, the current-file stack as it was before.
  core::theEventLog->SetLogErrors(false);
  display.lines.clear();
  // The entries are copied before the call, so the comparison afterwards shows whether the
  // exception left a scratch file on the stack.
  const std::vector<delphi::TDelphiSourceFile*> before = TSourceFileStack::Entries();
  EXPECT_EQ(MessageOf([&] { TDelphiPreviewer::GeneratePreviewImage(category); }),
            "Code preview not applicable for rose Category items");
  EXPECT_EQ(TSourceFileStack::Entries(), before);
  // The exception leaves before the closing line is written, so only the opening one is there.
  EXPECT_EQ(Logged("inform"), (std::vector<std::string>{"Generating code preview image..."}));
}

TEST_F(DelphiPreviewTest, ADeletedItemSaysSoWithoutAnError) {
  // Both handles are taken before the deletion, since the items could not be looked up by path
  // afterwards.
  const rose::Item circle = Find("Shapes::TCircle");
  const rose::Item radius = Find("Shapes::TCircle::FRadius");
  host::testing::DeleteFromModel(HostItemOf(circle));
  // Only the class is deleted directly; its field counts as deleted with it, and an empty item is
  // treated the same way. The wording of the image and the one-line text differs slightly.
  for (const rose::Item& item : {circle, radius, rose::Item()}) {
    EXPECT_EQ(TDelphiPreviewer::GeneratePreviewImage(item), "This rose object has been deleted.");
    EXPECT_EQ(TDelphiPreviewer::PreviewTextFor(item), "The rose object has been deleted");
  }
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  EXPECT_EQ(Logged("inform").back(), "Code preview complete");
}

TEST_F(DelphiPreviewTest, PreviewsRepeatAndLeaveTheProjectTheModelAndTheStackAsTheyWere) {
  const auto stamp = fs::last_write_time(FilePath("Shapes.pas"));
  const std::string model = Dump();
  const std::vector<delphi::TDelphiSourceFile*> before = TSourceFileStack::Entries();
  // The module is converted to rose::Item because all elements of the braced list need one type.
  for (const rose::Item& item : {Find("Shapes::TShape"), rose::Item(ModuleNamed("Shapes"))}) {
    const std::string first = TDelphiPreviewer::GeneratePreviewImage(item);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(TDelphiPreviewer::GeneratePreviewImage(item), first);
    EXPECT_EQ(TDelphiPreviewer::PreviewTextFor(item), TDelphiPreviewer::PreviewTextFor(item));
  }
  EXPECT_EQ(FileBytes("Shapes.pas"), kShapesUnit);
  EXPECT_EQ(FileBytes("P.dpr"), kProject);
  // The time stamp catches a file rewritten with the same bytes, which the comparison of contents
  // would miss.
  EXPECT_EQ(fs::last_write_time(FilePath("Shapes.pas")), stamp);
  EXPECT_FALSE(fs::exists(FilePath("Shapes.pas~")));
  // These are the names of the scratch unit and program. The working directory is searched too,
  // because a relative file name would be created there.
  for (const char* name : {"previewUnit.pas", "PreviewProject.dpr"}) {
    EXPECT_FALSE(fs::exists(FilePath(name))) << name;
    EXPECT_FALSE(fs::exists(fs::current_path() / name)) << name;
  }
  EXPECT_EQ(Dump(), model);
  EXPECT_EQ(TSourceFileStack::Entries(), before);
}

TEST_F(DelphiPreviewTest, APreviewThatKeepsTheLogLeavesEarlierLinesAndFlags) {
  // This sets the warning flag as well as adding a line, and the preview must preserve both.
  core::theEventLog->Warning("walk warning");
  display.calls.clear();
  // The second argument keeps the log: no Clear is called and the flags stay as they were.
  TDelphiPreviewer::GeneratePreviewImage(Find("Shapes::TShape"), true);
  EXPECT_EQ(std::find(display.calls.begin(), display.calls.end(), "Clear"), display.calls.end());
  EXPECT_TRUE(core::theEventLog->HasWarnings());
  EXPECT_EQ(Logged("warning"), (std::vector<std::string>{"walk warning"}));
  // The preview itself gave no warning; the closing line reports the one logged before it started.
  EXPECT_EQ(Logged("inform").back(), "Code preview complete, with warnings");
}

TEST_F(DelphiPreviewTest, ASymbolWithAModelItemPreviewsItThroughThePreviewer) {
  // The tree is still the one SetUp built for the reverse run.
  symbols::TUnitSymbol* shapes = UnitNamed("Shapes");
  ASSERT_NE(shapes, nullptr);
  symbols::TSourceSymbol* circle = shapes->FindChild("TCircle", symbols::TTypeSymbol::Class());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->PreviewText(), "type TCircle = class (TShape)");
  symbols::TSourceSymbol* radius = circle->FindChild("FRadius", symbols::TSourceSymbol::Class());
  ASSERT_NE(radius, nullptr);
  EXPECT_EQ(radius->PreviewText(), "FRadius : Integer");
}

TEST_F(DelphiPreviewTest, ThePreviewWorldIsAScratchModelOverAnInMemoryProgram) {
  std::unique_ptr<TDelphiPreviewer> previewer = TDelphiPreviewer::CreateForText(Find("Shapes::TShape"));
  symbols::TSourceTree* tree = previewer->PreviewTree();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->Name(), "<preview root>");
  // The preview symbols live in a model of their own, so building them cannot add anything to the
  // project's model.
  EXPECT_FALSE(tree->GetSubsystem().GetModel().Is(Model()));
  auto* project = dynamic_cast<symbols::TDelphiPreviewProject*>(tree->OwningProject());
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->GetName(), "PreviewProject");
  EXPECT_EQ(previewer->PreviewSymbol()->GetParent()->Name(), "previewUnit");
  EXPECT_EQ(previewer->PreviewSymbol()->SymbolClass().ClassName(), std::string("TPreviewClassSymbol"));
  // A previewer made for text reads no members, as the heading does not need them.
  EXPECT_EQ(previewer->PreviewSymbol()->ChildCount(), 0);
  EXPECT_EQ(previewer->BuildPreviewText(), "type TShape = class (TObject)");
  EXPECT_FALSE(project->IsChanged());
}

TEST_F(DelphiPreviewTest, APreviewPackageReadsOneLevelOfTheSubsystemWithoutDeletedItems) {
  rose::Subsystem root = Model().RootSubsystem();
  rose::Subsystem lib = root.AddSubsystem("Lib");
  lib.AddSubsystem("Inner");
  // The subsystem with this name must be skipped, and Inner must not be read because it lies one
  // level too deep.
  root.AddSubsystem("Deleted Items");
  // This tree stands over the test's real model, not a scratch one, and takes ownership of the
  // preview project.
  symbols::TSourceTree tree("<preview root>", root, std::make_unique<symbols::TDelphiPreviewProject>("PreviewProject"));
  symbols::TSourceSymbol* package =
      symbols::TPreviewPackageSymbol::Class().CreateChild("Top", tree, tree.SubPackages);
  package->AttachRoseItem(root);
  // Attaching the item reads nothing by itself; the children come only with AddRoseChildren.
  EXPECT_EQ(package->ChildCount(), 0);
  package->AddRoseChildren();
  std::vector<std::string> children;
  for (int32_t i = 1; i <= package->ChildCount(); ++i) {
    symbols::TSourceSymbol* child = package->ChildAt(i);
    // Each entry joins the symbol class, symbol name, model item name and number of children. The
    // closing 0 of "TPackageSymbol Lib Lib 0" shows that Inner was left out.
    children.push_back(std::string(child->ClassName()) + " " + child->Name() + " " + child->PeekRoseItem().Name() + " " +
                       std::to_string(child->ChildCount()));
  }
  EXPECT_EQ(children, (std::vector<std::string>{"TUnitSymbol Shapes Shapes 0",
                                                "TPackageSymbol Lib Lib 0"}));
  EXPECT_TRUE(display.lines.empty()) << testing::PrintToString(display.lines);
}

}  // namespace
}  // namespace tw::test
