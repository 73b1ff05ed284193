// Routines and properties of real source parsed by the parser driver: a small unit of every kind of
// routine declaration and implementation, and every file of the folder that TW_ROUNDTRIP_DIR names (a
// body of real source that is not part of the project). Reading changes no byte, edits change only
// their own text, and edited text parses again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "delphi/CompilationUnit.h"
#include "delphi/Property.h"
#include "delphi/RoutineBody.h"
#include "delphi/RoutineHeading.h"
#include "delphi/SourceFile.h"
#include "parser/DelphiParser.h"
#include "tests/support/CoreLibraryFixture.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
using core::TDelphiRoutineKind;
using parser::TDelphiParser;
namespace fs = std::filesystem;

// The text is compared byte for byte with what the tree writes, and the tests below count its
// routines and search it for exact phrases, so a change here means a change there. "Helper" is
// declared forward and implemented later, which gives two bodies of one name.
const char* const kUnitText =
    "unit Shapes2;\n"
    "\n"
    "interface\n"
    "\n"
    "type\n"
    "  TShape = class(TObject)\n"
    "  private\n"
    "    FItems: TList;\n"
    "    function GetItem(Index: Integer): TObject; virtual;\n"
    "  public\n"
    "    { Draws the shape. }\n"
    "    procedure Draw(Canvas: TCanvas; X, Y: Integer); virtual; abstract;\n"
    "    class function Make: TShape;\n"
    "    property Items[Index: Integer]: TObject read GetItem; default;\n"
    "    property Count: Integer read FCount write FCount default 0;\n"
    "  end;\n"
    "\n"
    "procedure Register;\n"
    "\n"
    "implementation\n"
    "\n"
    "procedure Helper(const S: string); forward;\n"
    "\n"
    "function TShape.GetItem(Index: Integer): TObject;\n"
    "begin\n"
    "  Result := FItems[Index];\n"
    "end;\n"
    "\n"
    "// Makes a shape.\n"
    "class function TShape.Make: TShape;\n"
    "begin\n"
    "  Result := TShape.Create; // new\n"
    "end;\n"
    "\n"
    "procedure Register;\n"
    "begin\n"
    "  Helper('x');\n"
    "end;\n"
    "\n"
    "procedure Helper(const S: string);\n"
    "var\n"
    "  I: Integer;\n"
    "begin\n"
    "end;\n"
    "\n"
    "end.\n";

// Owns one parsed unit at a time. The item pointers that the tests use point into that unit, so
// they last only until the next ParseFile or TearDown.
class RoutineSourceTest : public TCoreLibraryTest {
 protected:
  void SetUp() override {
    TCoreLibraryTest::SetUp();
    TDelphiSourceFile::Initialize();
    TDelphiParser::LoadTables(TW_PARSER_TABLES_DIR);
  }
  void TearDown() override {
    // The tree goes first, current_ before the unit it was made from, and the rest is undone in
    // the reverse order of SetUp.
    current_.reset();
    unit_.reset();
    TDelphiParser::FreeTables();
    TDelphiSourceFile::Finalize();
    TCoreLibraryTest::TearDown();
  }

  // Parses the file and makes it current; false when it does not parse.
  bool ParseFile(const fs::path& path) {
    // current_ refers to the old unit, so it has to go before the assignment to unit_ destroys
    // that unit. items_ is filled again only on success, so callers use it only after a true
    // result.
    current_.reset();
    unit_ = TDelphiParser::ParseFile(path.string());
    if (!unit_) return false;
    current_ = std::make_unique<TCurrentSourceFile>(*unit_);
    items_.clear();
    Collect(unit_.get());
    return true;
  }

  void ParseText(const std::string& text) {
    // ASSERT_TRUE returns from the enclosing function without a value, which is why this helper is
    // void.
    ASSERT_TRUE(ParseFile(folder_.Write("Shapes2.pas", text)));
  }

  // The tree written to a file of the folder, read back.
  std::string Written(const std::string& name = "written.pas") {
    const fs::path path = folder_.Path() / name;
    // The output is closed before the file is read back, so that the comparison sees the finished
    // text.
    unit_->OpenOutputAs(path.string());
    unit_->WriteSource();
    unit_->CloseOutput();
    return TempFolder::Read(path);
  }

