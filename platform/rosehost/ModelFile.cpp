/*
 * Converts a model to JSON text and back, and loads and saves that text as a file. The writing
 * functions walk the tree of owned elements and replace links between them by ids. Reading runs in
 * two passes: the Reader first builds the elements, enters them in an id table and queues their
 * references, then resolves the queues once both trees and the associations exist. Before that,
 * the text goes through a nesting check, the parser and the reservation of its ids, in this order.
 * Faults that these checks find are thrown as HostError with the path in the message.
 */
#include "platform/rosehost/ModelFile.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/files/Paths.h"
#include "platform/files/ReplacingFile.h"
#include "platform/rosehost/HostApplication.h"
#include "platform/text/Unicode.h"

namespace tw::plat::rosehost {
namespace {

using Json = nlohmann::ordered_json;

// "model file <path>: <what>", with every byte that is no valid UTF-8 (or is a control character)
// shown escaped.
std::string FileError(const std::string& path, const std::string& what) {
  return EscapedForDisplay("model file " + path + ": " + what);
}

// ----- writing -----

Json Props(const std::vector<PropertyOverride>& overrides) {
  Json out = Json::object();
  for (const PropertyOverride& o : overrides) {
    // The JSON type keeps insertion order, so tools stay in the order of their first appearance
    // and separate runs of one tool merge. A repeated name keeps its place but takes the last
    // value: A.x=1, B.y=2, A.x=3 gives {"A":{"x":"3"},"B":{"y":"2"}}.
    if (!out.contains(o.tool)) out[o.tool] = Json::object();
    out[o.tool][o.name] = o.value;
  }
  return out;
}

// Deleted targets are left out because the Reader refuses an id that names no element, so one
// stale link would make the saved file unreadable. The links themselves must not be null, since
// they are followed without a test.
template <class T>
Json Ids(const std::vector<Link<T>>& list) {
  Json out = Json::array();
  for (const Link<T>& l : list)
    if (l->IsAlive()) out.push_back(l->Raw().id);
  return out;
}

Json WriteRelation(const HostRelation& r) {
  Json j;
  j["id"] = r.Raw().id;
  j["name"] = r.Raw().name;
  // An empty id stands for a missing or deleted supplier. The supplier text is written either way,
  // and on reading it is used to look for the class when the id is empty.
  j["class"] = r.supplier && r.supplier->IsAlive() ? r.supplier->Raw().id : std::string();
  j["supplier"] = r.supplierText;
  j["stereotype"] = r.Raw().stereotype;
  j["doc"] = r.Raw().doc;
  j["props"] = Props(r.Raw().overrides);
  return j;
}

Json WriteClass(const HostClass& c) {
  Json j;
  j["id"] = c.Raw().id;
  j["name"] = c.Raw().name;
  j["stereotype"] = c.Raw().stereotype;
  j["doc"] = c.Raw().doc;
  j["export"] = c.exportControl;
  j["props"] = Props(c.Raw().overrides);
  j["modules"] = Ids(c.modules);
  Json attributes = Json::array();
  for (const auto& a : c.attributes) {
    Json x;
    x["id"] = a->Raw().id;
    x["name"] = a->Raw().name;
    x["type"] = a->type;
    x["init"] = a->init;
    x["export"] = a->exportControl;
    x["static"] = a->isStatic;
    x["derived"] = a->derived;
    x["containment"] = a->containment;
    x["stereotype"] = a->Raw().stereotype;
    x["doc"] = a->Raw().doc;
    x["props"] = Props(a->Raw().overrides);
    attributes.push_back(std::move(x));
  }
  j["attributes"] = std::move(attributes);
  Json operations = Json::array();
  for (const auto& o : c.operations) {
    Json x;
    x["id"] = o->Raw().id;
    x["name"] = o->Raw().name;
    x["returnType"] = o->returnType;
    x["export"] = o->exportControl;
    x["stereotype"] = o->Raw().stereotype;
    x["doc"] = o->Raw().doc;
    x["props"] = Props(o->Raw().overrides);
    // These fields are filed under numbers as keys, and Reader::Class builds the same ones. A
    // change to kFirstOpaqueText or kOpaqueTexts therefore changes the file format.
    Json extra;
    extra["415"] = o->concurrency;
    for (int i = 0; i < HostOperation::kOpaqueTexts; ++i)
      extra[std::to_string(HostOperation::kFirstOpaqueText + i)] = o->texts[static_cast<std::size_t>(i)];
    extra["427"] = o->flag;
    x["extra"] = std::move(extra);
    Json params = Json::array();
    for (const auto& p : o->params) {
      Json y;
      y["id"] = p->Raw().id;
      y["name"] = p->Raw().name;
      y["type"] = p->type;
      y["default"] = p->defaultValue;
      y["stereotype"] = p->Raw().stereotype;
      y["doc"] = p->Raw().doc;
      y["props"] = Props(p->Raw().overrides);
      y["extra"] = Json{{"412", p->flag}};
      params.push_back(std::move(y));
    }
    x["params"] = std::move(params);
    operations.push_back(std::move(x));
  }
  j["operations"] = std::move(operations);
  // The three lists share one relation format. The key is the only record of a relation's kind,
  // which the Reader passes on when it rebuilds the list.
  for (const auto& [key, list] : {std::pair{"inherits", &c.inherits}, std::pair{"realizes", &c.realizes},
                                  std::pair{"dependencies", &c.dependencies}}) {
    Json rels = Json::array();
    for (const auto& r : *list) rels.push_back(WriteRelation(*r));
    j[key] = std::move(rels);
  }
  Json nested = Json::array();
  // Recurses once per level of nested classes. Each level adds two levels of JSON, the list and
  // the object, to the depth that CheckNesting counts on reading.
  for (const auto& n : c.nested) nested.push_back(WriteClass(*n));
  j["nested"] = std::move(nested);
  return j;
}

Json WriteCategory(const HostCategory& c) {
  Json j;
  j["id"] = c.Raw().id;
  j["name"] = c.Raw().name;
  j["stereotype"] = c.Raw().stereotype;
  j["doc"] = c.Raw().doc;
  j["loaded"] = c.loaded;
  j["modifiable"] = c.modifiable;
  j["props"] = Props(c.Raw().overrides);
  Json diagrams = Json::array();
  for (const auto& d : c.diagrams) {
    Json x;
    x["id"] = d->Raw().id;
    x["name"] = d->Raw().name;
    x["stereotype"] = d->Raw().stereotype;
    x["doc"] = d->Raw().doc;
    x["props"] = Props(d->Raw().overrides);
    Json views = Json::array();
    for (const auto& v : d->views)
      if (v->Item() && v->Item()->IsAlive()) views.push_back(v->Item()->Raw().id);
    x["views"] = std::move(views);
    diagrams.push_back(std::move(x));
  }
  j["diagrams"] = std::move(diagrams);
  Json classes = Json::array();
  for (const auto& k : c.classes) classes.push_back(WriteClass(*k));
  j["classes"] = std::move(classes);
  Json categories = Json::array();
  for (const auto& k : c.categories) categories.push_back(WriteCategory(*k));
  j["categories"] = std::move(categories);
  return j;
}

Json WriteSubsystem(const HostSubsystem& s) {
  Json j;
  j["id"] = s.Raw().id;
  j["name"] = s.Raw().name;
  j["stereotype"] = s.Raw().stereotype;
  j["doc"] = s.Raw().doc;
  j["loaded"] = s.loaded;
  j["modifiable"] = s.modifiable;
  j["props"] = Props(s.Raw().overrides);
  Json modules = Json::array();
  for (const auto& m : s.modules) {
    Json x;
    x["id"] = m->Raw().id;
    x["name"] = m->Raw().name;
    x["stereotype"] = m->Raw().stereotype;
    x["doc"] = m->Raw().doc;
    x["language"] = m->language;
    x["loaded"] = m->loaded;
    x["modifiable"] = m->modifiable;
    Json files = Json::array();
    for (const auto& f : m->files) files.push_back(Json{{"path", f->path}, {"flag4", f->flag}});
    x["files"] = std::move(files);
    x["classes"] = Ids(m->classes);
    x["props"] = Props(m->Raw().overrides);
    modules.push_back(std::move(x));
  }
  j["modules"] = std::move(modules);
  Json subsystems = Json::array();
  for (const auto& k : s.subsystems) subsystems.push_back(WriteSubsystem(*k));
  j["subsystems"] = std::move(subsystems);
  return j;
}

Json WriteRole(const HostRole& r) {
  Json j;
  j["id"] = r.Raw().id;
  j["name"] = r.Raw().name;
  j["class"] = r.cls && r.cls->IsAlive() ? r.cls->Raw().id : std::string();
  j["supplier"] = r.supplierText;
  j["navigable"] = r.navigable;
  j["aggregate"] = r.aggregate;
  j["static"] = r.isStatic;
  j["cardinality"] = r.cardinality;
  j["export"] = r.exportControl;
  j["containment"] = r.containment;
  j["doc"] = r.Raw().doc;
  j["stereotype"] = r.Raw().stereotype;
  j["props"] = Props(r.Raw().overrides);
  j["extra"] = Json{{"629", r.constraints}};
  return j;
}

// ----- reading -----

class Reader {
 public:
  // One Reader serves one file. The id table and the queues hold raw pointers to elements that the
  // model's own links keep alive, so nothing may be taken out of the model between reading and
  // Resolve. Resolve and Selection may run only after every element has been read.
  Reader(std::string path, HostModel& model) : path_(std::move(path)), model_(model) {}

