#pragma once
// A model of the host: the logical view (categories with classes), the component view (subsystems
// with modules), the associations, the tool property sets, the selection, the refusal options a
// fixture may set, and the journal of mutating calls.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rosehost/HostElements.h"
#include "platform/rosehost/ToolProperties.h"

namespace tw::plat::rosehost {

// One mutating call: the member, the qualified name of the item it was made on, its arguments, and
// whether it changed anything.
struct JournalEntry {
  std::string member;
  std::string item;
  std::vector<std::string> args;
  bool changed = false;
};

struct ModelOptions {
  std::vector<std::string> refuseNames;  // exact names the host refuses to give
  bool refuseRelationViews = false;      // relation and association views always fail
  // Not persisted: names of the attributes and operations a class refuses to add.
  std::vector<std::string> refuseCreations;
};

class HostModel : public HostItem {
 public:
  HostModel();  // a new, empty model: "Logical View" and "Component View"
  ~HostModel() override;
  std::string IdentifyClass() const override { return "Model"; }
  const DispatchTable& GetDispatchTable() const override;

  HostCategory* RootCategory() const;
  HostSubsystem* RootSubsystem() const;
  // The model's file name ("" for a new model).
  std::string GetFileName() const;
  std::vector<HostItem*> GetSelectedItems() const;
  std::vector<HostModule*> GetAllModules() const;
  // Classes / categories whose qualified or plain name matches the text without case.
  std::vector<HostClass*> FindClasses(const std::string& text) const;
  std::vector<HostCategory*> FindCategories(const std::string& text) const;
  // Every class, depth-first over the logical view (a class before its nested classes, a category's
  // classes before its sub-categories); unloaded categories are skipped.
  std::vector<HostClass*> AllClasses() const;
  // A supplier text resolved as at creation: a qualified path (with "::"), else the first class of
  // that plain name; none when nothing matches. Both compared without case.
  HostClass* ResolveSupplier(const std::string& text) const;
  std::vector<HostAssociation*> Associations() const;

  // A fresh unique id: 4 hex digits of the model's seed, 8 of the process-wide counter.
  std::string NewId();
  // Keeps an id given by a fixture and moves the counter past it.
  static void ReserveId(const std::string& id);
  std::uint16_t Seed() const { return seed_; }
  void SetSeed(std::uint16_t seed) { seed_ = seed; }

  ToolProperties& Tools() { return tools_; }
  const ToolProperties& Tools() const { return tools_; }
  ModelOptions& Options() { return options_; }
  const ModelOptions& Options() const { return options_; }

  void Record(JournalEntry entry);
  const std::vector<JournalEntry>& Journal() const { return journal_; }
  int ChangeCount() const { return changeCount_; }
  void ClearJournal();

  // Persisted state of the model file.
  std::string fileNameField;  // the file's "fileName" as given
  std::string loadedFrom;     // path of the JSON file the model was read from
  std::vector<PropertyOverride> toolChanges;  // the file's "tools" entries, in order
  Link<HostCategory> rootCategory;
  Link<HostSubsystem> rootSubsystem;
  std::vector<Link<HostAssociation>> associations;
  std::vector<Link<HostItem>> selection;
  // Not persisted: the direct call for the selected items fails (its fallback still answers).
  bool refuseSelectedItems = false;

 private:
  std::uint16_t seed_;
  ToolProperties tools_;
  ModelOptions options_;
  std::vector<JournalEntry> journal_;
  int changeCount_ = 0;
};

// A selection fallback: an object whose one member answers the selected items.
class HostSelectionHolder : public HostObject {
 public:
  explicit HostSelectionHolder(HostModel* model) : model(model) {}
  std::string IdentifyClass() const override { return "ItemSelection"; }
  const DispatchTable& GetDispatchTable() const override;
  Link<HostModel> model;
};

}  // namespace tw::plat::rosehost
