/*
 * Implements the typed wrappers for the Rose automation objects. Nearly every method is one call
 * on the wrapped object, addressed by a numeric member id, with arguments packed and the answer
 * converted to text, bool, number or another wrapper. Navigation starts at Application, goes
 * through Model to its root category and root subsystem, and from there to classes, modules and
 * their parts. The wrappers cache nothing in these methods, so each call asks the host again. The
 * functions at the end create new host objects by class id and turn a creation failure into
 * HostError.
 */
#include "rose/RoseItems.h"

#include "platform/automation/ComObj.h"
#include "platform/automation/OleError.h"

namespace tw::rose {

// ----- small objects -----

std::string PropertyEntry::Name() const { return GetText(202); }      // 202
// An id has meaning only together with its class: 203 is the value here, the name in RichType and
// the documentation in Item.
std::string PropertyEntry::Value() const { return GetText(203); }     // 203
std::string PropertyEntry::ToolName() const { return GetText(205); }  // 205

std::string RichType::Name() const { return GetText(203); }                      // 203
// Reading and writing a property share one id; the helper, GetText or PutText, decides the
// direction. A changed id must be changed in both.
void RichType::SetName(const std::string& text) { PutText(203, text); }

// ----- every item -----

std::string Item::Name() const { return GetText(100); }                          // 100
void Item::SetName(const std::string& name) { PutText(100, name); }
// Fetched with Call, although it takes no arguments, where Name uses GetText. The helper belongs
// to the id as much as the number does, so keep the pair together when copying a line.
std::string Item::GetUniqueID() const { return Call(102).ToUtf8(); }             // 102
std::string Item::Documentation() const { return GetText(203); }                 // 203
void Item::SetDocumentation(const std::string& text) { PutText(203, text); }
std::string Item::Stereotype() const { return GetText(212); }                    // 212
void Item::SetStereotype(const std::string& text) { PutText(212, text); }
std::string Item::GetPropertyValue(const std::string& tool, const std::string& name) const {
  // The tool comes before the property name, here and in the two calls below. Both are plain
  // strings, so the compiler would not notice a swap.
  return Call(119, {Str(tool), Str(name)}).ToUtf8();                             // 119
}
bool Item::OverrideProperty(const std::string& tool, const std::string& name, const std::string& value) {
  // The host's answer is handed back as a bool and no exception is made from false; a caller that
  // must know whether the override took effect has to test it.
  return Call(110, {Str(tool), Str(name), Str(value)}).ToBool();                 // 110
}
bool Item::IsOverriddenProperty(const std::string& tool, const std::string& name) const {
  return Call(124, {Str(tool), Str(name)}).ToBool();                             // 124
}
// Entries of different tools can come together in this collection; PropertyEntry::ToolName tells
// them apart.
Collection<PropertyEntry> Item::GetAllProperties() const { return CallObject<Collection<PropertyEntry>>(122); }  // 122
std::string Item::GetQualifiedName() const { return Call(12555).ToUtf8(); }      // 12555
std::string Item::IdentifyClass() const { return Call(12668).ToUtf8(); }         // 12668
Model Item::GetModel() const { return GetObject<Model>(12524); }                 // 12524

bool ControlledUnit::IsLoaded() const { return Call(12435).ToBool(); }           // 12435
// Separate from IsLoaded: the two questions have their own ids, and neither method consults the
// other.
bool ControlledUnit::IsModifiable() const { return Call(12438).ToBool(); }       // 12438

// ----- class diagrams -----

bool ClassDiagram::AddClass(const Class& cls) { return Call(412, {Arg(cls)}).ToBool(); }               // 412
// The id next to AddClass, with an argument packed in the same way, so a mistyped digit would
// still compile. TDesignContext asks Exists before calling this.
bool ClassDiagram::AddCategory(const Category& category) { return Call(413, {Arg(category)}).ToBool(); }  // 413
// The new view comes back as a plain Object, since no wrapper for views is used here.
// AddRelationView and GetViewFrom do the same.
Object ClassDiagram::AddAssociation(const Association& association) {
  return CallObject<Object>(418, {Arg(association)});                                                   // 418
}
Object ClassDiagram::AddRelationView(const Relation& relation) {
  // The relation is passed by reference, so the variant needs a real pointer variable to refer to.
  // This local one stays alive until the call below has returned.
  ComPtr<IDispatch> target = relation.Pointer();
  // Called by name instead of by a fixed id, unlike the neighbouring methods, so the spelling of
  // the name must match the host's member exactly apart from case.
  return Object(CallByName("AddRelationView", {Variant::Ref(target)}).ToDispatch());
}
// An empty result means that the item has no view on the diagram. TDesignContext uses this as its
// test after adding a relation or an association.
Object ClassDiagram::GetViewFrom(const Item& item) const { return CallObject<Object>(207, {Arg(item)}); }  // 207
bool ClassDiagram::Exists(const Item& item) const { return Call(210, {Arg(item)}).ToBool(); }          // 210
// Rearranges the whole diagram, which is why TDesignContext calls it only for a category it
// created.
void ClassDiagram::Layout() { Call(204); }                                                             // 204
Category ClassDiagram::ParentCategory() const { return GetObject<Category>(411); }                     // 411

// ----- categories -----

Collection<Class> Category::Classes() const { return GetObject<Collection<Class>>(413); }              // 413
// Answers the direct sub-categories; deeper levels are reached by calling this again on each one.
Collection<Category> Category::Categories() const { return GetObject<Collection<Category>>(414); }     // 414
Category Category::ParentCategory() const { return GetObject<Category>(415); }                         // 415
// TDesignContext searches this collection by name before it calls AddClassDiagram, so that a
// diagram is not made twice.
Collection<ClassDiagram> Category::ClassDiagrams() const { return GetObject<Collection<ClassDiagram>>(416); }  // 416
// Takes only a name; attributes, operations and relations are added afterwards through the
// returned Class.
Class Category::AddClass(const std::string& name) { return CallObject<Class>(421, {Str(name)}); }      // 421
ClassDiagram Category::AddClassDiagram(const std::string& name) {
  return CallObject<ClassDiagram>(422, {Str(name)});                                                   // 422
}
Category Category::AddCategory(const std::string& name) { return CallObject<Category>(423, {Str(name)}); }  // 423
// The category it is called on is the destination, and the class to be moved is the argument.
// RelocateCategory and Subsystem::RelocateModule follow the same direction.
void Category::RelocateClass(const Class& cls) { Call(424, {Arg(cls)}); }                              // 424
void Category::RelocateCategory(const Category& category) { Call(425, {Arg(category)}); }              // 425
void Category::DeleteClassDiagram(const ClassDiagram& diagram) { Call(429, {Arg(diagram)}); }          // 429
bool Category::TopLevel() const { return Call(437).ToBool(); }                                               // 437

// ----- component view -----

std::string FileEntry::Path() const { return GetText(1); }                                             // 1
bool FileEntry::Flag4() const { return Call(4).ToBool(); }                                             // 4

// Gives the modules of this subsystem alone. Those of nested subsystems need a walk through
// Subsystems, or Model::GetAllModules for the whole model.
Collection<Module> Subsystem::Modules() const { return GetObject<Collection<Module>>(412); }           // 412
Collection<Subsystem> Subsystem::Subsystems() const { return GetObject<Collection<Subsystem>>(413); }  // 413
Subsystem Subsystem::ParentSubsystem() const { return GetObject<Subsystem>(414); }                     // 414
Module Subsystem::AddModule(const std::string& name) { return CallObject<Module>(416, {Str(name)}); }  // 416
Subsystem Subsystem::AddSubsystem(const std::string& name) { return CallObject<Subsystem>(419, {Str(name)}); }  // 419
void Subsystem::RelocateModule(const Module& module) { Call(420, {Arg(module)}); }                     // 420
bool Subsystem::TopLevel() const { return Call(429).ToBool(); }                                              // 429

Subsystem Module::ParentSubsystem() const { return GetObject<Subsystem>(413); }                        // 413
Collection<FileEntry> Module::Files() const { return GetObject<Collection<FileEntry>>(213); }          // 213
FileEntry Module::AttachFile(const std::string& path, int kind) {
  // The two arguments are the path and then the kind, which is passed on without a check of its
  // range.
  return CallObject<FileEntry>(214, {Str(path), Small(kind)});                                         // 214
}
// Takes an entry and not a path, so the caller first finds it in Files by comparing
// FileEntry::Path.
void Module::RemoveFile(const FileEntry& entry) { Call(215, {Arg(entry)}); }                           // 215
// The module's side of the assignment; Class::GetAssignedModules reads it from the class's side,
// and Class::AddAssignedModule makes it.
Collection<Class> Module::GetAssignedClasses() const { return CallObject<Collection<Class>>(418); }    // 418
std::string Module::Language() const { return GetText(12566); }                                        // 12566
void Module::SetLanguage(const std::string& text) { PutText(12566, text); }

// ----- classes -----

Category Class::ParentCategory() const { return GetObject<Category>(415); }                            // 415
Class Class::ParentClass() const { return GetObject<Class>(12640); }                                   // 12640
// There is no setter beside it. The level is changed on the returned object, as in
// ExportControl().SetName(text), and the same holds for the other RichType members below.
RichType Class::ExportControl() const { return GetObject<RichType>(418); }                             // 418
Collection<Attribute> Class::Attributes() const { return GetObject<Collection<Attribute>>(416); }      // 416
Collection<Operation> Class::Operations() const { return GetObject<Collection<Operation>>(417); }      // 417
Collection<InheritRelation> Class::GetInheritRelations() const {
  return CallObject<Collection<InheritRelation>>(423);                                                 // 423
}
// Gives the classes themselves, where GetInheritRelations gives the relation objects. Deleting or
// drawing an inheritance needs the relation.
Collection<Class> Class::GetSuperclasses() const { return CallObject<Collection<Class>>(424); }        // 424
Collection<Association> Class::GetAssociations() const { return CallObject<Collection<Association>>(425); }  // 425
Collection<RealizeRelation> Class::GetRealizeRelations() const {
  return CallObject<Collection<RealizeRelation>>(12612);                                               // 12612
}
Collection<ClassDependency> Class::GetClassDependencies() const {
  return CallObject<Collection<ClassDependency>>(12662);                                               // 12662
}
// Creates the operation without parameters; they follow one at a time through
// Operation::AddParameter.
Operation Class::AddOperation(const std::string& name, const std::string& returnType) {
  return CallObject<Operation>(427, {Str(name), Str(returnType)});                                     // 427
}
Attribute Class::AddAttribute(const std::string& name, const std::string& type, const std::string& initValue) {
  return CallObject<Attribute>(428, {Str(name), Str(type), Str(initValue)});                           // 428
}
// The supplier is given as text, not as a Class, so the host decides which class the name refers
// to. AddInheritRel, AddRealizeRel and AddClassDependency work alike and take the relation's own
// name first.
Association Class::AddAssociation(const std::string& roleName, const std::string& supplier) {
  return CallObject<Association>(429, {Str(roleName), Str(supplier)});                                 // 429
}
// The delete methods take the member object itself, so one of several overloaded operations can be
// removed without naming it ambiguously.
void Class::DeleteAssociation(const Association& association) { Call(433, {Arg(association)}); }      // 433
void Class::DeleteOperation(const Operation& operation) { Call(434, {Arg(operation)}); }              // 434
void Class::DeleteAttribute(const Attribute& attribute) { Call(435, {Arg(attribute)}); }              // 435
InheritRelation Class::AddInheritRel(const std::string& name, const std::string& supplier) {
  return CallObject<InheritRelation>(437, {Str(name), Str(supplier)});                                 // 437
}
void Class::DeleteInheritRel(const InheritRelation& relation) { Call(438, {Arg(relation)}); }         // 438
// A realization has its own ids and wrapper type, apart from AddInheritRel, and is listed by
// GetRealizeRelations. Code that walks all the supertypes of a class has to read both lists.
RealizeRelation Class::AddRealizeRel(const std::string& name, const std::string& supplier) {
  return CallObject<RealizeRelation>(12610, {Str(name), Str(supplier)});                               // 12610
}
void Class::DeleteRealizeRel(const RealizeRelation& relation) { Call(12611, {Arg(relation)}); }       // 12611
ClassDependency Class::AddClassDependency(const std::string& name, const std::string& supplier) {
  return CallObject<ClassDependency>(12663, {Str(name), Str(supplier)});                               // 12663
}
void Class::DeleteClassDependency(const ClassDependency& dependency) { Call(12664, {Arg(dependency)}); }  // 12664
Collection<Module> Class::GetAssignedModules() const { return CallObject<Collection<Module>>(12491); }  // 12491
// Adds one assignment and removes none, so a class that is to change modules keeps its former
// assignment unless that is dealt with separately.
void Class::AddAssignedModule(const Module& module) { Call(12522, {Arg(module)}); }                   // 12522

// ----- members -----

std::string Attribute::InitValue() const { return GetText(412); }                                      // 412
// The initial value is text, written as given; no syntax check happens on the way to the host.
void Attribute::SetInitValue(const std::string& text) { PutText(412, text); }
std::string Attribute::Type() const { return GetText(413); }                                           // 413
void Attribute::SetType(const std::string& text) { PutText(413, text); }
bool Attribute::Static() const { return GetBool(414); }                                                // 414
void Attribute::SetStatic(bool value) { PutBool(414, value); }
RichType Attribute::ExportControl() const { return GetObject<RichType>(415); }                         // 415
RichType Attribute::Containment() const { return GetObject<RichType>(416); }                           // 416
bool Attribute::Derived() const { return GetBool(417); }                                               // 417
void Attribute::SetDerived(bool value) { PutBool(417, value); }
Class Attribute::ParentClass() const { return GetObject<Class>(434); }                                 // 434

// A single flag tells const from everything else. The difference between "var" and "out" is held
// in the "Mode" property of the tool "Delphi".
bool Parameter::Const() const { return GetBool(412); }                                                 // 412
void Parameter::SetConst(bool value) { PutBool(412, value); }
std::string Parameter::Type() const { return GetText(413); }                                           // 413
void Parameter::SetType(const std::string& text) { PutText(413, text); }
std::string Parameter::InitValue() const { return GetText(414); }                                      // 414
void Parameter::SetInitValue(const std::string& text) { PutText(414, text); }

std::string Operation::ReturnType() const { return GetText(412); }                                     // 412
void Operation::SetReturnType(const std::string& text) { PutText(412, text); }
Collection<Parameter> Operation::Parameters() const { return GetObject<Collection<Parameter>>(413); }  // 413
RichType Operation::ExportControl() const { return GetObject<RichType>(414); }                         // 414
RichType Operation::Concurrency() const { return GetObject<RichType>(415); }                           // 415
// Three of the four arguments are strings, so their order is the one thing to watch: name, type,
// default value, then the position.
Parameter Operation::AddParameter(const std::string& name, const std::string& type, const std::string& defaultValue,
                                  int position) {
  return CallObject<Parameter>(416, {Str(name), Str(type), Str(defaultValue), Small(position)});       // 416
}
// Empties the list in one call. There is no method here for removing a single parameter, so a
// changed list is cleared and then added again in order.
void Operation::RemoveAllParameters() { Call(417); }                                                   // 417
Class Operation::ParentClass() const { return GetObject<Class>(444); }                                 // 444

// ----- associations and relations -----

std::string Role::SupplierName() const { return GetText(412); }                                        // 412
bool Role::Aggregate() const { return GetBool(614); }                                                  // 614
void Role::SetAggregate(bool value) { PutBool(614, value); }
bool Role::Static() const { return GetBool(615); }                                                     // 615
void Role::SetStatic(bool value) { PutBool(615, value); }
// Belongs to one end only. An association with two ends can be navigable towards one class and not
// towards the other, so the role has to be chosen first.
bool Role::Navigable() const { return GetBool(616); }                                                  // 616
void Role::SetNavigable(bool value) { PutBool(616, value); }
std::string Role::Cardinality() const { return GetText(617); }                                         // 617
void Role::SetCardinality(const std::string& text) { PutText(617, text); }
RichType Role::ExportControl() const { return GetObject<RichType>(618); }                              // 618
RichType Role::Containment() const { return GetObject<RichType>(619); }                                // 619
// Leads from one end back to the whole association, which is what a diagram accepts; the role
// alone is not enough for ClassDiagram::AddAssociation.
Association Role::GetAssociation() const { return GetObject<Association>(620); }                       // 620
Class Role::GetClass() const { return GetObject<Class>(621); }                                         // 621

Role Association::Role1() const { return GetObject<Role>(413); }                                       // 413
Role Association::Role2() const { return GetObject<Role>(414); }                                       // 414
// Answers the end that belongs to cls itself, while GetOtherRole answers the opposite one. For an
// association between A and B, asking with A gives A's role here and B's role there. Swapping the
// neighbouring ids 416 and 417 would make TDesignContext relate a class to itself.
Role Association::GetCorrespondingRole(const Class& cls) const { return CallObject<Role>(416, {Arg(cls)}); }  // 416
Role Association::GetOtherRole(const Class& cls) const { return CallObject<Role>(417, {Arg(cls)}); }  // 417
bool Association::Derived() const { return GetBool(421); }                                             // 421
void Association::SetDerived(bool value) { PutBool(421, value); }

std::string Relation::SupplierName() const { return GetText(412); }                                    // 412
Class Relation::GetSupplierClass() const { return CallObject<Class>(12601); }                          // 12601
Class Relation::GetClientClass() const { return CallObject<Class>(12602); }                            // 12602
// A realize relation answers its supplier under 12604, not under the 12601 used for other
// relations. TDesignContext::AddRelationView takes a plain Relation and therefore receives the
// supplier as a separate argument from its caller.
Class RealizeRelation::GetSupplierClass() const { return CallObject<Class>(12604); }                   // 12604

// ----- model and application -----

Category Model::RootCategory() const { return GetObject<Category>(417); }                               // 417
Subsystem Model::RootSubsystem() const { return GetObject<Subsystem>(418); }                           // 418
// An empty text means that the model has no file, which TDelphiProjectChooser::GetDefaultDirectory
// tests for.
std::string Model::GetFileName() const { return Call(12441).ToUtf8(); }                                // 12441
Collection<Item> Model::GetSelectedItems() const { return CallObject<Collection<Item>>(12681); }       // 12681
Collection<Item> Model::GetSelectionFallback() const {
  // Takes two steps: the first call gives an intermediate object, and the second asks that object
  // for the items. Its answer is untyped, so it is wrapped as a collection by hand.
  const Object holder = CallObject<Object>(12527);                                                     // 12527
  return Collection<Item>(holder.Call(12525).ToDispatch());                                            // 12525
}
// Spans the model regardless of subsystem, so it can give more than RootSubsystem().Modules(),
// which the list of project components is built from.
Collection<Module> Model::GetAllModules() const { return CallObject<Collection<Module>>(434); }        // 434
// What comes back is a collection even for one hit, so callers must deal with none and with
// several.
Collection<Class> Model::FindClasses(const std::string& text) const {
  return CallObject<Collection<Class>>(12474, {Str(text)});                                            // 12474
}
Collection<Category> Model::FindCategories(const std::string& text) const {
  return CallObject<Collection<Category>>(12476, {Str(text)});                                         // 12476
}

std::int16_t ContextMenuItem::MenuState() const { return Get(12687).ToInt16(); }                       // 12687
// The state is wrapped directly as a 16-bit variant, matching the ToInt16 on the reading side.
void ContextMenuItem::SetMenuState(std::int16_t state) { Put(12687, Variant(state)); }
std::string ContextMenuItem::Caption() const { return GetText(12682); }                                // 12682
void ContextMenuItem::SetCaption(const std::string& caption) { PutText(12682, caption); }
std::string ContextMenuItem::InternalName() const { return GetText(12683); }                           // 12683

std::string AddIn::Name() const {
  const Object names = GetObject<Object>(12538);                                                       // 12538
  // The name property is an object holding several entries, and the first is taken. Counting
  // starts at 1, as in the other host collections.
  return names.Call(51, {Small(1)}).ToUtf8();                                                          // 51
}
// The caption is the text shown to the user and can be changed later through SetCaption. The
// internal name has no setter here, which makes it the stable key for recognising the item.
ContextMenuItem AddIn::AddContextMenuItem(std::int16_t menuType, const std::string& caption,
                                          const std::string& internalName) {
  return CallObject<ContextMenuItem>(12684, {Variant(menuType), Str(caption), Str(internalName)});      // 12684
}

Collection<AddIn> AddInManager::AddIns() const { return GetObject<Collection<AddIn>>(12529); }         // 12529

Model Application::CurrentModel() const { return GetObject<Model>(209); }                              // 209
// Offered for writing only; no method here reads the flag back.
void Application::SetAddInStarted(bool value) { PutBool(202, value); }                                 // 202
// Also called by name. The window handle arrives as a 32-bit integer and has to be converted
// before it is used as a handle.
std::int32_t Application::GetMainWnd() const { return CallByName("GetMainWnd").ToInt32(); }
AddInManager Application::GetAddInManager() const { return GetObject<AddInManager>(12544); }           // 12544

// ----- made by class -----

namespace {
ComPtr<IDispatch> Create(const plat::CLSID& clsid) {
  try {
    return plat::CreateDispatchObject(clsid);
  } catch (const plat::EOleSysError& e) {
    // Callers of the factories then have one error type to catch, and the message of the system
    // error is kept. Other exceptions pass through unchanged.
    throw HostError(e.Message());
  }
}
}  // namespace

Model NewModel() { return Model(Create(ids::CLSID_CoRoseModel)); }
Collection<Class> NewClassCollection() { return Collection<Class>(Create(ids::CLSID_CoRoseClassCollection)); }
// Starts out empty and independent of any model; GetProjectComponents fills such a collection with
// Add and returns it.
Collection<Module> NewModuleCollection() { return Collection<Module>(Create(ids::CLSID_CoRoseModuleCollection)); }
Collection<InheritRelation> NewInheritRelationCollection() {
  return Collection<InheritRelation>(Create(ids::CLSID_CoRoseInheritRelationCollection));
}

}  // namespace tw::rose
