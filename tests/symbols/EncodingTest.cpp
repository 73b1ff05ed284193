// Text crossing between source files and the model: documentation of a Windows-1252 unit and of a
// UTF-8 unit compared with the model's UTF-8 text, and model text written into a Windows-1252 file.

#include <gtest/gtest.h>

#include "delphi/DesignItem.h"
#include "delphi/SourceFile.h"
#include "tests/symbols/SymbolTestSupport.h"

namespace tw::test {
namespace {

// Raw byte strings with hex escapes are parsed as units, paired with a small model whose attribute
// documentation is the same German word, and checked in both directions. The parameterized suite
// covers file to model for each encoding. The plain fixture covers model to file, symbols that
// have no source file, and the source text of a variable. Attaching a Delphi item is done inside a
// TCurrentSourceFile scope for the file concerned.
constexpr const char* kModel = R"({"logical": {"name": "Logical View", "id": "0000000000A0",
  "classes": [{"id": "0000000000C1", "name": "U", "attributes": [
    {"id": "000000000011", "name": "Size", "doc": "Gr\u00f6\u00dfe"}]}]}})";

// The name serves as the test name suffix and also decides whether the unit text starts with a
// byte order mark.
struct EncodingCase {
  const char* name;
  const char* comment;  // the bytes of «Größe» in the file
  plat::TextEncoding encoding;
};

class EncodingTest : public TSymbolTest, public ::testing::WithParamInterface<EncodingCase> {
 protected:
  // Needs the model loaded first, because the unit is attached to the model's U. Item indexes
  // start at 1, so the result is the symbol of Size, the unit's only declaration. The scope opened
  // here ends on return, so a caller that reads text from the file opens its own.
  TSourceSymbol* Pair(delphi::TDelphiUnit& file) {
    TTestUnit* unit = AddChild<TTestUnit>(*root, root->Children, "U");
    unit->AttachRoseItem(Find("U"));
    delphi::TCurrentSourceFile current(file);
    unit->AttachDelphiItem(&file);
    return unit->Children.GetItem(1);
  }
};

TEST_P(EncodingTest, DocumentationInTheFilesEncodingEqualsTheModelsText) {
  LoadModel(kModel);
  // The mark is chosen by case name because the last two cases share the same bytes and encoding;
  // renaming the case without changing this string would silently drop the mark.
  const std::string mark = std::string(GetParam().name) == "Utf8AfterMark" ? "\xEF\xBB\xBF" : "";
  const std::string text = mark + std::string("unit U;\ninterface\nvar\n  // ") + GetParam().comment +
                           "\n  Size: Integer;\nimplementation\nend.\n";
  auto file = ParseUnit("U.pas", text);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetEncoding(), GetParam().encoding);
  TSourceSymbol* size = Pair(*file);
  ASSERT_NE(size->GetDelphiItem(), nullptr);
  // With F6 DF in the file and C3 B6 C3 9F in the model, the two sides match only if the
  // comparison converts first.
  EXPECT_FALSE(size->GetDiffers());
  delphi::TCurrentSourceFile current(*file);
  // The literal is split before the e because a hex escape takes every hex digit that follows, so
  // the letter would otherwise join the escape.
  EXPECT_EQ(size->ToModelText(size->GetDelphiItem()->GetDocumentationText()), "Gr\xC3\xB6\xC3\x9F" "e");
}

INSTANTIATE_TEST_SUITE_P(Units, EncodingTest,
                         ::testing::Values(EncodingCase{"Windows1252", "Gr\xF6\xDF" "e", plat::TextEncoding::Windows1252},
                                           EncodingCase{"Utf8", "Gr\xC3\xB6\xC3\x9F" "e", plat::TextEncoding::Utf8},
                                           EncodingCase{"Utf8AfterMark", "Gr\xC3\xB6\xC3\x9F" "e", plat::TextEncoding::Utf8}),
                         [](const auto& info) { return std::string(info.param.name); });

