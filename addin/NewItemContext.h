#pragma once
// The throw-away world in which a new item is made: a symbol tree over the real model items of the
// item's context, whose Delphi side lives in an in-memory project. The context's declaration is
// written there, the new declaration added to it, and the new declaration reverse-engineered into
// the user's model, which so gets exactly what reading such a declaration from a file gives. The
// tree and its project go with the context; no file is ever written.

#include <memory>
#include <string>

#include "rose/RoseItems.h"

namespace tw::symbols {
class TClassSymbol;
class TPackageSymbol;
class TSourceSymbol;
class TSourceTree;
class TUnitSymbol;
}  // namespace tw::symbols

namespace tw::addin {

class TNewItemContext {
 public:
  TNewItemContext();
  ~TNewItemContext();
  TNewItemContext(const TNewItemContext&) = delete;
  TNewItemContext& operator=(const TNewItemContext&) = delete;

  // The package symbol of the subsystem, with its parents up to the tree of the root subsystem.
  symbols::TPackageSymbol* GetPreviewPackage(const rose::Subsystem& subsystem);
  // The unit symbol of the module; none, with the warning "Not a unit, no new item created: " and
  // the module's name, for a module that stands for a program, library or package.
  symbols::TUnitSymbol* GetNewItemUnit(const rose::Module& module);
  // The class symbol of the class in the unit of its module (found, or made and assigned); none as
  // for GetNewItemUnit.
  symbols::TClassSymbol* GetNewItemClass(const rose::Class& cls);
  // The same with the existing members known by name (for unique names), not written.
  symbols::TPackageSymbol* GetPreviewPackageWithChildren(const rose::Subsystem& subsystem);
  symbols::TUnitSymbol* GetNewItemUnitWithChildren(const rose::Module& module);
  symbols::TClassSymbol* GetNewItemClassWithChildren(const rose::Class& cls);

  // The symbol gets its Delphi declaration in the in-memory project, holding none of the existing
  // members.
  static void PrepareDelphiItem(symbols::TSourceSymbol& symbol);
  // The symbol's children are read again from its Delphi item; the last one, the new declaration,
  // is reverse-engineered into the model. newItem is its model item, context the symbol's; the
  // tree is freed.
  void ReverseEngineerNewChild(symbols::TSourceSymbol& symbol, rose::Item& newItem, rose::Item& context);
  // Reverse-engineers the symbol with errors raised rather than only logged: a change the model
  // refuses ends the creation and reaches its caller, instead of leaving the item half made
  // behind a logged error. The log's own setting is restored afterwards.
  static void ReverseEngineerNewItem(symbols::TSourceSymbol& symbol);

  // Base, else base2, base3, ...: the first name no child of the symbol with a model item has.
  static std::string UniqueChildName(const symbols::TSourceSymbol& symbol, const std::string& base);

 private:
  std::unique_ptr<symbols::TSourceTree> tree_;
};

}  // namespace tw::addin
