/*
 * Supplies the behaviour shared by the symbol tree: pairing a symbol with a model item and a
 * Delphi item, looking symbols up by name, and ending a symbol's life. Attaching an item stores
 * it, recomputes the differs flag and builds children through virtual hooks that are empty here.
 * Requests for the unit, the project or the item map climb the parent chain until a class answers
 * them, so the parent has to be set before an item is attached if the map is to learn of it.
 * Marking a symbol obsolete takes its item out of the map, drops both sides and clears the
 * children.
 */
#include "symbols/SourceSymbol.h"

#include "core/DelphiUtilities.h"
#include "core/EventLogger.h"
#include "delphi/DesignItem.h"
#include "delphi/Names.h"
#include "delphi/SourceFile.h"
#include "rose/RoseUtilities.h"
#include "symbols/DelphiPreview.h"
#include "symbols/NamespaceSymbol.h"
#include "symbols/SymbolProgress.h"
#include "symbols/SymbolSet.h"

namespace tw::symbols {

const TSymbolClass& TSourceSymbol::Class() {
  // The base is abstract: every symbol is of one of the symbol classes.
  static const TSymbolClass cls("TSourceSymbol", nullptr, true, nullptr);
  return cls;
}

TSourceSymbol::TSourceSymbol(std::string name) : Name_(std::move(name)) {}

TSourceSymbol::TSourceSymbol(std::string name, const rose::Item& roseItem, delphi::TDelphiDesignItem* delphiItem)
    : Name_(std::move(name)) {
  SetRoseItem(roseItem);
  SetDelphiItem(delphiItem);
}

TSourceSymbol::~TSourceSymbol() {
  Name_.clear();
  State_ = TSymbolState::Obsolete;
  // Virtual calls in a destructor reach the base versions, so the unregistering goes straight to
  // the parent; Parent_ may therefore be cleared only afterwards. An exception leaving a
  // destructor would end the program.
  try {
    SetRoseItem(rose::Item());
  } catch (...) {
    // A symbol whose item was deleted in the model, or a broken map entry: the symbol goes anyway.
  }
  DelphiItem_ = nullptr;
  Parent_ = nullptr;
}

// ---- children and names

int32_t TSourceSymbol::ChildCount() const { return 0; }

TSourceSymbol* TSourceSymbol::ChildAt(int32_t /*index*/) const {
  SymbolCheck(this, false, "ChildAt: there are no children!");
  return nullptr;
}

std::string TSourceSymbol::GetName() const { return Name_; }

std::string TSourceSymbol::DelphiName() const { return DelphiItem_ != nullptr ? DelphiItem_->GetName() : Name_; }

void TSourceSymbol::RefreshNameFromRose() { Name_ = rose::theRoseUtilities->ItemIdentifier(GetRoseItem(), true); }

// The recursion runs up to the root and the parts are appended on the way back, so one name object
// is handed down and grows by a part per level. An override in a parent may answer null, in which
// case the name starts afresh at this symbol.
std::unique_ptr<delphi::TDelphiQualifiedName> TSourceSymbol::QualifiedName() const {
  std::unique_ptr<delphi::TDelphiQualifiedName> name =
      Parent_ != nullptr ? Parent_->QualifiedName() : std::make_unique<delphi::TDelphiQualifiedName>();
  if (!name) name = std::make_unique<delphi::TDelphiQualifiedName>();
  name->AddPart(Name_);
  return name;
}

// This and SourceText call each other but cannot loop: SourceText is called only with a Delphi
// item, which it handles itself, and it calls back only with a model item, which is handled first
// here.
std::string TSourceSymbol::PreviewText() {
  if (RoseItem_) return TDelphiPreviewer::PreviewTextFor(RoseItem_);
  if (DelphiItem_ != nullptr) return SourceText();
  return "";
}

std::string TSourceSymbol::SourceText() {
  if (DelphiItem_ != nullptr) {
    if (TSourceSymbol* unit = EnclosingUnit()) {
      if (auto* file = dynamic_cast<delphi::TDelphiSourceFile*>(unit->GetDelphiItem())) file->MakeCurrent();
    }
    return DelphiItem_->GetHeadingText();
  }
  if (RoseItem_) return PreviewText();
  return "";
}

void TSourceSymbol::CheckUnchanged() {
  if (Parent_ != nullptr) Parent_->CheckUnchanged();
}

TSourceSymbol* TSourceSymbol::FindChild(std::string_view name, const TSymbolClass& symbolClass) const {
  return SearchChildren(name, symbolClass);
}

// Only the child's own state is tested, not its ancestors'. Children created in this pass are
// found, unlike in FindByQualifiedName, which accepts the normal state alone.
TSourceSymbol* TSourceSymbol::SearchChildren(std::string_view name, const TSymbolClass& symbolClass) const {
  const int32_t count = ChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    TSourceSymbol* child = ChildAt(i);
    if (child->NameIs(name) && symbolClass.IsInstance(child) && child->State_ != TSymbolState::Obsolete) return child;
  }
  return nullptr;
}

