#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "delphi/CompilationUnit.h"
#include "parser/DelphiParser.h"
#include "tests/parser/ParserDriverSupport.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

using parser::TDelphiParser;

// Parses the file and writes the tree back to a file in the folder; "" when it did not parse, else
// the written bytes.
bool RoundTrip(const std::filesystem::path& source, const std::filesystem::path& written, std::string& bytes) {
  std::unique_ptr<delphi::TDelphiCompilationUnit> unit = TDelphiParser::ParseFile(source.string());
  if (unit == nullptr) return false;
  delphi::TCurrentSourceFile current(*unit);
  unit->OpenOutputAs(written.string());
  unit->WriteSource();
  unit->CloseOutput();
  bytes = TempFolder::Read(written);
  return true;
}

class FixtureRoundTrip : public TParserDriverTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(FixtureRoundTrip, ParsesAndWritesTheFileBackByteForByte) {
  const std::filesystem::path source = std::filesystem::path(TW_PARSER_FIXTURES_DIR) / GetParam();
  TempFolder folder;
  std::string bytes;
  ASSERT_TRUE(RoundTrip(source, folder.Path() / "written", bytes)) << ::testing::PrintToString(Errors());
  EXPECT_TRUE(bytes == TempFolder::Read(source));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureRoundTrip, ::testing::Values("Shapes.pas", "Tiny.pas", "Conditions.dpr"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& ch : name) {
                             if (ch == '.') ch = '_';
                           }
                           return name;
                         });

// Every ".pas", ".dpr" and ".dpk" file under the folder that TW_ROUNDTRIP_DIR names (a body of real
// source that is not part of the project): counts the files that parse and those written back
// unchanged; a file that parses but is written back differently is a fault.
TEST_F(TParserDriverTest, RealSourcesOfAFolderAreWrittenBackUnchanged) {
  const char* folderName = std::getenv("TW_ROUNDTRIP_DIR");
  if (folderName == nullptr) GTEST_SKIP() << "TW_ROUNDTRIP_DIR names no folder";
  TempFolder folder;
  int files = 0;
  int parsed = 0;
  std::vector<std::string> changed;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folderName)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".pas" && extension != ".pp" && extension != ".dpr" && extension != ".dpk")) continue;
    ++files;
    std::string bytes;
    if (!RoundTrip(entry.path(), folder.Path() / "written", bytes)) continue;
    ++parsed;
    const std::string original = TempFolder::Read(entry.path());
    if (bytes == original) continue;
    changed.push_back(entry.path().string());
    if (std::getenv("TW_ROUNDTRIP_VERBOSE") != nullptr) {
      std::size_t at = 0;
      while (at < bytes.size() && at < original.size() && bytes[at] == original[at]) ++at;
      const std::size_t from = at < 40 ? 0 : at - 40;
      std::cout << entry.path().string() << " differs at byte " << at << ":\n[" << original.substr(from, 120)
                << "]\nwritten as\n[" << bytes.substr(from, 120) << "]" << std::endl;
    }
  }
  std::cout << parsed << " of " << files << " files parsed" << std::endl;
  if (std::getenv("TW_ROUNDTRIP_VERBOSE") != nullptr) {
    for (const std::string& error : Errors()) std::cout << error << std::endl;
  }
  EXPECT_EQ(changed, std::vector<std::string>{});
}

}  // namespace
}  // namespace tw::test
