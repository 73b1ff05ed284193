/*
 * Renders a model as indented text by walking its ownership tree depth first. Dump writes the tool
 * defaults, then hands the root category and root subsystem to the Dumper, whose methods recurse
 * through the containers and append to one shared stream, and finishes with the associations and
 * the selection. The order of the output is the order of the calls, so an element's own line must
 * be written before its children's. Links to other elements are followed only as far as a name, so
 * classes that refer to each other cause no endless recursion.
 */
#include "platform/rosehost/ModelDump.h"

#include <sstream>

namespace tw::plat::rosehost {
namespace {

// A text in double quotes, with backslash escapes for quotes, backslashes and control characters.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // The cast keeps bytes from 128 up out of this branch where char is signed, so UTF-8 text
        // passes through unchanged. Byte 1 becomes \x01 and byte 27 becomes \x1B.
        if (static_cast<unsigned char>(c) < 32) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

class Dumper {
 public:
  std::string Text() const { return out_.str(); }

  // One depth is two spaces, so depth 3 indents by six. The depth must not be negative: the cast
  // would turn it into a huge string length.
  void Line(int depth, const std::string& text) { out_ << std::string(static_cast<std::size_t>(depth) * 2, ' ') << text << '\n'; }

  // Kind, name, stereotype and overrides of an item; then its documentation as a line of its own.
  std::string Head(const HostItem& item) const {
    std::string s = item.IdentifyClass() + " " + Quote(item.Raw().name);
    if (!item.Raw().stereotype.empty()) s += " <<" + item.Raw().stereotype + ">>";
    return s;
  }
  // Callers pass the depth of the item's own line; the output goes one level deeper, level with
  // the item's children.
  void Tail(int depth, const HostItem& item) {
    // Grouped by tool in the order the tools first appear, as the model file keeps them.
    const auto& overrides = item.Raw().overrides;
    for (std::size_t i = 0; i < overrides.size(); ++i) {
      bool seen = false;
      // Overrides A.x, B.y, A.z come out as A.x, A.z, B.y: at i = 0 both of A's are written, and
      // at i = 2 the tool A is found again at k = 0 and skipped.
      for (std::size_t k = 0; k < i; ++k) seen = seen || overrides[k].tool == overrides[i].tool;
      if (seen) continue;
      for (std::size_t k = i; k < overrides.size(); ++k)
        if (overrides[k].tool == overrides[i].tool)
          Line(depth + 1, "property " + overrides[k].tool + "." + overrides[k].name + " = " + Quote(overrides[k].value));
    }
    if (!item.Raw().doc.empty()) Line(depth + 1, "doc " + Quote(item.Raw().doc));
  }

  // A shown element: its kind and qualified name; a relation or an association by the classes at its ends.
  static std::string ViewText(const HostItem& item) {
    std::string s = "view " + item.IdentifyClass() + " ";
    if (const auto* r = dynamic_cast<const HostRelation*>(&item)) {
      const HostClass* client = r->ClientClass();
      return s + Quote(client ? client->GetQualifiedName() : std::string()) + " -> " +
             ClassName(r->supplier, r->supplierText);
    }
    // The class of role2 comes first, then that of role1, the reverse of the order in which Dump
    // lists the roles.
    if (const auto* a = dynamic_cast<const HostAssociation*>(&item))
      return s + ClassName(a->role2->cls, a->role2->supplierText) + " -- " + ClassName(a->role1->cls, a->role1->supplierText);
    return s + Quote(item.GetQualifiedName());
  }

  // A link to a deleted class counts as unresolved just like an empty one. The stored text then
  // takes its place, so a relation whose supplier Foo is gone ends in "Foo" (unresolved).
  static std::string ClassName(const Link<HostClass>& c, const std::string& text) {
    return c && c->IsAlive() ? Quote(c->GetQualifiedName()) : Quote(text) + " (unresolved)";
  }

  void Category(int depth, const HostCategory& c) {
    std::string s = Head(c);
    if (!c.loaded) s += " [not loaded]";
    if (!c.modifiable) s += " [write protected]";
    Line(depth, s);
    Tail(depth, c);
    for (const auto& d : c.diagrams) {
      Line(depth + 1, Head(*d));
      Tail(depth + 1, *d);
      // Views whose element is gone are left out, as they are when the model file is written.
      for (const auto& v : d->views)
        if (v->Item() && v->Item()->IsAlive())
          Line(depth + 2, ViewText(*v->Item()));
    }
    for (const auto& k : c.classes) Class(depth + 1, *k);
    for (const auto& k : c.categories) Category(depth + 1, *k);
  }

