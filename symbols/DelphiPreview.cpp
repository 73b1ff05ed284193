// The previewer: the scratch model and the preview tree, the preview symbol of each kind of model
// item, and the forward run whose result is the preview's text.

#include "symbols/DelphiPreview.h"

#include "core/EventLogger.h"
#include "delphi/SourceFile.h"
#include "delphi/Unit.h"
#include "rose/DelphiModelProperties.h"
#include "symbols/EngineeringStage.h"
#include "symbols/EnumSymbol.h"
#include "symbols/EnumValueSymbol.h"
#include "symbols/MemberFactories.h"
#include "symbols/SourceTree.h"
#include "symbols/SymbolSet.h"
#include "symbols/TypeSymbol.h"

namespace tw::symbols {

namespace {

constexpr char kPreviewRoot[] = "<preview root>";
constexpr char kPreviewProject[] = "PreviewProject";
constexpr char kPreviewUnit[] = "previewUnit";
constexpr char kPreviewClass[] = "previewClass";
constexpr char kPreviewOperation[] = "previewOp";
constexpr char kPlaceholder[] = "temp";

// Line feeds become CR LF, the line break of the host's text boxes.
std::string WithCrLf(const std::string& text) {
  std::string out;
  // The reserve allows for one line feed in every 16 characters; denser text only makes the string
  // grow again. The input must hold bare line feeds: "a\nb" becomes "a\r\nb", but a break that is
  // already CR LF would come out as CR CR LF.
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

std::unique_ptr<TSourceTree> NewPreviewTree(const rose::Subsystem& root) {
  return std::make_unique<TSourceTree>(kPreviewRoot, root, std::make_unique<TDelphiPreviewProject>(kPreviewProject));
}

// ---- the two entries

std::string TDelphiPreviewer::GeneratePreviewImage(const rose::Item& item, bool keepLog) {
  // Clearing comes before the previewer is made, because making it can already log an error, for
  // instance for a kind of item without a preview.
  if (!keepLog) core::theEventLog->Clear();
  core::theEventLog->Inform("Generating code preview image...");
  std::string text;
  {
    // The inner block frees the whole preview world before StatusComplete runs. The text is a copy
    // of its own, so it outlives the tree it was read from.
    std::unique_ptr<TDelphiPreviewer> previewer = CreateForImage(item);
    text = previewer->BuildPreviewImage();
  }
  StatusComplete("Code preview");
  return text;
}

std::string TDelphiPreviewer::PreviewTextFor(const rose::Item& item) {
  std::unique_ptr<TDelphiPreviewer> previewer = CreateForText(item);
  return previewer->BuildPreviewText();
}

// ---- making and freeing

std::unique_ptr<TDelphiPreviewer> TDelphiPreviewer::CreateForImage(const rose::Item& item) {
  // The constructor is private, which std::make_unique cannot reach, so the object is made with
  // new and wrapped at once.
  return std::unique_ptr<TDelphiPreviewer>(new TDelphiPreviewer(item, true));
}

std::unique_ptr<TDelphiPreviewer> TDelphiPreviewer::CreateForText(const rose::Item& item) {
  return std::unique_ptr<TDelphiPreviewer>(new TDelphiPreviewer(item, false));
}

TDelphiPreviewer::TDelphiPreviewer(const rose::Item& item, bool withChildren) {
  // Liveness is settled first, since the kind is asked of a live item only. For a dead one the
  // kind stays Unknown and the symbol stays null, and both Build methods test FValid before they
  // look at the symbol.
  FValid = rose::theRoseUtilities->IsLiveItem(item);
  FElementKind = FValid ? rose::theRoseUtilities->ItemKind(item) : rose::TRoseItemKind::Unknown;
  // An item that is gone previews as such, without an error.
  if (FValid) MakePreviewSymbol(item, withChildren);
}

TDelphiPreviewer::~TDelphiPreviewer() {
  // The three raw pointers lead into the tree, so they are cleared before it goes. The tree is
  // freed before the scratch model is let go, so that no symbol outlives the scratch items it is
  // paired with.
  FPreviewSymbol = nullptr;
  ScratchClass_ = nullptr;
  ScratchUnit_ = nullptr;
  FPreviewTree.reset();
  FScratchModel = rose::Model();
}

void TDelphiPreviewer::MakePreviewSymbol(const rose::Item& item, bool withChildren) {
  using rose::TRoseItemKind;
  switch (FElementKind) {
    case TRoseItemKind::Class:
      FPreviewSymbol = PreviewClass(item.As<rose::Class>(), withChildren);
      return;
    case TRoseItemKind::Attribute:
      FPreviewSymbol = PreviewAttribute(item.As<rose::Attribute>());
      return;
    case TRoseItemKind::Operation:
      FPreviewSymbol = PreviewOperation(item.As<rose::Operation>());
      return;
    case TRoseItemKind::Property:
      FPreviewSymbol = PreviewProperty(item.As<rose::Operation>());
      return;
    case TRoseItemKind::Role:
      FPreviewSymbol = PreviewRole(item.As<rose::Role>());
      return;
    case TRoseItemKind::Module:
      FPreviewSymbol = PreviewModule(item.As<rose::Module>(), withChildren);
      return;
    case TRoseItemKind::Parameter:
      FPreviewSymbol = PreviewParameter(item.As<rose::Parameter>());
      return;
    case TRoseItemKind::EnumValue:
      FPreviewSymbol = PreviewEnumValue(item.As<rose::Attribute>());
      return;
    // These kinds are listed instead of being left to a default label, so that a compiler which
    // warns about unhandled enumerators can point out a newly added kind. They leave
    // FPreviewSymbol null, and BuildText then answers an empty string.
    case TRoseItemKind::Unknown:
    case TRoseItemKind::Category:
    case TRoseItemKind::Subsystem:
    case TRoseItemKind::Enum:
      break;
  }
  core::theEventLog->Error("Code preview not applicable for rose " + item.IdentifyClass() + " items");
}

// ---- the preview world

void TDelphiPreviewer::CreatePreviewTree() {
  // GetPreviewUnit calls this each time, so repeated calls must keep the world that exists: a
  // second model or tree would leave the cached scratch symbols dangling.
  if (FPreviewTree) return;
  FScratchModel = rose::NewModel();
  const rose::Subsystem root = FScratchModel.RootSubsystem();
  FPreviewTree = NewPreviewTree(root);
}

TUnitSymbol* TDelphiPreviewer::GetPreviewUnit(const rose::Module& module) {
  CreatePreviewTree();
  // Only a request without a module may reuse the cached unit. This keeps the hosts of one preview
  // together in a single "previewUnit".
  if (!module && ScratchUnit_ != nullptr) return ScratchUnit_;
  rose::Module unitModule = module;
  if (!unitModule) {
    unitModule = rose::theRoseUtilities->CreateModuleForFile(core::TDelphiUnitKind::Unit, kPreviewUnit,
                                                             FScratchModel.RootSubsystem(), "");
  }
  // Passing the preview symbol class matters: its CreateDelphiItem makes the unit in memory,
  // without a file. The result can be null, which callers have to check.
  TUnitSymbol* unit =
      TUnitSymbol::CreateUnitForModule(unitModule, *FPreviewTree, FPreviewTree->Units, TPreviewUnitSymbol::Class());
  if (!module) ScratchUnit_ = unit;
  return unit;
}

TTypeSymbol* TDelphiPreviewer::GetPreviewTypeSymbol(const rose::Class& cls) {
  // This must come first even when a class is given, because it creates the scratch model that
  // AddClass below needs. The symbol goes into the scratch unit, also for a class from the user's
  // own model.
  TUnitSymbol* unit = GetPreviewUnit(rose::Module());
  SymbolCheck(nullptr, unit != nullptr, "TDelphiPreviewer: no preview unit");
  rose::Class typeClass = cls;
  if (!typeClass) typeClass = FScratchModel.RootCategory().AddClass(kPreviewClass);
  const TTypeSymbolKind kind = TTypeSymbol::KindFromRoseClass(typeClass);
  const TSymbolClass& symbolClass =
      kind == TTypeSymbolKind::Class ? TPreviewClassSymbol::Class() : TTypeSymbol::SymbolClassForKind(kind);
  return TTypeSymbol::CreateForRoseClass(symbolClass, typeClass, *unit, unit->Types);
}

TClassSymbol* TDelphiPreviewer::ScratchClassSymbol() {
  // The symbol is cached under its general type and converted on each call. When the conversion
  // gives null, the member methods below answer null too, and the preview text is empty.
  if (ScratchClass_ == nullptr) ScratchClass_ = GetPreviewTypeSymbol(rose::Class());
  return SymbolAs<TClassSymbol>(ScratchClass_);
}

// ---- the preview symbol of each kind

TSourceSymbol* TDelphiPreviewer::PreviewClass(const rose::Class& cls, bool withMembers) {
  TTypeSymbol* symbol = GetPreviewTypeSymbol(cls);
  // A preview class symbol gets no members when it is paired with its class, so an image has to
  // ask for them here. Type symbols of other kinds are left as CreateForRoseClass made them.
  if (withMembers && symbol != nullptr && TClassSymbol::Class().IsInstance(symbol)) symbol->AddRoseChildren();
  return symbol;
}

TSourceSymbol* TDelphiPreviewer::PreviewModule(const rose::Module& module, bool withChildren) {
  TUnitSymbol* unit = GetPreviewUnit(module);
  if (withChildren && unit != nullptr) unit->AddRoseChildren();
  return unit;
}

TSourceSymbol* TDelphiPreviewer::PreviewAttribute(const rose::Attribute& attribute) {
  TClassSymbol* host = ScratchClassSymbol();
  if (host == nullptr) return nullptr;
  return MemberFactories::CreateAttributeFromRose(attribute, *host, host->Attributes);
}

TSourceSymbol* TDelphiPreviewer::PreviewOperation(const rose::Operation& operation) {
  TClassSymbol* host = ScratchClassSymbol();
  if (host == nullptr) return nullptr;
  rose::Operation hosted = operation;
  // PreviewParameter passes no operation in order to get an empty host. The new "previewOp" then
  // belongs to the scratch class, so parameters can be added to it without touching the user's
  // model.
  if (!hosted) hosted = host->GetRoseClass().AddOperation(kPreviewOperation, "");
  return MemberFactories::CreateOperationFromRose(hosted, *host, host->Operations);
}

TSourceSymbol* TDelphiPreviewer::PreviewProperty(const rose::Operation& property) {
  // A property is shown in its own class, whose read and write members it may name.
  TClassSymbol* owner = SymbolAs<TClassSymbol>(GetPreviewTypeSymbol(property.ParentClass()));
  if (owner == nullptr) return nullptr;
  return MemberFactories::CreatePropertyFromRose(property, *owner, owner->Properties);
}

TSourceSymbol* TDelphiPreviewer::PreviewRole(const rose::Role& role) {
  TClassSymbol* host = ScratchClassSymbol();
  if (host == nullptr) return nullptr;
  return MemberFactories::CreateAssociationFromRose(role, *host, host->Associations);
}

TSourceSymbol* TDelphiPreviewer::PreviewParameter(const rose::Parameter& parameter) {
  TSourceSymbol* operationSymbol = PreviewOperation(rose::Operation());
  if (operationSymbol == nullptr) return nullptr;
  rose::Operation operation = operationSymbol->GetRoseItem().As<rose::Operation>();
  // The placeholder takes position 1 so that the parameter of interest lands at position 2. Both
  // must be in the model before AddRoseChildren, which makes the symbols from what it finds there.
  operation.AddParameter(kPlaceholder, kPlaceholder, "", 1);
  // The parameter is copied, not moved, so the original keeps its place. AddParameter carries only
  // name, type and initial value; documentation and mode have to be set on the copy separately.
  rose::Item copy = operation.AddParameter(parameter.Name(), parameter.Type(), parameter.InitValue(), 2);
  copy.SetDocumentation(parameter.Documentation());
  rose::DelphiModelProperties::SetToolProperty(
      copy, rose::DelphiModelProperties::kMode,
      rose::DelphiModelProperties::GetToolProperty(parameter, rose::DelphiModelProperties::kMode));
  operationSymbol->AddRoseChildren();
  // The operation's children are its parameters, in their order.
  if (operationSymbol->ChildCount() < 2) return nullptr;
  // Child positions count from 1: with "temp" as child 1, the copied parameter is child 2.
  return operationSymbol->ChildAt(2);
}

TSourceSymbol* TDelphiPreviewer::PreviewEnumValue(const rose::Attribute& value) {
  TUnitSymbol* unit = GetPreviewUnit(rose::Module());
  SymbolCheck(nullptr, unit != nullptr, "TDelphiPreviewer: no preview unit");
  // The scratch model exists only once GetPreviewUnit has run, hence the order. The stereotype and
  // the symbol class passed below both come from the Enum kind, so the model class and its symbol
  // agree.
  rose::Class enumClass = FScratchModel.RootCategory().AddClass(kPreviewClass);
  enumClass.SetStereotype(TTypeSymbol::KindName(TTypeSymbolKind::Enum));
  auto* enumeration = SymbolAs<TEnumSymbol>(
      TTypeSymbol::CreateForRoseClass(TTypeSymbol::SymbolClassForKind(TTypeSymbolKind::Enum), enumClass, *unit, unit->Types));
  if (enumeration == nullptr) return nullptr;
  return TEnumValueSymbol::CreateValueFromRose(value, *enumeration, enumeration->Values);
}

// ---- the texts

std::string TDelphiPreviewer::BuildPreviewImage() {
  if (!FValid) return kDeletedImage;
  return WithCrLf(BuildText(true));
}

std::string TDelphiPreviewer::BuildPreviewText() {
  if (!FValid) return kDeletedText;
  return BuildText(false);
}

std::string TDelphiPreviewer::BuildText(bool declaration) {
  if (FPreviewSymbol == nullptr) return "";
  // The forward run has to come before GetDelphiItem, since it is what fills the Delphi item that
  // the text is read from.
  FPreviewSymbol->ForwardEngineerSymbol();
  delphi::TDelphiDesignItem* item = FPreviewSymbol->GetDelphiItem();
  if (item == nullptr) return "";
  // The preview unit's file is current while its text is read, as for any text of a unit.
  std::unique_ptr<delphi::TCurrentSourceFile> current;
  // The guard is declared outside this if so that it is still alive when the return statement
  // reads the text. Without an enclosing unit, or with one whose Delphi item is no source file,
  // the text is read with no file made current.
  if (TSourceSymbol* unit = FPreviewSymbol->EnclosingUnit()) {
    if (auto* file = dynamic_cast<delphi::TDelphiSourceFile*>(unit->GetDelphiItem()))
      current = std::make_unique<delphi::TCurrentSourceFile>(*file);
  }
  return declaration ? item->GetDeclarationText() : item->GetHeadingText();
}

}  // namespace tw::symbols
