#pragma once
// A symbol pairs one Delphi declaration of the open project (a design item of the syntax tree) with
// one item of the model. Symbols form a tree under the project's source tree: packages, units,
// types, members, parameters. Either side may be missing: a symbol with only a model item stands
// for code that forward engineering must create, one with only a Delphi item for a model item that
// reverse engineering must create.
//
// TSourceSymbol is the base of every symbol class. Its virtual operations, declared in their slot
// order, are the contract the symbol classes fill in; an operation said to go "up" is passed to the
// parent and answers none (or does nothing) at the root. The virtual constructor is the class
// descriptor's factory (SymbolClass.h), and DerivesDelphiName, a class-level operation, is the
// descriptor's too.
//
// Texts that cross between a source file and the model (documentation, names written into the
// code) go through ToModelText and ToDelphiText, which convert between the file's encoding and the
// model's UTF-8.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rose/RoseItems.h"
#include "symbols/ObsoleteSymbol.h"
#include "symbols/SymbolClass.h"

namespace tw::delphi {
class TDelphiDesignItem;
class TDelphiProject;
class TDelphiQualifiedName;
class TDelphiSourceFile;
}  // namespace tw::delphi

namespace tw::symbols {

class TSymbolSet;

// Normal; created in this pass (a logical-view class or package that no unit or subsystem holds,
// made while the whole tree is refreshed: found by name and through the map, neither shown nor
// engineered); obsolete (its counterpart is gone, or the symbol is being destroyed). A symbol never
// returns to normal: the next refresh of the whole tree makes the symbols anew.
enum class TSymbolState : uint8_t { Normal = 0, CreatedInThisPass = 1, Obsolete = 2 };

class TSourceSymbol {
 public:
  // The virtual constructor's body: the name, the normal state, no parent, not differing; then
  // SetRoseItem and SetDelphiItem. With no parent yet the item reaches no map: symbols below the root
  // are made without items and paired afterwards, and the root enters its own item once it is made.
  explicit TSourceSymbol(std::string name);
  TSourceSymbol(std::string name, const rose::Item& roseItem, delphi::TDelphiDesignItem* delphiItem);
  // Clears the name, turns obsolete, leaves the map (errors swallowed) while the parent chain still
  // leads to the root, then forgets the Delphi item and the parent. The child sets of a subclass are
  // its members, so they are freed first: children leave the map while their ancestors are whole.
  virtual ~TSourceSymbol();
  TSourceSymbol(const TSourceSymbol&) = delete;
  TSourceSymbol& operator=(const TSourceSymbol&) = delete;

  static const TSymbolClass& Class();
  virtual const TSymbolClass& SymbolClass() const { return Class(); }
  const char* ClassName() const { return SymbolClass().ClassName(); }
  // Slot 22, answered by the class descriptor.
  bool DerivesDelphiName() const { return SymbolClass().DerivesDelphiName(); }

  // ---- virtual operations, in slot order (the constructor is slot 1, DerivesDelphiName slot 22)

