// The unit symbol: its lifetime and children, its names and texts, the scope and the uses
// clauses, its file name and the member operations of its unit-level declarations.

#include "symbols/UnitSymbol.h"

#include "core/DelphiUtilities.h"
#include "core/EventLogger.h"
#include "core/FeatureMapping.h"
#include "delphi/DeclSection.h"
#include "delphi/DefinitionVisitor.h"
#include "delphi/Names.h"
#include "delphi/Project.h"
#include "delphi/RoutineBody.h"
#include "delphi/TypeDecl.h"
#include "delphi/Unit.h"
#include "delphi/ValueBinding.h"
#include "rose/RoseUtilities.h"
#include "symbols/MemberFactories.h"
#include "symbols/PackageSymbol.h"
#include "symbols/SymbolProgress.h"
#include "symbols/TypeSymbol.h"

namespace tw::symbols {

namespace {

constexpr char kSystemUnit[] = "System";

// Without a feature mapping a feature counts as on.
bool FeatureOn(core::TFeature feature) {
  return core::theFeatureMapping == nullptr || core::theFeatureMapping->IsEnabled(feature);
}

// The children of a unit from its code: types, variables and routines.
class TChildrenVisitor : public delphi::TDelphiDesignItemVisitor {
 public:
  explicit TChildrenVisitor(TUnitSymbol& owner) : Owner(owner) {}

  // Sorts an item by its run-time class; an item of another class makes nothing. Variables and
  // routine headings depend on their feature, while types and routine bodies are passed on
  // whatever the features say.
  void VisitDesignItem(delphi::TDelphiDesignItem* item) override {
    if (auto* name = dynamic_cast<delphi::TDelphiValueName*>(item)) {
      // Variables only: the names of constants make nothing.
      const auto* binding = dynamic_cast<delphi::TDelphiValueBinding*>(name->GetSection());
      // dynamic_cast of a null section yields null, so a name without a binding or a binding
      // without a section counts as no variable.
      const bool variable = binding != nullptr && dynamic_cast<delphi::TDelphiVarSection*>(binding->GetSection()) != nullptr;
      if (variable && FeatureOn(core::TFeature::UNIT_ATTRIBUTES)) {
        MemberFactories::CreateFieldSymbol(name, Owner, Owner.Attributes, Owner.Associations);
      }
    } else if (auto* typeDecl = dynamic_cast<delphi::TDelphiTypeDecl*>(item)) {
      TTypeSymbol::NewSymbolForDelphiType(typeDecl, Owner, Owner.Types);
    } else if (auto* body = dynamic_cast<delphi::TDelphiRoutineBody*>(item)) {
      MemberFactories::AttachRoutineBody(body, Owner, Owner.Operations);
    } else if (auto* heading = dynamic_cast<delphi::TDelphiRoutineHeading*>(item)) {
      if (FeatureOn(core::TFeature::UNIT_OPERATIONS)) MemberFactories::CreateOperationForRoutine(heading, Owner, Owner.Operations);
    }
  }