TSourceSymbol* TSourceSymbol::FindInScope(std::string_view name, const TSymbolClass& symbolClass) {
  if (TSourceSymbol* found = FindChild(name, symbolClass)) return found;
  return Parent_ != nullptr ? Parent_->FindInScope(name, symbolClass) : nullptr;
}

// For "A.B.T", A is sought outward from this symbol as a namespace, B among A's children as a
// namespace, and T among B's children as the wanted class. A break anywhere in the chain leaves no
// result.
TSourceSymbol* TSourceSymbol::FindQualified(const delphi::TDelphiQualifiedName* name,
                                            const TSymbolClass& symbolClass) {
  if (name == nullptr || name->ItemCount() == 0) return nullptr;
  TSourceSymbol* result = nullptr;
  const int32_t parts = name->ItemCount();
  if (parts == 1) {
    result = FindInScope(name->PartAt(1)->GetText(), symbolClass);
  } else {
    const TSymbolClass& namespaceClass = TNamespaceSymbol::Class();
    result = FindInScope(name->PartAt(1)->GetText(), namespaceClass);
    for (int32_t i = 2; i < parts && result != nullptr; ++i) result = result->FindChild(name->PartAt(i)->GetText(), namespaceClass);
    if (result != nullptr) result = result->FindChild(name->PartAt(parts)->GetText(), symbolClass);
  }
  // The nearest A may hide another one at the root that does contain the rest of the name, so the
  // whole name is tried again from there. The root has no parent, which ends the recursion.
  if (result == nullptr && Parent_ != nullptr) return Root()->FindQualified(name, symbolClass);
  return result;
}

TSourceSymbol* TSourceSymbol::EnclosingPackage() { return Parent_ != nullptr ? Parent_->EnclosingPackage() : nullptr; }

TSourceSymbol* TSourceSymbol::EnclosingUnit() { return Parent_ != nullptr ? Parent_->EnclosingUnit() : nullptr; }

delphi::TDelphiProject* TSourceSymbol::OwningProject() {
  return Parent_ != nullptr ? Parent_->OwningProject() : nullptr;
}

// ---- differs

void TSourceSymbol::UpdateDiffers() {
  // Set first, so that a missing side, or an exception for a deleted model item, leaves the symbol
  // marked as differing.
  Differs_ = true;
  const rose::Item item = GetRoseItem();
  if (!item || DelphiItem_ == nullptr) return;
  Differs_ = !core::theDelphiUtilities->SameText(rose::theRoseUtilities->ItemIdentifier(item, true),
                                                 DelphiItem_->GetName());
  // The Delphi text is converted before the comparison, because the model holds UTF-8 and the same
  // comment in another encoding would otherwise look changed. Documentation is read only when the
  // names agree.
  if (!Differs_) Differs_ = item.Documentation() != ToModelText(DelphiItem_->GetDocumentationText());
}

// ---- pairing

void TSourceSymbol::TakeRoseItem(TSourceSymbol& other) { SetRoseItem(other.GetRoseItem()); }

void TSourceSymbol::TakeDelphiItem(TSourceSymbol& other) { SetDelphiItem(other.GetDelphiItem()); }

void TSourceSymbol::AttachRoseItem(const rose::Item& item) {
  if (RoseItem_) {
    core::theEventLog->Error("Duplicate symbol: " + Description());
    return;
  }
  SetRoseItem(item);
  UpdateDiffers();
  ProgressStep(*this);
  if (!item) return;
  // The item is already stored and registered, so a failure among the children is logged and costs
  // only the children not yet added; the symbol stays paired and the caller goes on with the next
  // item.
  try {
    AddRoseChildren();
  } catch (const std::exception& error) {
    core::theEventLog->Error(std::string(error.what()) + "\rwhile adding rose children of " + Description());
  }
}

void TSourceSymbol::AttachDelphiItem(delphi::TDelphiDesignItem* item) {
  // Meeting the same item again is not a duplicate: it returns quietly and adds no children a
  // second time.
  if (item == nullptr || item == DelphiItem_) return;
  if (DelphiItem_ != nullptr) {
    core::theEventLog->Error("Duplicate symbol: " + Description());
    return;
  }
  // The name token keeps its own text from now on, so the symbol's name reads without the file.
  if (delphi::TDelphiSimpleName* nameToken = item->GetNameToken()) nameToken->DetachFromFile();
  ProgressStep(*this);
  SetDelphiItem(item);
  UpdateDiffers();
  try {
    AddDelphiChildren();
  } catch (const std::exception& error) {
    core::theEventLog->Error(std::string(error.what()) + "\rwhile adding delphi children of " + Description());
  }
}

