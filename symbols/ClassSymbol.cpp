/*
 * Matches a class's members, kind and heritage list between code and model. Children come from
 * both sides into the same four sets, and method bodies are attached once the operations exist.
 * The updates let the type symbol base work first and go on only while the state is Normal.
 * Towards the model, heritage names become relations and surplus relations are deleted; towards
 * the code, the relations are turned into a fresh list that replaces the old one only if the names
 * differ. UpdateDiffers compares the same properties without changing either side.
 */
#include "symbols/ClassSymbol.h"

#include "core/EventLogger.h"
#include "core/FeatureMapping.h"
#include "delphi/DefinitionVisitor.h"
#include "delphi/Property.h"
#include "delphi/RoutineBody.h"
#include "delphi/Unit.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"
#include "symbols/MemberFactories.h"
#include "symbols/OperationSymbol.h"
#include "symbols/TypeReferences.h"
#include "symbols/UnitSymbol.h"

namespace tw::symbols {

namespace {

namespace props = rose::DelphiModelProperties;

// Without a feature mapping every feature counts as enabled, so members are not dropped just
// because no mapping was set up.
bool FeatureOn(core::TFeature feature) {
  return core::theFeatureMapping == nullptr || core::theFeatureMapping->IsEnabled(feature);
}

// The member symbols of a class from its code.
class TChildrenVisitor : public delphi::TDelphiDesignItemVisitor {
 public:
  explicit TChildrenVisitor(TClassSymbol& owner) : Owner(owner) {}
  void VisitDesignItem(delphi::TDelphiDesignItem* item) override {
    // The kind of item is settled before its feature is tested, so a member whose feature is off
    // is skipped and not offered to the branches below.
    if (auto* field = dynamic_cast<delphi::TDelphiValueName*>(item)) {
      if (FeatureOn(core::TFeature::CLASS_ATTRIBUTES)) {
        MemberFactories::CreateFieldSymbol(field, Owner, Owner.Attributes, Owner.Associations);
      }
    } else if (auto* property = dynamic_cast<delphi::TDelphiProperty*>(item)) {
      if (FeatureOn(core::TFeature::CLASS_PROPERTIES)) {
        MemberFactories::CreatePropertyFromDelphi(property, Owner, Owner.Properties);
      }
    } else if (auto* heading = dynamic_cast<delphi::TDelphiRoutineHeading*>(item)) {
      if (FeatureOn(core::TFeature::CLASS_OPERATIONS)) {
        MemberFactories::CreateOperationForRoutine(heading, Owner, Owner.Operations);
      }
    }
  }
  TClassSymbol& Owner;
};

// The method bodies of the class in the implementation section, each stored in its operation.
class TMethodBodyVisitor : public delphi::TDelphiDesignItemVisitor {
 public:
  explicit TMethodBodyVisitor(TClassSymbol& owner) : Owner(owner) {}
  void VisitDesignItem(delphi::TDelphiDesignItem* item) override {
    auto* body = dynamic_cast<delphi::TDelphiRoutineBody*>(item);
    if (body == nullptr) return;
    delphi::TDelphiClassDecl* decl = Owner.GetClassDecl();
    // The section holds the bodies of all classes in the unit, so a body is taken only if its
    // class name matches this declaration.
    if (decl == nullptr || !core::theDelphiUtilities->SameText(body->GetClassName(), decl->GetName())) return;
    auto* operation = SymbolAs<TOperationSymbol>(MemberFactories::FindOperation(body, Owner));
    if (operation == nullptr) return;
    // The first body found for an operation stays attached; a later one that resolves to the same
    // operation is logged and otherwise ignored.
    if (operation->GetRoutineBody() == nullptr) {
      operation->AttachBody(body);
    } else {
      core::theEventLog->Error("Duplicate method body: " + body->GetHeadingText());
    }
  }
  TClassSymbol& Owner;
};

bool IsInterfaceKind(core::TDelphiClassKind kind) {
  return kind == core::TDelphiClassKind::Interface || kind == core::TDelphiClassKind::DispInterface;
}

// The names of a heritage list joined by commas, for comparing two lists without their layout.
std::string HeritageNames(const delphi::TDelphiHeritage* heritage) {
  // Items are numbered from 1. A list of TBase and IFoo gives "TBase,IFoo" whatever spaces or line
  // breaks stand between them. A missing list and an empty one both give empty text, so they
  // compare as equal.
  std::string text;
  if (heritage == nullptr) return text;
  for (int32_t i = 1; i <= heritage->ItemCount(); ++i) {
    if (i > 1) text += ",";
    text += heritage->NameAt(i)->GetText();
  }
  return text;
}

}  // namespace

const TSymbolClass& TClassSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TClassSymbol>("TClassSymbol", &TTypeSymbol::Class());
  return cls;
}

