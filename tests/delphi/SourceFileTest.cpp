// Source files: spans, the current-file stack, change detection, backups and writing back.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/CoreLibrary.h"
#include "delphi/SourceFile.h"
#include "tests/delphi/TestTree.h"
#include "tests/support/SourceFileStackFixture.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
namespace fs = std::filesystem;

// Reads the file's tokens and writes them back, as saving an unedited tree does.
void WriteBack(TDelphiSourceFile& file, const TTokenList& tokens) {
  // WriteSource takes no file, so the tokens go to the output of the current source file, and the
  // caller has to make file current first. The named file keeps its old contents until
  // CloseOutput.
  file.OpenOutput();
  for (const auto& token : tokens) token->WriteSource();
  file.CloseOutput();
}

// Counts the direct entries of any type, without descending. The tests expect 2, the source and
// its backup, so a temporary file left behind shows.
int FilesIn(const fs::path& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

class SourceFileTest : public TSourceFileStackTest {
 protected:
  TempFolder folder_;
};

// ---- spans

struct SpanCase {
  TDelphiSourcePosition start;
  TDelphiSourcePosition end;
  const char* text;
};

class SpanRead : public SourceFileTest, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(SpanRead, ReadsFromStartThroughTheLastCharacterOfEnd) {
  TDelphiSourceFile file;
  file.LoadFromText("l1\r\nl2\nab\rcdef");  // the last line has no line break
  EXPECT_EQ(file.GetTextBetween(GetParam().start, GetParam().end), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpanRead,
    ::testing::Values(SpanCase{{3, 2, 4}, {3, 2, 4}, "b\ncd"},      // runs on over the line break
                      SpanCase{{3, 1, 0}, {3, 1, 0}, ""},           // an empty span
                      SpanCase{{3, 3, 1}, {3, 3, 1}, "\n"},         // the break after the last character
                      SpanCase{{4, 5, 1}, {4, 5, 1}, "\n"},         // the last line reads with a line feed
                      SpanCase{{3, 2, 1}, {4, 0, 1}, "b\n"},        // column 0 of the next line reads nothing
                      SpanCase{{1, 1, 1}, {2, 0, 1}, "l1\n"},
                      SpanCase{{1, 2, 1}, {3, 1, 2}, "1\nl2\nab"},  // from a start to the end of a span
                      SpanCase{{4, 1, 10}, {4, 1, 10}, "cdef\n"},   // past the end of the file
                      SpanCase{{5, 1, 1}, {5, 1, 1}, ""},           // past the last line
                      SpanCase{{2, 2, 1}, {2, 1, 1}, ""}));         // an end before the start

TEST_F(SourceFileTest, LinesAndPositions) {
  TDelphiSourceFile file;
  file.LoadFromText("l1\nl2\nab\ncdef");
  EXPECT_EQ(file.GetLine({4, 1, 0}), "cdef\n");
  EXPECT_EQ(MessageOf([&] { file.GetLine({5, 1, 0}); }), "Internal Error: TDelphiSourceFile: GetLine(5) out of range");
  TDelphiSourcePosition position{3, 2, 0};
  file.AdvancePosition(position, 3);
  EXPECT_EQ(position, (TDelphiSourcePosition{4, 2, 1}));
  file.AdvancePosition(position, 0);
  EXPECT_EQ(position, (TDelphiSourcePosition{4, 2, 1}));
  // The offset counts from 0, and the second argument becomes the length. l1, l2 and ab take three
  // characters each with their breaks, so offset 7 is the b. Offset 13 lies just past the f, hence
  // column 5.
  EXPECT_EQ(file.PositionAt(7, 2), (TDelphiSourcePosition{3, 2, 2}));
  EXPECT_EQ(file.PositionAt(13, 0), (TDelphiSourcePosition{4, 5, 0}));
}

TEST_F(SourceFileTest, EveryKindOfLineBreakEndsOneLine) {
  TDelphiSourceFile file;
  // CR LF is the one pair that counts as a single break. The lines are a, b, c, empty, d, empty, e
  // and empty, which makes 8.
  file.LoadFromText("a\r\nb\rc\n\rd\n\ne\r\r");
  EXPECT_EQ(file.Text(), "a\nb\nc\n\nd\n\ne\n\n");
  EXPECT_EQ(file.LineCount(), 8) << "LF CR is two breaks, as are two LFs and two CRs";
  EXPECT_EQ(file.GetLine({5, 1, 0}), "d\n");
  EXPECT_EQ(file.PositionAt(file.Text().size(), 0), (TDelphiSourcePosition{9, 1, 0}));
}

// ---- the current-file stack

TEST_F(SourceFileTest, SetCurrentTwiceNeedsTwoRestores) {
  // Two pushes make two entries: the first RestoreCurrent leaves one use, and the file stays
  // current until the second.
  TDelphiSourceFile file;
  file.LoadFromText("x");
  file.SetCurrent();
  file.SetCurrent();
  file.RestoreCurrent();
  EXPECT_TRUE(file.IsCurrent());
  EXPECT_EQ(file.GetUseCount(), 1);
  EXPECT_TRUE(file.IsLoaded());
  file.RestoreCurrent();
  EXPECT_FALSE(file.IsCurrent());
  EXPECT_TRUE(file.IsLoaded()) << "the file keeps the text its tree was parsed from";
  EXPECT_EQ(MessageOf([] { TDelphiSourceFile::CurrentSourceFile(); }),
            "Internal Error: CurrentSourceFile: result = nil!");
}

TEST_F(SourceFileTest, MisusedStackRaises) {
  TDelphiSourceFile a;
  TDelphiSourceFile b;
  a.SetCurrent();
  b.SetCurrent();
  // A file can be restored only while it is on top. Both refused calls leave the stack as it was,
  // so two entries remain for RestoreAll, which also brings the use counts to 0.
  EXPECT_EQ(MessageOf([&] { a.RestoreCurrent(); }),
            "Internal Error: TDelphiSourceFile: RestoreCurrent: CurrentSourceFile <> self");
  EXPECT_EQ(MessageOf([] { TDelphiSourceFile::SetCurrent(nullptr); }),
            "Internal Error: TDelphiSourceFile.SetCurrent: self = nil!");
  EXPECT_EQ(theSourceFileStack->Count(), 2);
  TDelphiSourceFile::RestoreAll();
  EXPECT_EQ(theSourceFileStack->Count(), 0);
  EXPECT_EQ(a.GetUseCount(), 0);
  EXPECT_EQ(b.GetUseCount(), 0);
}

TEST_F(SourceFileTest, MakeCurrentPopsOneLevelAndPushes) {
  TDelphiSourceFile a;
  TDelphiSourceFile b;
  TDelphiSourceFile c;
  a.SetCurrent();
  b.SetCurrent();
  b.MakeCurrent();
  EXPECT_EQ(theSourceFileStack->Count(), 2) << "already current: nothing changes";
  // The stack goes from a, b to a, c, because the top entry is replaced instead of a third being
  // added. GetItem counts from 1 at the bottom.
  c.MakeCurrent();
  EXPECT_EQ(theSourceFileStack->Count(), 2);
  EXPECT_EQ(theSourceFileStack->GetItem(1), &a);
  EXPECT_TRUE(c.IsCurrent());
  TDelphiSourceFile::RestoreAll();
}

TEST_F(SourceFileTest, TheGuardRestoresWhenAnExceptionLeaves) {
  TDelphiSourceFile file;
  // Unwinding destroys the guard, whose destructor pops the file, so whoever catches the exception
  // finds the stack as it was before the block.
  EXPECT_THROW(
      {
        TCurrentSourceFile current(file);
        EXPECT_TRUE(file.IsCurrent());
        throw tw::Exception("failed");
      },
      tw::Exception);
  EXPECT_EQ(theSourceFileStack->Count(), 0);
}

TEST_F(SourceFileTest, AFileFreedWhileOnTheStackLeavesNoEntry) {
  TDelphiSourceFile outer;
  outer.SetCurrent();
  {
    // The pushes give outer, inner, outer, inner, inner. Destroying inner has to remove its three
    // entries wherever they lie, or the stack would keep pointers to a dead object.
    TDelphiSourceFile inner;
    inner.SetCurrent();
    outer.SetCurrent();
    inner.SetCurrent();
    inner.SetCurrent();
  }
  EXPECT_EQ(theSourceFileStack->Count(), 2);
  EXPECT_EQ(theSourceFileStack->GetItem(1), &outer);
  EXPECT_EQ(theSourceFileStack->GetItem(2), &outer);
  TDelphiSourceFile::RestoreAll();
}

TEST(SourceFileStackLifetime, FinalizeWithAFileLeftFreesTheStackNotTheFile) {
  core::TCoreLibrary library;
  TDelphiSourceFile::Initialize();
  auto file = std::make_unique<TDelphiSourceFile>();
  file->LoadFromText("unit A;");
  file->SetCurrent();
  // Finalize reports the leftover entry but frees the stack all the same and sets the pointer to
  // null. From then on IsCurrent answers false, SetCurrent raises, and the file's destructor has
  // to manage without a stack.
  EXPECT_EQ(MessageOf([] { TDelphiSourceFile::Finalize(); }),
            "Internal Error: TDelphiSourceFile.Finalize: theSourceFileStack.Count = 1. 0 is required.");
  EXPECT_EQ(theSourceFileStack, nullptr);
  EXPECT_EQ(file->GetLine({1, 1, 0}), "unit A;\n") << "the file is alive";
  EXPECT_FALSE(file->IsCurrent());
  EXPECT_EQ(MessageOf([&] { file->SetCurrent(); }),
            "Internal Error: TDelphiSourceFile: SetCurrent: theSourceFileStack = nil!");
  file.reset();
  EXPECT_NO_THROW(TDelphiSourceFile::Finalize()) << "nothing to finalize";
}

// ---- names and change detection

TEST_F(SourceFileTest, NamesTakeBothSeparators) {
  TDelphiSourceFile file;
  file.SetFileName("C:\\Projects\\Demo\\Unit1.pas");
  // Both separators are recognised whatever the host, so a Windows path splits on other systems
  // too. The folder keeps its final separator.
  EXPECT_EQ(file.GetShortName(), "Unit1.pas");
  EXPECT_EQ(file.GetFolder(), "C:\\Projects\\Demo\\");
  file.SetFileName("/home/user/demo/Main.dpr");
  EXPECT_EQ(file.GetShortName(), "Main.dpr");
  EXPECT_EQ(file.GetFolder(), "/home/user/demo/");
  file.SetFileName("Main.dpr");
  EXPECT_EQ(file.GetFolder(), "");
}

TEST_F(SourceFileTest, IsChangedComparesTheDiskWithWhatWasNoted) {
  const fs::path path = folder_.Write("Unit1.pas", "unit Unit1;\n");
  TDelphiSourceFile file;
  file.SetFileName(path.string());
  // No Load has run: after SetFileName alone the file compares as unchanged and knows its size, 12
  // bytes with the line feed.
  EXPECT_FALSE(file.IsChanged());
  EXPECT_EQ(file.GetFileSize(), 12);
  // The added blank makes 13 bytes, so the size gives the change away even if both writes carry
  // the same timestamp.
  folder_.Write("Unit1.pas", "unit Unit1; \n");
  EXPECT_TRUE(file.IsChanged());

  TDelphiSourceFile missing;
  missing.SetFileName((folder_.Path() / "Missing.pas").string());
  EXPECT_TRUE(missing.IsChanged()) << "a file that is not there counts as changed";
}

TEST_F(SourceFileTest, AFileKeepsTheTextItsTreeWasMadeFrom) {
  const fs::path path = folder_.Write("Unit1.pas", "unit Unit1;\n");
  TDelphiSourceFile file;
  file.SetFileName(path.string());
  TTokenList tokens;
  {
    // The tokens hold positions rather than text, so reading them later needs the file current and
    // its first text still in memory. A reload would cut the new contents at the old positions.
    TCurrentSourceFile current(file);
    tokens = SplitIntoTokens(file);
  }
  folder_.Write("Unit1.pas", "program Changed;\n");
  TCurrentSourceFile current(file);
  EXPECT_EQ(SourceTextOf(tokens), "unit Unit1;\n") << "not read again after the last RestoreCurrent";
  EXPECT_TRUE(file.IsChanged());
}

TEST_F(SourceFileTest, TheTreeOfOneReadKeepsThatReadsText) {
  const fs::path path = folder_.Write("Unit1.pas", "unit Unit1;\n");
  TDelphiSourceFile reader;
  reader.SetFileName(path.string());
  TTokenList tokens;
  {
    TCurrentSourceFile current(reader);
    tokens = SplitIntoTokens(reader);
  }
  folder_.Write("Unit1.pas", "unit Unit22;\n");  // changed on disk before the unit took the text
  TDelphiSourceFile unit;
  unit.SetFileName(path.string());
  // The text moves over together with the date and size noted at the read, and reader ends up
  // unloaded. The tokens name no file, so they read the same through unit once it is current. Had
  // unit noted the disk state itself, the 13 bytes there now would pass as unchanged.
  unit.TakeTextOf(reader);
  EXPECT_FALSE(reader.IsLoaded());
  EXPECT_TRUE(unit.IsChanged()) << "the date and size are those of the read";
  TCurrentSourceFile current(unit);
  EXPECT_EQ(SourceTextOf(tokens), "unit Unit1;\n");
}

TEST_F(SourceFileTest, AFileKnowsItsEncodingFromItsBytes) {
  struct Case {
    const char* bytes;
    plat::TextEncoding encoding;
  };
  // The literals are split before the e because a hex escape takes in all hex digits that follow
  // it. Bytes F6 DF are not a valid UTF-8 sequence, which makes the second case Windows-1252.
  const Case cases[] = {
      {"unit A;\n{ Gr\xC3\xB6\xC3\x9F" "e }\n", plat::TextEncoding::Utf8},
      {"unit A;\n{ Gr\xF6\xDF" "e }\n", plat::TextEncoding::Windows1252},
      {"\xEF\xBB\xBFunit A;\n", plat::TextEncoding::Utf8},
  };
  for (const Case& c : cases) {
    const fs::path path = folder_.Write("A.pas", c.bytes);
    TDelphiSourceFile file;
    file.SetFileName(path.string());
    EXPECT_EQ(file.GetEncoding(), plat::TextEncoding::Utf8) << "nothing read yet";
    file.Load();
    EXPECT_EQ(file.GetEncoding(), c.encoding) << c.bytes;
    TDelphiSourceFile taker;
    taker.TakeTextOf(file);
    EXPECT_EQ(taker.GetEncoding(), c.encoding) << "the encoding goes with the text";
  }
  const fs::path ansi = folder_.Write("B.pas", "{ Gr\xF6\xDF" "e }");
  TDelphiSourceFile file;
  file.SetFileName(ansi.string());
  file.Load();
  // The conversions go by the encoding found at Load: F6 in Windows-1252 is C3 B6 in UTF-8, and DF
  // is C3 9F.
  EXPECT_EQ(file.TextToUtf8("Gr\xF6\xDF" "e"), "Gr\xC3\xB6\xC3\x9F" "e");
  EXPECT_EQ(file.TextFromUtf8("Gr\xC3\xB6\xC3\x9F" "e"), "Gr\xF6\xDF" "e");
  // LoadFromText does no detection, so the bytes that counted as Windows-1252 from disk do not
  // change the answer here.
  file.LoadFromText("{ Gr\xF6\xDF" "e }");
  EXPECT_EQ(file.GetEncoding(), plat::TextEncoding::Utf8) << "text held in memory is UTF-8";
}

TEST_F(SourceFileTest, AWrittenFileStaysChanged) {
  const fs::path path = folder_.Write("Unit1.pas", "unit Unit1;\n");
  TDelphiSourceFile file;
  file.SetFileName(path.string());
  TCurrentSourceFile current(file);
  WriteBack(file, SplitIntoTokens(file));
  EXPECT_TRUE(file.IsWritten());
  EXPECT_TRUE(file.IsChanged()) << "written, even though the date and size may be those noted";
  // Loading again does not clear the state: the file still counts as changed after its new
  // contents are read.
  file.Load();
  EXPECT_TRUE(file.IsChanged());
}

// ---- writing back

struct RoundTripCase {
  // Becomes the end of the test's name, so it has to be unique among the cases and made of letters
  // and digits.
  const char* name;
  const char* bytes;
};

class RoundTrip : public SourceFileTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTrip, AnUneditedFileIsWrittenBackByteForByte) {
  const std::string original = GetParam().bytes;
  const fs::path path = folder_.Write("Unit1.pas", original);
  TDelphiSourceFile file;
  file.SetFileName(path.string());
  TCurrentSourceFile current(file);
  const TTokenList tokens = SplitIntoTokens(file);
  // Text() has a line feed for each break, so this checks coverage alone. The comparison with
  // original below shows that the file's own breaks come back.
  EXPECT_EQ(SourceTextOf(tokens), file.Text()) << "every character belongs to one token or one whitespace";
  WriteBack(file, tokens);
  EXPECT_EQ(TempFolder::Read(path), original);
  EXPECT_EQ(TempFolder::Read(path.string() + "~"), original) << "the backup";
  EXPECT_EQ(FilesIn(folder_.Path()), 2) << "no temporary file is left";
}

// NoFinalBreak must not gain the line feed with which a last line reads. An LF CR pair is two
// breaks in the text, yet its bytes have to return in their order. Mixed needs the breaks kept one
// by one instead of one style for the file, and MultiLineToken needs the same inside a token.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, RoundTrip,
    ::testing::Values(
        RoundTripCase{"CrLf", "unit A;\r\n\r\ninterface\r\n\r\n{ brace }\r\n(* paren\r\n star *)\r\n// line\r\n"
                              "uses\r\n\tB, C;\r\nimplementation\r\nend.\r\n"},
        RoundTripCase{"Lf", "unit A;\n\ninterface\nconst S = 'it''s' + #13#10;\n{$IFDEF X} x {$ENDIF}\n"
                            "implementation\nend.\ntext after the end\n"},
        RoundTripCase{"NoFinalBreak", "unit A;\r\ninterface\r\nimplementation\r\nend."},
        RoundTripCase{"LfCrPairs", "unit A;\n\rinterface\n\r\n\rimplementation\n\rend.\n\r"},
        RoundTripCase{"Mixed", "unit A;\r\ninterface\nuses B;\rimplementation\r\n\nend.\r"},
        RoundTripCase{"MultiLineToken", "begin\r\n  `asm\r\n  mov eax, 1\r\n  end`;\r\nend.\r\n"},
        RoundTripCase{"LeadingGap", "\r\n\r\n  \t{ header }\r\nunit A; end."}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

struct EditCase {
  const char* name;
  // Has to scan to var, X, the semicolon and end, because the test wraps the second token.
  const char* bytes;
  const char* written;
};

class EditedWrite : public SourceFileTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditedWrite, NewTextGetsTheFilesLineBreaksUnchangedTextKeepsItsBytes) {
  const fs::path path = folder_.Write("Unit1.pas", GetParam().bytes);
  TDelphiSourceFile file;
  file.SetFileName(path.string());
  TCurrentSourceFile current(file);
  const TTokenList tokens = SplitIntoTokens(file);
  // The directives go into the whitespace around X, which becomes text of its own. The semicolon
  // and the gap before end are not touched and keep their bytes.
  TDelphiSourceItem::WrapDeletedBlock(tokens[1].get());  // the name X
  WriteBack(file, tokens);
  EXPECT_EQ(TempFolder::Read(path), GetParam().written);
}

// In LfCr the two breaks before X belong to the edited whitespace and come out as CR LF, like the
// added ones, while the gap before end keeps its LF CR.
INSTANTIATE_TEST_SUITE_P(
    Files, EditedWrite,
    ::testing::Values(EditCase{"Lf", "var\n  X;\nend", "var\n{$IFDEF DELETED}\n  X\n{$ENDIF};\nend"},
                      EditCase{"CrLf", "var\r\n  X;\r\nend", "var\r\n{$IFDEF DELETED}\r\n  X\r\n{$ENDIF};\r\nend"},
                      EditCase{"LfCr", "var\n\r  X;\n\rend", "var\r\n\r\n{$IFDEF DELETED}\r\n  X\r\n{$ENDIF};\n\rend"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(SourceFileTest, TrimmedReferencesWriteTheBytesOfTheirSpan) {
  const fs::path path = folder_.Write("Unit1.pas", "a `x\r\ny\rz` b\r\n");
  TDelphiSourceFile file;
  file.SetFileName(path.string());
  TCurrentSourceFile current(file);
  const TTokenList tokens = SplitIntoTokens(file);
  // Taking one character off either end drops the backquotes by moving the ends of the span. As
  // the token is still a span, the write can copy the file's CR LF and CR, though GetImage shows
  // line feeds.
  tokens[1]->TrimStart(1);
  tokens[1]->TrimEnd(1);
  EXPECT_TRUE(tokens[1]->IsReference());
  EXPECT_EQ(tokens[1]->GetImage(), "x\ny\nz");
  WriteBack(file, tokens);
  EXPECT_EQ(TempFolder::Read(path), "a x\r\ny\rz b\r\n");
}

TEST_F(SourceFileTest, WriteNeedsAnOpenOutput) {
  TDelphiSourceFile file;
  file.SetFileName("Unit1.pas");
  EXPECT_EQ(MessageOf([&] { file.Write("x"); }), "Internal Error: TDelphiSourceFile: file not open: Unit1.pas");
  TDelphiSourceFile nameless;
  EXPECT_EQ(MessageOf([&] { nameless.OpenOutput(); }), "Cannot create file: the file name is empty");
  EXPECT_FALSE(nameless.IsOutputOpen());
}

TEST_F(SourceFileTest, BackupCopiesReplacesAndIgnoresMissingFiles) {
  const fs::path path = folder_.Write("Unit1.pas", "one");
  TDelphiSourceFile::Backup((folder_.Path() / "Missing.pas").string());
  EXPECT_FALSE(fs::exists(folder_.Path() / "Missing.pas~"));
  TDelphiSourceFile::Backup(path.string());
  folder_.Write("Unit1.pas", "two");
  // The second backup replaces the first, so the contents "one" are no longer kept anywhere.
  TDelphiSourceFile::Backup(path.string());
  EXPECT_EQ(TempFolder::Read(path.string() + "~"), "two");
}

TEST_F(SourceFileTest, AFailedBackupMeansNoRewrite) {
  const fs::path path = folder_.Write("Unit1.pas", "unit A; end.");
  fs::create_directory(path.string() + "~");  // the backup cannot be written
  TDelphiSourceFile file;
  file.SetFileName(path.string());
  TCurrentSourceFile current(file);
  // A folder occupies the backup's name, so the copy fails. The backup comes before any change to
  // the source, which therefore stays whole.
  EXPECT_NE(MessageOf([&] { file.OpenOutput(); }).find("Cannot create backup file"), std::string::npos);
  EXPECT_FALSE(file.IsOutputOpen());
  EXPECT_EQ(TempFolder::Read(path), "unit A; end.");
}

TEST_F(SourceFileTest, AnOutputThatIsNeverClosedChangesNothing) {
  const fs::path path = folder_.Write("Unit1.pas", "unit A; end.");
  {
    TDelphiSourceFile file;
    file.SetFileName(path.string());
    TCurrentSourceFile current(file);
    file.OpenOutput();
    // Written text stays apart from the source until CloseOutput. The block ends first, so the
    // file's destructor drops the text, and the count of 2 shows that nothing temporary remains.
    file.Write("unit");  // the save failed here
  }
  EXPECT_EQ(TempFolder::Read(path), "unit A; end.");
  EXPECT_EQ(FilesIn(folder_.Path()), 2) << "the file and its backup";
}

TEST_F(SourceFileTest, WritingKeepsPermissionsAndWritesThroughLinks) {
  const fs::path target = folder_.Write("real/Unit1.pas", "unit A;\n");
  ::chmod(target.c_str(), 0640);
  const fs::path link = folder_.Path() / "Unit1.pas";
  // Replacing the name itself would turn the link into a plain file, so the write has to reach the
  // target behind it.
  fs::create_symlink(target, link);
  TDelphiSourceFile file;
  file.SetFileName(link.string());
  TCurrentSourceFile current(file);
  const TTokenList tokens = SplitIntoTokens(file);
  tokens[1]->SetImage("B");
  WriteBack(file, tokens);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(TempFolder::Read(target), "unit B;\n");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SourceFileTest, NewFilesGetTheirFoldersAndCrLfBreaks) {
  const fs::path path = folder_.Path() / "new" / "deep" / "Unit2.pas";
  TDelphiSourceFile file;
  file.SetFileName(path.string());
  TCurrentSourceFile current(file);
  // Creates the missing folders as well. There is no old text to take a break style from, so the
  // token's line feeds are written as CR LF.
  file.OpenOutput();
  TDelphiSourceToken("unit Unit2;\n\ninterface\n").WriteSource();
  file.CloseOutput();
  EXPECT_EQ(TempFolder::Read(path), "unit Unit2;\r\n\r\ninterface\r\n");
}

TEST_F(SourceFileTest, NamesMatchWithoutCaseWhenTheExactNameIsMissing) {
  const fs::path real = folder_.Write("Sub/unit1.pas", "unit Unit1;\n");
  TDelphiSourceFile file;
  // Backslashes and another case in folder and name have to lead to Sub/unit1.pas, for the save
  // and the backup too. Otherwise a case-sensitive disk would end up with Unit1.PAS beside
  // unit1.pas.
  file.SetFileName(folder_.Path().string() + "\\SUB\\Unit1.PAS");
  EXPECT_FALSE(file.IsChanged());
  EXPECT_EQ(file.GetFileSize(), 12);
  TCurrentSourceFile current(file);
  const TTokenList tokens = SplitIntoTokens(file);
  tokens[1]->SetImage("Renamed");
  WriteBack(file, tokens);
  EXPECT_EQ(TempFolder::Read(real), "unit Renamed;\n");
  EXPECT_EQ(TempFolder::Read(real.string() + "~"), "unit Unit1;\n");
  EXPECT_EQ(FilesIn(folder_.Path() / "Sub"), 2) << "no second file with the other case";
}

}  // namespace
}  // namespace tw::test
