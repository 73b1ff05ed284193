/*
 * Writes a small project to the test's folder, parses it and joins it with the loaded model in one
 * symbol tree. OpenProject must come before BuildTree when source units are wanted, and the model
 * must be loaded by then. BuildTree adds the model's children first, so that units from the code
 * can meet symbols already there.
 */
#include "tests/symbols/UnitTestSupport.h"

#include "delphi/Unit.h"
#include "parser/DelphiParser.h"

namespace tw::test {

const TSymbolClass& TTestTreeRoot::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TTestTreeRoot>("TTestTreeRoot", &symbols::TPackageSymbol::Class(), false);
  return cls;
}

void TUnitTest::TearDown() {
  // The tree goes first because it holds plain pointers to the project and its units.
  tree.reset();
  project.reset();
  TSymbolTest::TearDown();
}

void TUnitTest::OpenProject(const std::map<std::string, std::string>& files, const std::string& projectFile) {
  for (const auto& [name, bytes] : files) folder->Write(name, bytes);
  auto parse = [](const std::string& fileName) { return parser::TDelphiParser::ParseFile(fileName); };
  project = delphi::TDelphiProject::OpenProject(nullptr, (folder->Path() / projectFile).string(), parse);
  ASSERT_NE(project, nullptr);
  project->SetFileParser(parse);
  project->ComputeClosure(project.get());
}

TTestTreeRoot& TUnitTest::BuildTree() {
  // The old tree is destroyed before the new one registers its symbols.
  tree.reset();
  tree = std::make_unique<TTestTreeRoot>();
  tree->Project = project.get();
  tree->SetDelphiProject(project.get());
  tree->SetSubsystem(Model().RootSubsystem());
  tree->SetCategory(Model().RootCategory());
  tree->AddRoseChildren();
  if (project) {
    for (int32_t i = 1; i <= project->UnitCount(); ++i) {
      delphi::TDelphiUnit* unit = project->UnitAt(i);
      std::vector<std::string> folders = core::theDelphiUtilities->SplitPath(project->GetUnitFolder(unit));
      tree->AddSourceFileByPath(folders, 1, unit);
    }
  }
  return *tree;
}

symbols::TUnitSymbol* TUnitTest::UnitNamed(const std::string& name) const {
  return symbols::SymbolAs<symbols::TUnitSymbol>(tree->FindChild(name, symbols::TUnitSymbol::Class()));
}

}  // namespace tw::test
