// The creation paths of the new items: each step makes a throw-away context, writes the new
// declaration into the context's in-memory Delphi item and reads it back into the model.

#include <string>

#include "addin/DelphiNewItems.h"
#include "addin/NewItemContext.h"
#include "core/EventLogger.h"
#include "delphi/ClassType.h"
#include "delphi/Names.h"
#include "delphi/Property.h"
#include "delphi/TypeExpressions.h"
#include "delphi/RoutineHeading.h"
#include "delphi/Tokens.h"
#include "delphi/Unit.h"
#include "delphi/ValueName.h"
#include "symbols/ClassSymbol.h"
#include "symbols/DelphiPreview.h"
#include "symbols/MemberFactories.h"
#include "symbols/PackageSymbol.h"
#include "symbols/TypeSymbol.h"
#include "symbols/UnitSymbol.h"

namespace tw::addin {

namespace {

using core::TDelphiRoutineKind;
using core::TDelphiVisibility;
using K = rose::TRoseItemKind;

// The global is dereferenced without a test, so it has to be set before a creation starts. The
// same goes for Delphi() below.
const rose::TRoseUtilities& Utilities() { return *rose::theRoseUtilities; }
const core::TDelphiUtilities& Delphi() { return *core::theDelphiUtilities; }

// The outs of one creation: the new model item and the item whose tree the caller refreshes.
struct TCreated {
  // A TCreated left at its defaults is how a creation step reports that nothing was made.
  rose::Item NewItem;
  rose::Item Context;
};

delphi::TDelphiUnit& DelphiUnitOf(symbols::TUnitSymbol& unit) {
  // The pointer is dereferenced right after the check, so this helper relies on SymbolCheck not
  // returning when its condition is false. ClassTypeOf and DelphiItemAs rely on it in the same
  // way.
  delphi::TDelphiUnit* delphiUnit = unit.GetDelphiUnit();
  symbols::SymbolCheck(&unit, delphiUnit != nullptr, "no Delphi unit for the new item");
  return *delphiUnit;
}

delphi::TDelphiClassType& ClassTypeOf(symbols::TClassSymbol& cls) {
  delphi::TDelphiClassType* type = cls.GetClassType();
  symbols::SymbolCheck(&cls, type != nullptr, "no class type for the new item");
  return *type;
}

template <class T>
T& DelphiItemAs(symbols::TSourceSymbol& symbol) {
  // The cast yields null both when the symbol has no Delphi item and when the item is of another
  // type, so the one check below covers both cases.
  T* item = dynamic_cast<T*>(symbol.GetDelphiItem());
  symbols::SymbolCheck(&symbol, item != nullptr, "no Delphi item for the new item");
  return *item;
}

// ---- subsystems

// "NewUnit", else NewUnit2, NewUnit3, ...: the first name no module of the current model has. With n
// modules at most n + 1 names are tried, so the last try is always free.
std::string NewUnitName() {
  const rose::Collection<rose::Module> modules = rose::theRoseApplication.CurrentModel().GetAllModules();
  const int count = modules.Count();
  std::string name = "NewUnit";
  // With one module in the model, named NewUnit, count is 1: n = 2 is within the limit and the
  // name is taken, so NewUnit2 is tried; n = 3 then ends the loop and NewUnit2 is returned without
  // a further lookup.
  for (int n = 2; n <= count + 1 && modules.GetFirst(name); ++n) name = "NewUnit" + std::to_string(n);
  return name;
}

// Unlike the other creation steps, this one adds the item to the model itself and then builds a
// symbol for it. The symbol is attached to the model item first, then gets its Delphi item, and
// only then is read back. The subsystem passed in is returned as the context, because the new item
// appears directly below it.
TCreated CreateSubsystemItem(const rose::Subsystem& subsystem, int item) {
  TNewItemContext context;
  symbols::TPackageSymbol* package = context.GetPreviewPackageWithChildren(subsystem);
  TNewItemContext::PrepareDelphiItem(*package);
  rose::Subsystem target = subsystem;
  if (item == 0) {
    const std::string name = NewUnitName();
    rose::Module module = target.AddModule(name);
    symbols::TSourceSymbol* unit = symbols::TPreviewUnitSymbol::Class().CreateChild(name, *package, package->Units);
    unit->AttachRoseItem(module);
    unit->CreateDelphiItem();
    TNewItemContext::ReverseEngineerNewItem(*unit);
    Utilities().SetModuleSourceFile(module, "");
    return {module, subsystem};
  }
  // A directory name is made unique among the children of this package only, whereas a unit name
  // is checked against the modules of the whole model.
  const std::string name = TNewItemContext::UniqueChildName(*package, "NewDirectory");
  rose::Subsystem directory = target.AddSubsystem(name);
  symbols::TSourceSymbol* child =
      symbols::TPreviewPackageSymbol::Class().CreateChild(name, *package, package->SubPackages);
  child->AttachRoseItem(directory);
  child->CreateDelphiItem();
  TNewItemContext::ReverseEngineerNewItem(*child);
  return {directory, subsystem};
}

// ---- modules

TCreated CreateUnitItem(const rose::Module& module, int item) {
  TNewItemContext context;
  symbols::TUnitSymbol* unit = context.GetNewItemUnitWithChildren(module);
  // Without a unit symbol there is nowhere to write the declaration, so an empty result is
  // returned and the model is not touched by the steps below.
  if (unit == nullptr) return {};
  TNewItemContext::PrepareDelphiItem(*unit);
  delphi::TDelphiUnit& delphiUnit = DelphiUnitOf(*unit);
  switch (item) {
    case 0: delphiUnit.AddClass(TNewItemContext::UniqueChildName(*unit, "TNewClass"), TDelphiVisibility::Public); break;
    case 1:
      delphiUnit.AddVariable(TNewItemContext::UniqueChildName(*unit, "NewVariable"), "Integer",
                             TDelphiVisibility::Public, "");
      break;
    case 2:
      delphiUnit.AddRoutine(TDelphiRoutineKind::Function, TNewItemContext::UniqueChildName(*unit, "NewFunction"),
                            "Integer", TDelphiVisibility::Public);
      break;
    default:
      delphiUnit.AddRoutine(TDelphiRoutineKind::Procedure, TNewItemContext::UniqueChildName(*unit, "NewProcedure"),
                            "", TDelphiVisibility::Public);
      break;
  }
  TCreated created;
  context.ReverseEngineerNewChild(*unit, created.NewItem, created.Context);
  return created;
}

// ---- classes

// One member added to the class's fresh declaration and read back.
TCreated CreateClassMember(const rose::Class& cls, int item) {
  TNewItemContext context;
  symbols::TClassSymbol* symbol = context.GetNewItemClassWithChildren(cls);
  if (symbol == nullptr) return {};
  TNewItemContext::PrepareDelphiItem(*symbol);
  delphi::TDelphiClassType& type = ClassTypeOf(*symbol);
  // Names are made unique against the symbol of this very context, so the helper must be called
  // before the new member is added, as it is in each argument list below.
  const auto unique = [&](const std::string& base) { return TNewItemContext::UniqueChildName(*symbol, base); };
  switch (item) {
    case 0: type.AddField(unique("NewAttribute"), "Integer", TDelphiVisibility::Private); break;
    case 1: {
      // A field of a class type becomes an association towards a class of that name.
      delphi::TDelphiValueName* field = type.AddField(unique("NewSupplier"), "temp", TDelphiVisibility::Private);
      // The field is declared with the type text "temp" first and SetType then replaces it with a
      // type identifier. The replacement has to happen before the read-back, which would otherwise
      // see "temp" as the type.
      field->SetType(delphi::TDelphiTypeId::Create(delphi::TDelphiQualifiedName::CreateFromText("UnknownSupplier")));
      break;
    }
    case 2: type.AddProperty(unique("NewProperty"), "Integer", TDelphiVisibility::Public); break;
    case 3: type.AddRoutine(TDelphiRoutineKind::Function, unique("NewFunction"), "Integer", TDelphiVisibility::Public); break;
    case 4: type.AddRoutine(TDelphiRoutineKind::Procedure, unique("NewProcedure"), "", TDelphiVisibility::Public); break;
    case 5: type.AddRoutine(TDelphiRoutineKind::Constructor, unique("Create"), "", TDelphiVisibility::Public); break;
    default: {
      delphi::TDelphiRoutineHeading* heading =
          type.AddRoutine(TDelphiRoutineKind::Destructor, unique("Destroy"), "", TDelphiVisibility::Public);
      // Destroy is virtual in TObject, and Free calls it through that virtual slot. Without
      // override the new destructor would hide the inherited one and Free would not reach it.
      heading->GetDirectives().AddDirective("override", true);
      break;
    }
  }
  TCreated created;
  context.ReverseEngineerNewChild(*symbol, created.NewItem, created.Context);
  return created;
}

TCreated CreateClassItem(const rose::Class& cls, int item) {
  if (symbols::TTypeSymbol::KindFromRoseClass(cls) != rose::TTypeSymbolKind::Class) return {};
  // CreateClassMember adds and reads back a single member, so the combined item needs two runs.
  // The result of the destructor run is dropped: the caller receives the constructor as the new
  // item.
  if (item == 7) {
    // The destructor first, to its end; then the constructor in a tree of its own.
    CreateClassMember(cls, 6);
    return CreateClassMember(cls, 5);
  }
  return CreateClassMember(cls, item);
}

// ---- properties and accessors for fields

// The rest after the prefix (any case) or after the short prefix (this case); else default + name.
// An empty result becomes the default.
std::string PropertyNameFrom(const std::string& name, const std::string& prefix, const std::string& shortPrefix,
                             const std::string& defaultName) {
  std::string result;
  // The long prefix has to be tested first. With "F_" and "F", the field F_Count gives Count; if
  // the short prefix came first, it would give _Count. FCount also gives Count, while total
  // matches neither and becomes Ptotal.
  if (Delphi().StartsWithText(prefix, name)) {
    result = name.substr(prefix.size());
  } else if (name.starts_with(shortPrefix)) {
    result = name.substr(shortPrefix.size());
  } else {
    result = defaultName + name;
  }
  // A name that consists of the prefix alone leaves nothing over: a field called F or F_ gets the
  // property name P.
  return result.empty() ? defaultName : result;
}

// Builds accessors and a property for one field, a member at a time. The constructor opens a
// context, and the caller must check IsOpen before anything else, because the Add methods
// dereference the class symbol. After each accessor that a property will name, Commit reads it
// back and opens a fresh context; Finish reads back the last member and returns it. The property
// name is chosen at the first opening and kept across the later ones.
class TFieldItemMaker {
 public:
  TFieldItemMaker(const rose::Class& cls, std::string fieldName, std::string fieldType)
      : Class_(cls), Field_(std::move(fieldName)), Type_(std::move(fieldType)) {
    Open();
  }

