#pragma once
// The testing interface of the host: what a user (or a fixture) does that the system never does
// itself. Test support and the command-line host only.

#include <string>
#include <vector>

#include "platform/rosehost/HostModel.h"

namespace tw::plat::rosehost::testing {

// Deletes any element as a user would: it leaves its owner's list and dies with all it contains.
void DeleteFromModel(HostItem& item);
void SetSelection(HostModel& model, const std::vector<HostItem*>& items);
// The model's direct call for the selected items fails; the fallback path still answers them.
void RefuseSelectedItems(HostModel& model, bool refuse);
void SetLoaded(HostControlledUnit& unit, bool loaded);
void SetModifiable(HostControlledUnit& unit, bool modifiable);
void RefuseNames(HostModel& model, std::vector<std::string> names);
// A class fails to add an attribute or operation of one of these exact names.
void RefuseCreations(HostModel& model, std::vector<std::string> names);
void RefuseRelationViews(HostModel& model, bool refuse);
// Adds a tool property or changes its default (persisted with the model).
void SetToolDefault(HostModel& model, const std::string& tool, const std::string& name, const std::string& value);
const std::vector<JournalEntry>& Journal(const HostModel& model);
int ChangeCount(const HostModel& model);
// The journal's entries as "Member Item(args) [changed]" lines, for exact comparisons.
std::vector<std::string> JournalLines(const HostModel& model);
long OutstandingReferences(const HostObject& object);

}  // namespace tw::plat::rosehost::testing
