/*
 * Checks the SHA-256 helper against known digests, and the loading, replacing and freeing of the
 * scanner's table, including the files and moments at which loading is refused. The table is held
 * once for the whole process, so one test's Load or Free is felt by the next. Tests that unload it
 * therefore load the real one again before they end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "parser/DelphiLexTable.h"
#include "parser/DelphiScannerApi.h"
#include "parser/DelphiTokenizer.h"
#include "parser/Sha256.h"
#include "tests/parser/ParserTestSupport.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

using parser::TDelphiLexTable;

std::string RealTable() { return TempFolder::Read(TDelphiLexTable::PathIn(TW_PARSER_TABLES_DIR)); }

// Returns the message of a failed load. A load that succeeds gives an empty text, so a comparison
// with an expected message fails, and the new table stays in use.
std::string LoadError(const std::string& folder) {
  try {
    TDelphiLexTable::Load(folder);
  } catch (const tw::Exception& error) {
    return error.Message();
  }
  return "";
}

TEST(Sha256, MatchesTheStandardTestVectors) {
  EXPECT_EQ(parser::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(parser::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // These 56 bytes, the padding byte and the 8-byte length make 65, one more than a block of 64,
  // so the padding runs into a second block.
  EXPECT_EQ(parser::Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // A million bytes are exactly 15,625 blocks, so the padding forms a block of its own.
  EXPECT_EQ(parser::Sha256Hex(std::string(1'000'000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST_F(TParserTest, AMissingTableFileIsAnInternalError) {
  TempFolder folder;
  const std::string path = (folder.Path() / "delphi.dfa").string();
  EXPECT_EQ(LoadError(folder.Path().string()), "Internal Error: lex table not found: " + path);
  std::filesystem::create_directory(folder.Path() / "delphi.dfa");  // a folder is no table file either
  EXPECT_EQ(LoadError(folder.Path().string()), "Internal Error: lex table cannot be read: " + path + ": it is a directory");
  // The name has to be free again, because mkfifo fails on a path that exists.
  std::filesystem::remove(folder.Path() / "delphi.dfa");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);  // nor a pipe, which is never opened (it would block)
  EXPECT_EQ(LoadError(folder.Path().string()),
            "Internal Error: lex table cannot be read: " + path + ": it is not a regular file");
}

TEST_F(TParserTest, ADamagedOrForeignTableNeverReachesTheLoader) {
  const std::string real = RealTable();
  std::string flipped = real;
  // Exclusive-or with a value other than zero always changes the byte, so this copy differs from
  // the real table while its length stays the same.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x40);
  std::string header = real.substr(0, 4) + std::string(real.size() - 4, '\xff');  // magic kept, rest garbage
  for (const std::string& bytes : {std::string(), real.substr(0, real.size() / 2), flipped, header,
                                   real + "x", std::string("foreign table")}) {
    TempFolder folder;
    const std::string path = folder.Write("delphi.dfa", bytes).string();
    EXPECT_EQ(LoadError(folder.Path().string()), "Internal Error: lex table damaged or foreign: " + path);
  }
  // The table loaded before stays in use.
  EXPECT_TRUE(TDelphiLexTable::IsLoaded());
  EXPECT_EQ(Scan("a b").size(), 2u);
}

TEST_F(TParserTest, LoadingAgainReplacesTheTableAndFreeingUnloadsIt) {
  TDelphiLexTable::Load(TW_PARSER_TABLES_DIR);
  EXPECT_EQ(Scan("unit U;").size(), 3u);
  TDelphiLexTable::Free();
  EXPECT_FALSE(TDelphiLexTable::IsLoaded());
  TDelphiLexTable::Free();  // nothing loaded: nothing to do
  try {
    Scan("a");
    ADD_FAILURE() << "scanned without a table";
  } catch (const tw::Exception& error) {
    EXPECT_STREQ(error.what(), "Internal Error: parser tables not set!");
  }
  // Puts the table back for the tests that follow.
  TDelphiLexTable::Load(TW_PARSER_TABLES_DIR);
  EXPECT_EQ(Scan("a").size(), 1u);
}

TEST_F(TParserTest, TheTableInUseByATokenizerIsNeitherFreedNorReplaced) {
  parser::TDelphiParserConsumer consumer("a b");
  parser::TDelphiTokenizer tokenizer(consumer);
  // Reading one token leaves the tokenizer in the middle of its text. The refused Free and Load
  // must not disturb it, which the "b" at the end shows.
  EXPECT_EQ(tokenizer.Next().Text, "a");
  try {
    TDelphiLexTable::Free();
    ADD_FAILURE() << "freed while in use";
  } catch (const tw::Exception& error) {
    EXPECT_STREQ(error.what(), "Internal Error: lex table in use: not freed");
  }
  try {
    TDelphiLexTable::Load(TW_PARSER_TABLES_DIR);
    ADD_FAILURE() << "replaced while in use";
  } catch (const tw::Exception& error) {
    EXPECT_EQ(error.Message(), "Internal Error: lex table not loaded: " +
                                   TDelphiLexTable::PathIn(TW_PARSER_TABLES_DIR) +
                                   ": the lex table is in use by a scanner");
  }
  EXPECT_EQ(tokenizer.Next().Text, "b");
}

// Flex's loader ends the process on a fatal error unless the scanner takes the error back; the
// bytes here fail its very first check, which reads nothing out of bounds.
TEST_F(TParserTest, AFatalErrorOfTheScannerComesBackAsAFailure) {
  const std::string garbage(64, 'x');
  char message[256] = {};
  EXPECT_EQ(twdelphi_scanner_load_tables(garbage.data(), garbage.size(), message, sizeof message), -1);
  EXPECT_STREQ(message, "bad magic number");
  // Unlike a refused TDelphiLexTable::Load, a failure at this level leaves no table loaded, so it
  // is loaded again below.
  EXPECT_FALSE(TDelphiLexTable::IsLoaded());
  TDelphiLexTable::Load(TW_PARSER_TABLES_DIR);
  EXPECT_EQ(Scan("a b").size(), 2u);
}

}  // namespace
}  // namespace tw::test