  // Throws in every case, so the code after a failed check is not reached. Find relies on this
  // when it follows its iterator right after the test.
  [[noreturn]] void Fail(const std::string& what) const { throw HostError(FileError(path_, what)); }

  std::string Str(const Json& j, const char* key, const std::string& def = std::string()) const {
    // A value that is not an object contains no key, so it gives the default here instead of a
    // failure. That is why Str(j, "id") may be evaluated before Name has checked the kind of j:
    // the order of constructor arguments is not fixed.
    if (!j.contains(key)) return def;
    if (!j[key].is_string()) Fail(std::string("\"") + key + "\" must be a text");
    return j[key].get<std::string>();
  }
  bool Bool(const Json& j, const char* key, bool def) const {
    if (!j.contains(key)) return def;
    if (!j[key].is_boolean()) Fail(std::string("\"") + key + "\" must be true or false");
    return j[key].get<bool>();
  }
  const Json& List(const Json& j, const char* key) const {
    // Static, because callers loop over the returned reference after the call has ended.
    static const Json empty = Json::array();
    if (!j.contains(key)) return empty;
    if (!j[key].is_array()) Fail(std::string("\"") + key + "\" must be a list");
    return j[key];
  }
  // The object under key; an empty object when the key is absent.
  const Json& Object(const Json& j, const char* key) const {
    static const Json empty = Json::object();
    if (!j.contains(key)) return empty;
    if (!j[key].is_object()) Fail(std::string("\"") + key + "\" must be an object");
    return j[key];
  }
  // An empty name is accepted, a missing one is not. This is also where an element is checked to
  // be an object, so each element kind goes through it when it is created.
  std::string Name(const Json& j, const char* what) const {
    if (!j.is_object()) Fail(std::string("a ") + what + " must be an object");
    if (!j.contains("name")) Fail(std::string("a ") + what + " has no \"name\"");
    return Str(j, "name");
  }