  void Class(int depth, const HostClass& c) {
    Line(depth, Head(c) + " " + c.exportControl);
    Tail(depth, c);
    for (const auto& m : c.modules)
      if (m->IsAlive()) Line(depth + 1, "module " + Quote(m->GetQualifiedName()));
    for (const auto& a : c.attributes) {
      std::string s = Head(*a) + " : " + Quote(a->type);
      if (!a->init.empty()) s += " = " + Quote(a->init);
      s += " " + a->exportControl;
      // "Unspecified" is also what the model file reader assumes when no containment is given, so
      // only another value is shown.
      if (a->containment != "Unspecified") s += " " + a->containment;
      if (a->isStatic) s += " static";
      if (a->derived) s += " derived";
      Line(depth + 1, s);
      Tail(depth + 1, *a);
    }
    for (const auto& o : c.operations) {
      std::string s = Head(*o) + " : " + Quote(o->returnType) + " " + o->exportControl;
      if (!o->concurrency.empty()) s += " concurrency " + Quote(o->concurrency);
      if (o->flag) s += " flag427";
      Line(depth + 1, s);
      // The numbers are the same ones the model file uses as keys. Empty texts are omitted, so a
      // gap in the numbers means an empty text.
      for (int i = 0; i < HostOperation::kOpaqueTexts; ++i)
        if (!o->texts[static_cast<std::size_t>(i)].empty())
          Line(depth + 2, "text" + std::to_string(HostOperation::kFirstOpaqueText + i) + " " +
                              Quote(o->texts[static_cast<std::size_t>(i)]));
      // These lines and the parameters share one depth. Writing them first keeps them from reading
      // as part of the last parameter.
      Tail(depth + 1, *o);
      for (const auto& p : o->params) {
        std::string t = Head(*p) + " : " + Quote(p->type);
        if (!p->defaultValue.empty()) t += " = " + Quote(p->defaultValue);
        if (p->flag) t += " flag412";
        Line(depth + 2, t);
        Tail(depth + 2, *p);
      }
    }
    for (const auto* list : {&c.inherits, &c.realizes, &c.dependencies})
      for (const auto& r : *list) {
        Line(depth + 1, Head(*r) + " -> " + ClassName(r->supplier, r->supplierText));
        Tail(depth + 1, *r);
      }
    for (const auto& n : c.nested) Class(depth + 1, *n);
  }

  void Subsystem(int depth, const HostSubsystem& s) {
    std::string h = Head(s);
    if (!s.loaded) h += " [not loaded]";
    if (!s.modifiable) h += " [write protected]";
    Line(depth, h);
    Tail(depth, s);
    for (const auto& m : s.modules) {
      std::string t = Head(*m) + " language " + Quote(m->language);
      if (!m->loaded) t += " [not loaded]";
      if (!m->modifiable) t += " [write protected]";
      Line(depth + 1, t);
      Tail(depth + 1, *m);
      for (const auto& f : m->files) Line(depth + 2, "file " + Quote(f->path) + (f->flag ? " [flag4]" : ""));
      for (const auto& c : m->classes)
        if (c->IsAlive()) Line(depth + 2, "class " + Quote(c->GetQualifiedName()));
    }
    for (const auto& k : s.subsystems) Subsystem(depth + 1, *k);
  }

  void Role(int depth, const char* which, const HostRole& r) {
    std::string s = std::string(which) + " " + Quote(r.Raw().name) + " -> " + ClassName(r.cls, r.supplierText);
    if (!r.Raw().stereotype.empty()) s += " <<" + r.Raw().stereotype + ">>";
    s += " " + r.exportControl;
    if (r.navigable) s += " navigable";
    if (r.aggregate) s += " aggregate";
    if (r.isStatic) s += " static";
    if (!r.cardinality.empty()) s += " cardinality " + Quote(r.cardinality);
    if (r.containment != "Unspecified") s += " " + r.containment;
    if (!r.constraints.empty()) s += " text629 " + Quote(r.constraints);
    Line(depth, s);
    Tail(depth, r);
  }

 private:
  std::ostringstream out_;
};

}  // namespace

std::string Dump(const HostModel& model) {
  Dumper d;
  d.Line(0, "Model");
  for (const auto& o : model.toolChanges) d.Line(1, "tool default " + o.tool + "." + o.name + " = " + Quote(o.value));
  d.Category(1, *model.rootCategory);
  d.Subsystem(1, *model.rootSubsystem);
  for (const auto& a : model.associations) {
    std::string s = d.Head(*a);
    if (a->derived) s += " derived";
    d.Line(1, s);
    d.Tail(1, *a);
    d.Role(2, "Role1", *a->role1);
    d.Role(2, "Role2", *a->role2);
  }
  // A deleted element can still be linked from the selection, so each one is tested before it is
  // named.
  for (const auto& s : model.selection)
    if (s->IsAlive()) d.Line(1, "selected " + s->IdentifyClass() + " " + Quote(s->GetQualifiedName()));
  return d.Text();
}

}  // namespace tw::plat::rosehost
