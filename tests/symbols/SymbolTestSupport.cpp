/*
 * Builds small symbol trees whose steps a test can record, make fail or replace. An operation of a
 * TTestSymbol passes through Step to the script of the TTestRoot above it, and the answer tells
 * the symbol whether an action has taken the place of its default work. By default, a model item
 * or a parsed unit attached to a symbol is turned into child symbols. The root forwards pairings
 * to its map. The fixture creates the root last and frees it first, so symbols live only while the
 * parser tables and source files they lean on exist.
 */
#include "tests/symbols/SymbolTestSupport.h"

#include "core/EventLogger.h"
#include "delphi/DefinitionVisitor.h"
#include "delphi/DesignItem.h"
#include "delphi/Names.h"
#include "parser/DelphiParser.h"
#include "rose/RoseUtilities.h"
#include "symbols/SymbolLibrary.h"
#include "symbols/SymbolProgress.h"

namespace tw::test {

using symbols::TSymbolState;

// The call is recorded before anything can throw, so calls also lists the steps that failed. A
// failure wins over an action under the same key. True means that an action ran and the caller
// must skip its default work.
bool TSymbolScript::Call(TSourceSymbol& symbol, const std::string& operation) {
  const std::string key = symbol.Name() + "." + operation;
  calls.push_back(key);
  if (auto failure = failures.find(key); failure != failures.end()) {
    const std::string& message = failure->second;
    // The prefix "obsolete:" has nine characters, so "obsolete:gone" throws EObsoleteSymbol with
    // the message "gone".
    if (message.rfind("obsolete:", 0) == 0) throw symbols::EObsoleteSymbol(message.substr(9));
    throw tw::Exception(message);
  }
  if (auto action = actions.find(key); action != actions.end()) {
    action->second(symbol);
    return true;
  }
  return false;
}

// ---- classes

const TSymbolClass& TTestLeaf::Class() {
  // A static inside the function is made on first use, so the base descriptor it points to is
  // ready whatever the order of initialisation. The same holds for the descriptors below.
  static const TSymbolClass cls = TSymbolClass::Of<TTestLeaf>("TTestLeaf", &TSourceSymbol::Class());
  return cls;
}

const TSymbolClass& TTestSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TTestSymbol>("TTestSymbol", &symbols::TNamespaceSymbol::Class());
  return cls;
}

const TSymbolClass& TTestPackage::Class() {
  // The last argument makes DerivesDelphiName answer false: packages keep their model names.
  static const TSymbolClass cls = TSymbolClass::Of<TTestPackage>("TTestPackage", &TTestSymbol::Class(), false);
  return cls;
}

const TSymbolClass& TTestUnit::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TTestUnit>("TTestUnit", &TTestSymbol::Class());
  return cls;
}

const TSymbolClass& TTestRoot::Class() {
  // Made without Of and with a null last argument; the fixture constructs the root directly and
  // not through its descriptor.
  static const TSymbolClass cls("TTestRoot", &TSourceSymbol::Class(), true, nullptr);
  return cls;
}

// ---- TTestSymbol

bool TTestSymbol::Step(const std::string& operation) {
  // A symbol whose root is not a TTestRoot has no script, so it gets false and does its default
  // work.
  auto* root = dynamic_cast<TTestRoot*>(Root());
  return root != nullptr && root->Script.Call(*this, operation);
}

void TTestSymbol::ClearChildren() { Children.Clear(); }

void TTestSymbol::AddRoseChildren() {
  if (Step("AddRoseChildren")) return;
  const rose::Item item = GetRoseItem();
  // A class yields its attributes and a category its classes. Nested categories are not followed,
  // and other items yield no children.
  if (auto cls = item.TryAs<rose::Class>()) {
    for (const rose::Attribute& attribute : cls.Attributes()) {
      TTestSymbol::Class().AddRoseChild(attribute, *this, Children, "theAttribute");
    }
  } else if (auto category = item.TryAs<rose::Category>()) {
    for (const rose::Class& member : category.Classes()) {
      TTestSymbol::Class().AddRoseChild(member, *this, Children, "theClass");
    }
  }
}

namespace {
// Gathers the items first, so that children are added only after the walk over the section has
// ended. The pointers are borrowed from the unit.
class TDesignItems : public delphi::TDelphiDesignItemVisitor {
 public:
  void VisitDesignItem(delphi::TDelphiDesignItem* item) override { items.push_back(item); }
  std::vector<delphi::TDelphiDesignItem*> items;
};
}  // namespace

void TTestSymbol::AddDelphiChildren() {
  if (Step("AddDelphiChildren")) return;
  // Most children stand for single declarations and not for units, so the cast gives null and they
  // get no children of their own.
  auto* unit = dynamic_cast<delphi::TDelphiUnit*>(GetDelphiItem());
  if (unit == nullptr) return;
  TDesignItems visitor;
  unit->GetInterfaceSection()->ForEach(visitor);
  for (delphi::TDelphiDesignItem* item : visitor.items) TTestSymbol::Class().AddDelphiChild(item, *this, Children);
}

void TTestSymbol::ShowStatus(std::string_view text) { Step("ShowStatus(" + std::string(text) + ")"); }

// From here to DeleteRoseItem the answer of Step is ignored: without a scripted action the steps
// are recorded and change neither the model nor the source.
void TTestSymbol::CreateRoseItem() { Step("CreateRoseItem"); }