  // Reads the fields common to all elements and enters the item in the id table. A parent, if
  // there is one, must be set before, because the message for a duplicate id gives the item's
  // qualified name.
  void Item(const Json& j, HostItem& item) {
    item.Raw().stereotype = Str(j, "stereotype");
    item.Raw().doc = Str(j, "doc");
    if (j.contains("props")) {
      const Json& props = j["props"];
      if (!props.is_object()) Fail("\"props\" must be an object");
      for (const auto& [tool, values] : props.items()) {
        if (!values.is_object()) Fail("the properties of the tool \"" + tool + "\" must be an object");
        for (const auto& [name, value] : values.items()) {
          if (!value.is_string()) Fail("a property value must be a text");
          item.Raw().overrides.push_back({tool, name, value.get<std::string>()});
        }
      }
    }
    // Uses the id the item holds, not the one in the JSON, so an element whose id was generated is
    // covered too. On a duplicate, emplace keeps the first entry, which lets the message name both
    // users.
    const auto [it, added] = byId_.emplace(item.Raw().id, &item);
    if (!added) {
      Fail("the id \"" + item.Raw().id + "\" is used twice: by " + Place(*it->second) + " and by " + Place(item));
    }
  }

  // An item as an error message names it: its kind and qualified name.
  static std::string Place(const HostItem& item) {
    return ToLower(item.IdentifyClass()) + " \"" + item.GetQualifiedName() + "\"";
  }
  static std::string ToLower(std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  }