  // Whether the text parses.
  bool Parses(const std::string& text) {
    // The second tree is separate from unit_ and dies here, so the items of the current unit stay
    // usable after the call.
    std::unique_ptr<TDelphiCompilationUnit> again = TDelphiParser::ParseFile(folder_.Write("Again.pas", text).string());
    return again != nullptr;
  }

  template <class T>
  std::vector<T*> ItemsOf() const {
    // The cast also accepts derived classes: asking for TDelphiRoutineHeading returns the bodies
    // too, because a body is a heading. The order is that of the walk in Collect.
    std::vector<T*> result;
    for (TDelphiParameterizedItem* item : items_) {
      if (auto* typed = dynamic_cast<T*>(item)) result.push_back(typed);
    }
    return result;
  }

  // The item of that class and name; the n-th of several of that name.
  template <class T>
  T& Named(const std::string& name, int n = 1) const {
    for (T* item : ItemsOf<T>()) {
      // The count goes down only when the name matches. For "Helper" with n = 2 the first body
      // leaves n at 1 and the second brings it to 0. Asked for as a heading, "GetItem" gives the
      // declaration, since the interface section comes before the bodies.
      if (item->GetName() == name && --n == 0) return *item;
    }
    // The result is a reference and can't be null, so a missing name ends the test with an
    // exception.
    throw std::runtime_error("no item " + name);
  }

  std::vector<TDelphiParameterizedItem*> items_;
  TempFolder folder_;

 private:
  // Walks the tree depth first, adding a parent before its children. An item that was added is
  // still descended into, so parameterized items nested in it are found as well. A collection is
  // walked through its entries, any other item through Children(), where null entries are skipped.
  void Collect(TDelphiSourceItem* item) {
    if (item == nullptr || dynamic_cast<TDelphiRawToken*>(item) != nullptr) return;
    if (auto* parameterized = dynamic_cast<TDelphiParameterizedItem*>(item)) items_.push_back(parameterized);
    if (auto* collection = dynamic_cast<TDelphiSourceItemCollection*>(item)) {
      for (TDelphiSourceItem* entry : *collection) Collect(entry);
      return;
    }
    for (TDelphiSourceItem* child : item->Children()) Collect(child);
  }

  // Declared before current_, since members are destroyed in reverse order and current_ must go
  // before its unit.
  std::unique_ptr<TDelphiCompilationUnit> unit_;
  std::unique_ptr<TCurrentSourceFile> current_;
};

// A heading that is not an implementation.
bool IsDeclaration(const TDelphiRoutineHeading* heading) { return dynamic_cast<const TDelphiRoutineBody*>(heading) == nullptr; }

