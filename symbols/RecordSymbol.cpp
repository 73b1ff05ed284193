/*
 * Pairs a Delphi record type with a model class and keeps its fields in two sets, one for
 * attributes and one for associations. From the model, attributes and association roles are read
 * in two loops; from the code, a visitor walks the record's members and hands each field name to
 * the member factory along with both sets. The two sets together form the symbol's children.
 */
#include "symbols/RecordSymbol.h"

#include "core/FeatureMapping.h"
#include "delphi/DefinitionVisitor.h"
#include "delphi/ValueName.h"
#include "symbols/MemberFactories.h"
#include "symbols/TypeExportDiffers.h"

namespace tw::symbols {

namespace {

bool FeatureOn(core::TFeature feature) {
  // Without a feature mapping every feature counts as on.
  return core::theFeatureMapping == nullptr || core::theFeatureMapping->IsEnabled(feature);
}

// The field symbols of a record from its code: each name of a field declaration.
class TChildrenVisitor : public delphi::TDelphiDesignItemVisitor {
 public:
  explicit TChildrenVisitor(TRecordSymbol& owner) : Owner(owner) {}
  void VisitDesignItem(delphi::TDelphiDesignItem* item) override {
    auto* field = dynamic_cast<delphi::TDelphiValueName*>(item);
    // Members that are no value names are passed over. For «X, Y: Integer» the names X and Y each
    // get a symbol of their own.
    if (field == nullptr || !FeatureOn(core::TFeature::CLASS_ATTRIBUTES)) return;
    MemberFactories::CreateFieldSymbol(field, Owner, Owner.Attributes, Owner.Associations);
  }
  TRecordSymbol& Owner;
};

}  // namespace

const TSymbolClass& TRecordSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TRecordSymbol>("TRecordSymbol", &TTypeSymbol::Class());
  return cls;
}

TRecordSymbol::~TRecordSymbol() {
  Attributes.Clear();
  Associations.Clear();
}

int32_t TRecordSymbol::ChildCount() const { return TSymbolSet::TotalCount({&Attributes, &Associations}); }

TSourceSymbol* TRecordSymbol::ChildAt(int32_t index) const {
  // Associations follow the attributes. ChildCount must cover the same sets, or walking the
  // children by index would miss some or run past the end.
  return TSymbolSet::GetNthItem(index, {&Attributes, &Associations});
}

void TRecordSymbol::ClearChildren() {
  Attributes.Clear();
  Associations.Clear();
}

void TRecordSymbol::UpdateDiffers() {
  TTypeSymbol::UpdateDiffers();
  // The export test can only add a difference; one found by the base stays.
  if (!GetDiffers()) SetDiffers(TypeExportDiffers(*this));
}

void TRecordSymbol::AddRoseChildren() {
  const rose::Class roseClass = GetRoseClass();
  for (const rose::Attribute& attribute : roseClass.Attributes()) {
    MemberFactories::CreateAttributeFromRose(attribute, *this, Attributes);
  }
  for (const rose::Association& association : roseClass.GetAssociations()) {
    // The member is the role at the far end, seen from this class, since that is the end a field
    // of the record refers to.
    MemberFactories::CreateAssociationFromRose(association.GetOtherRole(roseClass), *this, Associations);
  }
}

void TRecordSymbol::AddDelphiChildren() {
  delphi::TDelphiRecType* type = GetRecType();
  // Without a record type there is nothing to walk, and the symbol simply has no children from the
  // code.
  if (type == nullptr) return;
  TChildrenVisitor visitor(*this);
  type->ForEachMember(visitor);
}

rose::Module TRecordSymbol::GetRoseModule() { return GetUnitSymbol()->GetModule(); }

// The requested visibility is ignored, as the field is added to the record by name and type alone.
delphi::TDelphiValueName* TRecordSymbol::AddField(const std::string& name, const std::string& typeText,
                                                  core::TDelphiVisibility) {
  delphi::TDelphiRecType* type = GetRecType();
  SymbolCheck(this, type != nullptr, "AddField: no record type");
  return type->AddField(name, typeText);
}

std::unique_ptr<delphi::TDelphiType> TRecordSymbol::NewTypeDef() { return delphi::TDelphiRecType::Create(); }

delphi::TDelphiRecType* TRecordSymbol::GetRecType() const {
  delphi::TDelphiTypeDecl* decl = GetTypeDecl();
  // Null stands for a missing declaration as well as for a type that is no record.
  // AddDelphiChildren takes it as empty, AddField as an internal error.
  return decl != nullptr ? dynamic_cast<delphi::TDelphiRecType*>(decl->GetTypeDef()) : nullptr;
}

}  // namespace tw::symbols