// The sets are emptied in the destructor body, while all four still exist and the object is still
// a TClassSymbol. Left to the implicit destruction, they would go one by one in reverse order of
// declaration, Properties first.
TClassSymbol::~TClassSymbol() {
  Attributes.Clear();
  Associations.Clear();
  Operations.Clear();
  Properties.Clear();
}

TClassSymbol* TClassSymbol::CreateForPackageClass(const rose::Class& roseClass, TSourceSymbol& parent,
                                                  TSymbolSet& parentSet) {
  auto* symbol = SymbolAs<TClassSymbol>(Class().CreateForRoseItem(roseClass, parent, parentSet));
  if (symbol != nullptr) symbol->SetRoseClass(roseClass);
  return symbol;
}

// ---- children

int32_t TClassSymbol::ChildCount() const {
  // ChildAt must list the same sets in the same order, or an index within this count could reach
  // the wrong child. With two attributes and one association, the operations follow after the
  // first three children.
  return TSymbolSet::TotalCount({&Attributes, &Associations, &Operations, &Properties});
}

TSourceSymbol* TClassSymbol::ChildAt(int32_t index) const {
  return TSymbolSet::GetNthItem(index, {&Attributes, &Associations, &Operations, &Properties});
}

void TClassSymbol::ClearChildren() {
  Attributes.Clear();
  Associations.Clear();
  Operations.Clear();
  Properties.Clear();
}

void TClassSymbol::AttachDelphiItem(delphi::TDelphiDesignItem* item) {
  // For "TFoo = class;" followed by the full TFoo, the forward declaration is released before the
  // base attaches the new item. A held full declaration is not released here, and attaching the
  // item already held changes nothing at this step.
  if (delphi::TDelphiClassDecl* held = GetClassDecl(); held != nullptr && held != item) {
    if (delphi::TDelphiClassType* type = held->GetClassType(); type != nullptr && type->IsForward()) SetClassDecl(nullptr);
  }
  TTypeSymbol::AttachDelphiItem(item);
}

void TClassSymbol::AddRoseChildren() {
  const rose::Class roseClass = GetRoseClass();
  for (const rose::Attribute& attribute : roseClass.Attributes()) {
    MemberFactories::CreateAttributeFromRose(attribute, *this, Attributes);
  }
  for (const rose::Association& association : roseClass.GetAssociations()) {
    // The role at the far end is passed on, because it is the one that describes the field this
    // class holds; the near role belongs to the other class's view of the association.
    MemberFactories::CreateAssociationFromRose(association.GetOtherRole(roseClass), *this, Associations);
  }
  for (const rose::Operation& operation : roseClass.Operations()) {
    // The model has no separate member kind for Delphi properties: they are stored as operations
    // and told apart by this stereotype. Without the test they would turn into methods in the
    // code.
    if (core::theDelphiUtilities->SameText(operation.Stereotype(), props::kPropertyStereotype)) {
      MemberFactories::CreatePropertyFromRose(operation, *this, Properties);
    } else {
      MemberFactories::CreateOperationFromRose(operation, *this, Operations);
    }
  }
}

void TClassSymbol::AddDelphiChildren() {
  delphi::TDelphiClassType* type = GetClassType();
  if (type == nullptr) return;
  auto visitor = std::make_unique<TChildrenVisitor>(*this);
  type->ForEachMember(*visitor);
}