  // 2, 3: the children in the class's order, 1-based. The base has none: ChildAt fails with
  // "ChildAt: there are no children!".
  virtual int32_t ChildCount() const;
  virtual TSourceSymbol* ChildAt(int32_t index) const;
  // 4: the name.
  virtual std::string GetName() const;
  // 5: the Delphi item's name when there is one, else the name.
  virtual std::string DelphiName() const;
  // 6: the name becomes the identifier form of the model item's name.
  virtual void RefreshNameFromRose();
  // 7: the parent's qualified name (empty at the root) with the name appended.
  virtual std::unique_ptr<delphi::TDelphiQualifiedName> QualifiedName() const;
  // 8: the code preview of the model item; else the Delphi item's source text; else empty.
  virtual std::string PreviewText();
  // 9: the Delphi item's heading, read with its unit's file made current; else the preview of the
  // model item; else empty.
  virtual std::string SourceText();
  // 10: up. A unit raises EObsoleteSymbol when its file changed on disk.
  virtual void CheckUnchanged();
  // 11: the first child of the name (ignoring case) and of the class or a descendant that is not
  // obsolete; none when there is none.
  virtual TSourceSymbol* FindChild(std::string_view name, const TSymbolClass& symbolClass) const;
  // 12: FindChild, then outward through the parents.
  virtual TSourceSymbol* FindInScope(std::string_view name, const TSymbolClass& symbolClass);
  // 13: a dotted name: the first part outward through the scopes, every later part among the
  // children of the symbol reached; failing that, from the root.
  virtual TSourceSymbol* FindQualified(const delphi::TDelphiQualifiedName* name, const TSymbolClass& symbolClass);
  // 14-16: up; packages, units and the source tree answer themselves or their project.
  virtual TSourceSymbol* EnclosingPackage();
  virtual TSourceSymbol* EnclosingUnit();
  virtual delphi::TDelphiProject* OwningProject();
  // 17: whether the two sides disagree: no model item or no Delphi item; else names compared
  // without case, then documentation compared exactly.
  virtual void UpdateDiffers();
  // 18, 19: model to code, code to model, for the symbol and its subtree.
  virtual void ForwardEngineerSymbol();
  virtual void ReverseEngineerSymbol();
  // 20, 21: the other symbol's item.
  virtual void TakeRoseItem(TSourceSymbol& other);
  virtual void TakeDelphiItem(TSourceSymbol& other);
  // 23, 24: pairs the symbol with an item met while children are added; "Duplicate symbol: " when
  // the symbol is paired with another item on that side already.
  virtual void AttachRoseItem(const rose::Item& item);
  virtual void AttachDelphiItem(delphi::TDelphiDesignItem* item);
  // 25, 26: the child symbols for the contents of either side. Nothing.
  virtual void AddRoseChildren();
  virtual void AddDelphiChildren();
  // 27: reads the symbol from both sides again, the model side first.
  virtual void RefreshSymbol();
  // 28, 29: AddRoseChildren, AddDelphiChildren.
  virtual void RefreshRoseChildren();
  virtual void RefreshDelphiChildren();
  // 30: the counterpart is gone: obsolete, the model item deleted or moved away, the Delphi item
  // commented out, the children freed. Nothing when the symbol or an ancestor is obsolete already.
  virtual void MarkObsolete();
  // 31: frees the children. Nothing.
  virtual void ClearChildren();
  // 32: removes the model item or moves it to "Deleted Items". Nothing.
  virtual void DeleteRoseItem();
  // 33: wraps the Delphi item as deleted code, then ReportCommentedOut.
  virtual void CommentOutDelphiItem();
  // 34-36: the map of model items to symbols: up (the root holds the map). A root declares its map
  // before its child sets, so that the children, freed first, leave a map that is still there.
  virtual TSourceSymbol* FindSymbolForRoseItem(const rose::Item& item);
  virtual void RegisterRoseItem(TSourceSymbol* symbol, const rose::Item& item);
  virtual void UnregisterRoseItem(TSourceSymbol* symbol, const rose::Item& item);
  // 37: the text naming the symbol in messages: the qualified name's text.
  virtual std::string Description() const;
  // 38-41: creation and update of either side. Nothing.
  virtual void CreateRoseItem();
  virtual void UpdateRoseItem();
  virtual void CreateDelphiItem();
  virtual void UpdateDelphiItem();
  // 42: called before each change of the model; up.
  virtual void CheckRoseModifiable();
  // 43, 44: the recursions of the walks, each symbol inside the error guard.
  virtual void ForwardEngineerTree();
  virtual void ReverseEngineerTree();
  // 45: a progress line for the symbol. Nothing.
  virtual void ShowStatus(std::string_view text);
  // 46-48: edits of the Delphi side. BeginChanges answers the token that EndChanges is given (false
  // at the root; a unit answers whether it made its file current). Use TSymbolChanges, which pairs
  // them. Up.
  virtual bool BeginChanges();
  virtual void SaveChanges();
  virtual void EndChanges(bool token);

