/*
 * Searches the model depth first and stops at the first match. The member found_ is both the
 * result and the stop signal: the walks return as soon as it is set. Nothing clears it, so a
 * finder serves a single Find.
 */
#include "host/ItemFinder.h"

#include "core/DelphiUtilities.h"

namespace tw::host {

rose::Item TItemFinder::Find(const rose::Model& model) {
  Category(model.RootCategory());
  if (!found_) Subsystem(model.RootSubsystem());
  return found_;
}

bool TItemFinder::Match(const rose::Item& item) {
  // Once found_ is set, later calls answer true without comparing, so the first match is never
  // replaced.
  if (!found_ && core::theDelphiUtilities->SameText(item.GetQualifiedName(), name_)) found_ = item;
  return static_cast<bool>(found_);
}

void TItemFinder::Category(const rose::Category& category) {
  if (Match(category)) return;
  for (const rose::Class& cls : category.Classes())
    if (Class(cls)) return;
  for (const rose::Category& sub : category.Categories()) {
    Category(sub);
    if (found_) return;
  }
}

bool TItemFinder::Class(const rose::Class& cls) {
  if (Match(cls)) return true;
  for (const rose::Attribute& attribute : cls.Attributes())
    if (Match(attribute)) return true;
  for (const rose::Operation& operation : cls.Operations()) {
    if (Match(operation)) return true;
    for (const rose::Parameter& parameter : operation.Parameters())
      if (Match(parameter)) return true;
  }
  // Roles are compared during their class's turn, so one wins over a later class of the same name.
  for (const rose::Association& association : cls.GetAssociations()) {
    if (Match(association.Role1()) || Match(association.Role2())) return true;
  }
  return false;
}

void TItemFinder::Subsystem(const rose::Subsystem& subsystem) {
  if (Match(subsystem)) return;
  for (const rose::Module& module : subsystem.Modules())
    if (Match(module)) return;
  for (const rose::Subsystem& sub : subsystem.Subsystems()) {
    Subsystem(sub);
    if (found_) return;
  }
}

}  // namespace tw::host
