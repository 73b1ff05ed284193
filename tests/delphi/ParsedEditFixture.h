#pragma once
// Edits through the real parser: a text is written to a file and parsed by the parser driver, an edit
// changes the tree, the tree is written back, and the written text is parsed again. The fixture loads
// the core library, the parser tables and the current-file stack for each test.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "delphi/CompilationUnit.h"
#include "delphi/DesignItem.h"
#include "delphi/SourceFile.h"
#include "tests/support/CoreLibraryFixture.h"
#include "tests/support/TempFolder.h"

namespace tw::test {

class TParsedEditTest : public TCoreLibraryTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Parses the text as the file name of the folder and makes it current; fails the test when it does
  // not parse.
  delphi::TDelphiCompilationUnit& Parse(const std::string& text, const std::string& name = "U.pas");
  // The tree written back to a file of the folder, read back.
  std::string Written();
  // Whether the text parses (as another file of the folder).
  bool Parses(const std::string& text);
  // The text written back, when it parses again; else a note saying it does not.
  std::string WrittenAndParsed();
  // The number of compiler directives ("{$" and "(*$") in a text, outside strings and comments.
  static int DirectiveCount(std::string_view text);
  // The lines the log showed so far.
  const std::vector<std::string>& LogLines() const { return display.lines; }

  // Every node of the parsed tree of the class T, in source order (tokens left out).
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    for (delphi::TDelphiSourceItem* node : nodes_) {
      if (auto* typed = dynamic_cast<T*>(node)) found.push_back(typed);
    }
    return found;
  }
  // The n-th node of the class T (1-based).
  template <class T>
  T& Nth(std::size_t n = 1) const {
    std::vector<T*> found = All<T>();
    if (n < 1 || n > found.size()) throw std::runtime_error("no such node");
    return *found[n - 1];
  }
  // The design item of the class T and that name.
  template <class T>
  T& Named(std::string_view name) const {
    for (T* item : All<T>()) {
      if (item->GetName() == name) return *item;
    }
    throw std::runtime_error("no item " + std::string(name));
  }

  delphi::TDelphiCompilationUnit& Unit() const { return *unit_; }

  TempFolder folder;

 private:
  void Collect(delphi::TDelphiSourceItem* item);

  std::unique_ptr<delphi::TDelphiCompilationUnit> unit_;
  std::unique_ptr<delphi::TCurrentSourceFile> current_;
  std::vector<delphi::TDelphiSourceItem*> nodes_;
};

}  // namespace tw::test