  TUnitSymbol& Owner;
};

}  // namespace

const TSymbolClass& TUnitSymbol::Class() {
  // Built on the first call, which builds the base class's entry first, so the initialisation
  // order of statics in different files does not matter.
  static const TSymbolClass cls = TSymbolClass::Of<TUnitSymbol>("TUnitSymbol", &TNamespaceSymbol::Class());
  return cls;
}

TUnitSymbol::TUnitSymbol(std::string name)
    : TNamespaceSymbol(std::move(name)), Context_(std::make_unique<rose::TDesignContext>(this)) {}

// The children go first, while the design context and the unit class are still there; the
// registration of the unit class is given up after both.
TUnitSymbol::~TUnitSymbol() {
  Types.Clear();
  Attributes.Clear();
  Associations.Clear();
  Operations.Clear();
  Context_.reset();
  try {
    // Setting an empty class unregisters the present one. An exception leaving a destructor would
    // end the program, so it has to be caught here.
    SetUnitClass(rose::Class());
  } catch (...) {
    // A class the model no longer answers for: the symbol goes anyway.
  }
  // The file destructor takes any current-file entry of a unit that left the project with it.
  RemovedUnit_.reset();
}

// ---- class operations

TUnitSymbol* TUnitSymbol::CreateUnitForModule(const rose::Module& module, TSourceSymbol& parent,
                                              TSymbolSet& parentSet, const TSymbolClass& symbolClass) {
  // Modules of other kinds get no unit symbol, so callers must expect null.
  if (rose::theRoseUtilities->ModuleUnitKind(module) != core::TDelphiUnitKind::Unit) return nullptr;
  TSymbolProgressScope progress;
  // A module named after its file ("Shapes.pas") stands for the unit Shapes and keeps its name; a
  // name that is no identifier is repaired, the extension kept.
  const std::string name = module.Name();
  const std::size_t dot = name.find_last_of('.');
  // A dot in first place starts no extension: "Shapes.pas" splits at 6 into "Shapes" and ".pas",
  // while ".pas" is taken whole as the name.
  const bool hasExtension = dot != std::string::npos && dot > 0;
  const std::string unitName = hasExtension ? name.substr(0, dot) : name;
  std::string identifier = rose::theRoseUtilities->IdentifierFromName(unitName, "TheUnit", true);
  identifier = parent.MakeUniqueName(identifier, "");
  TSourceSymbol* symbol = symbolClass.FindOrCreateChild(identifier, parent, parentSet, &symbolClass);
  if (symbol != nullptr) {
    symbol->AttachRoseItem(module);
    // The comparison is with the name before it was repaired and made unique, so either change
    // reaches the module. If "Shapes" had become "Shapes1", the module "Shapes.pas" would be
    // renamed "Shapes1.pas".
    if (identifier != unitName) {
      rose::theRoseUtilities->RepairItemName(module, identifier + (hasExtension ? name.substr(dot) : ""), module);
    }
  }
  progress.End();
  return SymbolAs<TUnitSymbol>(symbol);
}

TUnitSymbol* TUnitSymbol::CreateUnitForSourceFile(delphi::TDelphiSourceFile* sourceFile, TPackageSymbol& parent,
                                                  TSymbolSet& parentSet, const TSymbolClass& symbolClass) {
  if (sourceFile == nullptr) return nullptr;
  TSymbolProgressScope progress;
  TUnitSymbol* result = nullptr;
  if (auto* unit = dynamic_cast<delphi::TDelphiUnit*>(sourceFile)) {
    result = SymbolAs<TUnitSymbol>(symbolClass.AddDelphiChild(unit, parent, parentSet, &symbolClass));
    // The project is read from the new symbol, so this has to follow AddDelphiChild.
    if (result != nullptr) parent.SetDelphiProject(result->OwningProject());
  } else {
    const auto* compilationUnit = dynamic_cast<const delphi::TDelphiCompilationUnit*>(sourceFile);
    // A source file that is no compilation unit has no kind to ask for and is reported as a
    // program.
    const core::TDelphiUnitKind kind = compilationUnit != nullptr ? compilationUnit->Kind() : core::TDelphiUnitKind::Program;
    core::theEventLog->Warning(core::theDelphiUtilities->UnitKindToStr(kind) + " files cannot be units:" + "\r" +
                               sourceFile->GetFileName());
  }
  progress.End();
  return result;
}

// Null passes, so CheckUnchanged accepts a unit that has only its model side.
void TUnitSymbol::CheckFileUnchanged(const delphi::TDelphiSourceFile* sourceFile) {
  if (sourceFile != nullptr && sourceFile->IsChanged()) {
    throw EObsoleteSymbol("File has changed: " + sourceFile->GetFileName());
  }
}

// ---- children

int32_t TUnitSymbol::ChildCount() const {
  // ChildCount and ChildAt must list the same sets, since UpdateDiffersTree asks for the children
  // from 1 to ChildCount. A set added here belongs in ChildAt, ClearChildren and the destructor
  // too.
  return TSymbolSet::TotalCount({&Types, &Attributes, &Associations, &Operations});
}

TSourceSymbol* TUnitSymbol::ChildAt(int32_t index) const {
  return TSymbolSet::GetNthItem(index, {&Types, &Attributes, &Associations, &Operations});
}

// MarkForRemap calls this before it lets go of the Delphi unit. The design context and the unit
// class stay, so the unit keeps its place in the model while its children are made anew.
void TUnitSymbol::ClearChildren() {
  Types.Clear();
  Attributes.Clear();
  Associations.Clear();
  Operations.Clear();
}

void TUnitSymbol::AttachRoseItem(const rose::Item& item) {
  if (item) core::theEventLog->Inform("Mapping component " + item.Name());
  TNamespaceSymbol::AttachRoseItem(item);
}

void TUnitSymbol::AttachDelphiItem(delphi::TDelphiDesignItem* item) {
  auto* unit = dynamic_cast<delphi::TDelphiUnit*>(item);
  // Reported only while the symbol has no unit yet, so attaching again stays silent.
  if (unit != nullptr && GetDelphiUnit() == nullptr) core::theEventLog->Inform("Mapping unit " + unit->GetShortName());
  if (unit == nullptr) {
    TNamespaceSymbol::AttachDelphiItem(item);
    return;
  }
  // The unit's name and declarations are read from its own file.
  delphi::TCurrentSourceFile current(*unit);
  TNamespaceSymbol::AttachDelphiItem(item);
}

void TUnitSymbol::AddRoseChildren() {
  const rose::Module module = GetModule();
  const rose::Collection<rose::Class> classes = rose::theRoseUtilities->SortedClasses(module.GetAssignedClasses());
  for (int i = 1; i <= classes.Count(); ++i) {
    const rose::Class cls = classes.GetAt(i);
    if (rose::theRoseUtilities->IsNestedClass(cls) || rose::theRoseUtilities->IsClassInDeletedItems(cls)) continue;
    // The class named after the unit, ignoring case, holds the unit-level declarations, so it
    // becomes the unit class and gets no type symbol. If several classes match, the last one in
    // sorted order stays and SetUnitClass warns of the conflict between live ones.
    if (core::theDelphiUtilities->SameText(rose::theRoseUtilities->ItemIdentifier(cls, true), Name())) {
      SetUnitClass(cls);
      continue;
    }
    // A class that a symbol holds already must not get a second one, so the mapping is given up as
    // out of date.
    if (FindSymbolForRoseItem(cls) != nullptr) throw EObsoleteSymbol("The rose model has changed.");
    TTypeSymbol::NewSymbolForRoseClass(cls, *this, Types);
  }
  // The field is tested directly because GetUnitClass would search for a missing class and might
  // make one, and reading the model should not add to it.
  if (UnitClass_) {
    const rose::Class unitClass = GetUnitClass();
    for (const rose::Attribute& attribute : unitClass.Attributes()) {
      MemberFactories::CreateAttributeFromRose(attribute, *this, Attributes);
    }
    for (const rose::Association& association : unitClass.GetAssociations()) {
      MemberFactories::CreateAssociationFromRose(association.GetOtherRole(GetUnitClass()), *this, Associations);
    }
    for (const rose::Operation& operation : unitClass.Operations()) {
      MemberFactories::CreateOperationFromRose(operation, *this, Operations);
    }
  }
  // Looks the category up without making one; that is left to EnsureUnitCategory, when the model
  // has to hold it.
  FindUnitCategory();
}

// ReMapUnit makes the unit's file current before calling this. The interface section goes first,
// so headings declared there are visited before the bodies in the implementation section.
void TUnitSymbol::AddDelphiChildren() {
  delphi::TDelphiUnit* unit = GetDelphiUnit();
  if (unit == nullptr) return;
  auto visitor = std::make_unique<TChildrenVisitor>(*this);
  unit->GetInterfaceSection()->ForEach(*visitor);
  // With the feature off nothing in the implementation section is visited, neither its private
  // declarations nor its routine bodies.
  if (FeatureOn(core::TFeature::UNIT_IMPLEMENTATION)) unit->GetImplementationSection()->ForEach(*visitor);
}

// ---- names and texts

std::unique_ptr<delphi::TDelphiQualifiedName> TUnitSymbol::QualifiedName() const {
  auto name = std::make_unique<delphi::TDelphiQualifiedName>();
  name->AddPart(Name());
  return name;
}

std::string TUnitSymbol::Description() const { return "unit " + GetQualifiedNameText(); }

std::string TUnitSymbol::PreviewText() {
  // Peeks at the item, because a module deleted in the model is an expected case here and has to
  // be told apart from a live one.
  const rose::Item& module = PeekRoseItem();
  // The wording is the one stored with every model since the first release.
  if (module && !rose::theRoseUtilities->IsLiveItem(module)) return "This component as been deleted.";
  return "Component " + RosePathName();
}

void TUnitSymbol::ShowStatus(std::string_view text) { core::theEventLog->Inform(std::string(text) + " " + Description()); }

void TUnitSymbol::CheckUnchanged() { CheckFileUnchanged(GetDelphiUnit()); }

void TUnitSymbol::UpdateDiffers() {
  // The sides count as differing until shown equal: a missing side or another name returns early
  // and leaves the flag set. Documentation is compared once the names agree.
  SetDiffers(true);
  const rose::Item module = GetRoseItem();
  delphi::TDelphiUnit* unit = GetDelphiUnit();
  if (!module || unit == nullptr) return;
  std::string moduleName = module.Name();
  // The extension is cut as in CreateUnitForModule: "Shapes.pas" has its dot at 6, becomes
  // "Shapes" and matches a unit named shapes, since case is ignored below.
  if (const std::size_t dot = moduleName.find_last_of('.'); dot != std::string::npos && dot > 0) moduleName.resize(dot);
  const std::string identifier =
      rose::theRoseUtilities->IdentifierFromName(moduleName, rose::TRoseUtilities::kDefaultPrefix + module.IdentifyClass(), true);
  if (!core::theDelphiUtilities->SameText(identifier, unit->GetName())) return;
  delphi::TCurrentSourceFile current(*unit);
  SetDiffers(GetRoseDocumentation() != ToModelText(unit->GetDocumentationText()));
}

void TUnitSymbol::TakeDelphiItem(TSourceSymbol& other) {
  TNamespaceSymbol::TakeDelphiItem(other);
  // The category and the unit class are found by the unit's name, so both have to follow when the
  // symbol takes over another's Delphi item.
  Context_->RenameCategory(ToModelText(other.Name()));
  if (rose::Class unitClass = GetUnitClass()) unitClass.SetName(ToModelText(other.Name()));
}

// ---- the two sides

rose::Module TUnitSymbol::GetModule() { return GetRoseItem().As<rose::Module>(); }

delphi::TDelphiUnit* TUnitSymbol::GetDelphiUnit() const { return dynamic_cast<delphi::TDelphiUnit*>(GetDelphiItem()); }

void TUnitSymbol::SetDelphiUnit(delphi::TDelphiUnit* unit) { SetDelphiItem(unit); }

TPackageSymbol* TUnitSymbol::GetPackage() const { return dynamic_cast<TPackageSymbol*>(GetParent()); }

// Looks where UpdateRoseItem writes: in the category if there is one, otherwise in the module.
// UpdateDiffers and UpdateDelphiItem read through here, so the two orders must agree.
std::string TUnitSymbol::GetRoseDocumentation() {
  if (const rose::Category category = GetCategory()) return category.Documentation();
  if (const rose::Module module = GetModule()) return module.Documentation();
  return "";
}

// An existing Delphi unit decides, then the file stored with the module, then a path built from
// the categories. CreateDelphiItem makes no unit when a file already exists at the result, so a
// wrong path here could block it or put the code in the wrong place.
std::string TUnitSymbol::UnitFileName() {
  if (delphi::TDelphiUnit* unit = GetDelphiUnit()) return unit->GetFileName();
  const rose::Module module = GetModule();
  if (!module) return Name() + ".pas";
  std::string fileName = rose::theRoseUtilities->GetModuleSourceFile(module);
  if (!fileName.empty()) return fileName;
  FindUnitCategory();
  rose::Category folderCategory;
  if (const rose::Category own = GetCategory()) {
    // The unit's own category adds no folder: for a unit Shapes whose category lies in Drawing,
    // the directory is that of Drawing.
    folderCategory = own.ParentCategory();
  } else if (const rose::Class first = FirstModuleClass()) {
    folderCategory = first.ParentCategory();
  } else if (TPackageSymbol* package = GetPackage()) {
    folderCategory = package->GetCategory();
  }
  const std::string relative =
      (folderCategory ? rose::theRoseUtilities->CategoryDirectory(folderCategory) : std::string()) + Name() + ".pas";
  delphi::TDelphiProject* project = OwningProject();
  const std::string root = project != nullptr ? project->GetRootFolder() : std::string();
  // Without a project root the path stays relative.
  return root.empty() ? relative : delphi::TDelphiProject::ExpandFileNameIn(relative, root);
}

// ---- scope and uses

TSourceSymbol* TUnitSymbol::FindChild(std::string_view name, const TSymbolClass& symbolClass) const {
  // The unit answers to its own name before its children are asked, provided the class sought
  // fits. A search for a type of the same name therefore goes on to the children. The cast is
  // needed because a const search hands out a symbol that can be changed.
  if (NameIs(name) && symbolClass.IsInstance(this)) return const_cast<TUnitSymbol*>(this);
  return TNamespaceSymbol::FindChild(name, symbolClass);
}

TSourceSymbol* TUnitSymbol::FindInScope(std::string_view name, const TSymbolClass& symbolClass) {
  // The unit's own declarations hide those of the units it uses.
  if (TSourceSymbol* found = FindChild(name, symbolClass)) return found;
  return FindInUsedUnits(name, symbolClass);
}

TSourceSymbol* TUnitSymbol::FindInUsedUnits(std::string_view name, const TSymbolClass& symbolClass) {
  delphi::TDelphiUnit* unit = GetDelphiUnit();
  if (unit == nullptr) return nullptr;
  auto askUnit = [&](std::string_view unitName) -> TSourceSymbol* {
    TSourceSymbol* used = FindUnitByName(unitName);
    // FindChild and not FindInScope: Delphi does not pass on what a used unit itself uses, and two
    // units using each other would make the search endless.
    return used != nullptr ? used->FindChild(name, symbolClass) : nullptr;
  };
  for (const delphi::TDelphiUnitSection* section :
       {static_cast<const delphi::TDelphiUnitSection*>(unit->GetInterfaceSection()),
        static_cast<const delphi::TDelphiUnitSection*>(unit->GetImplementationSection())}) {
    const delphi::TDelphiUsesClause* clause = section != nullptr ? section->GetUsesClause() : nullptr;
    if (clause == nullptr) continue;
    // Runs from last to first, since in Delphi a later unit of a clause hides an earlier one: with
    // "uses A, B" a name declared in both is found in B.
    for (int32_t i = clause->GetUnitCount(); i >= 1; --i) {
      if (TSourceSymbol* found = askUnit(clause->GetUnit(i)->GetName())) return found;
    }
  }
  // Delphi units use System without naming it, so it is asked after the named ones.
  return askUnit(kSystemUnit);
}

TSourceSymbol* TUnitSymbol::FindUnitByName(std::string_view unitName) {
  TSourceSymbol* root = Root();
  // A package of that name is the second choice, when no unit is found.
  if (TSourceSymbol* found = root->FindChild(unitName, TUnitSymbol::Class())) return found;
  return root->FindChild(unitName, TPackageSymbol::Class());
}

void TUnitSymbol::AddUsedUnit(TSourceSymbol* usedUnit, bool inImplementation) {
  delphi::TDelphiUnit* unit = GetDelphiUnit();
  // Delphi uses System implicitly and rejects it in a uses clause, so it is left out.
  if (unit == nullptr || usedUnit == nullptr || usedUnit->Name() == kSystemUnit || usedUnit == Root()) return;
  const std::string name = ToDelphiText(usedUnit->Name());
  delphi::TDelphiUsesClause* interfaceUses = unit->GetInterfaceSection()->GetUsesClause();
  delphi::TDelphiUsesClause* implementationUses = unit->GetImplementationSection()->GetUsesClause();
  if (!inImplementation) {
    // Delphi does not accept a unit in both clauses, so its implementation entry goes before the
    // interface entry is made. An interface entry serves the implementation as well, which is why
    // the other branch adds nothing when either clause has the name.
    if (implementationUses->ContainsUnit(name)) implementationUses->RemoveUnit(name);
    if (!interfaceUses->ContainsUnit(name)) interfaceUses->AddUnit(name);
  } else if (!interfaceUses->ContainsUnit(name) && !implementationUses->ContainsUnit(name)) {
    implementationUses->AddUnit(name);
  }
}

// ---- member operations

delphi::TDelphiValueName* TUnitSymbol::AddField(const std::string& name, const std::string& typeText,
                                                core::TDelphiVisibility visibility) {
  delphi::TDelphiUnit* unit = GetDelphiUnit();
  SymbolCheck(this, unit != nullptr, "AddField: no Delphi unit");
  return unit->AddVariable(name, typeText, visibility, "");
}

core::TDelphiVisibility TUnitSymbol::GetMemberVisibility(delphi::TDelphiDefinition* item) {
  delphi::TDelphiUnit* unit = GetDelphiUnit();
  SymbolCheck(this, unit != nullptr, "GetMemberVisibility: no Delphi unit");
  // For a unit-level declaration, visibility means the section it stands in; SetMemberVisibility
  // therefore moves the declaration.
  return unit->ItemSection(item);
}

void TUnitSymbol::SetMemberVisibility(TSourceSymbol& member, core::TDelphiVisibility visibility) {
  delphi::TDelphiUnit* unit = GetDelphiUnit();
  SymbolCheck(this, unit != nullptr, "SetMemberVisibility: no Delphi unit");
  unit->MoveToSection(member.GetDelphiItem(), visibility);
}

// ---- the current file

bool TUnitSymbol::MakeFileCurrent() {
  delphi::TDelphiUnit* unit = GetDelphiUnit();
  // False means that nothing was pushed, for lack of a unit or because the file is current
  // already. The caller hands the token back to RestoreFile, which then leaves an outer call's
  // entry alone.
  if (unit == nullptr || unit->IsCurrent()) return false;
  unit->SetCurrent();
  // Remembered apart from the Delphi item, because the symbol may let go of its unit before the
  // file is restored, as CommentOutDelphiItem does.
  PushedFile_ = unit;
  return true;
}

void TUnitSymbol::RestoreFile(bool token) {
  if (token && PushedFile_ != nullptr) {
    delphi::TDelphiSourceFile* file = PushedFile_;
    // Cleared before the call, so a failing RestoreCurrent is not tried again for the same entry.
    PushedFile_ = nullptr;
    file->RestoreCurrent();
  }
  // Runs for a false token too, as a removed unit may have been waiting for its file to be popped.
  FreeRemovedUnit();
}

void TUnitSymbol::FreeRemovedUnit() {
  // A removed unit must live as long as its file is current. Within a walk, CommentOutDelphiItem
  // calls this while the file is still pushed and the unit stays; RestoreFile calls it again after
  // the pop and the unit can go.
  if (!RemovedUnit_ || PushedFile_ == RemovedUnit_.get()) return;
  // Code other than MakeFileCurrent can also have made the file current, so the stack itself is
  // asked.
  if (delphi::theSourceFileStack && delphi::theSourceFileStack->Contains(RemovedUnit_.get())) return;
  RemovedUnit_.reset();
}

}  // namespace tw::symbols