  // ---- non-virtual operations

  // The model item; EObsoleteSymbol "A Rose object has been deleted for " + the description when it
  // was deleted in the model since it was attached.
  rose::Item GetRoseItem() const;
  // Leaves the map under the old item, stores the new one, enters the map under it.
  void SetRoseItem(const rose::Item& item);
  // Stores the item without touching the map (items that are never mapped, or a role cleared
  // before it is replaced).
  void AssignRoseItem(const rose::Item& item) { RoseItem_ = item; }
  // The stored item, unchecked: for tests and for code that must not raise.
  const rose::Item& PeekRoseItem() const { return RoseItem_; }
  delphi::TDelphiDesignItem* GetDelphiItem() const { return DelphiItem_; }
  void SetDelphiItem(delphi::TDelphiDesignItem* item) { DelphiItem_ = item; }
  TSourceSymbol* GetParent() const { return Parent_; }
  void SetParent(TSourceSymbol* symbol) { Parent_ = symbol; }
  TSourceSymbol* Root();
  const std::string& Name() const { return Name_; }
  void SetName(std::string name) { Name_ = std::move(name); }
  TSymbolState GetState() const { return State_; }
  void SetState(TSymbolState state) { State_ = state; }
  bool GetDiffers() const { return Differs_; }
  void SetDiffers(bool differs) { Differs_ = differs; }
  // Obsolete itself or through an ancestor.
  bool IsObsolete() const;
  void CheckRoseItemExists() const;
  // The name equals the text ignoring case.
  bool NameIs(std::string_view text) const;
  // The body of FindChild.
  TSourceSymbol* SearchChildren(std::string_view name, const TSymbolClass& symbolClass) const;
  // A tree node found again by its stored name: each part is sought among the children in the normal
  // state of the symbol reached so far; a part that matches nothing is skipped. The root when no
  // part matches.
  TSourceSymbol* FindByQualifiedName(const delphi::TDelphiQualifiedName* name);
  // The names from below the root down to the symbol; empty for the root.
  std::unique_ptr<delphi::TDelphiQualifiedName> TreePath() const;
  // The names of the ancestors below the root and the symbol's, joined by "::".
  std::string RosePathName() const;
  std::string GetQualifiedNameText() const;
  // Base, Base2, Base3, ...: the first whose child (with the suffix) is missing or has no model item.
  std::string MakeUniqueName(const std::string& base, const std::string& suffix) const;
  // The warning "Delphi item commented out: " + the description.
  void ReportCommentedOut();
  // The source file of the symbol's Delphi side: the enclosing unit's file; else the current file;
  // else none.
  delphi::TDelphiSourceFile* SourceFile();
  // Delphi text of the symbol's file made UTF-8 for the model, and model text made the file's
  // encoding (UTF-8 stays when there is no file).
  std::string ToModelText(std::string_view delphiText);
  std::string ToDelphiText(std::string_view modelText);

  // Ancestors first: the symbol, and before it each ancestor that lacks it, gets its Delphi item or
  // its model item; with update, a new item is updated from the other side at once.
  void EnsureDelphiItem(bool update);
  void EnsureRoseItem(bool update);

 private:
  rose::Item RoseItem_;
  delphi::TDelphiDesignItem* DelphiItem_ = nullptr;
  TSourceSymbol* Parent_ = nullptr;
  std::string Name_;
  TSymbolState State_ = TSymbolState::Normal;
  bool Differs_ = false;
};

// EObsoleteSymbol "A Rose object has been deleted for " + the symbol's description when the item is
// not empty and dead in the model.
void CheckRoseItem(const TSourceSymbol& symbol, const rose::Item& item);
// The internal error with the symbol's class name and ": " in front of the text (the text alone
// for none).
void SymbolCheck(const TSourceSymbol* symbol, bool condition, std::string_view text);

// The symbol as the class T, or none.
template <class T>
T* SymbolAs(TSourceSymbol* symbol) {
  return dynamic_cast<T*>(symbol);
}

}  // namespace tw::symbols
