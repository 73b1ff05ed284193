#pragma once
// A package symbol stands for one folder level of the Delphi project and, in the model, for a
// subsystem of the component view together with the category of the logical view that mirrors it.
// It holds the unit symbols of its folder, its sub-packages and the type symbols of classes of its
// category that belong to no unit. Its model item is the subsystem; its Delphi item is the project
// (or none while no unit of the project lies in or below it). The category is held by the
// package's design context, which enters it in the model-item map for the package.
//
// This is the part of the package that units build on: the child sets, the subsystem and the
// category, the lookups, the model side of a package made from the code, and the placing of a unit
// by its folders.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rose/DesignContext.h"
#include "rose/DesignContextOwner.h"
#include "symbols/SourceSymbol.h"
#include "symbols/SymbolSet.h"

namespace tw::delphi {
class TDelphiUnit;
}

namespace tw::symbols {

class TPackageSymbol : public TSourceSymbol, public rose::TDesignContextOwner {
 public:
  explicit TPackageSymbol(std::string name);
  // Frees the units, the sub-packages, the types and the design context, then the base goes.
  ~TPackageSymbol() override;

  // Packages keep the model's names: a package made for a subsystem is not renamed.
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  int32_t ChildCount() const override;
  TSourceSymbol* ChildAt(int32_t index) const override;
  std::string DelphiName() const override { return Name(); }
  // The package's own name alone: enclosing packages take no part.
  std::unique_ptr<delphi::TDelphiQualifiedName> QualifiedName() const override;
  std::string PreviewText() override;
  std::string SourceText() override { return PackageDirectory(); }
  // By exact class: a package or namespace of this name is the package itself; units (for the
  // unit and namespace classes) and logical-view types (for the type class) are sought here and
  // then in every sub-package that is not obsolete.
  TSourceSymbol* FindChild(std::string_view name, const TSymbolClass& symbolClass) const override;
  // A package does not look outward.
  TSourceSymbol* FindInScope(std::string_view name, const TSymbolClass& symbolClass) override {
    return FindChild(name, symbolClass);
  }
  TSourceSymbol* EnclosingPackage() override { return this; }
  TSourceSymbol* EnclosingUnit() override { return this; }
  void UpdateDiffers() override { SetDiffers(false); }
  void TakeDelphiItem(TSourceSymbol& other) override;
  // The units of the subsystem's modules, the packages of its sub-subsystems ("Deleted Items"
  // left out), then the category looked up.
  void AddRoseChildren() override;
  void ClearChildren() override;
  // Packages are neither removed from the model nor commented out.
  void DeleteRoseItem() override {}
  void CommentOutDelphiItem() override {}
  std::string Description() const override;
  // The subsystem of the name under the parent's, found or added; the category likewise; the new
  // category shown on the parent's diagram.
  void CreateRoseItem() override;
  void UpdateRoseItem() override { EnsureCategory(); }
  // No code is written for a package: its Delphi item is the project.
  void CreateDelphiItem() override;
  void UpdateDelphiItem() override {}
  // The subsystem, then the category, must be loaded and modifiable.
  void CheckRoseModifiable() override;
  void ReverseEngineerTree() override;

  rose::Subsystem GetSubsystem() const;
  void SetSubsystem(const rose::Subsystem& subsystem) { SetRoseItem(subsystem); }
  // FindCategory, then the design context's category (EObsoleteSymbol when it was deleted).
  rose::Category GetCategory();
  void SetCategory(const rose::Category& category) { Context_->SetCategory(category); }
  // The category of the package's name in the parent's category, found but never made.
  void FindCategory();
  // Missing categories are made from the top down.
  void EnsureCategory();
  rose::Category GetOrCreateCategory();
  void AddCategoryToDiagram(const rose::Category& category) { Context_->AddCategoryToDiagram(category); }
  void SetDelphiProject(delphi::TDelphiProject* project);
  // The parent as a package; none for the tree itself.
  TPackageSymbol* ParentPackage() const;
  // The project's root folder and the package names from the top down, each with a backslash.
  std::string PackageDirectory();
  // Places a unit in the sub-package of each folder name from the level on (1-based), made when
  // missing; at the last level the unit symbol is made here.
  void AddSourceFileByPath(const std::vector<std::string>& folders, std::size_t level, delphi::TDelphiUnit* unit);
  // A package for a category that no symbol holds yet, in the state "created in this pass", with
  // the category as its own; none when the map knows the category already.
  static TPackageSymbol* CreateForCategory(const rose::Category& category, TSourceSymbol& parent, TSymbolSet& set);
  // The classes of the category that no unit claimed become types here; each sub-category that no
  // package claimed ("Unresolved References" and "Deleted Items" left out) becomes a sub-package
  // reading its own classes.
  void AddCategoryClasses(const rose::Category& category);

  rose::TDesignContext& Context() { return *Context_; }

  // ---- the design context's owner
  std::string ContextDescription() const override { return Description(); }
  void CheckContextCategory(const rose::Category& category) const override { CheckRoseItem(*this, category); }
  void RegisterContextCategory(const rose::Category& category) override { RegisterRoseItem(this, category); }
  void UnregisterContextCategory(const rose::Category& category) override { UnregisterRoseItem(this, category); }

  TSymbolSet Units;
  TSymbolSet SubPackages;
  TSymbolSet Types;

 protected:
  // Frees the children and the design context now: a root that owns the model-item map calls it
  // before its map goes.
  void FreeContents();
  // The design context goes (its category leaves the map) and a new, empty one takes its place.
  void ResetContext();
  // The design context goes without a successor: the tree's teardown before a rebuild.
  void DropContext() { Context_.reset(); }

 private:
  std::unique_ptr<rose::TDesignContext> Context_;
};

}  // namespace tw::symbols