TEST_F(RoutineSourceTest, ReadsTheRoutinesAndPropertiesOfAUnit) {
  ParseText(kUnitText);
  std::vector<TDelphiRoutineHeading*> headings = ItemsOf<TDelphiRoutineHeading>();
  // The bodies are in the list as well, so they are filtered out. The four left are GetItem, Draw,
  // Make and the Register of the interface.
  EXPECT_EQ(std::count_if(headings.begin(), headings.end(), IsDeclaration), 4);
  // The forward declaration of Helper counts as a body, next to GetItem, Make, Register and the
  // full Helper.
  EXPECT_EQ(ItemsOf<TDelphiRoutineBody>().size(), 5u);
  EXPECT_EQ(ItemsOf<TDelphiProperty>().size(), 2u);

  auto& draw = Named<TDelphiRoutineHeading>("Draw");
  EXPECT_TRUE(draw.IsAbstract());
  EXPECT_EQ(draw.GetBinding(), core::TDelphiBinding::Virtual);
  // The signature has one type for each name, so "X, Y: Integer" gives Integer twice.
  EXPECT_EQ(draw.GetSignature(), "Draw (TCanvas; Integer; Integer)");
  EXPECT_EQ(draw.GetDocumentationText(), "Draws the shape.");
  EXPECT_EQ(Named<TDelphiRoutineHeading>("Make").GetKind(), TDelphiRoutineKind::ClassFunction);

  auto& forward = Named<TDelphiRoutineBody>("Helper", 1);
  auto& helper = Named<TDelphiRoutineBody>("Helper", 2);
  EXPECT_TRUE(forward.IsForward());
  // Matching has a direction: the implementation matches its forward declaration, but not the
  // other way round.
  EXPECT_TRUE(helper.MatchesDeclaration(&forward));
  EXPECT_FALSE(forward.MatchesDeclaration(&helper));
  auto& getItem = Named<TDelphiRoutineBody>("GetItem");
  EXPECT_EQ(getItem.GetClassName(), "TShape");
  EXPECT_TRUE(getItem.MatchesDeclaration(&Named<TDelphiRoutineHeading>("GetItem")));
  EXPECT_EQ(getItem.GetHeadingText(), "function TShape.GetItem(Index: Integer): TObject;");
  EXPECT_EQ(Named<TDelphiRoutineBody>("Make").GetDocumentationText(), "Makes a shape.");
  EXPECT_EQ(Named<TDelphiRoutineBody>("Register").GetDocumentationText(), "");

  auto& items = Named<TDelphiProperty>("Items");
  // The "default" after the closing ";" marks the default property, while "default 0" of Count is
  // a specifier with a value.
  EXPECT_TRUE(items.IsDefaultProperty());
  EXPECT_EQ(items.GetReadSpecifier(), "GetItem");
  EXPECT_EQ(items.GetSignature(), "Items [Integer]");
  EXPECT_EQ(Named<TDelphiProperty>("Count").GetDefaultValue(), "0");

  // The queries above must have left the tree as it was parsed.
  EXPECT_EQ(Written(), kUnitText);
}

// Replaces the first occurrence of from in text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // A phrase that isn't found leaves the text as it is. Only the first occurrence changes, so
  // "procedure Register;" means the one in the interface.
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(RoutineSourceTest, EditsChangeOnlyTheirOwnText) {
  ParseText(kUnitText);
  Named<TDelphiRoutineBody>("Make").SetClassName("TCircle");
  Named<TDelphiRoutineHeading>("Draw").GetParameters().AlignParameters();
  Named<TDelphiRoutineHeading>("GetItem").SetResultTypeName("TShape");
  // Named finds the interface heading first, so the implementation of Register keeps its text. The
  // name stays the same, and the next line can look it up again.
  Named<TDelphiRoutineHeading>("Register").SetKind(TDelphiRoutineKind::Function);
  Named<TDelphiRoutineHeading>("Register").SetResultTypeName("Boolean");
  Named<TDelphiProperty>("Items").SetDefaultProperty(false);
  Named<TDelphiRoutineBody>("Helper", 2).GetParameters().AddParameter("var", "N", "Integer", "");

  std::string expected = kUnitText;
  expected = Replaced(expected, "class function TShape.Make", "class function TCircle.Make");
  expected = Replaced(expected, "procedure Draw(Canvas: TCanvas; X, Y: Integer);",
                      "procedure Draw\n       (Canvas: TCanvas;\n        X, Y: Integer);");
  expected = Replaced(expected, "function GetItem(Index: Integer): TObject;", "function GetItem(Index: Integer): TShape;");
  expected = Replaced(expected, "procedure Register;", "function Register : Boolean;");
  expected = Replaced(expected, "read GetItem; default;", "read GetItem;");
  // The "var" on the next line is part of the search text, so that the forward declaration, which
  // has the same heading, is passed over.
  expected = Replaced(expected, "procedure Helper(const S: string);\nvar", "procedure Helper(const S: string;var N : Integer);\nvar");
  const std::string written = Written();
  // Comparing the whole text also shows a change outside the edited places.
  EXPECT_EQ(written, expected);
  EXPECT_TRUE(Parses(written));
}

// ---- Real source

std::vector<fs::path> RealSourceFiles() {
  std::vector<fs::path> files;
  const char* folder = std::getenv("TW_ROUNDTRIP_DIR");
  // Without the variable the list is empty and the test is skipped; a folder that can't be opened
  // makes the iterator throw.
  if (folder == nullptr) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".pas" || extension == ".pp" || extension == ".dpr")) {
      files.push_back(entry.path());
    }
  }
  // Directory iteration has no defined order; sorting makes runs comparable.
  std::sort(files.begin(), files.end());
  return files;
}

