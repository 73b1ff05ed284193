/*
 * Turns a model subsystem, module or class into a symbol of a preview tree, building the path down
 * from the root subsystem as it is asked for. A class goes through its unit and a unit through its
 * package, so one request may create several symbols. They share tree_, which is made on first use
 * and lasts until a new declaration has been read back. A caller gets a symbol, gives it a Delphi
 * declaration with PrepareDelphiItem, adds the new declaration to it and ends with
 * ReverseEngineerNewChild.
 */
#include "addin/NewItemContext.h"

#include "core/EventLogger.h"
#include "rose/RoseUtilities.h"
#include "symbols/ClassSymbol.h"
#include "symbols/DelphiPreview.h"
#include "symbols/PackageSymbol.h"
#include "symbols/SourceTree.h"
#include "symbols/TypeSymbol.h"
#include "symbols/UnitSymbol.h"

namespace tw::addin {

namespace {

// Errors raise while it lives; the log's setting is restored however the scope ends.
class TRaisedErrors {
 public:
  // The old setting is saved before it is changed, so nested scopes restore in turn: an inner one
  // started at false puts false back, and the outer one its own value.
  TRaisedErrors() : LogErrors_(core::theEventLog->LogErrors) { core::theEventLog->SetLogErrors(false); }
  ~TRaisedErrors() { core::theEventLog->SetLogErrors(LogErrors_); }
  TRaisedErrors(const TRaisedErrors&) = delete;
  TRaisedErrors& operator=(const TRaisedErrors&) = delete;

 private:
  bool LogErrors_;
};

}  // namespace

TNewItemContext::TNewItemContext() = default;
TNewItemContext::~TNewItemContext() = default;

// Climbs to the root first and adds packages on the way back. For Root > A > B the calls go B, A,
// Root; then A is added under the tree and B under A.
symbols::TPackageSymbol* TNewItemContext::GetPreviewPackage(const rose::Subsystem& subsystem) {
  if (subsystem.TopLevel()) {
    if (!tree_) tree_ = symbols::NewPreviewTree(subsystem);
    return tree_.get();
  }
  symbols::TPackageSymbol* parent = GetPreviewPackage(subsystem.ParentSubsystem());
  symbols::TSourceSymbol* package = symbols::TPreviewPackageSymbol::Class().AddRoseChild(
      subsystem, *parent, parent->SubPackages, subsystem.Name());
  // Adding may give no symbol; the parent is then searched for one that already stands for the
  // subsystem.
  if (package == nullptr) package = parent->FindSymbolForRoseItem(subsystem);
  symbols::SymbolCheck(parent, package != nullptr, "no package symbol for " + subsystem.Name());
  return symbols::SymbolAs<symbols::TPackageSymbol>(package);
}

// Null is a normal answer here, so each caller tests it before going on.
symbols::TUnitSymbol* TNewItemContext::GetNewItemUnit(const rose::Module& module) {
  symbols::TPackageSymbol* package = GetPreviewPackage(module.ParentSubsystem());
  symbols::TUnitSymbol* unit = symbols::TUnitSymbol::CreateUnitForModule(module, *package, package->Units,
                                                                         symbols::TPreviewUnitSymbol::Class());
  if (unit == nullptr) core::theEventLog->Warning("Not a unit, no new item created: " + module.Name());
  return unit;
}

symbols::TClassSymbol* TNewItemContext::GetNewItemClass(const rose::Class& cls) {
  symbols::TUnitSymbol* unit = GetNewItemUnit(rose::theRoseUtilities->ModuleOfClass(cls));
  if (unit == nullptr) return nullptr;
  symbols::TTypeSymbol* type =
      symbols::TTypeSymbol::CreateForRoseClass(symbols::TPreviewClassSymbol::Class(), cls, *unit, unit->Types);
  return symbols::SymbolAs<symbols::TClassSymbol>(type);
}

// No null test is needed, unlike for units and classes: a subsystem without a symbol has already
// failed the check in GetPreviewPackage.
symbols::TPackageSymbol* TNewItemContext::GetPreviewPackageWithChildren(const rose::Subsystem& subsystem) {
  symbols::TPackageSymbol* package = GetPreviewPackage(subsystem);
  package->AddRoseChildren();
  return package;
}

symbols::TUnitSymbol* TNewItemContext::GetNewItemUnitWithChildren(const rose::Module& module) {
  symbols::TUnitSymbol* unit = GetNewItemUnit(module);
  if (unit != nullptr) unit->AddRoseChildren();
  return unit;
}

symbols::TClassSymbol* TNewItemContext::GetNewItemClassWithChildren(const rose::Class& cls) {
  symbols::TClassSymbol* symbol = GetNewItemClass(cls);
  if (symbol != nullptr) symbol->AddRoseChildren();
  return symbol;
}

void TNewItemContext::PrepareDelphiItem(symbols::TSourceSymbol& symbol) {
  // The parent goes first, as the symbol's own declaration is created inside it.
  if (symbols::TSourceSymbol* parent = symbol.GetParent()) parent->EnsureDelphiItem(true);
  // The tree itself comes with its in-memory project.
  if (symbol.GetDelphiItem() == nullptr) symbol.CreateDelphiItem();
  symbol.UpdateDelphiItem();
}

void TNewItemContext::ReverseEngineerNewChild(symbols::TSourceSymbol& symbol, rose::Item& newItem,
                                              rose::Item& context) {
  // Children known only from the model are dropped, so that the count below covers just what the
  // Delphi text holds.
  symbol.ClearChildren();
  symbol.AddDelphiChildren();
  const int32_t count = symbol.ChildCount();
  symbols::SymbolCheck(&symbol, count > 0, "the new declaration was not read back");
  // Children are numbered from 1: with three of them the last is ChildAt(3).
  symbols::TSourceSymbol* last = symbol.ChildAt(count);
  ReverseEngineerNewItem(*last);
  // Both items are taken before the tree is freed; afterwards symbol and last must not be used. If
  // the step above raises, newItem, context and the tree stay as they were.
  context = symbol.GetRoseItem();
  newItem = last->GetRoseItem();
  tree_.reset();
}

void TNewItemContext::ReverseEngineerNewItem(symbols::TSourceSymbol& symbol) {
  const TRaisedErrors raised;
  symbol.ReverseEngineerSymbol();
}

std::string TNewItemContext::UniqueChildName(const symbols::TSourceSymbol& symbol, const std::string& base) {
  return symbol.MakeUniqueName(base, "");
}

}  // namespace tw::addin
