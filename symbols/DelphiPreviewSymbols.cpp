// The symbol classes of in-memory preview worlds: packages, units and classes that pair with their
// model items without the checks and children of the ordinary attach, never show progress and
// never save.

#include "core/EventLogger.h"
#include "delphi/Project.h"
#include "delphi/Unit.h"
#include "symbols/DelphiPreview.h"
#include "symbols/SymbolSet.h"

namespace tw::symbols {

// ---- TPreviewPackageSymbol

const TSymbolClass& TPreviewPackageSymbol::Class() {
  // The descriptor is a function-local static, built on the first call. The parent's Class() is
  // therefore ready whenever it is needed, whatever the order in which source files initialise
  // their globals.
  static const TSymbolClass cls =
      TSymbolClass::Of<TPreviewPackageSymbol>("TPreviewPackageSymbol", &TPackageSymbol::Class(), false);
  return cls;
}

void TPreviewPackageSymbol::AttachRoseItem(const rose::Item& item) {
  // An empty item is stored as an empty item, which clears the pairing; As is applied only to an
  // item that exists.
  SetRoseItem(item ? rose::Item(item.As<rose::Subsystem>()) : rose::Item());
}

void TPreviewPackageSymbol::AddRoseChildren() {
  const rose::Subsystem subsystem = GetSubsystem();
  const rose::Collection<rose::Module> modules = subsystem.Modules();
  // Model collections count from 1, so the loop runs up to and including Count().
  for (int i = 1; i <= modules.Count(); ++i) {
    const rose::Module module = modules.GetAt(i);
    // The children are ordinary unit symbols, not preview ones. SetRoseItem is called directly
    // instead of AttachRoseItem, which keeps this to one level.
    TUnitSymbol::Class().CreateChild(module.Name(), *this, Units)->SetRoseItem(module);
  }
  const rose::Collection<rose::Subsystem> subsystems = subsystem.Subsystems();
  for (int i = 1; i <= subsystems.Count(); ++i) {
    const rose::Subsystem sub = subsystems.GetAt(i);
    if (rose::theRoseUtilities->IsDeletedItemsSubsystem(sub)) continue;
    TPackageSymbol::Class().CreateChild(sub.Name(), *this, SubPackages)->SetRoseItem(sub);
  }
}

// ---- TPreviewUnitSymbol

const TSymbolClass& TPreviewUnitSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TPreviewUnitSymbol>("TPreviewUnitSymbol", &TUnitSymbol::Class());
  return cls;
}

void TPreviewUnitSymbol::AttachRoseItem(const rose::Item& item) {
  SetRoseItem(item ? rose::Item(item.As<rose::Module>()) : rose::Item());
}

void TPreviewUnitSymbol::CreateDelphiItem() {
  delphi::TDelphiProject* project = OwningProject();
  // The project is checked before use because it takes ownership of the new unit below.
  SymbolCheck(this, project != nullptr, "CreateDelphiItem: no project");
  auto unit = std::make_unique<delphi::TDelphiUnit>(ToDelphiText(Name()));
  // The raw pointer is taken before the move empties the unique_ptr. The project owns the unit
  // from then on, and the symbol only refers to it.
  delphi::TDelphiUnit* created = unit.get();
  project->AddUnit(std::move(unit));
  SetDelphiUnit(created);
  project->AddUnitToUses(created);
}

// ---- TPreviewClassSymbol

const TSymbolClass& TPreviewClassSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TPreviewClassSymbol>("TPreviewClassSymbol", &TClassSymbol::Class());
  return cls;
}

void TPreviewClassSymbol::AttachRoseItem(const rose::Item& item) {
  SetRoseItem(item ? rose::Item(item.As<rose::Class>()) : rose::Item());
}

}  // namespace tw::symbols