void TSourceSymbol::AddRoseChildren() {}

void TSourceSymbol::AddDelphiChildren() {}

void TSourceSymbol::RefreshRoseChildren() { AddRoseChildren(); }

void TSourceSymbol::RefreshDelphiChildren() { AddDelphiChildren(); }

// ---- obsolete symbols

void TSourceSymbol::MarkObsolete() {
  // Testing the ancestors as well means a subtree whose top is already obsolete is not deleted or
  // commented out piece by piece.
  if (IsObsolete()) return;
  State_ = TSymbolState::Obsolete;
  if (const rose::Item item = GetRoseItem()) {
    // Unregistering comes before the deletion because the map finds its entry by the item's id,
    // which can no longer be read once the item is deleted. The field is then cleared directly, as
    // SetRoseItem would unregister a second time.
    UnregisterRoseItem(this, item);
    DeleteRoseItem();
    RoseItem_ = rose::Item();
  }
  if (DelphiItem_ != nullptr) {
    // CommentOutDelphiItem works on DelphiItem_, so the pointer is dropped only after it returns.
    CommentOutDelphiItem();
    DelphiItem_ = nullptr;
  }
  ClearChildren();
}

void TSourceSymbol::ClearChildren() {}

void TSourceSymbol::DeleteRoseItem() {}

void TSourceSymbol::CommentOutDelphiItem() {
  delphi::TDelphiSourceItem::WrapDeletedBlock(DelphiItem_);
  ReportCommentedOut();
}

void TSourceSymbol::ReportCommentedOut() { core::theEventLog->Warning("Delphi item commented out: " + Description()); }

// ---- the map of model items, passed up to the root

TSourceSymbol* TSourceSymbol::FindSymbolForRoseItem(const rose::Item& item) {
  return Parent_ != nullptr ? Parent_->FindSymbolForRoseItem(item) : nullptr;
}

void TSourceSymbol::RegisterRoseItem(TSourceSymbol* symbol, const rose::Item& item) {
  if (Parent_ != nullptr) Parent_->RegisterRoseItem(symbol, item);
}

void TSourceSymbol::UnregisterRoseItem(TSourceSymbol* symbol, const rose::Item& item) {
  if (Parent_ != nullptr) Parent_->UnregisterRoseItem(symbol, item);
}

std::string TSourceSymbol::Description() const { return GetQualifiedNameText(); }

// ---- the sides, filled in by the symbol classes

void TSourceSymbol::CreateRoseItem() {}

void TSourceSymbol::UpdateRoseItem() {}

void TSourceSymbol::CreateDelphiItem() {}

void TSourceSymbol::UpdateDelphiItem() {}

void TSourceSymbol::CheckRoseModifiable() {
  if (Parent_ != nullptr) Parent_->CheckRoseModifiable();
}

void TSourceSymbol::ShowStatus(std::string_view /*text*/) {}

bool TSourceSymbol::BeginChanges() { return Parent_ != nullptr ? Parent_->BeginChanges() : false; }

void TSourceSymbol::SaveChanges() {
  if (Parent_ != nullptr) Parent_->SaveChanges();
}

void TSourceSymbol::EndChanges(bool token) {
  if (Parent_ != nullptr) Parent_->EndChanges(token);
}

// ---- non-virtual operations

rose::Item TSourceSymbol::GetRoseItem() const {
  CheckRoseItem(*this, RoseItem_);
  return RoseItem_;
}

// The old item must still be readable when its entry is removed. If that raises because the item
// was deleted in the model, neither the field nor the map takes the new item.
void TSourceSymbol::SetRoseItem(const rose::Item& item) {
  UnregisterRoseItem(this, RoseItem_);
  RoseItem_ = item;
  RegisterRoseItem(this, item);
}

TSourceSymbol* TSourceSymbol::Root() {
  TSourceSymbol* symbol = this;
  while (symbol->Parent_ != nullptr) symbol = symbol->Parent_;
  return symbol;
}

// Obsolescence is inherited by walking up, so marking one symbol covers its whole subtree without
// visiting the descendants.
bool TSourceSymbol::IsObsolete() const {
  for (const TSourceSymbol* symbol = this; symbol != nullptr; symbol = symbol->Parent_) {
    if (symbol->State_ == TSymbolState::Obsolete) return true;
  }
  return false;
}

void TSourceSymbol::CheckRoseItemExists() const { CheckRoseItem(*this, RoseItem_); }