void TTestSymbol::UpdateRoseItem() { Step("UpdateRoseItem"); }

void TTestSymbol::CreateDelphiItem() { Step("CreateDelphiItem"); }

void TTestSymbol::UpdateDelphiItem() { Step("UpdateDelphiItem"); }

void TTestSymbol::DeleteRoseItem() { Step("DeleteRoseItem"); }

void TTestSymbol::CommentOutDelphiItem() {
  if (!Step("CommentOutDelphiItem")) TNamespaceSymbol::CommentOutDelphiItem();
}

// ---- TTestUnit

delphi::TDelphiUnit* TTestUnit::Unit() const { return dynamic_cast<delphi::TDelphiUnit*>(GetDelphiItem()); }

// True means that this call made the unit current, and so that EndChanges has to undo it. A nested
// call finds the unit current already, gets false and leaves that to the outer one.
bool TTestUnit::BeginChanges() {
  Step("BeginChanges");
  delphi::TDelphiUnit* unit = Unit();
  if (unit == nullptr || unit->IsCurrent()) return false;
  unit->SetCurrent();
  return true;
}

void TTestUnit::SaveChanges() {
  if (!Step("SaveChanges") && Unit() != nullptr) Unit()->Save();
}

void TTestUnit::EndChanges(bool token) {
  Step(token ? "EndChanges(true)" : "EndChanges(false)");
  // Only BeginChanges may supply a true token, and it does so only when there is a unit, so the
  // pointer is not tested again.
  if (token) Unit()->RestoreCurrent();
}

// ---- TTestRoot

TTestRoot::~TTestRoot() { Children.Clear(); }

// An empty name keeps the root out of the paths of the symbols below it.
std::unique_ptr<delphi::TDelphiQualifiedName> TTestRoot::QualifiedName() const {
  return std::make_unique<delphi::TDelphiQualifiedName>();
}

TSourceSymbol* TTestRoot::FindSymbolForRoseItem(const rose::Item& item) { return Map ? Map->Find(item) : nullptr; }

void TTestRoot::RegisterRoseItem(TSourceSymbol* symbol, const rose::Item& item) {
  if (Map) Map->Add(item, symbol);
}

void TTestRoot::UnregisterRoseItem(TSourceSymbol* symbol, const rose::Item& item) {
  if (Map) Map->Remove(item, symbol);
}

// ---- the fixture

std::unique_ptr<rose::TRoseLibrary> TSymbolTest::NewLibrary() { return std::make_unique<symbols::TSymbolLibrary>(); }

void TSymbolTest::SetUp() {
  TRoseLibraryTest::SetUp();
  stack = std::make_unique<TSourceFileStack>();
  parser::TDelphiParser::LoadTables(TW_PARSER_TABLES_DIR);
  folder = std::make_unique<TempFolder>();
  root = std::make_unique<TTestRoot>();
}

void TSymbolTest::TearDown() {
  // Symbols go first, because their destructors still reach for model items and parsed source.
  root.reset();
  // Checked before the reset, so the test that left a report running fails itself and the next one
  // starts without it.
  EXPECT_EQ(symbols::theSymbolProgress, nullptr) << "a progress report was left running";
  symbols::theSymbolProgress.reset();
  symbols::TSymbolProgress::SetClock(nullptr);
  parser::TDelphiParser::FreeTables();
  stack->Finish();
  stack.reset();
  folder.reset();
  TRoseLibraryTest::TearDown();
}

// Answers null when parsing fails or the file is not a unit. Ownership is released only after the
// cast has succeeded, so a compilation unit of another kind is still freed by its first pointer.
std::unique_ptr<delphi::TDelphiUnit> TSymbolTest::ParseUnit(const std::string& fileName, const std::string& bytes) {
  const std::filesystem::path path = folder->Write(fileName, bytes);
  std::unique_ptr<delphi::TDelphiCompilationUnit> unit = parser::TDelphiParser::ParseFile(path.string());
  if (!unit) return nullptr;
  auto* typed = dynamic_cast<delphi::TDelphiUnit*>(unit.get());
  if (typed == nullptr) return nullptr;
  unit.release();
  return std::unique_ptr<delphi::TDelphiUnit>(typed);
}

// Walks the path from the root category. A part names a category before a class, and once a class
// is reached, an attribute. For "U::Size" the first pass takes U and moves start to 3; the second
// takes Size and moves it to 9, past the length of 7. A part that is not found ends the walk with
// an empty item.
rose::Item TSymbolTest::Find(const std::string& path) const {
  rose::Category category = Model().RootCategory();
  rose::Class cls;
  std::size_t start = 0;
  rose::Item found;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find("::", start), path.size());
    const std::string part = path.substr(start, end - start);
    start = end + 2;
    found = rose::Item();
    if (cls) {
      found = cls.Attributes().GetFirst(part);
    } else if (rose::Category sub = category.Categories().GetFirst(part)) {
      category = sub;
      found = sub;
    } else if (rose::Class member = category.Classes().GetFirst(part)) {
      cls = member;
      found = member;
    }
    if (!found) return found;
  }
  return found;
}

std::vector<std::string> TSymbolTest::Logged(const std::string& level) const {
  return display.Logged(level);
}

}  // namespace tw::test
