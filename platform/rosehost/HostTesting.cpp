/*
 * Gives tests a way to delete elements, to put a model or unit into a chosen state, and to read
 * back what was journalled. The setters write the fields directly, without CheckChange or Record,
 * so preparing a test adds nothing to the journal or the change count.
 */
#include "platform/rosehost/HostTesting.h"

#include <algorithm>

namespace tw::plat::rosehost::testing {

// Finds the list that holds the item from the type of its parent, removes the link there and then
// detaches the item.
void DeleteFromModel(HostItem& item) {
  item.RequireAlive();
  HostModel* model = item.Model();
  if (&item == model || (model && (&item == model->rootCategory.Get() || &item == model->rootSubsystem.Get())))
    throw HostError("the model and its root packages cannot be deleted");
  // The link in the parent's list may be the last reference, so without this one the item could be
  // destroyed before Detach is called on it.
  ComPtr<HostItem> keep(&item);
  HostItem* parent = item.Parent();
  bool removed = false;
  if (auto* c = dynamic_cast<HostCategory*>(parent)) {
    // The lists are tried in turn and the search stops at the first that held the item.
    removed = RemoveFrom(c->classes, &item) || RemoveFrom(c->categories, &item) || RemoveFrom(c->diagrams, &item);
  } else if (auto* k = dynamic_cast<HostClass*>(parent)) {
    removed = RemoveFrom(k->attributes, &item) || RemoveFrom(k->operations, &item) || RemoveFrom(k->inherits, &item) ||
              RemoveFrom(k->realizes, &item) || RemoveFrom(k->dependencies, &item) || RemoveFrom(k->nested, &item);
  } else if (auto* o = dynamic_cast<HostOperation*>(parent)) {
    removed = RemoveFrom(o->params, &item);
  } else if (auto* s = dynamic_cast<HostSubsystem*>(parent)) {
    removed = RemoveFrom(s->modules, &item) || RemoveFrom(s->subsystems, &item);
  } else if (auto* a = dynamic_cast<HostAssociation*>(parent)) {
    // A role goes with its association.
    DeleteFromModel(*a);
    return;
  } else if (model && dynamic_cast<HostAssociation*>(&item)) {
    removed = RemoveFrom(model->associations, &item);
  }
  // Thrown before Detach, so an item found in no list stays alive and unchanged.
  if (!removed) throw HostError("the element has no place to be deleted from");
  item.Detach();
}

// Replaces the whole selection. The entries are links, so they count as the host's own references
// and not as outstanding ones.
void SetSelection(HostModel& model, const std::vector<HostItem*>& items) {
  model.selection.clear();
  for (HostItem* i : items) model.selection.emplace_back(i);
}

void RefuseSelectedItems(HostModel& model, bool refuse) { model.refuseSelectedItems = refuse; }

void SetLoaded(HostControlledUnit& unit, bool loaded) { unit.loaded = loaded; }
void SetModifiable(HostControlledUnit& unit, bool modifiable) { unit.modifiable = modifiable; }
void RefuseNames(HostModel& model, std::vector<std::string> names) { model.Options().refuseNames = std::move(names); }
void RefuseCreations(HostModel& model, std::vector<std::string> names) {
  model.Options().refuseCreations = std::move(names);
}
void RefuseRelationViews(HostModel& model, bool refuse) { model.Options().refuseRelationViews = refuse; }

// Sets the default and keeps toolChanges in step. An entry with exactly the same tool and name is
// updated where it stands, so repeated calls add no second entry and keep the order.
void SetToolDefault(HostModel& model, const std::string& tool, const std::string& name, const std::string& value) {
  model.Tools().SetDefault(tool, name, value);
  for (PropertyOverride& change : model.toolChanges) {
    if (change.tool == tool && change.name == name) {
      change.value = value;
      return;
    }
  }
  model.toolChanges.push_back({tool, name, value});
}

const std::vector<JournalEntry>& Journal(const HostModel& model) { return model.Journal(); }
int ChangeCount(const HostModel& model) { return model.ChangeCount(); }

// Makes one line per entry, in journal order. Renaming an item to "B" where the qualified name is
// just the name gives "Name B(B) [changed]"; several arguments are joined with ", ".
std::vector<std::string> JournalLines(const HostModel& model) {
  std::vector<std::string> out;
  for (const JournalEntry& e : model.Journal()) {
    std::string s = e.member + " " + e.item + "(";
    for (std::size_t i = 0; i < e.args.size(); ++i) s += (i ? ", " : "") + e.args[i];
    s += ")";
    if (e.changed) s += " [changed]";
    out.push_back(std::move(s));
  }
  return out;
}

long OutstandingReferences(const HostObject& object) { return object.OutstandingReferences(); }

}  // namespace tw::plat::rosehost::testing
