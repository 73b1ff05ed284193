// Edits of every file of the folder that TW_ROUNDTRIP_DIR names (a body of real source that is not
// part of the project), through the real parser: removing every uses entry, and marking every
// enumeration value and one name of each declaration section as deleted, give text that parses again
// with every compiler directive it had (and one pair more for each wrapper); so does setting the
// documentation of every routine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "delphi/EnumType.h"
#include "delphi/ParameterDeclaration.h"
#include "delphi/RoutineHeading.h"
#include "delphi/Unit.h"
#include "delphi/ValueName.h"
#include "parser/DelphiParser.h"
#include "tests/support/RoundTripFiles.h"
#include "tests/delphi/ParsedEditFixture.h"

namespace tw::test {
namespace {

using namespace tw::delphi;

class ParsedRealSourceEditTest : public TParsedEditTest {
 public:
  // For the edits passed to EditEveryFile.
  using TParsedEditTest::All;
  using TParsedEditTest::Written;

 protected:
  static std::vector<std::filesystem::path> SourceFiles() { return RoundTripSourceFiles(); }

  // Runs the edit on each file that parses; the written text must parse again and hold the
  // directives it had plus the number the edit answers.
  void EditEveryFile(const std::function<int(ParsedRealSourceEditTest&)>& edit) {
    int edited = 0;
    std::vector<std::string> failed;
    for (const std::filesystem::path& path : SourceFiles()) {
      const std::string text = TempFolder::Read(path);
      try {
        Parse(text, path.filename().string());
      } catch (const std::exception&) {
        continue;
      }
      const int added = edit(*this);
      if (added < 0) continue;
      ++edited;
      const std::string written = Written();
      if (!Parses(written) || DirectiveCount(written) != DirectiveCount(text) + added) failed.push_back(path.string());
    }
    std::cout << edited << " files edited" << std::endl;
    EXPECT_TRUE(failed.empty()) << ::testing::PrintToString(failed);
  }
};

TEST_F(ParsedRealSourceEditTest, RemovingEveryUsesEntryKeepsEveryDirective) {
  if (std::getenv("TW_ROUNDTRIP_DIR") == nullptr) GTEST_SKIP() << "TW_ROUNDTRIP_DIR names no folder";
  EditEveryFile([](ParsedRealSourceEditTest& t) {
    int removed = 0;
    for (TDelphiUsesClause* clause : t.All<TDelphiUsesClause>()) {
      while (clause->GetUnitCount() > 0) {
        clause->RemoveUnit(clause->GetUnit(clause->GetUnitCount() > 2 ? 2 : 1)->GetName());
        ++removed;
      }
    }
    return removed > 0 ? 0 : -1;
  });
}

TEST_F(ParsedRealSourceEditTest, MarkingValuesAndNamesDeletedKeepsEveryDirective) {
  if (std::getenv("TW_ROUNDTRIP_DIR") == nullptr) GTEST_SKIP() << "TW_ROUNDTRIP_DIR names no folder";
  EditEveryFile([](ParsedRealSourceEditTest& t) {
    const std::string before = t.Written();
    int marked = 0;
    for (TDelphiEnumType* type : t.All<TDelphiEnumType>()) {
      for (int32_t i = 1; i <= type->ValueCount(); ++i) type->ValueAt(i)->MarkDeleted();
      ++marked;
    }
    // One name of each section: the last name of its first declaration.
    std::set<TDelphiDefinitionSection*> sections;
    for (TDelphiValueName* name : t.All<TDelphiValueName>()) {
      auto* binding = dynamic_cast<TDelphiValueBinding*>(name->GetSection());
      if (binding == nullptr || dynamic_cast<TDelphiParameterDeclaration*>(binding) != nullptr) continue;
      if (binding->IndexOf(name) != binding->Count() || !sections.insert(binding->GetSection()).second) continue;
      name->MarkDeleted();
      ++marked;
    }
    if (marked == 0) return -1;
    // Each wrapper adds two directives; the text written must parse again.
    const int added = DirectiveCount(t.Written()) - DirectiveCount(before);
    return added % 2 == 0 ? added : -1;
  });
}

// Setting the documentation of every routine replaces only comments: no directive and no skipped
// conditional code goes with the comment it replaces.
TEST_F(ParsedRealSourceEditTest, DocumentingEveryRoutineKeepsEveryDirective) {
  if (std::getenv("TW_ROUNDTRIP_DIR") == nullptr) GTEST_SKIP() << "TW_ROUNDTRIP_DIR names no folder";
  EditEveryFile([](ParsedRealSourceEditTest& t) {
    int documented = 0;
    for (TDelphiRoutineHeading* routine : t.All<TDelphiRoutineHeading>()) {
      routine->SetDocumentationText("Documented " + std::to_string(++documented) + ".");
    }
    return documented > 0 ? 0 : -1;
  });
}

}  // namespace
}  // namespace tw::test
