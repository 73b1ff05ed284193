// The model utilities' lookups by name, the correspondence of the logical and the component view,
// modules with their source files, and the order of classes.

#include <algorithm>

#include "core/EventLogger.h"
#include "platform/files/Paths.h"
#include "rose/DelphiModelProperties.h"
#include "rose/DelphiProjectChooser.h"
#include "rose/RoseUtilities.h"

namespace tw::rose {
namespace {

const core::TDelphiUtilities& Delphi() { return *core::theDelphiUtilities; }

// The first item of the collection whose name equals name without regard to case; the count is
// asked anew for each position.
template <class T>
T FindByName(const Collection<T>& items, const std::string& name) {
  // Positions start at 1, so the loop runs up to and including Count().
  for (int i = 1; i <= items.Count(); ++i) {
    T item = items.GetAt(i);
    if (Delphi().SameText(item.Name(), name)) return item;
  }
  // A miss gives a default-constructed item, which tests as false; the FindOrAdd methods rely on
  // this to decide whether to add.
  return T();
}

// The file's extension with its dot ("" when none), the folder part left out.
std::string Extension(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/");
  const std::size_t dot = path.find_last_of('.');
  // A dot before the last separator belongs to a folder: in "C:\v1.2\readme" the dot is at 5 and
  // the separator at 7, so there is no extension.
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return {};
  return path.substr(dot);
}

// GetModuleSourceFile and SetModuleSourceFile share this test, so what one reports as the source
// is what the other replaces; attached files with other extensions are left alone.
bool IsDelphiSourceFile(const std::string& path) {
  const std::string extension = Extension(path);
  return Delphi().SameText(extension, ".dpr") || Delphi().SameText(extension, ".pas") ||
         Delphi().SameText(extension, ".dpk");
}

// The first of Base, Base2, Base3, ... for which neither finder finds an item. A candidate the
// second finder moved on is tried against the first again, so the answer is free in both.
template <class FirstFinder, class SecondFinder>
std::string UniqueName(const std::string& base, FirstFinder first, SecondFinder second) {
  // Example: Base is taken for the first finder and Base2 for the second. The first moves the
  // candidate to Base2, the second to Base3, and the loop then asks the first about Base3 before
  // it is returned.
  std::string candidate = base;
  int counter = 1;
  auto next = [&] {
    ++counter;
    candidate = base + std::to_string(counter);
  };
  for (;;) {
    while (first(candidate)) next();
    bool moved = false;
    while (second(candidate)) {
      next();
      moved = true;
    }
    if (!moved) return candidate;
  }
}

}  // namespace

// ----- lookups -----

Class TRoseUtilities::FindClass(const Category& category, const std::string& name) const {
  return FindByName(category.Classes(), name);
}

// The match ignores case, so asking for "tfoo" returns an existing "TFoo" with its spelling
// unchanged instead of adding a second class.
Class TRoseUtilities::FindOrAddClass(Category category, const std::string& name) const {
  Class found = FindClass(category, name);
  return found ? found : category.AddClass(name);
}

Category TRoseUtilities::FindCategory(const Category& category, const std::string& name) const {
  return FindByName(category.Categories(), name);
}

bool TRoseUtilities::CategoryExists(const Category& category, const std::string& name) const {
  return static_cast<bool>(FindCategory(category, name));
}

// Creation goes through CreateCategory, so a miss can end in an exception when a class of that
// name already exists here.
Category TRoseUtilities::FindOrCreateCategory(const Category& category, const std::string& name) const {
  Category found = FindCategory(category, name);
  return found ? found : CreateCategory(category, name);
}

Category TRoseUtilities::CreateCategory(Category parent, const std::string& name) const {
  // A category and a class of one parent may not share a name, compared without case. The test
  // comes before AddCategory, so a refused call leaves the model as it was.
  if (FindClass(parent, name))
    throw tw::Exception("Category " + parent.GetQualifiedName() + kSeparator + name +
                        " could not be created; it conflicts with class " + name);
  Category category = parent.AddCategory(name);
  // A new package starts without the diagrams the host gives it.
  const Collection<ClassDiagram> diagrams = category.ClassDiagrams();
  // Runs from the last diagram to the first, so that a deletion cannot shift the positions still
  // to be visited.
  for (int i = diagrams.Count(); i >= 1; --i) category.DeleteClassDiagram(diagrams.GetAt(i));
  return category;
}

Module TRoseUtilities::FindModule(const Subsystem& subsystem, const std::string& name) const {
  return FindByName(subsystem.Modules(), name);
}

Module TRoseUtilities::FindOrAddModule(Subsystem subsystem, const std::string& name) const {
  Module found = FindModule(subsystem, name);
  return found ? found : subsystem.AddModule(name);
}

Subsystem TRoseUtilities::FindSubsystem(const Subsystem& subsystem, const std::string& name) const {
  return FindByName(subsystem.Subsystems(), name);
}

Subsystem TRoseUtilities::FindOrAddSubsystem(Subsystem subsystem, const std::string& name) const {
  Subsystem found = FindSubsystem(subsystem, name);
  return found ? found : subsystem.AddSubsystem(name);
}

// Both categories and classes are checked, so a name from here passes the conflict test of
// CreateCategory as long as the model does not change in between.
std::string TRoseUtilities::UniqueNameInCategory(const std::string& base, const Category& category) const {
  return UniqueName(
      base, [&](const std::string& name) { return static_cast<bool>(FindCategory(category, name)); },
      [&](const std::string& name) { return static_cast<bool>(FindClass(category, name)); });
}

std::string TRoseUtilities::UniqueNameInSubsystem(const std::string& base, const Subsystem& subsystem) const {
  return UniqueName(
      base, [&](const std::string& name) { return static_cast<bool>(FindSubsystem(subsystem, name)); },
      [&](const std::string& name) { return static_cast<bool>(FindModule(subsystem, name)); });
}

// ----- the logical and the component view -----

Category TRoseUtilities::GetAssociatedCategory(const Subsystem& subsystem) const {
  core::InternalCheck(static_cast<bool>(subsystem), "GetAssociatedCategory: nil subsystem");
  // The recursion ends here, pairing root with root. On the way back each level finds or creates
  // the category of the same name: subsystem A/B below the root yields category A, then B inside
  // it. Asking for the counterpart can therefore change the model.
  if (subsystem.TopLevel()) return subsystem.GetModel().RootCategory();
  return FindOrCreateCategory(GetAssociatedCategory(subsystem.ParentSubsystem()), subsystem.Name());
}

// A module corresponds to a category of its own name, placed inside the category of the subsystem
// that holds it.
Category TRoseUtilities::GetAssociatedCategory(const Module& module) const {
  core::InternalCheck(static_cast<bool>(module), "GetAssociatedCategory: nil module");
  return FindOrCreateCategory(GetAssociatedCategory(module.ParentSubsystem()), module.Name());
}

// The mirror of the subsystem-to-category walk: parents are resolved first, and missing subsystems
// are added level by level.
Subsystem TRoseUtilities::GetAssociatedSubsystem(const Category& category) const {
  core::InternalCheck(static_cast<bool>(category), "GetAssociatedSubsystem: nil category");
  if (category.TopLevel()) return category.GetModel().RootSubsystem();
  return FindOrAddSubsystem(GetAssociatedSubsystem(category.ParentCategory()), category.Name());
}

// Only the last level becomes a module; the categories above it become subsystems.
Module TRoseUtilities::GetAssociatedModule(const Category& category) const {
  core::InternalCheck(static_cast<bool>(category), "GetAssociatedModule: nil category");
  return FindOrAddModule(GetAssociatedSubsystem(category.ParentCategory()), category.Name());
}

Module TRoseUtilities::ModuleOfClass(Class cls) const {
  const Collection<Module> modules = cls.GetAssignedModules();
  // An existing assignment wins over any derived name, and with several the first one counts.
  if (modules.Count() > 0) return modules.GetAt(1);
  const Category category = cls.ParentCategory();
  // Classes of a unit category share that category's module. Elsewhere a class gets a module named
  // after itself: TFoo leads to TFooUnit in the subsystem that matches its category.
  Module module = IsUnitCategory(category) ? GetAssociatedModule(category)
                                           : FindOrAddModule(GetAssociatedSubsystem(category), cls.Name() + "Unit");
  // Language and stereotype are set on a module that was found as well as on a new one.
  module.SetLanguage("Delphi");
  module.SetStereotype(kUnitStereotype);
  // The assignment is recorded so that the next call for this class returns at the top without
  // deriving a name again.
  cls.AddAssignedModule(module);
  return module;
}

// ----- modules and their source files -----

Module TRoseUtilities::CreateModuleForFile(core::TDelphiUnitKind kind, const std::string& name,
                                           const Subsystem& subsystem, const std::string& path) const {
  // Checked before FindOrAddModule, while nothing has yet been added to the subsystem.
  CheckModifiable(subsystem);
  Module module = FindOrAddModule(subsystem, name);
  SetModuleSourceFile(module, path);
  const std::string word = DelphiModelProperties::UnitKindToText(kind);
  // The kind is written twice, as a property and as the stereotype; ModuleUnitKind reads the
  // property back.
  DelphiModelProperties::SetToolProperty(module, DelphiModelProperties::kComponentKind, word);
  module.SetStereotype(word);
  return module;
}

std::string TRoseUtilities::GetModuleSourceFile(const Module& module) const {
  const Collection<FileEntry> files = module.Files();
  for (int i = 1; i <= files.Count(); ++i) {
    const FileEntry entry = files.GetAt(i);
    // Entries with this flag are passed over here and also kept by SetModuleSourceFile, so the two
    // methods agree on which entries count.
    if (entry.Flag4()) continue;
    const std::string path = entry.Path();
    if (IsDelphiSourceFile(path)) return path;
  }
  return {};
}

void TRoseUtilities::SetModuleSourceFile(Module module, const std::string& path) const {
  // An unchanged path returns before the modifiable check, so repeating a call needs no write
  // access. The comparison is exact, so a path differing only in case is attached anew.
  if (GetModuleSourceFile(module) == path) return;
  CheckModifiable(module.ParentSubsystem());
  const Collection<FileEntry> files = module.Files();
  // Backwards, because RemoveFile can shift the entries behind the removed one.
  for (int i = files.Count(); i >= 1; --i) {
    const FileEntry entry = files.GetAt(i);
    if (!entry.Flag4() && IsDelphiSourceFile(entry.Path())) module.RemoveFile(entry);
  }
  // A blank path only detaches: the module is then left without a source file.
  if (!core::TrimText(path).empty()) module.AttachFile(path, 1);
}

core::TDelphiUnitKind TRoseUtilities::ModuleUnitKind(const Module& module) const {
  const std::string word = DelphiModelProperties::GetToolProperty(module, DelphiModelProperties::kComponentKind);
  // The stored kind takes precedence; the extension decides only when it is blank. A library also
  // uses .dpr, so without the property it is read as Program, and a module with no source file is
  // a Unit.
  if (core::TrimText(word).empty()) {
    const std::string extension = Extension(GetModuleSourceFile(module));
    if (Delphi().SameText(extension, ".dpk")) return core::TDelphiUnitKind::Package;
    if (Delphi().SameText(extension, ".dpr")) return core::TDelphiUnitKind::Program;
    return core::TDelphiUnitKind::Unit;
  }
  try {
    return DelphiModelProperties::TextToUnitKind(word);
  } catch (const tw::Exception&) {
    // A word that names no unit kind is treated as a plain unit instead of failing the caller.
    return core::TDelphiUnitKind::Unit;
  }
}

std::string TRoseUtilities::DefaultModuleFileName(const Module& module) const {
  std::string path = TDelphiProjectChooser::GetDefaultDirectory();
  if (path.empty() || !plat::IsPathSeparator(path.back())) path += '/';
  path += module.Name();
  switch (ModuleUnitKind(module)) {
    case core::TDelphiUnitKind::Unit: return path + ".pas";
    case core::TDelphiUnitKind::Program:
    case core::TDelphiUnitKind::Library: return path + ".dpr";
    case core::TDelphiUnitKind::Package: return path + ".dpk";
  }
  // Reached only when the kind holds a value outside the enumerators handled above.
  return path + ".pas";
}

// ----- ordering classes -----

void TClassList::AddClass(const Class& cls) { items_.push_back(std::make_unique<TClassItem>(TClassItem{cls})); }

// Index counts from 1. An index of 0 turns into a huge unsigned position, which at() rejects with
// an exception.
Class TClassList::ClassAt(int index) const { return items_.at(static_cast<std::size_t>(index - 1))->cls; }

int TRoseUtilities::CompareClasses(const TClassItem& a, const TClassItem& b) const {
  const Category categoryA = a.cls.ParentCategory();
  const Category categoryB = b.cls.ParentCategory();
  // Within one category the model's own order decides: positions 2 and 5 give -3, so a comes
  // first. Classes of different categories are ordered by the qualified category name, case
  // included.
  if (categoryA.Is(categoryB)) {
    const Collection<Class> classes = categoryA.Classes();
    return classes.IndexOf(a.cls) - classes.IndexOf(b.cls);
  }
  return categoryA.GetQualifiedName().compare(categoryB.GetQualifiedName());
}

Collection<Class> TRoseUtilities::SortedClasses(const Collection<Class>& classes) const {
  TClassList list;
  for (int i = 1; i <= classes.Count(); ++i) list.AddClass(classes.GetAt(i));
  // Equal items must not count as less, hence the strict comparison with 0. The sort moves the
  // owning pointers, not the items themselves.
  std::sort(list.Items().begin(), list.Items().end(),
            [&](const std::unique_ptr<TClassItem>& a, const std::unique_ptr<TClassItem>& b) {
              return CompareClasses(*a, *b) < 0;
            });
  // The result goes into a new collection, so the caller's collection keeps its order.
  Collection<Class> sorted = NewClassCollection();
  for (int i = 1; i <= list.Count(); ++i) sorted.Add(list.ClassAt(i));
  return sorted;
}

// Order matters: the same classes in another sequence are not the same. Two empty collections are.
bool TRoseUtilities::SameClasses(const Collection<Class>& a, const Collection<Class>& b) const {
  if (a.Is(b)) return true;
  const int count = a.Count();
  if (count != b.Count()) return false;
  for (int i = 1; i <= count; ++i)
    if (!a.GetAt(i).Is(b.GetAt(i))) return false;
  return true;
}

}  // namespace tw::rose