  void Category(const Json& j, HostCategory& c) {
    Item(j, c);
    c.loaded = Bool(j, "loaded", true);
    c.modifiable = Bool(j, "modifiable", true);
    for (const Json& d : List(j, "diagrams")) {
      Link<HostClassDiagram> diagram(new HostClassDiagram(&model_, Str(d, "id"), Name(d, "diagram")));
      diagram->SetParent(&c);
      Item(d, *diagram);
      for (const Json& v : List(d, "views")) {
        if (!v.is_string()) Fail("a view must be an id");
        // Queued, because a view may show an element that is read later, such as an association.
        views_.push_back({diagram.Get(), v.get<std::string>()});
      }
      c.diagrams.push_back(std::move(diagram));
    }
    for (const Json& k : List(j, "classes")) c.classes.push_back(Class(k, c));
    for (const Json& k : List(j, "categories")) {
      Link<HostCategory> sub(new HostCategory(&model_, Str(k, "id"), Name(k, "category")));
      sub->SetParent(&c);
      Category(k, *sub);
      c.categories.push_back(std::move(sub));
    }
  }

  Link<HostRelation> Relation(const Json& j, RelationKind kind, HostClass& client) {
    Link<HostRelation> r(new HostRelation(&model_, Str(j, "id"), kind, Name(j, "relation")));
    r->SetParent(&client);
    Item(j, *r);
    r->supplierText = Str(j, "supplier");
    // Keeps the address of the field. It stays valid when r is moved into the client's list, since
    // the element itself is on the heap and only the Link moves.
    classRefs_.push_back({&r->supplier, Str(j, "class"), r->supplierText});
    return r;
  }

  Link<HostClass> Class(const Json& j, HostItem& parent) {
    Link<HostClass> c(new HostClass(&model_, Str(j, "id"), Name(j, "class")));
    c->SetParent(&parent);
    Item(j, *c);
    // A missing access means public on a class or an operation but private on an attribute; it is
    // not an error.
    c->exportControl = Str(j, "export", "PublicAccess");
    for (const Json& m : List(j, "modules")) {
      if (!m.is_string()) Fail("a module reference must be an id");
      moduleRefs_.push_back({c.Get(), m.get<std::string>()});
    }
    for (const Json& a : List(j, "attributes")) {
      Link<HostAttribute> x(new HostAttribute(&model_, Str(a, "id"), Name(a, "attribute")));
      x->SetParent(c.Get());
      Item(a, *x);
      x->type = Str(a, "type");
      x->init = Str(a, "init");
      x->exportControl = Str(a, "export", "PrivateAccess");
      x->isStatic = Bool(a, "static", false);
      x->derived = Bool(a, "derived", false);
      x->containment = Str(a, "containment", "Unspecified");
      c->attributes.push_back(std::move(x));
    }
    for (const Json& o : List(j, "operations")) {
      Link<HostOperation> x(new HostOperation(&model_, Str(o, "id"), Name(o, "operation")));
      x->SetParent(c.Get());
      Item(o, *x);
      x->returnType = Str(o, "returnType");
      x->exportControl = Str(o, "export", "PublicAccess");
      if (o.contains("extra")) {
        const Json& extra = Object(o, "extra");
        x->concurrency = Str(extra, "415");
        for (int i = 0; i < HostOperation::kOpaqueTexts; ++i)
          x->texts[static_cast<std::size_t>(i)] = Str(extra, std::to_string(HostOperation::kFirstOpaqueText + i).c_str());
        x->flag = Bool(extra, "427", false);
      }
      for (const Json& p : List(o, "params")) {
        Link<HostParameter> y(new HostParameter(&model_, Str(p, "id"), Name(p, "parameter")));
        y->SetParent(x.Get());
        Item(p, *y);
        y->type = Str(p, "type");
        y->defaultValue = Str(p, "default");
        if (p.contains("extra")) y->flag = Bool(Object(p, "extra"), "412", false);
        x->params.push_back(std::move(y));
      }
      c->operations.push_back(std::move(x));
    }
    for (const Json& r : List(j, "inherits")) c->inherits.push_back(Relation(r, RelationKind::Inherit, *c));
    for (const Json& r : List(j, "realizes")) c->realizes.push_back(Relation(r, RelationKind::Realize, *c));
    for (const Json& r : List(j, "dependencies")) c->dependencies.push_back(Relation(r, RelationKind::Dependency, *c));
    for (const Json& n : List(j, "nested")) c->nested.push_back(Class(n, *c));
    return c;
  }