bool TSourceSymbol::NameIs(std::string_view text) const { return core::theDelphiUtilities->SameText(Name_, text); }

// For "X.Y.Z" where X has no child Y, the search stays at X and looks for Z among X's children.
// The answer is thus the deepest symbol reached, and a caller needing an exact match has to
// compare the names itself.
TSourceSymbol* TSourceSymbol::FindByQualifiedName(const delphi::TDelphiQualifiedName* name) {
  TSourceSymbol* node = Root();
  TSourceSymbol* result = node;
  if (name == nullptr) return result;
  for (int32_t part = 1; part <= name->ItemCount(); ++part) {
    const int32_t count = node->ChildCount();
    for (int32_t i = 1; i <= count; ++i) {
      TSourceSymbol* child = node->ChildAt(i);
      if (child->State_ == TSymbolState::Normal && name->PartIs(part, child->Name_)) {
        node = child;
        result = child;
        break;
      }
    }
  }
  return result;
}

// The chain is gathered from the symbol upward and read in reverse. The root is left out because
// it has no parent, which matches FindByQualifiedName, where the first part is sought among the
// root's children.
std::unique_ptr<delphi::TDelphiQualifiedName> TSourceSymbol::TreePath() const {
  std::vector<const TSourceSymbol*> chain;
  for (const TSourceSymbol* symbol = this; symbol->Parent_ != nullptr; symbol = symbol->Parent_) chain.push_back(symbol);
  auto path = std::make_unique<delphi::TDelphiQualifiedName>();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path->AddPart((*it)->Name_);
  return path;
}

// For a symbol C in U in P below the root this gives "P::U::C". The loop stops before the root's
// name; called on the root itself, it gives the root's own name.
std::string TSourceSymbol::RosePathName() const {
  std::string text = Name_;
  for (const TSourceSymbol* ancestor = Parent_; ancestor != nullptr && ancestor->Parent_ != nullptr;
       ancestor = ancestor->Parent_) {
    text = ancestor->Name_ + "::" + text;
  }
  return text;
}

std::string TSourceSymbol::GetQualifiedNameText() const {
  const std::unique_ptr<delphi::TDelphiQualifiedName> name = QualifiedName();
  return name ? name->GetText() : std::string();
}

// With base "Foo" and an empty suffix, if Foo and Foo2 both have model items the answer is "Foo3".
// The suffix takes part in the search only and is not in the result. A child without a model item
// does not block its name, nor does an obsolete one, which the search skips.
std::string TSourceSymbol::MakeUniqueName(const std::string& base, const std::string& suffix) const {
  std::string name = base;
  int n = 1;
  TSourceSymbol* found = SearchChildren(name + suffix, TSourceSymbol::Class());
  while (found != nullptr && found->GetRoseItem()) {
    ++n;
    name = base + std::to_string(n);
    found = SearchChildren(name + suffix, TSourceSymbol::Class());
  }
  return name;
}

// The cast gives null both when the unit has no Delphi item and when that item is not a source
// file; either way the file on top of the stack is used, so the answer can then depend on which
// file is current.
delphi::TDelphiSourceFile* TSourceSymbol::SourceFile() {
  if (TSourceSymbol* unit = EnclosingUnit()) {
    if (auto* file = dynamic_cast<delphi::TDelphiSourceFile*>(unit->GetDelphiItem())) return file;
  }
  if (delphi::theSourceFileStack) return delphi::theSourceFileStack->Top();
  return nullptr;
}

std::string TSourceSymbol::ToModelText(std::string_view delphiText) {
  const delphi::TDelphiSourceFile* file = SourceFile();
  return file != nullptr ? file->TextToUtf8(delphiText) : plat::EncodedToUtf8(delphiText, plat::TextEncoding::Utf8);
}

std::string TSourceSymbol::ToDelphiText(std::string_view modelText) {
  const delphi::TDelphiSourceFile* file = SourceFile();
  return file != nullptr ? file->TextFromUtf8(modelText) : std::string(modelText);
}

// ---- plain routines

void CheckRoseItem(const TSourceSymbol& symbol, const rose::Item& item) {
  // Empty items pass, so a symbol that has no model side is no error. The description is built
  // only when raising.
  if (item && rose::theRoseUtilities->IsDeadItem(item)) {
    throw EObsoleteSymbol("A Rose object has been deleted for " + symbol.Description());
  }
}

// The message is put together only on failure, so a passing check costs no string work. A null
// symbol is allowed and leaves out the class name.
void SymbolCheck(const TSourceSymbol* symbol, bool condition, std::string_view text) {
  if (condition) return;
  core::InternalCheck(false, symbol != nullptr ? std::string(symbol->ClassName()) + ": " + std::string(text)
                                               : std::string(text));
}

}  // namespace tw::symbols