  bool IsOpen() const { return Symbol_ != nullptr; }
  const std::string& PropertyName() const { return Property_; }

  std::string AddGetter() {
    const std::string name = TNewItemContext::UniqueChildName(*Symbol_, "Get_" + Property_);
    ClassTypeOf(*Symbol_).AddRoutine(TDelphiRoutineKind::Function, name, Type_, TDelphiVisibility::Protected);
    // The caller needs the name actually used, as UniqueChildName may have changed it; the read
    // specifier of the property has to match it exactly.
    return name;
  }
  std::string AddSetter() {
    const std::string name = TNewItemContext::UniqueChildName(*Symbol_, "Set_" + Property_);
    delphi::TDelphiRoutineHeading* heading =
        ClassTypeOf(*Symbol_).AddRoutine(TDelphiRoutineKind::Procedure, name, "", TDelphiVisibility::Protected);
    // A property's write method receives the new value as its parameter, so that parameter has the
    // type of the field.
    heading->GetParameters().AddParameter("const", "Arg", Type_, "");
    return name;
  }
  // The method becomes a model operation; the next step starts from a tree that knows it.
  void Commit() {
    TCreated ignored;
    // The model item of an intermediate accessor is not reported; the caller of CreateFieldItem
    // sees only what Finish returns.
    Context_->ReverseEngineerNewChild(*Symbol_, ignored.NewItem, ignored.Context);
    Open();
  }
  void AddProperty(const std::string& reader, const std::string& writer) {
    delphi::TDelphiProperty* property =
        ClassTypeOf(*Symbol_).AddProperty(Property_, Type_, TDelphiVisibility::Public);
    property->GetDirectives().AddSpecifierValue("read", reader);
    property->GetDirectives().AddSpecifierValue("write", writer);
  }
  TCreated Finish() {
    TCreated created;
    Context_->ReverseEngineerNewChild(*Symbol_, created.NewItem, created.Context);
    return created;
  }