  void Subsystem(const Json& j, HostSubsystem& s) {
    Item(j, s);
    s.loaded = Bool(j, "loaded", true);
    s.modifiable = Bool(j, "modifiable", true);
    for (const Json& m : List(j, "modules")) {
      Link<HostModule> x(new HostModule(&model_, Str(m, "id"), Name(m, "module")));
      x->SetParent(&s);
      Item(m, *x);
      x->language = Str(m, "language");
      x->loaded = Bool(m, "loaded", true);
      x->modifiable = Bool(m, "modifiable", true);
      for (const Json& f : List(m, "files")) {
        if (!f.is_object() || !f.contains("path")) Fail("a file entry has no \"path\"");
        x->files.emplace_back(new HostFileEntry(Str(f, "path"), Bool(f, "flag4", false)));
      }
      for (const Json& c : List(m, "classes")) {
        if (!c.is_string()) Fail("a class reference must be an id");
        assignedRefs_.push_back({x.Get(), c.get<std::string>()});
      }
      s.modules.push_back(std::move(x));
    }
    for (const Json& k : List(j, "subsystems")) {
      Link<HostSubsystem> sub(new HostSubsystem(&model_, Str(k, "id"), Name(k, "subsystem")));
      sub->SetParent(&s);
      Subsystem(k, *sub);
      s.subsystems.push_back(std::move(sub));
    }
  }

  Link<HostRole> Role(const Json& j, HostAssociation& a) {
    Link<HostRole> r(new HostRole(&model_, Str(j, "id"), Name(j, "role")));
    r->SetParent(&a);
    Item(j, *r);
    r->supplierText = Str(j, "supplier");
    r->navigable = Bool(j, "navigable", true);
    r->aggregate = Bool(j, "aggregate", false);
    r->isStatic = Bool(j, "static", false);
    r->cardinality = Str(j, "cardinality");
    r->exportControl = Str(j, "export", "PublicAccess");
    r->containment = Str(j, "containment", "Unspecified");
    if (j.contains("extra")) r->constraints = Str(Object(j, "extra"), "629");
    classRefs_.push_back({&r->cls, Str(j, "class"), r->supplierText});
    return r;
  }

  void Association(const Json& j) {
    Link<HostAssociation> a(new HostAssociation(&model_, Str(j, "id")));
    a->Raw().name = Name(j, "association");
    Item(j, *a);
    a->derived = Bool(j, "derived", false);
    const Json& roles = List(j, "roles");
    // The order matters: the first entry becomes role1 and the second role2, as WriteModel lists
    // them. An empty or absent list fails here as well.
    if (roles.size() != 2) Fail("an association must have two roles");
    a->role1 = Role(roles[0], *a);
    a->role2 = Role(roles[1], *a);
    model_.associations.push_back(std::move(a));
  }

  HostItem* Find(const std::string& id, const char* what) const {
    auto it = byId_.find(id);
    if (it == byId_.end()) Fail(std::string("the ") + what + " id \"" + id + "\" names nothing");
    return it->second;
  }
  template <class T>
  T* FindAs(const std::string& id, const char* what) const {
    // Find has already refused an unknown id, so a null result means that the id belongs to an
    // element of another kind, such as a class id in a list of modules.
    auto* p = dynamic_cast<T*>(Find(id, what));
    if (!p) Fail(std::string("the ") + what + " id \"" + id + "\" names no " + what);
    return p;
  }

  // References by id, once every element exists.
  void Resolve() {
    // An assignment is stored on both sides, as module ids in the class and as class ids in the
    // module. Each side is filled from its own list, so a file that names it on one side restores
    // that side only.
    for (auto& [cls, id] : moduleRefs_) cls->modules.emplace_back(FindAs<HostModule>(id, "module"));
    for (auto& [module, id] : assignedRefs_) module->classes.emplace_back(FindAs<HostClass>(id, "class"));
    for (auto& [diagram, id] : views_) diagram->views.emplace_back(new HostView(Find(id, "view")));
    for (auto& [slot, id, supplier] : classRefs_) {
      // The id wins over the text: one that names no class fails and does not fall back. Only with
      // an empty id is the supplier text looked up in the model, which needs all classes to be in
      // place.
      if (!id.empty()) *slot = Link<HostClass>(FindAs<HostClass>(id, "class"));
      else *slot = Link<HostClass>(model_.ResolveSupplier(supplier));
    }
  }

