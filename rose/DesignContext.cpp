/*
 * Keeps a symbol's link to its model category and shows new classes and categories on that
 * category's diagram. SetCategory is the one place where the link changes, and it keeps the
 * owner's registration in step. EnsureCategory finds or creates the category and prepares its
 * diagram, while the other diagram operations look the diagram up on demand and do nothing without
 * one. Classes go onto the diagram before their relations, and each relation view is checked
 * afterwards, with a warning in the log if it is absent.
 */
#include "rose/DesignContext.h"

#include "core/EventLogger.h"
#include "core/FeatureMapping.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"

namespace tw::rose {

namespace {

// Diagrams are on unless the switch is off (with no switches made, every feature is on).
bool ClassDiagramsOn() {
  return core::theFeatureMapping == nullptr || core::theFeatureMapping->IsEnabled(core::TFeature::CLASS_DIAGRAMS);
}

std::string DiagramName(const Category& category) {
  // An empty answer means that no diagram is wanted; both callers test for it before searching by
  // name.
  return DelphiModelProperties::GetToolProperty(category, DelphiModelProperties::kClassDiagram);
}

// A class that may be shown: it exists and does not lie in "Deleted Items".
bool Showable(const Class& cls) { return cls && !theRoseUtilities->IsClassInDeletedItems(cls); }

}  // namespace

TDesignContext::TDesignContext(TDesignContextOwner* owner) : owner_(owner) {}

TDesignContext::~TDesignContext() {
  try {
    // An empty category triggers no clash warning and registers nothing, so this only takes the
    // old entry out of the owner's map. The owner is called here and must still be alive.
    SetCategory(Category());
  } catch (...) {
    // A context going away never fails: a category the model no longer answers for keeps its entry.
  }
  owner_ = nullptr;
}

Category TDesignContext::GetCategory() const {
  if (owner_ != nullptr) owner_->CheckContextCategory(category_);
  return category_;
}

void TDesignContext::SetCategory(const Category& category) {
  if (owner_ != nullptr) {
    // Setting the same category again, setting none, or replacing one that is no longer live
    // passes without a warning.
    if (theRoseUtilities->IsLiveItem(category) && theRoseUtilities->IsLiveItem(category_) && !category.Is(category_)) {
      core::theEventLog->Warning("Category " + theRoseUtilities->CategoryQualifiedName(category_) + "\rand category " +
                                 theRoseUtilities->CategoryQualifiedName(category) + "\rare both associated with " +
                                 owner_->ContextDescription() + "\rUsing the latter.");
    }
    // Unregistering comes first. When the same category is set again, the reverse order would
    // remove the entry just made.
    if (category_) owner_->UnregisterContextCategory(category_);
    if (category) owner_->RegisterContextCategory(category);
  }
  category_ = category;
}

void TDesignContext::RenameCategory(const std::string& text) {
  if (category_) category_.SetName(text);
}

void TDesignContext::EnsureCategory(const Category& parentCategory, const std::string& name,
                                    const std::string& stereotype) {
  // Checked even when the category is already known, so a locked parent raises before anything is
  // looked up or created.
  theRoseUtilities->CheckModifiable(parentCategory);
  // A category already set is kept as it is; its name and parent are not compared with the
  // arguments.
  if (category_) return;
  SetCategory(theRoseUtilities->FindCategory(parentCategory, name));
  if (category_) return;

  SetCategory(theRoseUtilities->CreateCategory(parentCategory, name));
  // Set only on this path, never for a category that was found. LayoutIfCreated relies on it to
  // leave the arrangement of existing diagrams alone.
  createdCategory_ = true;
  // Drops a diagram remembered from an earlier category, which would otherwise receive this
  // category's classes.
  diagram_ = ClassDiagram();
  if (ClassDiagramsOn()) {
    const std::string diagramName = DiagramName(category_);
    if (!diagramName.empty()) {
      diagram_ = category_.ClassDiagrams().GetFirst(diagramName);
      if (!diagram_) diagram_ = category_.AddClassDiagram(diagramName);
    }
  }
  if (!stereotype.empty()) category_.SetStereotype(stereotype);

  // Having no owner, this temporary context neither registers the parent category nor removes its
  // map entry when it is destroyed.
  TDesignContext parent(nullptr);
  parent.SetCategory(parentCategory);
  parent.AddCategoryToDiagram(category_);
}

void TDesignContext::EnsureDiagram() {
  if (!category_ || diagram_ || !ClassDiagramsOn()) return;
  const std::string diagramName = DiagramName(category_);
  if (diagramName.empty()) return;
  // A name that is not found leaves diagram_ empty, so the next call searches again; a diagram
  // once found is kept.
  diagram_ = category_.ClassDiagrams().GetFirst(diagramName);
}

void TDesignContext::AddClassToDiagram(const Class& roseClass) {
  EnsureDiagram();
  if (!diagram_ || !roseClass) return;

  // The classes it relates to first, so that the relation views find both ends.
  for (InheritRelation relation : roseClass.GetInheritRelations()) AddClass(relation.GetSupplierClass());
  for (RealizeRelation relation : roseClass.GetRealizeRelations()) AddClass(relation.GetSupplierClass());
  for (Association association : roseClass.GetAssociations()) {
    const Role role = association.GetOtherRole(roseClass);
    // An association that cannot be navigated towards the other class does not bring that class
    // in; AddAssociationView applies the same test before drawing.
    if (role && role.Navigable()) AddClass(role.GetClass());
  }
  for (ClassDependency dependency : roseClass.GetClassDependencies()) AddClass(dependency.GetSupplierClass());
  AddClass(roseClass);

  // The second pass draws inheritance, realization and associations. Class dependencies only
  // brought in their suppliers above and get no explicit view here.
  for (InheritRelation relation : roseClass.GetInheritRelations())
    AddRelationView(roseClass, relation, relation.GetSupplierClass(), "Inherit relation");
  for (RealizeRelation relation : roseClass.GetRealizeRelations())
    AddRelationView(roseClass, relation, relation.GetSupplierClass(), "Realize relation");
  for (Association association : roseClass.GetAssociations())
    AddAssociationView(roseClass, association.GetOtherRole(roseClass));
}

void TDesignContext::AddCategoryToDiagram(const Category& category) {
  EnsureDiagram();
  if (diagram_ && category && !diagram_.Exists(category)) diagram_.AddCategory(category);
}

void TDesignContext::LayoutIfCreated() {
  if (diagram_ && createdCategory_) diagram_.Layout();
}

void TDesignContext::AddClass(const Class& cls) {
  // Uses diagram_ without a test, so callers must have made sure that it is set, as
  // AddClassToDiagram does.
  if (Showable(cls)) diagram_.AddClass(cls);
}

void TDesignContext::AddRelationView(const Class& roseClass, const Relation& relation, const Class& supplier,
                                     const char* kind) {
  // Such a supplier was also kept off the diagram by AddClass, so the view would lack one end. It
  // is skipped without a warning.
  if (!Showable(supplier)) return;
  try {
    diagram_.AddRelationView(relation);
  } catch (...) {
    // The view check below reports a view the host did not add.
  }
  // Success is judged by asking the diagram for the view, which covers both an exception and a
  // call that returned without adding one.
  if (!diagram_.GetViewFrom(relation)) ReportMissingView(kind, roseClass, supplier);
}

void TDesignContext::AddAssociationView(const Class& roseClass, const Role& role) {
  if (!role) return;
  const Class supplier = role.GetClass();
  if (!Showable(supplier) || !role.Navigable()) return;
  const Association association = role.GetAssociation();
  try {
    diagram_.AddAssociation(association);
  } catch (...) {
    // The view check below reports a view the host did not add.
  }
  if (!diagram_.GetViewFrom(association)) ReportMissingView("Association", roseClass, supplier);
}

void TDesignContext::ReportMissingView(const char* kind, const Class& roseClass, const Class& supplier) const {
  core::theEventLog->Warning(std::string(kind) + " from " + roseClass.Name() + " to " + supplier.Name() +
                             " could not be added to diagram.\r" + "It needs to be manually added to diagram \"" +
                             DiagramQualifiedName() + "\"");
}

// The diagram named as a class would be: its category's path, "::" and its own name.
std::string TDesignContext::DiagramQualifiedName() const {
  return theRoseUtilities->CategoryQualifiedName(diagram_.ParentCategory()) + TRoseUtilities::kSeparator +
         diagram_.Name();
}

}  // namespace tw::rose
