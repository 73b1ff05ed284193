#pragma once
// Tests of edits through the real parser: a text is written to a file, parsed into its compilation
// unit, edited, written back, and the written text parsed again. Each test gets the core library, both
// parser tables, the source-file stack and a temporary folder.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "delphi/CompilationUnit.h"
#include "delphi/DesignItem.h"
#include "delphi/SourceFile.h"
#include "tests/support/CoreLibraryFixture.h"
#include "tests/support/TempFolder.h"

namespace tw::test {

// The n-th design item of the tree (in source order) named name (ignoring case) and of the class T;
// none when there is none.
delphi::TDelphiDesignItem* FindDesignItem(delphi::TDelphiSourceItem* root, std::string_view name,
                                          const std::function<bool(delphi::TDelphiDesignItem*)>& wanted, int n);
template <class T>
T* Find(delphi::TDelphiSourceItem* root, std::string_view name, int n = 1) {
  return dynamic_cast<T*>(FindDesignItem(
      root, name, [](delphi::TDelphiDesignItem* item) { return dynamic_cast<T*>(item) != nullptr; }, n));
}

class TParsedUnitTest : public TCoreLibraryTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The text written to the file name in the folder and parsed; fails the test (answering none)
  // when it does not parse.
  std::unique_ptr<delphi::TDelphiCompilationUnit> Parse(std::string_view text, const std::string& fileName = "Edited.pas");
  // The unit's tree written out, with the unit current.
  static std::string Written(delphi::TDelphiCompilationUnit& unit);
  // Parses the text, runs the edit with the unit current and answers the written text. The test
  // fails when the text does not parse or the written text does not parse again.
  std::string Edit(std::string_view text, const std::function<void(delphi::TDelphiCompilationUnit&)>& edit,
                   const std::string& fileName = "Edited.pas");
  // Whether the text parses as a file of that name (the errors it logs stay in the log).
  bool Parses(std::string_view text, const std::string& fileName = "Reparsed.pas");

  // The lines logged at a level ("error", "warning", "inform") since the test began.
  std::vector<std::string> Logged(const std::string& level) const;

  TempFolder folder;
};

}  // namespace tw::test
