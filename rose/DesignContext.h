#pragma once
// The design context of a package or unit symbol: the model category that receives the model items
// made for it, and the class diagram of that category on which new classes are shown. Diagrams are
// used only while the feature switch CLASS_DIAGRAMS is on; which diagram is named by the category's
// "ClassDiagram" model property, which the modeller sets.

#include <string>

#include "rose/DesignContextOwner.h"
#include "rose/RoseItems.h"

namespace tw::rose {

class TDesignContext {
 public:
  // Owner: the symbol that owns the context, not owned; none for a temporary context that only
  // reaches a category's diagram.
  explicit TDesignContext(TDesignContextOwner* owner);
  // Sets the category to none (the owner's map entry goes), swallowing every failure.
  ~TDesignContext();
  TDesignContext(const TDesignContext&) = delete;
  TDesignContext& operator=(const TDesignContext&) = delete;

  // The category; with an owner, a category deleted in the model raises the owner's obsolete error.
  Category GetCategory() const;
  // Makes the category the context's (none allowed). With an owner the category is registered
  // under it instead of the old one, and a warning names both when both are live and differ.
  void SetCategory(const Category& category);
  void RenameCategory(const std::string& text);
  // Finds the sub-category Name of the parent or creates it (with its stereotype, and with its
  // named class diagram when diagrams are on) and shows a created one on the parent's diagram.
  // Raises when the parent may not be modified.
  void EnsureCategory(const Category& parentCategory, const std::string& name, const std::string& stereotype);
  // Looks up the category's named class diagram once; never creates one.
  void EnsureDiagram();
  // Shows a class on the diagram after the classes it relates to, then the views of its relations.
  void AddClassToDiagram(const Class& roseClass);
  void AddCategoryToDiagram(const Category& category);
  // Lays the diagram out when the category was created through this context.
  void LayoutIfCreated();

  bool CreatedCategory() const { return createdCategory_; }
  const ClassDiagram& Diagram() const { return diagram_; }

 private:
  void AddClass(const Class& cls);
  void AddRelationView(const Class& roseClass, const Relation& relation, const Class& supplier, const char* kind);
  void AddAssociationView(const Class& roseClass, const Role& role);
  void ReportMissingView(const char* kind, const Class& roseClass, const Class& supplier) const;
  std::string DiagramQualifiedName() const;

  ClassDiagram diagram_;
  TDesignContextOwner* owner_;
  bool createdCategory_ = false;
  Category category_;
};

}  // namespace tw::rose