  void Selection(const Json& j) {
    for (const Json& s : List(j, "selection")) {
      if (!s.is_string()) Fail("a selected item must be an id");
      model_.selection.emplace_back(Find(s.get<std::string>(), "selected item"));
    }
  }

 private:
  struct ClassRef {
    Link<HostClass>* slot;
    std::string id;
    std::string supplier;
  };
  std::string path_;
  HostModel& model_;
  std::map<std::string, HostItem*> byId_;
  std::vector<std::pair<HostClass*, std::string>> moduleRefs_;
  std::vector<std::pair<HostModule*, std::string>> assignedRefs_;
  std::vector<std::pair<HostClassDiagram*, std::string>> views_;
  std::vector<ClassRef> classRefs_;
};

// Every id given in the file, so generated ids never take one of them. Walks with a stack of its
// own, whatever the depth.
void ReserveIds(const Json& root) {
  std::vector<const Json*> pending{&root};
  while (!pending.empty()) {
    const Json& j = *pending.back();
    pending.pop_back();
    if (j.is_object()) {
      for (const auto& [key, value] : j.items()) {
        // An id that is not a text is pushed like other values; if it belongs to an element, Str
        // refuses it later. A tool property that happens to be called "id" is reserved too, which
        // only takes one more id out of use.
        if (key == "id" && value.is_string()) HostModel::ReserveId(value.get<std::string>());
        else pending.push_back(&value);
      }
    } else if (j.is_array()) {
      for (const Json& v : j) pending.push_back(&v);
    }
  }
}

// The line of the byte at offset, 1-based.
std::size_t LineAt(const std::string& text, std::size_t offset) {
  // A line break at the offset itself is not counted. In the text {, line break, [ the second
  // bracket is at offset 2 with one break before it, so the result is 2.
  std::size_t line = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// Refuses text nested deeper than the reader's limit, before the JSON parser and the reader (both
// of which descend once per level) see it.
void CheckNesting(const std::string& text, const std::string& path) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // Counts before it tests, so exactly kMaxModelNesting open brackets pass and the next one
      // fails.
      if (++depth > kMaxModelNesting) {
        throw HostError(FileError(path, "nested more than " + std::to_string(kMaxModelNesting) +
                                            " levels deep at line " + std::to_string(LineAt(text, i))));
      }
    } else if ((c == '}' || c == ']') && depth > 0) {
      // Without the test for depth > 0, a stray closing bracket would wrap the unsigned count to a
      // huge number. Mismatched pairs such as [} are not told apart here; the parser refuses them.
      --depth;
    }
  }
}

}  // namespace