bool IsLowerCase(const TDelphiSourceToken* token) {
  // A routine without "class" has no such token, and then there is no spelling to lose.
  if (token == nullptr) return true;
  const std::string text = token->GetImage();
  return std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isupper(c) != 0; });
}

// The kind's class counterpart, or the plain kind of a class kind.
TDelphiRoutineKind OtherKind(TDelphiRoutineKind kind) {
  switch (kind) {
    case TDelphiRoutineKind::Function:
      return TDelphiRoutineKind::ClassFunction;
    case TDelphiRoutineKind::ClassFunction:
      return TDelphiRoutineKind::Function;
    case TDelphiRoutineKind::ClassProcedure:
      return TDelphiRoutineKind::Procedure;
    // Procedure ends up here, as does any kind not named above. The caller saves the kind first
    // and sets it back from there, not by calling this twice.
    default:
      return TDelphiRoutineKind::ClassProcedure;
  }
}

TEST_F(RoutineSourceTest, RealSourceReadsAndEditsCleanly) {
  const std::vector<fs::path> files = RealSourceFiles();
  if (files.empty()) GTEST_SKIP() << "TW_ROUNDTRIP_DIR names no folder";
  int parsedFiles = 0;
  for (const fs::path& path : files) {
    // A file that does not parse is passed over; the check after the loop makes sure that at least
    // one did.
    if (!ParseFile(path)) continue;
    ++parsedFiles;
    const std::string original = TempFolder::Read(path);
    for (TDelphiParameterizedItem* item : items_) {
      // The results are dropped on purpose: what counts is that asking for them leaves the written
      // text as it was.
      item->GetDocumentationText();
      item->GetSignature();
      if (auto* list = item->ParametersField()) {
        // Declarations are numbered from 1 to Count() inclusive.
        for (int32_t i = 1; i <= list->Count(); ++i) list->DeclarationAt(i)->GetIndent();
      }
      if (auto* heading = dynamic_cast<TDelphiRoutineHeading*>(item); heading != nullptr && heading->IsForward()) {
        EXPECT_TRUE(heading->MatchesDeclaration(heading)) << path << ": " << heading->GetHeadingText();
      }
    }
    // Stops the whole test, since the edits below are measured against the same original text.
    ASSERT_EQ(Written(), original) << path << ": reading changed the text";

    // Edits that give the text it had.
    for (TDelphiParameterizedItem* item : items_) {
      if (auto* heading = dynamic_cast<TDelphiRoutineHeading*>(item)) {
        std::string result = heading->GetResultTypeName();
        // The result type is set in upper case, yet the text must not change: "Integer" set as
        // "INTEGER" has to stay "Integer". The lambda takes unsigned char because toupper is
        // undefined for negative values.
        std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::toupper(c); });
        heading->SetResultTypeName(result);
        // SetKind writes lower-case keywords, as "function Register" in the edit test shows, so
        // switching there and back can restore only keywords that were in lower case.
        if (!heading->GetName().empty() && IsLowerCase(heading->GetKindToken()) && IsLowerCase(heading->GetClassToken())) {
          const TDelphiRoutineKind kind = heading->GetKind();
          heading->SetKind(OtherKind(kind));
          heading->SetKind(kind);
        }
        if (auto* body = dynamic_cast<TDelphiRoutineBody*>(heading)) body->SetClassName(body->GetClassName());
      }
      if (auto* property = dynamic_cast<TDelphiProperty*>(item)) property->SetTypeName(property->GetTypeName());
    }
    ASSERT_EQ(Written(), original) << path << ": an edit to the same text changed it";

    // Wrapped parameter lists parse again.
    for (TDelphiParameterizedItem* item : items_) {
      // From here on the text differs from the original, so the only check left is that it parses.
      if (!item->GetName().empty()) item->GetParameters().AlignParameters();
    }
    EXPECT_TRUE(Parses(Written())) << path << ": aligned parameters do not parse";
  }
  // Without this, a folder in which no file parses would pass with nothing checked.
  EXPECT_GT(parsedFiles, 0);
}

}  // namespace
}  // namespace tw::test
