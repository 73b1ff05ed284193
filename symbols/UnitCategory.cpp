// The unit's own category in the logical view and its unit-level class: found, made when the
// model is to hold them, and kept in the design context and in UnitClass.

#include "core/EventLogger.h"
#include "core/FeatureMapping.h"
#include "rose/RoseUtilities.h"
#include "symbols/PackageSymbol.h"
#include "symbols/UnitSymbol.h"

namespace tw::symbols {

namespace {

bool UnitMembersOn() {
  return core::theFeatureMapping == nullptr || core::theFeatureMapping->IsEnabled(core::TFeature::UNIT_ATTRIBUTES) ||
         core::theFeatureMapping->IsEnabled(core::TFeature::UNIT_OPERATIONS);
}

}  // namespace

rose::Class TUnitSymbol::FirstModuleClass() {
  const rose::Module module = GetModule();
  if (!module) return rose::Class();
  const rose::Collection<rose::Class> classes = module.GetAssignedClasses();
  for (int i = 1; i <= classes.Count(); ++i) {
    const rose::Class cls = classes.GetAt(i);
    if (!rose::theRoseUtilities->IsClassInDeletedItems(cls)) return cls;
  }
  return rose::Class();
}

void TUnitSymbol::FindUnitCategory() {
  if (!Context_->GetCategory()) {
    if (const rose::Class first = FirstModuleClass()) {
      const rose::Category category = first.ParentCategory();
      if (NameIs(category.Name())) {
        Context_->SetCategory(category);
      } else {
        Context_->SetCategory(rose::theRoseUtilities->FindCategory(category, Name()));
      }
    }
  }
  if (!Context_->GetCategory()) {
    TPackageSymbol* package = GetPackage();
    if (package == nullptr) return;
    if (const rose::Category packageCategory = package->GetCategory()) {
      Context_->SetCategory(rose::theRoseUtilities->FindCategory(packageCategory, Name()));
    }
  }
}

void TUnitSymbol::EnsureUnitCategory() {
  FindUnitCategory();
  if (Context_->GetCategory()) return;
  rose::Category parent;
  if (TPackageSymbol* package = GetPackage()) parent = package->GetOrCreateCategory();
  if (const rose::Class first = FirstModuleClass()) parent = first.ParentCategory();
  SymbolCheck(this, static_cast<bool>(parent), "EnsureUnitCategory: no category to hold the unit's");

  // The model makes no category beside a class of the same name: a unit-level class in the way
  // steps aside under a free temporary name while the category is made, then moves into it.
  rose::Class unitClass = UnitClass_;
  const bool inTheWay = unitClass && unitClass.ParentCategory().Is(parent);
  if (!inTheWay) {
    Context_->EnsureCategory(parent, Name(), rose::TRoseUtilities::kUnitStereotype);
    return;
  }
  // A refused change must not leave the class under its temporary name (the next run would make
  // a second class of the unit's name), so the package is checked before the rename and the name
  // is given back when a later step fails.
  rose::theRoseUtilities->CheckModifiable(parent);
  const std::string originalName = unitClass.Name();
  unitClass.SetName(rose::theRoseUtilities->UniqueNameInCategory(Name() + "_<temp>", parent));
  try {
    Context_->EnsureCategory(parent, Name(), rose::TRoseUtilities::kUnitStereotype);
    Context_->GetCategory().RelocateClass(unitClass);
    unitClass.SetName(Name());
    unitClass.SetStereotype(rose::TRoseUtilities::kUnitStereotype);
  } catch (...) {
    try {
      unitClass.SetName(originalName);
    } catch (...) {
      // The first failure is the one reported.
    }
    throw;
  }
}

rose::Category TUnitSymbol::GetCategory() { return Context_->GetCategory(); }

rose::Category TUnitSymbol::GetUnitCategory() {
  EnsureUnitCategory();
  return GetCategory();
}

void TUnitSymbol::GetOrCreateUnitClass() {
  if (!UnitClass_) {
    const rose::Module module = GetModule();
    if (module) {
      const rose::Collection<rose::Class> classes = module.GetAssignedClasses();
      for (int i = 1; i <= classes.Count(); ++i) {
        const rose::Class cls = classes.GetAt(i);
        if (rose::theRoseUtilities->IsClassInDeletedItems(cls)) continue;
        if (!core::theDelphiUtilities->SameText(rose::theRoseUtilities->ItemIdentifier(cls, true), Name())) continue;
        Context_->SetCategory(cls.ParentCategory());
        SetUnitClass(cls);
        break;
      }
    }
    if (!UnitClass_) {
      const rose::Category category = GetUnitCategory();
      rose::theRoseUtilities->CheckModifiable(category);
      if (const rose::Class found = rose::theRoseUtilities->FindClass(category, Name())) SetUnitClass(found);
      if (!UnitClass_ && UnitMembersOn()) {
        rose::Class created = rose::theRoseUtilities->FindOrAddClass(category, Name());
        SetUnitClass(created);
        created.SetDocumentation("Associated with the " + Name() + " unit to hold its unit-level" +
                                 " var, procedure and function declarations.");
      }
    }
    if (UnitClass_ && module && !UnitClass_.GetAssignedModules().Exists(module)) UnitClass_.AddAssignedModule(module);
  }
  if (UnitClass_) UnitClass_.SetStereotype(rose::TRoseUtilities::kUnitStereotype);
}

rose::Class TUnitSymbol::GetUnitClass() {
  GetOrCreateUnitClass();
  CheckRoseItem(*this, UnitClass_);
  return UnitClass_;
}

void TUnitSymbol::SetUnitClass(const rose::Class& roseClass) {
  if (rose::theRoseUtilities->IsLiveItem(roseClass) && rose::theRoseUtilities->IsLiveItem(UnitClass_) &&
      !roseClass.Is(UnitClass_)) {
    core::theEventLog->Warning("Class " + UnitClass_.GetQualifiedName() + "\r" + "and class " +
                               roseClass.GetQualifiedName() + "\r" + "are both associated with " + Description() +
                               "\r" + "Using the latter.");
  }
  if (UnitClass_) UnregisterRoseItem(this, UnitClass_);
  if (roseClass) RegisterRoseItem(this, roseClass);
  UnitClass_ = roseClass;
}

}  // namespace tw::symbols
