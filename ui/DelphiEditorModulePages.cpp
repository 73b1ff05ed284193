// The item editor's Detail pages of components and association roles: a module's kind and source
// file, kept in step with its mirrored package and its unit's class on a rename; a role's supplier
// and cardinality, the role moving to a new association when its supplier class changes.

#include "core/EventLogger.h"
#include "rose/DelphiModelProperties.h"
#include "ui/DelphiEditorFm.h"
#include "ui/DelphiEditorProperties.h"

namespace tw::ui {

namespace props = rose::DelphiModelProperties;

namespace {

rose::TRoseUtilities& U() { return *rose::theRoseUtilities; }

// Asked for at each use rather than kept, so the lookups below work on the model that is current
// at that moment.
rose::Model CurrentModel() { return rose::theRoseApplication.CurrentModel(); }

bool IsBlank(const std::string& text) { return core::TrimText(text).empty(); }

}  // namespace

// ----- modules

void TDelphiEditorFm::LoadModule() {
  SetEditorCaption("Component Editor");
  const rose::Module module = RoseItem.As<rose::Module>();
  generalNameValue->SetText(module.Name());
  // The context is a package when the component mirrors one. Otherwise this is empty and the
  // component is handled alone.
  const rose::Category mirror = Context.TryAs<rose::Category>();
  // For a mirrored component the package holds the documentation that counts: it is shown here,
  // and SaveModule writes to the package.
  generalDocumentationValue->SetText(mirror ? mirror.Documentation() : module.Documentation());
  generalTypeLabel->SetVisible(false);
  generalTypeValue->SetVisible(false);
  ShowVisibilityBox(false);
  moduleComponentKindValue->SetItemIndex(
      static_cast<int>(props::TextToUnitKind(props::GetToolProperty(module, props::kComponentKind))));
  moduleSourceFileValue->SetText(U().GetModuleSourceFile(module));
}

void TDelphiEditorFm::moduleSourceFileBrowseClick(plat::TObject*) {
  SourceFileBrowseDialog->SetFilter("Module File|*.*");
  // Cancelling leaves the box as it was, and a chosen file reaches the model only through
  // SaveModule.
  if (SourceFileBrowseDialog->Execute()) moduleSourceFileValue->SetText(SourceFileBrowseDialog->FileName());
}

// Relies on the module already bearing its new name while ItemName still holds the old one. When
// Shapes becomes Figures, the package is named Figures and an assigned class Shapes follows, but a
// class TCircle keeps its name.
void TDelphiEditorFm::SaveModule() {
  rose::Module module = RoseItem.As<rose::Module>();
  rose::Category mirror = Context.TryAs<rose::Category>();
  if (mirror) {
    mirror.SetDocumentation(DocumentationToSave(mirror.Documentation()));
    mirror.SetName(module.Name());
    // The unit's class follows the unit's new name; a namesake in "Deleted Items" stays as it is.
    for (rose::Class cls : module.GetAssignedClasses()) {
      if (!U().IsClassInDeletedItems(cls) && core::theDelphiUtilities->SameText(cls.Name(), ItemName)) {
        cls.SetName(module.Name());
      }
    }
  }
  const std::string kindText = moduleComponentKindValue->Text();
  SetChoiceProperty(module, props::kComponentKind, kindText, props::TextToUnitKind);
  // Compared letter for letter, unlike the property above, so the stereotype takes the combo's
  // spelling even when the property already read as the same kind and was left alone.
  if (module.Stereotype() != kindText) module.SetStereotype(kindText);
  U().SetModuleSourceFile(module, moduleSourceFileValue->Text());
  Refresh(RoseItem, rose::Item());
}

// ----- roles

void TDelphiEditorFm::LoadRole() {
  SetEditorCaption("Role Editor");
  const rose::Role role = RoseItem.As<rose::Role>();
  // SaveRole looks at whether this box is visible to decide if the visibility is to be written.
  ShowVisibilityBox(U().IsPlainClass(U().RoleOwnerClass(role)));
  generalNameValue->SetText(role.Name());
  generalTypeLabel->SetVisible(false);
  generalTypeValue->SetVisible(false);
  setVisibilityValue(role.ExportControl());
  generalDocumentationValue->SetText(role.Documentation());
  FillSupplierCategories();
  // Must be reset before SetSupplierCategory runs. That method returns early for an unchanged
  // category, so a second role with the same supplier package would be left with the class list
  // emptied just below.
  SupplierCategory = rose::Category();
  roleSupplierClassValue->ClearItems();
  roleSupplierClassValue->SetText("");
  const rose::Class supplier = role.GetClass();
  if (supplier) {
    SetSupplierCategory(supplier.ParentCategory());
    roleSupplierClassValue->SetText(supplier.Name());
  } else {
    // Without a class in the model the role can still name its supplier as text, and that name is
    // shown. The unit box then stays blank.
    roleSupplierClassValue->SetText(U().SupplierIdentifier(rose::Item(), role.SupplierName()));
  }
  if (SupplierCategory) roleSupplierUnitValue->SetText(U().CategoryQualifiedName(SupplierCategory));
  roleCardinalityValue->SetText(U().ArrayRangeOrCardinality(role));
}

void TDelphiEditorFm::FillSupplierCategories() {
  roleSupplierUnitValue->ClearItems();
  roleSupplierUnitValue->SetText("");
  const rose::Category root = CurrentModel().RootCategory();
  // Depth first from the root; "Deleted Items" and all below it are left out.
  std::vector<rose::Category> pending{root};
  while (!pending.empty()) {
    const rose::Category category = pending.back();
    pending.pop_back();
    if (U().IsDeletedItems(category)) continue;
    // A package without classes cannot supply one and is not offered, but its children are still
    // visited.
    if (category.Classes().Count() > 0) roleSupplierUnitValue->AddItem(U().CategoryQualifiedName(category));
    const rose::Collection<rose::Category> children = category.Categories();
    // Pushed from last to first because the stack is emptied from its end: with children A, B and
    // C, A is taken next and its whole subtree is listed before B.
    for (int i = children.Count(); i >= 1; --i) pending.push_back(children.GetAt(i));
  }
}

// A blank name means the root. Otherwise the name is tried below "Logical View" first and then as
// it stands. Among several matches the first one with classes wins; if none has classes the first
// match is returned, and if nothing matches the result is empty.
rose::Category TDelphiEditorFm::FindSupplierCategory(const std::string& name) const {
  const rose::Model model = CurrentModel();
  if (IsBlank(name)) return model.RootCategory();
  rose::Collection<rose::Category> found = model.FindCategories("Logical View::" + name);
  if (found.Count() == 0) found = model.FindCategories(name);
  const int count = found.Count();
  for (int i = 1; i <= count; ++i) {
    const rose::Category category = found.GetAt(i);
    if (category.Classes().Count() > 0) return category;
  }
  return count > 0 ? found.GetAt(1) : rose::Category();
}

void TDelphiEditorFm::SetSupplierCategory(const rose::Category& category) {
  // An unknown name, such as one half typed, keeps the last category and its class list. An
  // unchanged category spares the list a rebuild.
  if (!category || category.Is(SupplierCategory)) return;
  SupplierCategory = category;
  // Kept aside and put back so that the class name in the box survives the change of list.
  const std::string text = roleSupplierClassValue->Text();
  roleSupplierClassValue->ClearItems();
  for (const rose::Class& cls : category.Classes()) roleSupplierClassValue->AddItem(cls.Name());
  roleSupplierClassValue->SetText(text);
}

void TDelphiEditorFm::roleSupplierUnitValueChange(plat::TObject*) {
  SetSupplierCategory(FindSupplierCategory(roleSupplierUnitValue->Text()));
}

// The chosen package is searched first, so its class wins over a namesake elsewhere; only then is
// the whole model searched and its first match taken.
rose::Class TDelphiEditorFm::FindSupplierClass(const std::string& name) const {
  if (SupplierCategory) {
    const rose::Class found = SupplierCategory.Classes().GetFirst(name);
    if (found) return found;
  }
  const rose::Collection<rose::Class> classes = CurrentModel().FindClasses(name);
  return classes.Count() > 0 ? classes.GetAt(1) : rose::Class();
}

void TDelphiEditorFm::SaveRole() {
  rose::Role role = RoseItem.As<rose::Role>();
  const rose::Class supplier = FindSupplierClass(roleSupplierClassValue->Text());
  rose::Item refreshed = role;
  if (!supplier.Is(role.GetClass())) {
    if (supplier) {
      const std::string roleName = role.Name();
      const rose::Class owner = U().RoleOwnerClass(role);
      // The name and owner are read before this call because the new association needs them and
      // the cleared role can no longer be relied on for them.
      U().ClearRole(role);
      role = U().AddAssociation(roleName, owner, supplier);
      role.SetDocumentation(generalDocumentationValue->Text());
      // The editor must now hold the new role; otherwise its later work would go to the cleared
      // one.
      RoseItem = role;
      // The new role is not in the trees yet, so its owner is refreshed and the role selected as
      // its child.
      refreshed = owner;
    } else {
      core::theEventLog->Warning("Supplier Class not found, no change made to role");
    }
  }
  if (generalVisibilityBox->Visible()) SaveVisibility(role, role.ExportControl());
  const std::string cardinality(core::TrimText(roleCardinalityValue->Text()));
  U().SetArrayRange(role, cardinality, U().IsMultipleCardinality(cardinality));
  Refresh(refreshed, role);
}

}  // namespace tw::ui
