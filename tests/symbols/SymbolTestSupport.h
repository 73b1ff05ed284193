#pragma once
// Test-only symbol classes over small JSON models and parsed units, and the fixture that holds the
// model utilities, an in-memory host, the source-file stack and the parser tables.
//
// TTestRoot stands for the source tree: it owns a map of model items and answers the map lookups
// and the project. TTestSymbol is a namespace whose model children are a package's classes or a
// class's attributes and whose Delphi children are the design items of a parsed unit's interface
// (TTestUnit) or nothing. Every operation of the walks is recorded in the root's script as
// "Name.Operation", and a failure can be staged for any of them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "delphi/Unit.h"
#include "symbols/NamespaceSymbol.h"
#include "symbols/RoseSymbolMapper.h"
#include "symbols/SymbolSet.h"
#include "tests/support/RoseLibraryFixture.h"
#include "tests/support/SourceFileStackFixture.h"
#include "tests/support/TempFolder.h"

namespace tw::test {

using symbols::TSourceSymbol;
using symbols::TSymbolClass;
using symbols::TSymbolSet;

// What the test symbols did, and what they are to fail with.
struct TSymbolScript {
  std::vector<std::string> calls;
  // "Name.Operation" -> the message of the exception raised there; a message beginning with
  // "obsolete:" raises EObsoleteSymbol with the rest.
  std::map<std::string, std::string> failures;
  // "Name.Operation" -> an action run there instead of the base body (after recording).
  std::map<std::string, std::function<void(TSourceSymbol&)>> actions;

  // Records the call; raises when a failure is staged; answers whether an action ran.
  bool Call(TSourceSymbol& symbol, const std::string& operation);
};

// A leaf symbol, not a namespace: for lookups by class.
class TTestLeaf : public TSourceSymbol {
 public:
  using TSourceSymbol::TSourceSymbol;
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }
};

class TTestSymbol : public symbols::TNamespaceSymbol {
 public:
  using TNamespaceSymbol::TNamespaceSymbol;
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  int32_t ChildCount() const override { return TSymbolSet::TotalCount({&Children}); }
  TSourceSymbol* ChildAt(int32_t index) const override { return TSymbolSet::GetNthItem(index, {&Children}); }
  void ClearChildren() override;
  void AddRoseChildren() override;
  void AddDelphiChildren() override;
  void ShowStatus(std::string_view text) override;
  void CreateRoseItem() override;
  void UpdateRoseItem() override;
  void CreateDelphiItem() override;
  void UpdateDelphiItem() override;
  void DeleteRoseItem() override;
  void CommentOutDelphiItem() override;

  rose::Class GetRoseMemberClass() override { return GetRoseItem().TryAs<rose::Class>(); }
  rose::Module GetRoseModule() override { return rose::Module(); }
  delphi::TDelphiValueName* AddField(const std::string&, const std::string&, core::TDelphiVisibility) override {
    return nullptr;
  }
  core::TDelphiVisibility GetMemberVisibility(delphi::TDelphiDefinition*) override {
    return core::TDelphiVisibility::Public;
  }
  void SetMemberVisibility(TSourceSymbol&, core::TDelphiVisibility) override {}
  bool HasMemberVisibility() override { return false; }

  TSymbolSet Children;

 protected:
  // Records the call in the root's script; true when a staged action ran instead of the body.
  bool Step(const std::string& operation);
};

// A package: named with the model name unchanged, never made unique.
class TTestPackage : public TTestSymbol {
 public:
  using TTestSymbol::TTestSymbol;
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }
};

// A unit: its Delphi item is a parsed unit, whose file its BeginChanges makes current when it is
// not; SaveChanges writes the file.
class TTestUnit : public TTestSymbol {
 public:
  using TTestSymbol::TTestSymbol;
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  TSourceSymbol* EnclosingUnit() override { return this; }
  bool BeginChanges() override;
  void SaveChanges() override;
  void EndChanges(bool token) override;
  delphi::TDelphiUnit* Unit() const;
};

// The root: owns a map (declared before the children, so the children leave it before it goes).
class TTestRoot : public TSourceSymbol {
 public:
  TTestRoot() : TSourceSymbol("") {}
  ~TTestRoot() override;
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  int32_t ChildCount() const override { return TSymbolSet::TotalCount({&Children}); }
  TSourceSymbol* ChildAt(int32_t index) const override { return TSymbolSet::GetNthItem(index, {&Children}); }
  void ClearChildren() override { Children.Clear(); }
  TSourceSymbol* FindSymbolForRoseItem(const rose::Item& item) override;
  void RegisterRoseItem(TSourceSymbol* symbol, const rose::Item& item) override;
  void UnregisterRoseItem(TSourceSymbol* symbol, const rose::Item& item) override;
  delphi::TDelphiProject* OwningProject() override { return Project; }
  // An empty name, as the source tree answers, so qualified names begin below the root.
  std::unique_ptr<delphi::TDelphiQualifiedName> QualifiedName() const override;

  TSymbolScript Script;
  delphi::TDelphiProject* Project = nullptr;
  std::unique_ptr<symbols::TRoseSymbolMap> Map = std::make_unique<symbols::TRoseSymbolMap>();
  TSymbolSet Children;
};

class TSymbolTest : public TRoseLibraryTest {
 protected:
  // The symbol layer's library objects (the type symbols' class tables among them).
  std::unique_ptr<rose::TRoseLibrary> NewLibrary() override;
  void SetUp() override;
  void TearDown() override;

  // A file in the test's folder holding the bytes, parsed as a unit; the test owns it.
  std::unique_ptr<delphi::TDelphiUnit> ParseUnit(const std::string& fileName, const std::string& bytes);
  // The model's class, attribute, category found by name path ("Logical View" left out).
  rose::Item Find(const std::string& path) const;
  // The lines logged at a level ("error", "warning", "inform"), continuation lines joined by "|".
  std::vector<std::string> Logged(const std::string& level) const;
  // A new child of the class under the parent, in the set.
  template <class T = TTestSymbol>
  T* AddChild(TSourceSymbol& parent, TSymbolSet& set, const std::string& name) {
    return symbols::SymbolAs<T>(T::Class().CreateChild(name, parent, set));
  }

  std::unique_ptr<TSourceFileStack> stack;
  std::unique_ptr<TTestRoot> root;
  std::unique_ptr<TempFolder> folder;
};

}  // namespace tw::test
