#pragma once
// Names: a qualified name is a list of simple names separated by "."; name lists are the comma lists
// of uses clauses, heritages and declarations. A qualified name also addresses a symbol.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "delphi/SeparatedItemCollection.h"
#include "delphi/SimpleName.h"

namespace tw::delphi {

class TDelphiSimpleNameList : public TDelphiSeparatedItemCollection {
 public:
  TDelphiSimpleNameList() : TDelphiSeparatedItemCollection(", ") {}
  explicit TDelphiSimpleNameList(std::unique_ptr<TDelphiSimpleName> firstName);

  const char* ClassName() const override { return "TDelphiSimpleNameList"; }

  void Add(std::unique_ptr<TDelphiSimpleName> name) { AddItem(std::move(name)); }
  TDelphiSimpleName* NameAt(int32_t index) const;
};

class TDelphiQualifiedName : public TDelphiSeparatedItemCollection {
 public:
  TDelphiQualifiedName() : TDelphiSeparatedItemCollection(".") {}
  explicit TDelphiQualifiedName(std::unique_ptr<TDelphiSimpleName> firstName);
  // One part per piece between dots: "A..B" gives A, an empty part and B; ".A" an empty part and A;
  // "A." A alone.
  static std::unique_ptr<TDelphiQualifiedName> CreateFromText(std::string_view text);
  // One part holding the whole text, dots included.
  static std::unique_ptr<TDelphiQualifiedName> CreateFromIdentifier(std::string_view text);

  const char* ClassName() const override { return "TDelphiQualifiedName"; }

  void AddPart(std::string_view text);
  void AddPartToken(std::unique_ptr<TDelphiSimpleName> name);
  TDelphiSimpleName* PartAt(int32_t index) const;
  bool PartIs(int32_t index, std::string_view text) const;
  bool SameName(const TDelphiQualifiedName* other) const;
  // A predefined type name, alone or after "System.".
  bool IsPredefinedType() const;
  // One new part holding the whole text replaces all parts, keeping the outer whitespace.
  void ReplaceWithIdentifier(std::string_view text);
};

class TDelphiQualifiedNameList : public TDelphiSeparatedItemCollection {
 public:
  TDelphiQualifiedNameList() : TDelphiSeparatedItemCollection(", ") {}
  explicit TDelphiQualifiedNameList(std::unique_ptr<TDelphiQualifiedName> firstName);

  const char* ClassName() const override { return "TDelphiQualifiedNameList"; }

  void Add(std::unique_ptr<TDelphiQualifiedName> name) { AddItem(std::move(name)); }
  TDelphiQualifiedName* NameAt(int32_t index) const;
};

}  // namespace tw::delphi