std::string WriteModel(const HostModel& model) {
  Json j;
  j["format"] = "rose-model/1";
  j["id"] = model.Raw().id;
  j["fileName"] = model.fileNameField;
  Json refused = Json::array();
  for (const std::string& n : model.Options().refuseNames) refused.push_back(n);
  j["options"] = Json{{"refuseNames", refused}, {"refuseRelationViews", model.Options().refuseRelationViews}};
  j["tools"] = Props(model.toolChanges);
  j["logical"] = WriteCategory(*model.rootCategory);
  j["component"] = WriteSubsystem(*model.rootSubsystem);
  Json associations = Json::array();
  for (const auto& a : model.associations) {
    Json x;
    x["id"] = a->Raw().id;
    x["name"] = a->Raw().name;
    x["stereotype"] = a->Raw().stereotype;
    x["doc"] = a->Raw().doc;
    x["derived"] = a->derived;
    x["props"] = Props(a->Raw().overrides);
    x["roles"] = Json::array({WriteRole(*a->role1), WriteRole(*a->role2)});
    associations.push_back(std::move(x));
  }
  j["associations"] = std::move(associations);
  Json selection = Json::array();
  for (const auto& s : model.selection)
    if (s->IsAlive()) selection.push_back(s->Raw().id);
  j["selection"] = std::move(selection);
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

ComPtr<HostModel> ReadModel(const std::string& text, const std::string& path) {
  CheckNesting(text, path);
  Json j;
  try {
    j = Json::parse(text, nullptr, true, false);
  } catch (const Json::exception& e) {
    throw HostError(FileError(path, e.what()));
  }
  if (!j.is_object()) throw HostError(FileError(path, "not a JSON object"));
  ComPtr<HostModel> model(new HostModel);
  Reader reader(path, *model);
  // A missing format is accepted; one that is given must match exactly.
  if (j.contains("format") && reader.Str(j, "format") != "rose-model/1")
    reader.Fail("unknown format \"" + reader.Str(j, "format") + "\"");
  // Has to run before the Reader creates elements, because a generated id could otherwise equal
  // one given further down in the file and fail as a duplicate.
  ReserveIds(j);
  const std::string modelId = reader.Str(j, "id");
  if (!modelId.empty()) {
    model->Raw().id = modelId;
    unsigned seed = 0;
    // Only a 12-character id whose start can be read as hex sets the seed: an id that begins with
    // 1A2B gives 0x1A2B, or 6699. Other non-empty ids are kept and leave the seed alone.
    if (modelId.size() == 12 && std::sscanf(modelId.substr(0, 4).c_str(), "%4x", &seed) == 1)
      model->SetSeed(static_cast<std::uint16_t>(seed));
  }
  model->fileNameField = reader.Str(j, "fileName");
  model->loadedFrom = path;
  if (j.contains("options")) {
    const Json& o = reader.Object(j, "options");
    for (const Json& n : reader.List(o, "refuseNames")) {
      if (!n.is_string()) reader.Fail("a refused name must be a text");
      model->Options().refuseNames.push_back(n.get<std::string>());
    }
    model->Options().refuseRelationViews = reader.Bool(o, "refuseRelationViews", false);
  }
  if (j.contains("tools")) {
    for (const auto& [tool, props] : reader.Object(j, "tools").items()) {
      if (!props.is_object()) reader.Fail("the properties of the tool \"" + tool + "\" must be an object");
      for (const auto& [name, value] : props.items()) {
        if (!value.is_string()) reader.Fail("a property default must be a text");
        // Both steps are needed: this one changes the default in the model at hand, while
        // toolChanges is what WriteModel saves. Without the second, the change would be lost at
        // the next save.
        model->Tools().SetDefault(tool, name, value.get<std::string>());
        model->toolChanges.push_back({tool, name, value.get<std::string>()});
      }
    }
  }
  try {
    if (j.contains("logical")) {
      const Json& l = j["logical"];
      // The model comes with a root category, which the one from the file replaces. The new root
      // is filled by the same method as the categories below it, but gets no parent.
      model->rootCategory->Detach();
      model->rootCategory = Link<HostCategory>(new HostCategory(model.Get(), reader.Str(l, "id"), reader.Name(l, "category")));
      reader.Category(l, *model->rootCategory);
    } else {
      // The empty object leaves stereotype and doc empty, and the call enters the default root in
      // the id table, so that views and the selection can name it by id.
      reader.Item(Json::object(), *model->rootCategory);
    }
    if (j.contains("component")) {
      const Json& c = j["component"];
      model->rootSubsystem->Detach();
      model->rootSubsystem =
          Link<HostSubsystem>(new HostSubsystem(model.Get(), reader.Str(c, "id"), reader.Name(c, "subsystem")));
      reader.Subsystem(c, *model->rootSubsystem);
    } else {
      reader.Item(Json::object(), *model->rootSubsystem);
    }
    for (const Json& a : reader.List(j, "associations")) reader.Association(a);
    reader.Resolve();
    reader.Selection(j);
  } catch (const Json::exception& e) {
    reader.Fail(e.what());
  }
  return model;
}

HostModel& LoadModel(HostApplication& app, const std::string& path) {
  TReadResult read = TryReadFileBytes(path);
  if (!read) throw HostError(EscapedForDisplay("cannot read the model file " + path + ": " + read.Reason));
  // Throws on a bad file before the application is touched, so a failed load leaves its current
  // model in place.
  ComPtr<HostModel> model = ReadModel(read.Bytes, path);
  app.SetCurrentModel(model.Get());
  // The local pointer gives up its reference on return, so the result is valid only as long as the
  // application or another owner holds the model.
  return *model;
}

void SaveModel(const HostModel& model, const std::string& path) {
  // The text is complete before the output is opened, so an error while building it leaves the
  // file as it was.
  const std::string text = WriteModel(model);
  try {
    TReplacingFile out(path);
    out.Write(text);
    out.Commit();
  } catch (const EReplacingFileError& e) {
    throw HostError(EscapedForDisplay("cannot write the model file " + path + ": " + e.Reason()));
  }
}

}  // namespace tw::plat::rosehost