void TClassSymbol::RefreshDelphiChildren() {
  // The members come first because the body visitor looks up existing operations; run the other
  // way round, bodies of methods not yet known would find nothing to attach to. A class whose
  // parent is no unit symbol with a parsed unit gets its members but no bodies.
  AddDelphiChildren();
  auto* unit = SymbolAs<TUnitSymbol>(GetParent());
  delphi::TDelphiUnit* delphiUnit = unit != nullptr ? unit->GetDelphiUnit() : nullptr;
  if (delphiUnit == nullptr || GetClassDecl() == nullptr) return;
  auto visitor = std::make_unique<TMethodBodyVisitor>(*this);
  delphiUnit->GetImplementationSection()->ForEach(*visitor);
}

void TClassSymbol::CommentOutDelphiItem() {
  // The base handles the declaration, but method bodies stand apart from it in the implementation
  // section and have to be wrapped one by one. Fields and properties have no such second part, so
  // the other sets need no loop.
  TTypeSymbol::CommentOutDelphiItem();
  for (TSourceSymbol* symbol : Operations) {
    auto* operation = SymbolAs<TOperationSymbol>(symbol);
    if (operation == nullptr) continue;
    delphi::TDelphiSourceItem::WrapDeletedBlock(operation->GetRoutineBody());
    operation->ReportCommentedOut();
  }
}

// ---- declarations

std::unique_ptr<delphi::TDelphiTypeDecl> TClassSymbol::NewTypeDecl() {
  return delphi::TDelphiClassDecl::Create(ToDelphiText(Name()), delphi::TDelphiClassType::Create());
}

std::unique_ptr<delphi::TDelphiType> TClassSymbol::NewTypeDef() { return delphi::TDelphiClassType::Create(); }

delphi::TDelphiClassDecl* TClassSymbol::GetClassDecl() const {
  // Null stands both for no item and for an item that is no class declaration. GetClassType passes
  // that null on, so callers test one pointer for either case.
  return dynamic_cast<delphi::TDelphiClassDecl*>(GetDelphiItem());
}

delphi::TDelphiClassType* TClassSymbol::GetClassType() const {
  delphi::TDelphiClassDecl* decl = GetClassDecl();
  return decl != nullptr ? decl->GetClassType() : nullptr;
}

// ---- the namespace operations

rose::Module TClassSymbol::GetRoseModule() { return GetUnitSymbol()->GetModule(); }

delphi::TDelphiValueName* TClassSymbol::AddField(const std::string& name, const std::string& typeText,
                                                 core::TDelphiVisibility visibility) {
  delphi::TDelphiClassType* type = GetClassType();
  SymbolCheck(this, type != nullptr, "AddField: no class type");
  return type->AddField(name, typeText, visibility);
}

core::TDelphiVisibility TClassSymbol::GetMemberVisibility(delphi::TDelphiDefinition* item) {
  delphi::TDelphiClassType* type = GetClassType();
  SymbolCheck(this, type != nullptr, "GetMemberVisibility: no class type");
  // The members of an interface stand in a section without keyword, which a class would read as
  // published; an interface's members are public, the one visibility it may be given back.
  if (type->IsInterface()) return core::TDelphiVisibility::Public;
  return type->GetItemVisibility(item);
}

void TClassSymbol::SetMemberVisibility(TSourceSymbol& member, core::TDelphiVisibility visibility) {
  delphi::TDelphiClassType* type = GetClassType();
  SymbolCheck(this, type != nullptr, "SetMemberVisibility: no class type");
  if (type->IsInterface() && visibility != core::TDelphiVisibility::Public) {
    core::theEventLog->Warning("interfaces can only have public items; " + member.Description() + " is " +
                               core::theDelphiUtilities->VisibilityToStr(visibility));
    return;
  }
  type->SetItemVisibility(member.GetDelphiItem(), visibility);
}

// ---- heritage as the model shows it

