#pragma once
// Tree walks: a visitor is handed the items of a collection in order and may stop the walk.

namespace tw::delphi {

class TDelphiSourceItem;
class TDelphiQualifiedName;

class TDelphiSourceItemVisitor {
 public:
  virtual ~TDelphiSourceItemVisitor() = default;
  virtual void Visit(TDelphiSourceItem* item) = 0;

  // Set by the visitor to stop the walk; tested before each item.
  bool Done = false;
};

// Visits the type names that a type expression contains.
class TDelphiNameVisitor : public TDelphiSourceItemVisitor {
 public:
  // The item must be a qualified name (a failed type conversion otherwise).
  void Visit(TDelphiSourceItem* item) override;
  virtual void VisitName(TDelphiQualifiedName* name) = 0;
};

}  // namespace tw::delphi
