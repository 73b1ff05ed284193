#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "delphi/CompilationUnit.h"
#include "delphi/TypeExpressions.h"
#include "parser/DelphiParser.h"
#include "tests/parser/ParserDriverSupport.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

using parser::TDelphiParser;

std::string Repeated(const std::string& text, int count) {
  std::string result;
  result.reserve(text.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

// A unit whose one type is "array of" nested count times.
std::string NestedArrays(int count) {
  return "unit Deep;\ninterface\ntype\n  T = " + Repeated("array of ", count) + "Integer;\nimplementation\nend.\n";
}

// A unit whose one type is a record holding a record ... count levels deep.
std::string NestedRecords(int count) {
  return "unit Deep;\ninterface\ntype\n  T = " + Repeated("record F: ", count) + "Integer" +
         Repeated("; end", count) + ";\nimplementation\nend.\n";
}

// A constant of count nested brackets.
std::string NestedBrackets(int count) {
  return "unit Deep;\ninterface\nconst\n  C = " + Repeated("(", count) + "1" + Repeated(")", count) +
         ";\nimplementation\nend.\n";
}

class NestingTest : public TParserDriverTest {
 protected:
  // Parses the text as a unit file; when it parses, writes it back and answers whether the copy is
  // the same text.
  std::unique_ptr<delphi::TDelphiCompilationUnit> Parse(const std::string& text) {
    const std::filesystem::path file = folder_.Write("Deep.pas", text);
    return TDelphiParser::ParseFile(file.string());
  }
  std::string WriteBack(delphi::TDelphiCompilationUnit& unit) {
    const std::filesystem::path copy = folder_.Path() / "Copy.pas";
    delphi::TCurrentSourceFile current(unit);
    unit.OpenOutputAs(copy.string());
    unit.WriteSource();
    unit.CloseOutput();
    return TempFolder::Read(copy);
  }

 private:
  TempFolder folder_;
};

// Nesting far beyond real code is refused with a parse error instead of overflowing the stack in
// the walks over the tree; nesting real code could hold parses and is written back unchanged.
TEST_F(NestingTest, DeepNestingIsAParseErrorAndModerateNestingRoundTrips) {
  struct TCase {
    const char* Name;
    std::string (*Text)(int);
    int Refused;
    int Accepted;
  };
  const TCase cases[] = {{"arrays", NestedArrays, 50'000, 1'000},
                         {"records", NestedRecords, 20'000, 1'000},
                         {"brackets", NestedBrackets, 50'000, 1'000}};
  for (const TCase& c : cases) {
    EXPECT_EQ(Parse(c.Text(c.Refused)), nullptr) << c.Name;
    ASSERT_FALSE(Errors().empty()) << c.Name;
    EXPECT_NE(Errors().back().find("nesting deeper than 5000 levels"), std::string::npos) << Errors().back();

    const std::string text = c.Text(c.Accepted);
    std::unique_ptr<delphi::TDelphiCompilationUnit> unit = Parse(text);
    ASSERT_NE(unit, nullptr) << c.Name << ": " << ::testing::PrintToString(Errors());
    EXPECT_TRUE(WriteBack(*unit) == text) << c.Name;
  }
}

TEST_F(NestingTest, ADeeplyNestedTypeTextIsAnUnknownType) {
  const std::string text = Repeated("array of ", 50'000) + "Integer";
  std::unique_ptr<delphi::TDelphiType> type = TDelphiParser::ParseTypeText(text);
  ASSERT_NE(type, nullptr);
  EXPECT_NE(dynamic_cast<delphi::TDelphiUnknownType*>(type.get()), nullptr);
  EXPECT_FALSE(TDelphiParser::IsConstantExpression(Repeated("(", 50'000) + "1" + Repeated(")", 50'000)));
}

}  // namespace
}  // namespace tw::test