class EncodingWriteTest : public TSymbolTest {};

TEST_F(EncodingWriteTest, ModelTextWrittenIntoAWindows1252FileTakesOneBytePerLetter) {
  LoadModel(kModel);
  // E9 followed by t is not valid UTF-8, so the second comment would be damaged if the whole file
  // were passed through UTF-8 on writing.
  auto file = ParseUnit("U.pas", "unit U;\ninterface\nvar\n  // Gr\xF6\xDF" "e\n  Size: Integer;\n"
                                 "  Other: Integer; { \xE9t\xE9 }\nimplementation\nend.\n");
  ASSERT_NE(file, nullptr);
  TTestUnit* unit = AddChild<TTestUnit>(*root, root->Children, "U");
  unit->AttachRoseItem(Find("U"));
  {
    delphi::TCurrentSourceFile current(*file);
    unit->AttachDelphiItem(file.get());
  }
  // The euro sign takes three bytes in UTF-8 but is 80 in Windows-1252, outside Latin-1, so merely
  // narrowing code points would not produce it.
  Find("U::Size").SetDocumentation("Kleine Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC");
  root->Script.actions["Size.UpdateDelphiItem"] = [](TSourceSymbol& size) {
    size.GetDelphiItem()->SetDocumentationText(size.ToDelphiText(size.GetRoseItem().Documentation()));
  };
  unit->ForwardEngineerSymbol();
  const std::string bytes = TempFolder::Read(folder->Path() / "U.pas");
  EXPECT_NE(bytes.find("Kleine Gr\xF6\xDF" "e \x80"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("{ \xE9t\xE9 }"), std::string::npos) << "untouched text keeps its bytes";
  // C3 is the lead byte of both ö and ß in UTF-8, so one search covers both letters.
  EXPECT_EQ(bytes.find("\xC3"), std::string::npos) << "no UTF-8 in the Windows-1252 file";
  EXPECT_FALSE(unit->Children.GetItem(1)->GetDiffers());
}

TEST_F(EncodingWriteTest, WithoutASourceFileTextStaysUtf8) {
  TTestSymbol* loose = AddChild(*root, root->Children, "Loose");
  EXPECT_EQ(loose->SourceFile(), nullptr);
  EXPECT_EQ(loose->ToDelphiText("Gr\xC3\xB6\xC3\x9F" "e"), "Gr\xC3\xB6\xC3\x9F" "e");
  // A lone F6 cannot begin a valid UTF-8 sequence, so it becomes U+FFFD, bytes EF BF BD, while the
  // letters around it survive.
  EXPECT_EQ(loose->ToModelText("a\xF6" "b"), "a\xEF\xBF\xBD" "b") << "broken bytes never reach the model";
}

TEST_F(EncodingWriteTest, SourceTextReadsTheHeadingWithTheUnitsFileMadeCurrent) {
  LoadModel(kModel);
  auto file = ParseUnit("U.pas", "unit U;\ninterface\nvar\n  Size: Integer;\nimplementation\nend.\n");
  ASSERT_NE(file, nullptr);
  TTestUnit* unit = AddChild<TTestUnit>(*root, root->Children, "U");
  {
    delphi::TCurrentSourceFile current(*file);
    unit->AttachDelphiItem(file.get());
  }
  TSourceSymbol* size = unit->Children.GetItem(1);
  EXPECT_NE(size->SourceText().find("Size"), std::string::npos) << size->SourceText();
  EXPECT_TRUE(file->IsCurrent()) << "the unit's file stays current, as the windows expect";
  // SourceText has left the file current, so that state is undone before a symbol without a Delphi
  // item is asked for its text.
  delphi::TDelphiSourceFile::RestoreAll();
  TTestSymbol* none = AddChild(*root, root->Children, "None");
  EXPECT_EQ(none->SourceText(), "");
  EXPECT_EQ(none->PreviewText(), "");
}

}  // namespace
}  // namespace tw::test
