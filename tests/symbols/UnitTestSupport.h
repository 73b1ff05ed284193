#pragma once
// A test-only root over package symbols, standing for the source tree: a package that owns the
// model-item map and the project, with the model's root subsystem and root category. The fixture
// writes a small project into the test's folder, reads it, builds the tree as the source tree does
// (the model side first, then every unit placed by its folders) and runs the walks on it.

#include <map>
#include <memory>
#include <string>

#include "delphi/Project.h"
#include "symbols/PackageSymbol.h"
#include "symbols/RoseSymbolMapper.h"
#include "symbols/UnitSymbol.h"
#include "tests/symbols/SymbolTestSupport.h"

namespace tw::test {

class TTestTreeRoot : public symbols::TPackageSymbol {
 public:
  explicit TTestTreeRoot(std::string name = "") : TPackageSymbol(std::move(name)) {}
  // The children and the context leave the map before it goes.
  ~TTestTreeRoot() override { FreeContents(); }
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  TSourceSymbol* FindSymbolForRoseItem(const rose::Item& item) override { return Map->Find(item); }
  void RegisterRoseItem(TSourceSymbol* symbol, const rose::Item& item) override { Map->Add(item, symbol); }
  void UnregisterRoseItem(TSourceSymbol* symbol, const rose::Item& item) override { Map->Remove(item, symbol); }
  delphi::TDelphiProject* OwningProject() override { return Project; }
  std::unique_ptr<delphi::TDelphiQualifiedName> QualifiedName() const override {
    return std::make_unique<delphi::TDelphiQualifiedName>();
  }

  delphi::TDelphiProject* Project = nullptr;
  std::unique_ptr<symbols::TRoseSymbolMap> Map = std::make_unique<symbols::TRoseSymbolMap>();
};

class TUnitTest : public TSymbolTest {
 protected:
  void TearDown() override;

  // Writes the files (relative name -> bytes) and opens the project file among them.
  void OpenProject(const std::map<std::string, std::string>& files, const std::string& projectFile);
  // A new tree over the current model and the open project: the root's subsystem and category,
  // the model's units and packages, then the project's units placed by their folders.
  TTestTreeRoot& BuildTree();
  // The unit symbol of the name anywhere in the tree.
  symbols::TUnitSymbol* UnitNamed(const std::string& name) const;
  std::filesystem::path FilePath(const std::string& relative) const { return folder->Path() / relative; }
  std::string FileBytes(const std::string& relative) const { return TempFolder::Read(FilePath(relative)); }

  std::unique_ptr<TTestTreeRoot> tree;
  std::unique_ptr<delphi::TDelphiProject> project;
};

}  // namespace tw::test
