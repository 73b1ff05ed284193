// The dispatch tables of the host's objects: for each member its dispatch id, its name (matched
// without case by callers that bind by name) and how it is called.

#include "platform/automation/Variant.h"
#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/RoseInterfaceIds.h"

namespace tw::plat::rosehost {

using namespace tw::plat::rose_ids;

namespace {

// Turns the host's UTF-8 text into a Variant; Utf8() below is the way back for arguments.
Variant Text(const std::string& s) { return Variant::FromUtf8(s); }
// A null pointer stays null through the cast, so "no object" goes out as a null object reference
// rather than as an error.
Variant Obj(HostObject* p) { return Variant(static_cast<IDispatch*>(p)); }
template <class T>
Variant Obj(const ComPtr<T>& p) {
  // Only a raw pointer is passed on, and p is often a temporary that lets go at the end of the
  // caller's expression. The Variant therefore has to hold a reference of its own.
  return Obj(static_cast<HostObject*>(p.Get()));
}
// Counts and indexes go out as 16-bit integers, so 32767 is the largest value that arrives
// unchanged.
Variant Small(int n) { return Variant(static_cast<std::int16_t>(n)); }
std::string Utf8(DispArgs a, std::size_t i) { return a[i].ToUtf8(); }

// The host object an argument refers to; none for a null reference, raises for a foreign object.
template <class T>
T* ArgAs(const Variant& v) {
  // The returned pointer is borrowed: d lets go on return, so the object lives on through the
  // argument v and must not be kept beyond the call without a reference.
  const ComPtr<IDispatch> d = v.ToDispatch();
  if (!d) return nullptr;
  // Works on the C++ type of the object, not on its interfaces, so an object the host did not make
  // fails here even if it offers the same interface.
  auto* p = dynamic_cast<T*>(d.Get());
  if (!p) throw HostError("the argument is not an object of the expected kind");
  return p;
}

template <class T>
Variant Snapshot(const char* kind, const std::vector<T*>& items) {
  // Made without the writable flag, so Add, AddCollection and RemoveAll raise on it. Later changes
  // to the owner do not show in it.
  return Obj(HostCollection::Snapshot(kind, items));
}

// A live view of an owner's list.
template <class Owner, class Fn>
Variant Live(const char* kind, Owner* owner, Fn list) {
  // The lambda holds the owner as a plain pointer, which is enough because the collection also
  // links the owner. The list method runs anew on each read, so its alive and loaded checks apply
  // then too, and a held collection sees elements added later.
  return Obj(ComPtr<HostCollection>(
      new HostCollection(kind, owner, [owner, list]() { return HostCollection::Erase((owner->*list)()); })));
}

// Nothing is read from the owner here. The returned object remembers the owner and the field, and
// reads or writes when its Name is used.
Variant Rich(HostItem& owner, RichField field) { return Obj(ComPtr<HostRichType>(new HostRichType(&owner, field))); }

}  // namespace

// ----- items -----

const DispatchTable& HostItem::ItemTable() {
  // Built once, on the first call, and shared by the objects that use it. The handlers therefore
  // take the object as an argument and capture nothing. Tables of derived items name this one as
  // their base, so a member added here becomes part of theirs. A property uses the same id for Get
  // and Put, as 100 does for Name.
  static const DispatchTable table =
      DispatchTable::Build<HostItem>()
          .Interface(IID_IRoseObject)
          .Interface(IID_IRoseItem)
          .Get(100, "Name", [](HostItem& i, DispArgs) { return Text(i.Name()); })
          .Put(100, "Name", [](HostItem& i, const Variant& v) { i.SetName(v.ToUtf8()); })
          .Method(102, "GetUniqueID", 0, [](HostItem& i, DispArgs) { return Text(i.GetUniqueID()); })
          .Get(203, "Documentation", [](HostItem& i, DispArgs) { return Text(i.Documentation()); })
          .Put(203, "Documentation", [](HostItem& i, const Variant& v) { i.SetDocumentation(v.ToUtf8()); })
          .Get(212, "Stereotype", [](HostItem& i, DispArgs) { return Text(i.Stereotype()); })
          .Put(212, "Stereotype", [](HostItem& i, const Variant& v) { i.SetStereotype(v.ToUtf8()); })
          .Method(119, "GetPropertyValue", 2,
                  [](HostItem& i, DispArgs a) { return Text(i.GetPropertyValue(Utf8(a, 0), Utf8(a, 1))); })
          .Method(110, "OverrideProperty", 3,
                  [](HostItem& i, DispArgs a) {
                    return Variant(i.OverrideProperty(Utf8(a, 0), Utf8(a, 1), Utf8(a, 2)));
                  })
          .Method(124, "IsOverriddenProperty", 2,
                  [](HostItem& i, DispArgs a) { return Variant(i.IsOverriddenProperty(Utf8(a, 0), Utf8(a, 1))); })
          .Method(122, "GetAllProperties", 0,
                  [](HostItem& i, DispArgs) {
                    std::vector<HostObject*> entries;
                    // The entries list holds bare pointers, so these references keep the new
                    // objects alive until the collection has linked them.
                    std::vector<ComPtr<HostPropertyEntry>> keep;
                    for (PropertyValue& v : i.GetAllProperties()) {
                      // The value is moved out of the list being walked, so GetAllProperties() has
                      // to return a list made for this call.
                      keep.emplace_back(new HostPropertyEntry(std::move(v)));
                      // The pointer stays good when keep grows, because growing moves the ComPtr
                      // and not the object it refers to.
                      entries.push_back(keep.back().Get());
                    }
                    // The constructor links each entry, so they outlive both local lists. The last
                    // argument makes the collection read-only; a property is changed through
                    // OverrideProperty instead.
                    return Obj(ComPtr<HostCollection>(new HostCollection("Property", entries, false)));
                  })
          .Method(12555, "GetQualifiedName", 0, [](HostItem& i, DispArgs) { return Text(i.GetQualifiedName()); })
          .Method(12668, "IdentifyClass", 0, [](HostItem& i, DispArgs) { return Text(i.IdentifyClass()); })
          .Get(12524, "Model", [](HostItem& i, DispArgs) { return Obj(static_cast<HostItem*>(i.Model())); })
          .Table();
  return table;
}

const DispatchTable& HostControlledUnit::UnitTable() {
  // Calling ItemTable() here completes the base before this table. Function statics are destroyed
  // in reverse order, so the base also outlives it.
  static const DispatchTable table =
      DispatchTable::Build<HostControlledUnit>(&HostItem::ItemTable())
          .Interface(IID_IRoseControlledUnit)
          .Method(12435, "IsLoaded", 0, [](HostControlledUnit& u, DispArgs) { return Variant(u.IsLoaded()); })
          .Method(12438, "IsModifiable", 0, [](HostControlledUnit& u, DispArgs) { return Variant(u.IsModifiable()); })
          .Table();
  return table;
}

const DispatchTable& HostCategory::GetDispatchTable() const {
  // Classes, Categories and ClassDiagrams are live views, so a client that holds one sees later
  // additions. An id has meaning only together with the object's own table: 423 adds a category
  // here but lists inherit relations on a class.
  static const DispatchTable table =
      DispatchTable::Build<HostCategory>(&HostControlledUnit::UnitTable())
          .Interface(IID_IRoseCategory)
          .Get(413, "Classes", [](HostCategory& c, DispArgs) { return Live("Class", &c, &HostCategory::Classes); })
          .Get(414, "Categories",
               [](HostCategory& c, DispArgs) { return Live("Category", &c, &HostCategory::Categories); })
          .Get(415, "ParentCategory", [](HostCategory& c, DispArgs) { return Obj(c.ParentCategory()); })
          .Get(416, "ClassDiagrams",
               [](HostCategory& c, DispArgs) { return Live("ClassDiagram", &c, &HostCategory::ClassDiagrams); })
          .Method(421, "AddClass", 1, [](HostCategory& c, DispArgs a) { return Obj(c.AddClass(Utf8(a, 0))); })
          .Method(422, "AddClassDiagram", 1,
                  [](HostCategory& c, DispArgs a) { return Obj(c.AddClassDiagram(Utf8(a, 0))); })
          .Method(423, "AddCategory", 1, [](HostCategory& c, DispArgs a) { return Obj(c.AddCategory(Utf8(a, 0))); })
          .Method(424, "RelocateClass", 1,
                  [](HostCategory& c, DispArgs a) {
                    // A null reference comes through ArgAs as a null pointer, so it is left to
                    // RelocateClass to deal with it. An object of another kind is refused before
                    // the call.
                    c.RelocateClass(ArgAs<HostClass>(a[0]));
                    // An empty Variant is the answer of members that return nothing.
                    return Variant();
                  })
          .Method(425, "RelocateCategory", 1,
                  [](HostCategory& c, DispArgs a) {
                    c.RelocateCategory(ArgAs<HostCategory>(a[0]));
                    return Variant();
                  })
          .Method(429, "DeleteClassDiagram", 1,
                  [](HostCategory& c, DispArgs a) {
                    c.DeleteClassDiagram(ArgAs<HostClassDiagram>(a[0]));
                    // True says no more than that the call returned; a refusal can reach the
                    // client only as an exception. The other Delete members follow the same
                    // pattern.
                    return Variant(true);
                  })
          .Method(437, "TopLevel", 0, [](HostCategory& c, DispArgs) { return Variant(c.TopLevel()); })
          .Table();
  return table;
}

// ----- classes and their members -----

const DispatchTable& HostClass::GetDispatchTable() const {
  // Attributes and Operations are live views, while relations, superclasses, associations and
  // modules are snapshots taken at the call. A client that adds a relation must ask again to see
  // it. ParentCategory answers under two ids, 415 and 411, and both must keep giving the same
  // result. ExportControl checks that the class is alive before making the rich object, because
  // making it reads nothing from the class and would not notice.
  static const DispatchTable table =
      DispatchTable::Build<HostClass>(&HostItem::ItemTable())
          .Interface(IID_IRoseClass)
          .Get(415, "ParentCategory", [](HostClass& c, DispArgs) { return Obj(c.ParentCategory()); })
          .Get(411, "ParentCategory", [](HostClass& c, DispArgs) { return Obj(c.ParentCategory()); })
          .Get(12640, "ParentClass", [](HostClass& c, DispArgs) { return Obj(c.ParentClass()); })
          .Get(418, "ExportControl",
               [](HostClass& c, DispArgs) { return (c.RequireAlive(), Rich(c, RichField::ClassExport)); })
          .Get(416, "Attributes", [](HostClass& c, DispArgs) { return Live("Attribute", &c, &HostClass::Attributes); })
          .Get(417, "Operations", [](HostClass& c, DispArgs) { return Live("Operation", &c, &HostClass::Operations); })
          .Method(423, "GetInheritRelations", 0,
                  [](HostClass& c, DispArgs) { return Snapshot("InheritRelation", c.GetInheritRelations()); })
          .Method(424, "GetSuperclasses", 0,
                  [](HostClass& c, DispArgs) { return Snapshot("Class", c.GetSuperclasses()); })
          .Method(425, "GetAssociations", 0,
                  [](HostClass& c, DispArgs) { return Snapshot("Association", c.GetAssociations()); })
          .Method(12612, "GetRealizeRelations", 0,
                  [](HostClass& c, DispArgs) { return Snapshot("RealizeRelation", c.GetRealizeRelations()); })
          .Method(12662, "GetClassDependencies", 0,
                  [](HostClass& c, DispArgs) { return Snapshot("ClassDependency", c.GetClassDependencies()); })
          .Method(427, "AddOperation", 2,
                  [](HostClass& c, DispArgs a) { return Obj(c.AddOperation(Utf8(a, 0), Utf8(a, 1))); })
          .Method(428, "AddAttribute", 3,
                  [](HostClass& c, DispArgs a) { return Obj(c.AddAttribute(Utf8(a, 0), Utf8(a, 1), Utf8(a, 2))); })
          .Method(429, "AddAssociation", 2,
                  [](HostClass& c, DispArgs a) { return Obj(c.AddAssociation(Utf8(a, 0), Utf8(a, 1))); })
          .Method(433, "DeleteAssociation", 1,
                  [](HostClass& c, DispArgs a) {
                    // The argument must be the association itself; one of its roles is a different
                    // C++ type and is refused by ArgAs.
                    c.DeleteAssociation(ArgAs<HostAssociation>(a[0]));
                    return Variant(true);
                  })
          .Method(434, "DeleteOperation", 1,
                  [](HostClass& c, DispArgs a) {
                    c.DeleteOperation(ArgAs<HostOperation>(a[0]));
                    return Variant(true);
                  })
          .Method(435, "DeleteAttribute", 1,
                  [](HostClass& c, DispArgs a) {
                    c.DeleteAttribute(ArgAs<HostAttribute>(a[0]));
                    return Variant(true);
                  })
          .Method(437, "AddInheritRel", 2,
                  [](HostClass& c, DispArgs a) { return Obj(c.AddInheritRel(Utf8(a, 0), Utf8(a, 1))); })
          .Method(438, "DeleteInheritRel", 1,
                  [](HostClass& c, DispArgs a) {
                    // Inherit, realize and dependency relations share the C++ type HostRelation,
                    // so ArgAs accepts any of the three here. Telling them apart is left to
                    // DeleteInheritRel, and likewise to the two other relation deletes below.
                    c.DeleteInheritRel(ArgAs<HostRelation>(a[0]));
                    return Variant(true);
                  })
          .Method(12610, "AddRealizeRel", 2,
                  [](HostClass& c, DispArgs a) { return Obj(c.AddRealizeRel(Utf8(a, 0), Utf8(a, 1))); })
          .Method(12611, "DeleteRealizeRel", 1,
                  [](HostClass& c, DispArgs a) {
                    // Reached by id 12611, next to 12610 for adding; the kind of the relation is
                    // not looked at in this handler.
                    c.DeleteRealizeRel(ArgAs<HostRelation>(a[0]));
                    return Variant(true);
                  })
          .Method(12663, "AddClassDependency", 2,
                  [](HostClass& c, DispArgs a) { return Obj(c.AddClassDependency(Utf8(a, 0), Utf8(a, 1))); })
          .Method(12664, "DeleteClassDependency", 1,
                  [](HostClass& c, DispArgs a) {
                    // Same path as the two deletes above, with the class's own method for
                    // dependencies.
                    c.DeleteClassDependency(ArgAs<HostRelation>(a[0]));
                    return Variant(true);
                  })
          .Method(12491, "GetAssignedModules", 0,
                  [](HostClass& c, DispArgs) { return Snapshot("Module", c.GetAssignedModules()); })
          .Method(12522, "AddAssignedModule", 1,
                  [](HostClass& c, DispArgs a) {
                    // Answers empty rather than true, unlike the Delete members, so a client
                    // cannot test the result.
                    c.AddAssignedModule(ArgAs<HostModule>(a[0]));
                    return Variant();
                  })
          .Table();
  return table;
}

const DispatchTable& HostAttribute::GetDispatchTable() const {
  // Plain values have a Get and a Put under one id. ExportControl and Containment have only a Get:
  // it yields a rich object, and the value is changed by putting that object's Name. Both check
  // that the attribute is alive first, since making the rich object does not.
  static const DispatchTable table =
      DispatchTable::Build<HostAttribute>(&HostItem::ItemTable())
          .Interface(IID_IRoseAttribute)
          .Get(412, "InitValue", [](HostAttribute& x, DispArgs) { return Text(x.InitValue()); })
          .Put(412, "InitValue", [](HostAttribute& x, const Variant& v) { x.SetInitValue(v.ToUtf8()); })
          .Get(413, "Type", [](HostAttribute& x, DispArgs) { return Text(x.Type()); })
          .Put(413, "Type", [](HostAttribute& x, const Variant& v) { x.SetType(v.ToUtf8()); })
          .Get(414, "Static", [](HostAttribute& x, DispArgs) { return Variant(x.Static()); })
          .Put(414, "Static", [](HostAttribute& x, const Variant& v) { x.SetStatic(v.ToBool()); })
          .Get(415, "ExportControl",
               [](HostAttribute& x, DispArgs) { return (x.RequireAlive(), Rich(x, RichField::AttributeExport)); })
          .Get(416, "Containment",
               [](HostAttribute& x, DispArgs) { return (x.RequireAlive(), Rich(x, RichField::AttributeContainment)); })
          .Get(417, "Derived", [](HostAttribute& x, DispArgs) { return Variant(x.Derived()); })
          .Put(417, "Derived", [](HostAttribute& x, const Variant& v) { x.SetDerived(v.ToBool()); })
          .Get(434, "ParentClass", [](HostAttribute& x, DispArgs) { return Obj(x.ParentClass()); })
          .Table();
  return table;
}

const DispatchTable& HostOperation::GetDispatchTable() const {
  using Op = HostOperation;
  // The texts from PreCondition (418) to Qualification (425) share one store, keyed by the
  // dispatch id itself. Putting Semantics calls SetOpaqueText(420, ...) and getting it calls
  // OpaqueText(420), so the number in the handler must match in both or the text is read from
  // another slot. Virtual goes through a separate flag. ReturnType has accessors of its own.
  static const DispatchTable table =
      DispatchTable::Build<Op>(&HostItem::ItemTable())
          .Interface(IID_IRoseOperation)
          .Get(412, "ReturnType", [](Op& o, DispArgs) { return Text(o.ReturnType()); })
          .Put(412, "ReturnType", [](Op& o, const Variant& v) { o.SetReturnType(v.ToUtf8()); })
          .Get(413, "Parameters", [](Op& o, DispArgs) { return Live("Parameter", &o, &Op::Parameters); })
          .Get(414, "ExportControl", [](Op& o, DispArgs) { return (o.RequireAlive(), Rich(o, RichField::OperationExport)); })
          .Get(415, "Concurrency",
               [](Op& o, DispArgs) { return (o.RequireAlive(), Rich(o, RichField::OperationConcurrency)); })
          .Method(416, "AddParameter", 4,
                  [](Op& o, DispArgs a) {
                    // The first three arguments are taken as text and the fourth as a 32-bit
                    // integer. The new parameter is returned, so the client can go on to set its
                    // members.
                    return Obj(o.AddParameter(Utf8(a, 0), Utf8(a, 1), Utf8(a, 2), a[3].ToInt32()));
                  })
          .Method(417, "RemoveAllParameters", 0,
                  [](Op& o, DispArgs) {
                    // A Parameters collection that the client already holds is a live view and
                    // reads the operation's list again on its next use.
                    o.RemoveAllParameters();
                    return Variant(true);
                  })
          .Get(418, "PreCondition", [](Op& o, DispArgs) { return Text(o.OpaqueText(418)); })
          .Put(418, "PreCondition", [](Op& o, const Variant& v) { o.SetOpaqueText(418, v.ToUtf8()); })
          .Get(419, "PostCondition", [](Op& o, DispArgs) { return Text(o.OpaqueText(419)); })
          .Put(419, "PostCondition", [](Op& o, const Variant& v) { o.SetOpaqueText(419, v.ToUtf8()); })
          .Get(420, "Semantics", [](Op& o, DispArgs) { return Text(o.OpaqueText(420)); })
          .Put(420, "Semantics", [](Op& o, const Variant& v) { o.SetOpaqueText(420, v.ToUtf8()); })
          .Get(421, "Exceptions", [](Op& o, DispArgs) { return Text(o.OpaqueText(421)); })
          .Put(421, "Exceptions", [](Op& o, const Variant& v) { o.SetOpaqueText(421, v.ToUtf8()); })
          .Get(422, "Size", [](Op& o, DispArgs) { return Text(o.OpaqueText(422)); })
          .Put(422, "Size", [](Op& o, const Variant& v) { o.SetOpaqueText(422, v.ToUtf8()); })
          .Get(423, "Time", [](Op& o, DispArgs) { return Text(o.OpaqueText(423)); })
          .Put(423, "Time", [](Op& o, const Variant& v) { o.SetOpaqueText(423, v.ToUtf8()); })
          .Get(424, "Protocol", [](Op& o, DispArgs) { return Text(o.OpaqueText(424)); })
          .Put(424, "Protocol", [](Op& o, const Variant& v) { o.SetOpaqueText(424, v.ToUtf8()); })
          .Get(425, "Qualification", [](Op& o, DispArgs) { return Text(o.OpaqueText(425)); })
          .Put(425, "Qualification", [](Op& o, const Variant& v) { o.SetOpaqueText(425, v.ToUtf8()); })
          .Get(427, "Virtual", [](Op& o, DispArgs) { return Variant(o.OpaqueFlag()); })
          .Put(427, "Virtual", [](Op& o, const Variant& v) { o.SetOpaqueFlag(v.ToBool()); })
          .Get(444, "ParentClass", [](Op& o, DispArgs) { return Obj(o.ParentClass()); })
          .Table();
  return table;
}

const DispatchTable& HostParameter::GetDispatchTable() const {
  using P = HostParameter;
  // The member called InitValue is kept by the parameter as its DefaultValue. The ids differ from
  // those of an attribute: 412 is Const here and InitValue there, while 413 is Type in both.
  static const DispatchTable table =
      DispatchTable::Build<P>(&HostItem::ItemTable())
          .Interface(IID_IRoseParameter)
          .Get(412, "Const", [](P& p, DispArgs) { return Variant(p.Const()); })
          .Put(412, "Const", [](P& p, const Variant& v) { p.SetConst(v.ToBool()); })
          .Get(413, "Type", [](P& p, DispArgs) { return Text(p.Type()); })
          .Put(413, "Type", [](P& p, const Variant& v) { p.SetType(v.ToUtf8()); })
          .Get(414, "InitValue", [](P& p, DispArgs) { return Text(p.DefaultValue()); })
          .Put(414, "InitValue", [](P& p, const Variant& v) { p.SetDefaultValue(v.ToUtf8()); })
          .Table();
  return table;
}

namespace {
// Makes one table per relation kind. The members are the same, and the tables differ just in the
// kind's interface id. GetSupplierClass is entered under two ids, 12601 and 12604, so clients
// bound to either reach the same handler.
DispatchTable RelationTable(const IID& kind) {
  using R = HostRelation;
  return DispatchTable::Build<R>(&HostItem::ItemTable())
      .Interface(IID_IRoseRelation)
      .Interface(kind)
      .Get(412, "SupplierName", [](R& r, DispArgs) { return Text(r.SupplierName()); })
      .Method(12601, "GetSupplierClass", 0, [](R& r, DispArgs) { return Obj(r.SupplierClass()); })
      .Method(12604, "GetSupplierClass", 0, [](R& r, DispArgs) { return Obj(r.SupplierClass()); })
      .Method(12602, "GetClientClass", 0, [](R& r, DispArgs) { return Obj(r.ClientClass()); })
      .Table();
}
}  // namespace

const DispatchTable& HostRelation::GetDispatchTable() const {
  // The three tables are built together on the first call for any relation, whatever its kind.
  static const DispatchTable inherit = RelationTable(IID_IRoseInheritRelation);
  static const DispatchTable realize = RelationTable(IID_IRoseRealizeRelation);
  static const DispatchTable dependency = RelationTable(IID_IRoseClassDependency);
  // The kind is a value in the object, not a C++ type, so it has to be looked at on each call. A
  // relation that is neither inherit nor realize answers as a class dependency, so a new kind
  // would need its own test here.
  return kind == RelationKind::Inherit ? inherit : kind == RelationKind::Realize ? realize : dependency;
}

// ----- associations -----

const DispatchTable& HostAssociation::GetDispatchTable() const {
  using A = HostAssociation;
  // The two role lookups take a class and pass a null one on, so the association decides what that
  // means. Roles come back as objects with a table of their own; names and properties come from
  // the item table.
  static const DispatchTable table =
      DispatchTable::Build<A>(&HostItem::ItemTable())
          .Interface(IID_IRoseAssociation)
          .Get(413, "Role1", [](A& a, DispArgs) { return Obj(a.Role1()); })
          .Get(414, "Role2", [](A& a, DispArgs) { return Obj(a.Role2()); })
          .Method(416, "GetCorrespondingRole", 1,
                  [](A& a, DispArgs x) { return Obj(a.GetCorrespondingRole(ArgAs<HostClass>(x[0]))); })
          .Method(417, "GetOtherRole", 1,
                  [](A& a, DispArgs x) { return Obj(a.GetOtherRole(ArgAs<HostClass>(x[0]))); })
          .Get(421, "Derived", [](A& a, DispArgs) { return Variant(a.Derived()); })
          .Put(421, "Derived", [](A& a, const Variant& v) { a.SetDerived(v.ToBool()); })
          .Table();
  return table;
}

const DispatchTable& HostRole::GetDispatchTable() const {
  using R = HostRole;
  // SupplierName, Association and Class are read-only here; a client cannot move a role to another
  // class by a Put. ExportControl and Containment are changed through the Name of the rich object
  // they return, and both check first that the role is alive. Cardinality and Constraints travel
  // as text, the three flags as booleans.
  static const DispatchTable table =
      DispatchTable::Build<R>(&HostItem::ItemTable())
          .Interface(IID_IRoseRole)
          .Get(412, "SupplierName", [](R& r, DispArgs) { return Text(r.SupplierName()); })
          .Get(614, "Aggregate", [](R& r, DispArgs) { return Variant(r.Aggregate()); })
          .Put(614, "Aggregate", [](R& r, const Variant& v) { r.SetAggregate(v.ToBool()); })
          .Get(615, "Static", [](R& r, DispArgs) { return Variant(r.Static()); })
          .Put(615, "Static", [](R& r, const Variant& v) { r.SetStatic(v.ToBool()); })
          .Get(616, "Navigable", [](R& r, DispArgs) { return Variant(r.Navigable()); })
          .Put(616, "Navigable", [](R& r, const Variant& v) { r.SetNavigable(v.ToBool()); })
          .Get(617, "Cardinality", [](R& r, DispArgs) { return Text(r.Cardinality()); })
          .Put(617, "Cardinality", [](R& r, const Variant& v) { r.SetCardinality(v.ToUtf8()); })
          .Get(618, "ExportControl", [](R& r, DispArgs) { return (r.RequireAlive(), Rich(r, RichField::RoleExport)); })
          .Get(619, "Containment", [](R& r, DispArgs) { return (r.RequireAlive(), Rich(r, RichField::RoleContainment)); })
          .Get(620, "Association", [](R& r, DispArgs) { return Obj(r.Association()); })
          .Get(621, "Class", [](R& r, DispArgs) { return Obj(r.Class()); })
          .Get(629, "Constraints", [](R& r, DispArgs) { return Text(r.Constraints()); })
          .Put(629, "Constraints", [](R& r, const Variant& v) { r.SetConstraints(v.ToUtf8()); })
          .Table();
  return table;
}

// ----- diagrams -----

const DispatchTable& HostView::GetDispatchTable() const {
  // Built without a base table, so a view has no Name, Documentation or other item members; a
  // client gets those from the object that Item returns. For the same reason the general object
  // interface must be listed here, where item tables take it from their base.
  static const DispatchTable table = DispatchTable::Build<HostView>()
                                         .Interface(IID_IRoseObject)
                                         .Interface(IID_IRoseItemView)
                                         .Get(300, "Item", [](HostView& v, DispArgs) { return Obj(v.Item()); })
                                         .Table();
  return table;
}

const DispatchTable& HostClassDiagram::GetDispatchTable() const {
  using D = HostClassDiagram;
  // AddClass and AddCategory answer a boolean, and AddAssociation and AddRelationView answer the
  // view. Adding the same class twice gives true, then false; adding the same association twice
  // gives the same view both times. GetViewFrom and Exists accept any kind of item, and for a null
  // argument they answer no view and false.
  static const DispatchTable table =
      DispatchTable::Build<D>(&HostItem::ItemTable())
          .Interface(IID_IRoseClassDiagram)
          .Method(412, "AddClass", 1, [](D& d, DispArgs a) { return Variant(d.AddClass(ArgAs<HostClass>(a[0]))); })
          .Method(413, "AddCategory", 1,
                  [](D& d, DispArgs a) { return Variant(d.AddCategory(ArgAs<HostCategory>(a[0]))); })
          .Method(418, "AddAssociation", 1,
                  [](D& d, DispArgs a) { return Obj(d.AddAssociation(ArgAs<HostAssociation>(a[0]))); })
          .Method(12700, "AddRelationView", 1,
                  [](D& d, DispArgs a) { return Obj(d.AddRelationView(ArgAs<HostRelation>(a[0]))); })
          .Method(207, "GetViewFrom", 1, [](D& d, DispArgs a) { return Obj(d.GetViewFrom(ArgAs<HostItem>(a[0]))); })
          .Method(210, "Exists", 1, [](D& d, DispArgs a) { return Variant(d.Exists(ArgAs<HostItem>(a[0]))); })
          .Method(204, "Layout", 0,
                  [](D& d, DispArgs) {
                    // Layout on a diagram that is no longer alive raises, so the empty answer
                    // means that the request was counted.
                    d.Layout();
                    return Variant();
                  })
          .Get(411, "ParentCategory", [](D& d, DispArgs) { return Obj(d.ParentCategory()); })
          .Table();
  return table;
}

// ----- component view -----

const DispatchTable& HostSubsystem::GetDispatchTable() const {
  using S = HostSubsystem;
  // Modules and Subsystems are live views over lists that read as empty while the unit is not
  // loaded, so Count can go from 0 to the real number on a collection the client already holds.
  // TopLevel has id 429 here and 437 on a category.
  static const DispatchTable table =
      DispatchTable::Build<S>(&HostControlledUnit::UnitTable())
          .Interface(IID_IRoseSubsystem)
          .Get(412, "Modules", [](S& s, DispArgs) { return Live("Module", &s, &S::Modules); })
          .Get(413, "Subsystems", [](S& s, DispArgs) { return Live("Subsystem", &s, &S::Subsystems); })
          .Get(414, "ParentSubsystem", [](S& s, DispArgs) { return Obj(s.ParentSubsystem()); })
          .Method(416, "AddModule", 1, [](S& s, DispArgs a) { return Obj(s.AddModule(Utf8(a, 0))); })
          .Method(419, "AddSubsystem", 1, [](S& s, DispArgs a) { return Obj(s.AddSubsystem(Utf8(a, 0))); })
          .Method(420, "RelocateModule", 1,
                  [](S& s, DispArgs a) {
                    // A null argument gets as far as RelocateModule, which raises for it. An
                    // object that is not a module is refused here by ArgAs.
                    s.RelocateModule(ArgAs<HostModule>(a[0]));
                    return Variant();
                  })
          .Method(429, "TopLevel", 0, [](S& s, DispArgs) { return Variant(s.TopLevel()); })
          .Table();
  return table;
}

const DispatchTable& HostFileEntry::GetDispatchTable() const {
  // The handlers read the entry's fields directly, with no alive check, so an entry that was
  // removed from its module still answers for as long as a client holds it.
  static const DispatchTable table =
      DispatchTable::Build<HostFileEntry>()
          .Interface(IID_IRoseObject)
          .Interface(IID_IRoseExternalDocument)
          .Get(1, "Path", [](HostFileEntry& f, DispArgs) { return Text(f.path); })
          .Method(4, "IsFlagged", 0, [](HostFileEntry& f, DispArgs) { return Variant(f.flag); })
          .Table();
  return table;
}

const DispatchTable& HostModule::GetDispatchTable() const {
  using M = HostModule;
  // Files is a live view, while GetAssignedClasses is a snapshot. The kind text given to each also
  // matters: "Class" makes the snapshot answer the class collection interface, and
  // "ExternalDocument" leaves Files with the general one.
  static const DispatchTable table =
      DispatchTable::Build<M>(&HostControlledUnit::UnitTable())
          .Interface(IID_IRoseModule)
          .Get(413, "ParentSubsystem", [](M& m, DispArgs) { return Obj(m.ParentSubsystem()); })
          .Get(213, "Files", [](M& m, DispArgs) { return Live("ExternalDocument", &m, &M::Files); })
          .Method(214, "AttachFile", 2,
                  [](M& m, DispArgs a) { return Obj(m.AttachFile(Utf8(a, 0), a[1].ToInt32())); })
          .Method(215, "RemoveFile", 1,
                  [](M& m, DispArgs a) {
                    // A null entry and an entry of another module both raise in RemoveFile, so
                    // true means that the file was taken off the list.
                    m.RemoveFile(ArgAs<HostFileEntry>(a[0]));
                    return Variant(true);
                  })
          .Method(418, "GetAssignedClasses", 0, [](M& m, DispArgs) { return Snapshot("Class", m.GetAssignedClasses()); })
          .Get(12566, "Language", [](M& m, DispArgs) { return Text(m.Language()); })
          .Put(12566, "Language", [](M& m, const Variant& v) { m.SetLanguage(v.ToUtf8()); })
          .Table();
  return table;
}

// ----- small objects -----

const DispatchTable& HostRichType::GetDispatchTable() const {
  // The single member is Name, passed on to the owner's field by Name() and SetName() at the end
  // of the file. Its id, 203, is Documentation on an item, so the two must not be mixed up by
  // callers that use ids.
  static const DispatchTable table =
      DispatchTable::Build<HostRichType>()
          .Interface(IID_IRoseObject)
          .Interface(IID_IRoseRichType)
          .Get(203, "Name", [](HostRichType& r, DispArgs) { return Text(r.Name()); })
          .Put(203, "Name", [](HostRichType& r, const Variant& v) { r.SetName(v.ToUtf8()); })
          .Table();
  return table;
}

const DispatchTable& HostPropertyEntry::GetDispatchTable() const {
  // There is no Put: an entry holds its own copy of the name, value and tool, and writing to it
  // would not reach the item it was read from.
  static const DispatchTable table =
      DispatchTable::Build<HostPropertyEntry>()
          .Interface(IID_IRoseObject)
          .Interface(IID_IRoseProperty)
          .Get(202, "Name", [](HostPropertyEntry& p, DispArgs) { return Text(p.value.name); })
          .Get(203, "Value", [](HostPropertyEntry& p, DispArgs) { return Text(p.value.value); })
          .Get(205, "ToolName", [](HostPropertyEntry& p, DispArgs) { return Text(p.value.tool); })
          .Table();
  return table;
}

namespace {
// Makes the table for one kind of collection. The members are the same for each, and a null kind
// means that only the general collection interfaces are answered.
DispatchTable CollectionTable(const IID* kind) {
  using C = HostCollection;
  // Kept in a variable because the kind's interface is added conditionally. The results of these
  // Interface calls are dropped, so the code depends on them changing b itself.
  auto b = DispatchTable::Build<C>();
  b.Interface(IID_IRoseObject).Interface(IID_IRoseCollection);
  if (kind) b.Interface(*kind);
  // The index members fit together: FindFirst and IndexOf give 1-based positions that GetAt takes,
  // and 0 for nothing found. GetAt raises for that 0 unless the collection was told to answer
  // none. Members that change the list are offered on read-only collections too and raise there.
  return b.Get(202, "Count", [](C& c, DispArgs) { return Small(c.Count()); })
      .Method(203, "GetAt", 1, [](C& c, DispArgs a) { return Obj(c.GetAt(a[0].ToInt32())); })
      .Method(204, "Exists", 1, [](C& c, DispArgs a) { return Variant(c.Exists(ArgAs<HostObject>(a[0]))); })
      .Method(205, "FindFirst", 1, [](C& c, DispArgs a) { return Small(c.FindFirst(Utf8(a, 0))); })
      .Method(207, "IndexOf", 1, [](C& c, DispArgs a) { return Small(c.IndexOf(ArgAs<HostObject>(a[0]))); })
      .Method(208, "Add", 1,
              [](C& c, DispArgs a) {
                // Null passes through ArgAs and is refused in Add, but only after the writable
                // check, so a read-only collection gives the same error for any host object.
                c.Add(ArgAs<HostObject>(a[0]));
                return Variant();
              })
      .Method(209, "AddCollection", 1,
              [](C& c, DispArgs a) {
                HostCollection* other = ArgAs<HostCollection>(a[0]);
                // Checked here because AddCollection takes a reference and could not tell that
                // there was none.
                if (!other) throw HostError("no collection to add");
                c.AddCollection(*other);
                return Variant();
              })
      .Method(211, "RemoveAll", 0,
              [](C& c, DispArgs) {
                // On a live view or a read-only snapshot this raises before anything is cleared.
                c.RemoveAll();
                return Variant();
              })
      .Method(212, "GetFirst", 1, [](C& c, DispArgs a) { return Obj(c.GetFirst(Utf8(a, 0))); })
      .Table();
}
}  // namespace

const DispatchTable& HostCollection::GetDispatchTable() const {
  static const DispatchTable classes = CollectionTable(&IID_IRoseClassCollection);
  static const DispatchTable modules = CollectionTable(&IID_IRoseModuleCollection);
  static const DispatchTable inherits = CollectionTable(&IID_IRoseInheritRelationCollection);
  // For kinds without a collection interface of their own, such as "Attribute", "Category" or
  // "Property".
  static const DispatchTable other = CollectionTable(nullptr);
  // The match is exact, so the kind text passed to Snapshot() or Live() must be spelled as it is
  // here. A text such as "class" would still give a working collection, but one without the class
  // collection interface.
  if (elementKind_ == "Class") return classes;
  if (elementKind_ == "Module") return modules;
  if (elementKind_ == "InheritRelation") return inherits;
  return other;
}

// ----- model and application -----

const DispatchTable& HostModel::GetDispatchTable() const {
  using M = HostModel;
  // The Find members and GetAllModules return snapshots, which do not follow later changes to the
  // model. RootCategory and RootSubsystem are the entry points to the live trees.
  static const DispatchTable table =
      DispatchTable::Build<M>(&HostItem::ItemTable())
          .Interface(IID_IRoseModel)
          .Get(417, "RootCategory", [](M& m, DispArgs) { return Obj(m.RootCategory()); })
          .Get(418, "RootSubsystem", [](M& m, DispArgs) { return Obj(m.RootSubsystem()); })
          .Method(12441, "GetFileName", 0, [](M& m, DispArgs) { return Text(m.GetFileName()); })
          .Method(12681, "GetSelectedItems", 0,
                  [](M& m, DispArgs) {
                    // Tested before the selection is read, so the client gets an error and not an
                    // empty list. The flag is looked at for this member only; the holder that
                    // GetSelection returns does not test it in its own handler.
                    if (m.refuseSelectedItems) throw HostError("the selection cannot be read");
                    return Snapshot("Item", m.GetSelectedItems());
                  })
          .Method(12527, "GetSelection", 0,
                  [](M& m, DispArgs) { return Obj(ComPtr<HostSelectionHolder>(new HostSelectionHolder(&m))); })
          .Method(434, "GetAllModules", 0, [](M& m, DispArgs) { return Snapshot("Module", m.GetAllModules()); })
          .Method(12474, "FindClasses", 1, [](M& m, DispArgs a) { return Snapshot("Class", m.FindClasses(Utf8(a, 0))); })
          .Method(12476, "FindCategories", 1,
                  [](M& m, DispArgs a) { return Snapshot("Category", m.FindCategories(Utf8(a, 0))); })
          .Table();
  return table;
}

const DispatchTable& HostSelectionHolder::GetDispatchTable() const {
  // The holder stores the model and not the items. The selection is read when GetSelectedItems is
  // called, so a holder obtained earlier answers with the items selected at that later moment, as
  // a snapshot.
  static const DispatchTable table =
      DispatchTable::Build<HostSelectionHolder>()
          .Interface(IID_IRoseObject)
          .Interface(IID_IRoseItemSelection)
          .Method(12525, "GetSelectedItems", 0,
                  [](HostSelectionHolder& s, DispArgs) { return Snapshot("Item", s.model->GetSelectedItems()); })
          .Table();
  return table;
}

const DispatchTable& HostContextMenuItem::GetDispatchTable() const {
  using I = HostContextMenuItem;
  // MenuState and Caption are written straight into the fields, with no check of the value beyond
  // its conversion; MenuState is taken as a 16-bit integer. InternalName has no Put, so a client
  // cannot change it after the item was made.
  static const DispatchTable table =
      DispatchTable::Build<I>()
          .Interface(IID_IRoseObject)
          .Interface(IID_IRoseContextMenuItem)
          .Get(12687, "MenuState", [](I& i, DispArgs) { return Variant(i.menuState); })
          .Put(12687, "MenuState", [](I& i, const Variant& v) { i.menuState = v.ToInt16(); })
          .Get(12682, "Caption", [](I& i, DispArgs) { return Text(i.caption); })
          .Put(12682, "Caption", [](I& i, const Variant& v) { i.caption = v.ToUtf8(); })
          .Get(12683, "InternalName", [](I& i, DispArgs) { return Text(i.internalName); })
          .Table();
  return table;
}

const DispatchTable& HostTextList::GetDispatchTable() const {
  // Count has the same id as on the object collections, 202, but GetAt is 51 here and 203 there.
  // Code that calls by id cannot treat the two as alike, and GetAt returns text, not an object.
  static const DispatchTable table =
      DispatchTable::Build<HostTextList>()
          .Interface(IID_IRoseObject)
          .Interface(IID_IRoseStringCollection)
          .Get(202, "Count", [](HostTextList& l, DispArgs) { return Small(static_cast<int>(l.texts.size())); })
          .Method(51, "GetAt", 1, [](HostTextList& l, DispArgs a) { return Text(l.GetAt(a[0].ToInt32())); })
          .Table();
  return table;
}

const DispatchTable& HostAddIn::GetDispatchTable() const {
  static const DispatchTable table =
      DispatchTable::Build<HostAddIn>()
          .Interface(IID_IRoseObject)
          .Interface(IID_IRoseAddIn)
          .Get(12538, "Names",
               [](HostAddIn& a, DispArgs) {
                 // A new list with one element is made on each read, from a copy of the name. A
                 // list that a client already holds does not follow a later change of the add-in's
                 // name.
                 return Obj(ComPtr<HostTextList>(new HostTextList(std::vector<std::string>{a.name})));
               })
          .Method(12684, "AddContextMenuItem", 3,
                  [](HostAddIn& a, DispArgs x) {
                    // The first argument is read as a 16-bit integer and the other two as text.
                    // The new menu item is returned, so the client can set its state and caption
                    // afterwards.
                    return Obj(a.AddContextMenuItem(x[0].ToInt16(), Utf8(x, 1), Utf8(x, 2)));
                  })
          .Table();
  return table;
}

const DispatchTable& HostAddInManager::GetDispatchTable() const {
  // AddIns is the sole member; an add-in is reached through the collection it returns and then
  // answers by its own table.
  static const DispatchTable table = DispatchTable::Build<HostAddInManager>()
                                         .Interface(IID_IRoseObject)
                                         .Interface(IID_IRoseAddInManager)
                                         .Get(12529, "AddIns", [](HostAddInManager& m, DispArgs) { return Obj(m.AddIns()); })
                                         .Table();
  return table;
}

const DispatchTable& HostApplication::GetDispatchTable() const {
  using A = HostApplication;
  // The application is not an item, so it has no base table and lists the general object interface
  // itself. AddInStarted is a plain flag that clients can both read and set through id 202, while
  // the window handle is given out read-only. CurrentModel is the way from here to the model's own
  // members.
  static const DispatchTable table =
      DispatchTable::Build<A>()
          .Interface(IID_IRoseObject)
          .Interface(IID_IRoseApplication)
          .Get(209, "CurrentModel", [](A& a, DispArgs) { return Obj(static_cast<HostItem*>(a.CurrentModel())); })
          .Get(202, "AddInStarted", [](A& a, DispArgs) { return Variant(a.startFlag); })
          .Put(202, "AddInStarted", [](A& a, const Variant& v) { a.startFlag = v.ToBool(); })
          .Method(12701, "GetMainWnd", 0, [](A& a, DispArgs) { return Variant(a.mainWindowHandle); })
          .Get(12544, "AddInManager", [](A& a, DispArgs) { return Obj(a.AddInManager()); })
          .Table();
  return table;
}

// ----- rich types -----

std::string HostRichType::Name() const {
  // The field alone tells which class the owner is. The static_cast does not verify it, so a rich
  // type must be made with a field that matches its owner, as the tables above do: RoleExport with
  // a HostRole, ClassExport with a HostClass. The value is read from the owner on each call, not
  // stored here.
  switch (field) {
    case RichField::ClassExport: return static_cast<HostClass&>(*owner).ExportControl();
    case RichField::AttributeExport: return static_cast<HostAttribute&>(*owner).ExportControl();
    case RichField::AttributeContainment: return static_cast<HostAttribute&>(*owner).Containment();
    case RichField::OperationExport: return static_cast<HostOperation&>(*owner).ExportControl();
    case RichField::OperationConcurrency: return static_cast<HostOperation&>(*owner).Concurrency();
    case RichField::RoleExport: return static_cast<HostRole&>(*owner).ExportControl();
    case RichField::RoleContainment: return static_cast<HostRole&>(*owner).Containment();
  }
  // Reached only for a value outside the listed fields; such a rich type has an empty name.
  return {};
}

void HostRichType::SetName(const std::string& text) {
  // Must list the same fields as Name(), or a value could be read but not written. Writing goes
  // through the owner's own setter, so the rules kept there apply. Each return leaves the function
  // with a void call, and a value outside the listed fields changes nothing.
  switch (field) {
    case RichField::ClassExport: return static_cast<HostClass&>(*owner).SetExportControl(text);
    case RichField::AttributeExport: return static_cast<HostAttribute&>(*owner).SetExportControl(text);
    case RichField::AttributeContainment: return static_cast<HostAttribute&>(*owner).SetContainment(text);
    case RichField::OperationExport: return static_cast<HostOperation&>(*owner).SetExportControl(text);
    case RichField::OperationConcurrency: return static_cast<HostOperation&>(*owner).SetConcurrency(text);
    case RichField::RoleExport: return static_cast<HostRole&>(*owner).SetExportControl(text);
    case RichField::RoleContainment: return static_cast<HostRole&>(*owner).SetContainment(text);
  }
}

}  // namespace tw::plat::rosehost