 private:
  void Open() {
    // Symbol_ points into the tree of the context, so it is fetched again as soon as the context
    // is replaced. Pointers taken from the earlier symbol must not be used after this.
    Context_ = std::make_unique<TNewItemContext>();
    Symbol_ = Context_->GetNewItemClassWithChildren(Class_);
    if (Symbol_ == nullptr) return;
    TNewItemContext::PrepareDelphiItem(*Symbol_);
    // Only the first opening chooses the name. For a field FName it is normally Name, and
    // Get_Name, Set_Name and the property are then all built from that one value, even though each
    // is added in a different context.
    if (Property_.empty())
      Property_ = TNewItemContext::UniqueChildName(*Symbol_, PropertyNameFrom(Field_, "F_", "F", "P"));
  }

  rose::Class Class_;
  std::string Field_;
  std::string Type_;
  std::string Property_;
  std::unique_ptr<TNewItemContext> Context_;
  // Not owned: it belongs to the tree in Context_ and is null when the class gave no symbol.
  symbols::TClassSymbol* Symbol_ = nullptr;
};

// Items 0 to 3 end with a property and items 4 and 5 with a single accessor, and that last member
// is what the caller gets as the new item. Accessors come before the property because its
// specifiers name them.
TCreated CreateFieldItem(const rose::Class& cls, int item, const std::string& fieldName, const std::string& fieldType) {
  TFieldItemMaker maker(cls, fieldName, fieldType);
  if (!maker.IsOpen()) return {};
  switch (item) {
    case 0: {  // "Property with Get/Set"
      const std::string getter = maker.AddGetter();
      maker.Commit();
      const std::string setter = maker.AddSetter();
      maker.Commit();
      maker.AddProperty(getter, setter);
      break;
    }
    // Both specifiers name the field itself, so for FName: string the declaration is property
    // Name: string read FName write FName.
    case 1: maker.AddProperty(fieldName, fieldName); break;  // "Property"
    case 2: {                                                // "Property with Get"
      const std::string getter = maker.AddGetter();
      // The getter is committed on its own, since Finish reports one new child and that has to be
      // the property.
      maker.Commit();
      maker.AddProperty(getter, fieldName);
      break;
    }
    case 3: {  // "Property with Set"
      const std::string setter = maker.AddSetter();
      maker.Commit();
      maker.AddProperty(fieldName, setter);
      break;
    }
    case 4: maker.AddGetter(); break;
    default: maker.AddSetter(); break;
  }
  return maker.Finish();
}

// ---- operations

TCreated CreateParameterItem(const rose::Operation& operation) {
  TNewItemContext context;
  // The class serves only as the owner of the operation symbol made next. The parameter is added
  // to that operation, which is therefore also the parent given to UniqueChildName and to the
  // read-back.
  symbols::TClassSymbol* cls = context.GetNewItemClass(operation.ParentClass());
  if (cls == nullptr) return {};
  symbols::TSourceSymbol* symbol =
      symbols::MemberFactories::CreateOperationFromRose(operation, *cls, cls->Operations);
  symbols::SymbolCheck(cls, symbol != nullptr, "no operation symbol for " + operation.Name());
  TNewItemContext::PrepareDelphiItem(*symbol);
  const std::string name = TNewItemContext::UniqueChildName(*symbol, "Arg");
  DelphiItemAs<delphi::TDelphiRoutineHeading>(*symbol).GetParameters().AddParameter("const", name, "Integer", "");
  TCreated created;
  context.ReverseEngineerNewChild(*symbol, created.NewItem, created.Context);
  return created;
}

// A property for an operation: a getter's property reads through it, a setter's writes through it.
TCreated CreateOperationProperty(const rose::Operation& operation) {
  TNewItemContext context;
  symbols::TClassSymbol* cls = context.GetNewItemClassWithChildren(operation.ParentClass());
  if (cls == nullptr) return {};
  TNewItemContext::PrepareDelphiItem(*cls);
  std::string type = operation.ReturnType();
  std::string name;
  std::string reader;
  std::string writer;
  switch (Utilities().OperationRoutineKind(operation)) {
    case TDelphiRoutineKind::Procedure: {
      const rose::Collection<rose::Parameter> parameters = operation.Parameters();
      // The value a setter takes is its parameter, so the property type comes from there.
      // Collections count from 1, which makes GetAt(1) the first parameter and the Count test
      // necessary. For procedure Set_Size(const Arg: Integer) the result is a property Size of
      // type Integer that writes through Set_Size.
      if (parameters.Count() > 0) type = parameters.GetAt(1).Type();
      name = PropertyNameFrom(operation.Name(), "Set_", "Set", "P");
      writer = operation.Name();
      break;
    }
    case TDelphiRoutineKind::Function:
      name = PropertyNameFrom(operation.Name(), "Get_", "Get", "P");
      reader = operation.Name();
      break;
    // For other routine kinds the return type decides: with one, the operation is used for
    // reading, without one for writing. The name is taken over unchanged and made unique below.
    default:
      name = operation.Name();
      (type.empty() ? writer : reader) = operation.Name();
      break;
  }
  delphi::TDelphiProperty* property = ClassTypeOf(*cls).AddProperty(TNewItemContext::UniqueChildName(*cls, name), type,
                                                                     TDelphiVisibility::Public);
  property->GetDirectives().AddSpecifierValue("read", reader);
  property->GetDirectives().AddSpecifierValue("write", writer);
  TCreated created;
  context.ReverseEngineerNewChild(*cls, created.NewItem, created.Context);
  return created;
}

// ---- properties

// The property's symbol in a fresh context, its Delphi declaration prepared.
symbols::TSourceSymbol* PreparedProperty(TNewItemContext& context, const rose::Operation& property) {
  symbols::TClassSymbol* cls = context.GetNewItemClass(property.ParentClass());
  if (cls == nullptr) return nullptr;
  symbols::TSourceSymbol* symbol = symbols::MemberFactories::CreatePropertyFromRose(property, *cls, cls->Properties);
  symbols::SymbolCheck(cls, symbol != nullptr, "no property symbol for " + property.Name());
  TNewItemContext::PrepareDelphiItem(*symbol);
  return symbol;
}

TCreated CreatePropertyIndex(const rose::Operation& property) {
  TNewItemContext context;
  symbols::TSourceSymbol* symbol = PreparedProperty(context, property);
  if (symbol == nullptr) return {};
  const std::string name = TNewItemContext::UniqueChildName(*symbol, "Index");
  // Parameters of a Delphi property are its indexes, so a property Items becomes Items[const
  // Index: Integer]. If Index is already taken, UniqueChildName supplies another name.
  DelphiItemAs<delphi::TDelphiProperty>(*symbol).GetParameters().AddParameter("const", name, "Integer", "");
  TCreated created;
  context.ReverseEngineerNewChild(*symbol, created.NewItem, created.Context);
  return created;
}

// A getter or setter for the property, then the property reading or writing through it.
TCreated CreatePropertyAccessor(const rose::Operation& property, bool getter) {
  TCreated created;
  // The name outlives the inner block because the second step writes it into the property.
  std::string name;
  {
    // The block ends the first context before the second is opened, so that the property is
    // prepared in a tree built after the accessor reached the model.
    TNewItemContext context;
    symbols::TClassSymbol* cls = context.GetNewItemClassWithChildren(property.ParentClass());
    if (cls == nullptr) return {};
    TNewItemContext::PrepareDelphiItem(*cls);
    const std::string type = property.ReturnType();
    // For a property Count this gives Get_Count or Set_Count, unless the class already has a
    // member of that name.
    name = TNewItemContext::UniqueChildName(*cls, (getter ? "Get_" : "Set_") + property.Name());
    if (getter) {
      ClassTypeOf(*cls).AddRoutine(TDelphiRoutineKind::Function, name, type, TDelphiVisibility::Public);
    } else {
      ClassTypeOf(*cls)
          .AddRoutine(TDelphiRoutineKind::Procedure, name, "", TDelphiVisibility::Public)
          ->GetParameters()
          .AddParameter("const", "Arg", type, "");
    }
    context.ReverseEngineerNewChild(*cls, created.NewItem, created.Context);
  }
  TNewItemContext context;
  symbols::TSourceSymbol* symbol = PreparedProperty(context, property);
  // The accessor is already in the model at this point, so it is still reported even if the
  // property cannot be reached.
  if (symbol == nullptr) return created;
  DelphiItemAs<delphi::TDelphiProperty>(*symbol).GetDirectives().AddSpecifierValue(getter ? "read" : "write", name);
  // The property itself is read back here, not a new child of it, so created keeps the accessor as
  // the new item.
  TNewItemContext::ReverseEngineerNewItem(*symbol);
  return created;
}

}  // namespace

void TDelphiNewItems::CreateNewItem(const rose::Item& item, const std::string& caption, rose::Item& newItem,
                                    rose::Item& context) {
  // Both results are cleared before any work, so they are empty if a step raises an error. For the
  // same reason neither may be the same object as item, which is read afterwards.
  newItem = rose::Item();
  context = rose::Item();
  TCreated created;
  switch (Utilities().ItemKind(item)) {
    case K::Subsystem:
      created = CreateSubsystemItem(item.As<rose::Subsystem>(), ItemNumber(NewSubsystemItems(), caption));
      break;
    case K::Module: created = CreateUnitItem(item.As<rose::Module>(), ItemNumber(NewUnitItems(), caption)); break;
    case K::Class: created = CreateClassItem(item.As<rose::Class>(), ItemNumber(NewClassItems(), caption)); break;
    case K::Attribute: {
      const auto attribute = item.As<rose::Attribute>();
      created = CreateFieldItem(attribute.ParentClass(), ItemNumber(NewFieldItems(), caption), attribute.Name(),
                                attribute.Type());
      break;
    }
    case K::Role: {
      const auto role = item.As<rose::Role>();
      std::string type = Utilities().RoleTypeName(role);
      // A role without a type name of its own falls back to an identifier worked out from its
      // class and supplier name, so that the accessors and the property have a type to declare.
      if (type.empty()) type = Utilities().SupplierIdentifier(role.GetClass(), role.SupplierName());
      created = CreateFieldItem(Utilities().RoleOwnerClass(role), ItemNumber(NewFieldItems(), caption),
                                Utilities().RoleFieldName(role), type);
      break;
    }
    case K::Operation: {
      const auto operation = item.As<rose::Operation>();
      created = ItemNumber(NewOperationItems(), caption) == 0 ? CreateParameterItem(operation)
                                                              : CreateOperationProperty(operation);
      break;
    }
    case K::Property: {
      const auto property = item.As<rose::Operation>();
      const int number = ItemNumber(NewPropertyItems(), caption);
      // Number 1 is "Get Method" and asks for a getter; the remaining number, 2, gives false and
      // so a setter.
      created = number == 0 ? CreatePropertyIndex(property) : CreatePropertyAccessor(property, number == 1);
      break;
    }
    default: break;
  }
  newItem = created.NewItem;
  context = created.Context;
}

}  // namespace tw::addin