rose::Collection<rose::InheritRelation> TClassSymbol::RoseSuperclasses(bool excludeInterfaces) {
  rose::Collection<rose::InheritRelation> relations = rose::NewInheritRelationCollection();
  const rose::Collection<rose::InheritRelation> all = GetRoseClass().GetInheritRelations();
  for (int i = 1; i <= all.Count(); ++i) {
    const rose::InheritRelation relation = all.GetAt(i);
    const rose::Class supplier = relation.GetSupplierClass();
    // A relation without a supplier counts as one to a class, not to an interface. It is therefore
    // returned with excludeInterfaces true and left out with false, so the two calls split the
    // relations without overlap or loss.
    const bool toInterface = supplier && rose::theRoseUtilities->IsInterfaceClass(supplier);
    if (toInterface != excludeInterfaces) relations.Add(relation);
  }
  return relations;
}

rose::Collection<rose::InheritRelation> TClassSymbol::SingleSuperclass(bool quiet) {
  rose::Collection<rose::InheritRelation> relations = RoseSuperclasses(true);
  if (relations.Count() > 1) {
    // The first relation is fetched before the collection is emptied. RoseSuperclasses returned a
    // new collection, so this trims only the result and leaves the model's relations alone. With
    // superclasses A and B and an inherited interface I, the result is A, then I.
    const rose::InheritRelation first = relations.GetAt(1);
    relations.RemoveAll();
    relations.Add(first);
    if (!quiet) core::theEventLog->Warning("multiple inheritance is not allowed in Delphi\rfor " + Description());
  }
  relations.AddCollection(RoseSuperclasses(false));
  return relations;
}

rose::Collection<rose::RealizeRelation> TClassSymbol::RealizedInterfaces() { return GetRoseClass().GetRealizeRelations(); }

rose::Collection<rose::Class> TClassSymbol::InheritedClasses() {
  rose::Collection<rose::Class> classes = rose::NewClassCollection();
  // Asked quietly, because this list serves comparisons and lookups; the warning about multiple
  // inheritance is left to BuildDelphiHeritage. Relations without a supplier class are dropped, so
  // the result can be shorter than the relation list.
  const rose::Collection<rose::InheritRelation> relations = SingleSuperclass(true);
  for (int i = 1; i <= relations.Count(); ++i) {
    if (const rose::Class supplier = relations.GetAt(i).GetSupplierClass()) classes.Add(supplier);
  }
  return classes;
}

rose::Collection<rose::Class> TClassSymbol::RealizedClasses() {
  rose::Collection<rose::Class> classes = rose::NewClassCollection();
  const rose::Collection<rose::RealizeRelation> relations = RealizedInterfaces();
  for (int i = 1; i <= relations.Count(); ++i) {
    if (const rose::Class supplier = relations.GetAt(i).GetSupplierClass()) classes.Add(supplier);
  }
  return classes;
}

rose::Collection<rose::Class> TClassSymbol::RoseHeritageClasses() {
  rose::Collection<rose::Class> classes = InheritedClasses();
  classes.AddCollection(RealizedClasses());
  return classes;
}

rose::Collection<rose::Class> TClassSymbol::DelphiHeritageClasses() {
  rose::Collection<rose::Class> classes = rose::NewClassCollection();
  delphi::TDelphiClassType* type = GetClassType();
  const delphi::TDelphiHeritage* heritage = type != nullptr ? type->HeritageField() : nullptr;
  if (heritage == nullptr) return classes;
  for (int32_t i = 1; i <= heritage->ItemCount(); ++i) {
    // A name without a model class is left out, so this collection may be shorter than the
    // heritage list. UpdateDiffers depends on that and compares the full item count separately.
    if (const rose::Class cls = RoseClassForTypeName(*this, heritage->NameAt(i))) classes.Add(cls);
  }
  return classes;
}

std::unique_ptr<delphi::TDelphiHeritage> TClassSymbol::BuildDelphiHeritage(bool addUses) {
  std::unique_ptr<delphi::TDelphiHeritage> heritage = delphi::TDelphiHeritage::Create();
  // A relation that yields no type name is skipped together with its uses entry. For the others
  // the name is added even when the supplier is gone, as only the uses entry needs the supplier.
  auto append = [&](std::unique_ptr<delphi::TDelphiQualifiedName> name, const rose::Class& supplier) {
    if (!name) return;
    heritage->Add(std::move(name));
    if (addUses && supplier) AddUsesFor(*this, FindSymbolForRoseItem(supplier), false);
  };
  // Inherit relations are written before realize relations because position carries meaning:
  // Delphi expects the ancestor first, and UpdateRoseRelations reads the first name back as the
  // inherit relation.
  const rose::Collection<rose::InheritRelation> inherits = SingleSuperclass(false);
  for (int i = 1; i <= inherits.Count(); ++i) {
    const rose::InheritRelation relation = inherits.GetAt(i);
    append(DelphiTypeForRelation(*this, relation), relation.GetSupplierClass());
  }
  const rose::Collection<rose::RealizeRelation> realizes = RealizedInterfaces();
  for (int i = 1; i <= realizes.Count(); ++i) {
    const rose::RealizeRelation relation = realizes.GetAt(i);
    append(DelphiTypeForRealizeRelation(*this, relation), relation.GetSupplierClass());
  }
  return heritage;
}

void TClassSymbol::UpdateRoseRelations() {
  rose::Class roseClass = GetRoseClass();
  delphi::TDelphiClassType* type = GetClassType();
  const delphi::TDelphiHeritage* heritage = type != nullptr ? type->HeritageField() : nullptr;
  const int32_t names = heritage != nullptr ? heritage->ItemCount() : 0;

  rose::Class superclass;
  if (names >= 1) {
    superclass = ResolveRoseType(*this, heritage->NameAt(1), false);
    // The relation is added only if missing, so an existing one keeps whatever else the model
    // stores on it.
    if (superclass && !InheritedClasses().Exists(superclass)) roseClass.AddInheritRel("", superclass.GetQualifiedName());
  }
  const rose::Collection<rose::InheritRelation> inherits = roseClass.GetInheritRelations();
  // Counting down keeps the indexes still to be visited valid if a deletion shrinks the
  // collection. When there is no heritage name, or the first one resolves to no class, superclass
  // is empty and every inherit relation goes.
  for (int i = inherits.Count(); i >= 1; --i) {
    const rose::InheritRelation relation = inherits.GetAt(i);
    if (!superclass || !relation.GetSupplierClass().Is(superclass)) roseClass.DeleteInheritRel(relation);
  }

  rose::Collection<rose::Class> realized = rose::NewClassCollection();
  // Starts at 2 because the first name was used up as the superclass. For "class(TBase, IFoo,
  // IBar)", IFoo and IBar are collected in realized, and the loop below deletes the realize
  // relations to anything else.
  for (int32_t i = 2; i <= names; ++i) {
    const rose::Class cls = ResolveRoseType(*this, heritage->NameAt(i), true);
    if (!cls) continue;
    realized.Add(cls);
    if (!RealizedClasses().Exists(cls)) roseClass.AddRealizeRel("", cls.GetQualifiedName());
  }
  const rose::Collection<rose::RealizeRelation> realizes = roseClass.GetRealizeRelations();
  for (int i = realizes.Count(); i >= 1; --i) {
    const rose::RealizeRelation relation = realizes.GetAt(i);
    const rose::Class supplier = relation.GetSupplierClass();
    if (!supplier || !realized.Exists(supplier)) roseClass.DeleteRealizeRel(relation);
  }
}

void TClassSymbol::WriteKindProperty() {
  rose::Class roseClass = GetRoseClass();
  delphi::TDelphiClassType* type = GetClassType();
  if (type == nullptr) return;
  // UpdateDiffers reads this property back and compares it with the code's kind, so a change of
  // kind that was not written here would keep showing as a difference.
  props::SetToolProperty(roseClass, props::kKind, props::ClassKindToText(type->GetKind()));
}

// ---- both directions

void TClassSymbol::UpdateRoseItem() {
  TTypeSymbol::UpdateRoseItem();
  // The base update can leave the symbol in another state; kind and relations are then not
  // written.
  if (GetState() != TSymbolState::Normal) return;
  delphi::TDelphiClassType* type = GetClassType();
  if (type == nullptr) return;
  rose::Class roseClass = GetRoseClass();
  if (type->IsInterface()) {
    rose::theRoseUtilities->SetInterfaceClass(roseClass, true);
  } else if (rose::theRoseUtilities->IsInterfaceClass(roseClass)) {
    // Reset only when the class is marked as an interface at present, so a class that is not
    // marked so is left untouched.
    rose::theRoseUtilities->SetInterfaceClass(roseClass, false);
  }
  UpdateRoseRelations();
  WriteKindProperty();
}

void TClassSymbol::UpdateDelphiItem() {
  TTypeSymbol::UpdateDelphiItem();
  if (GetState() != TSymbolState::Normal) return;
  delphi::TDelphiClassType* type = GetClassType();
  if (type == nullptr) return;
  const rose::Class roseClass = GetRoseClass();
  // The property gives the kind, and the interface mark in the model overrides it. A marked class
  // with kind Class or Object becomes Interface, Object with a warning; DispInterface stays.
  // Without the mark, the kind is taken as the property states it, even if that is Interface.
  const core::TDelphiClassKind kind = props::TextToClassKind(props::GetToolProperty(roseClass, props::kKind));
  core::TDelphiClassKind target = kind;
  if (rose::theRoseUtilities->IsInterfaceClass(roseClass)) {
    // A class or an object becomes an interface; a dispinterface counts as one already and stays,
    // without a warning.
    if (kind == core::TDelphiClassKind::Object) {
      core::theEventLog->Warning(Description() + " generated as an interface," +
                                 " overriding the class kind model property of " + "\"" +
                                 props::ClassKindToText(kind) + "\"");
    }
    if (!IsInterfaceKind(kind)) target = core::TDelphiClassKind::Interface;
  }
  if (type->GetKind() != target) type->SetKind(target);
  // The list is replaced only when it names other types: unchanged code keeps its layout.
  std::unique_ptr<delphi::TDelphiHeritage> heritage = BuildDelphiHeritage(true);
  // Building the list has already added the uses entries, so they are brought up to date even when
  // the names match and the old list stays.
  if (!core::theDelphiUtilities->SameText(HeritageNames(heritage.get()), HeritageNames(type->HeritageField()))) {
    type->SetHeritage(std::move(heritage));
  }
}

void TClassSymbol::UpdateDiffers() {
  TTypeSymbol::UpdateDiffers();
  if (GetDiffers()) return;
  delphi::TDelphiClassType* type = GetClassType();
  if (type == nullptr) return;
  const rose::Class roseClass = GetRoseClass();
  if (props::TextToClassKind(props::GetToolProperty(roseClass, props::kKind)) != type->GetKind()) {
    SetDiffers(true);
    return;
  }
  auto* unit = SymbolAs<TNamespaceSymbol>(GetParent());
  if (unit != nullptr && unit->GetMemberVisibility(GetClassDecl()) !=
                             rose::theRoseUtilities->VisibilityFromText(roseClass.ExportControl().Name())) {
    SetDiffers(true);
    return;
  }
  const rose::Collection<rose::Class> roseClasses = RoseHeritageClasses();
  const delphi::TDelphiHeritage* heritage = type->HeritageField();
  // The count is taken from the names in the code, not from the classes found for them. If the
  // model has TBase alone and the code lists TBase and an interface unknown to the model, the
  // counts are 1 and 2 and differ, while the comparison of classes below would see TBase on both
  // sides and miss it.
  if (roseClasses.Count() != (heritage != nullptr ? heritage->ItemCount() : 0)) {
    SetDiffers(true);
    return;
  }
  SetDiffers(!rose::theRoseUtilities->SameClasses(roseClasses, DelphiHeritageClasses()));
}

}  // namespace tw::symbols
