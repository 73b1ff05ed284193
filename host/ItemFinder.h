#pragma once
// A model item found by its qualified name as the model dump shows it ("Logical View::Shapes::TShape").

#include <string>

#include "rose/RoseItems.h"

namespace tw::host {

// The first item of the model whose qualified name is the text (ignoring case), in the order of
// the dump: the logical view's packages and classes with their members, the component view's
// subsystems and modules, then the roles of the associations.
class TItemFinder {
 public:
  explicit TItemFinder(std::string name) : name_(std::move(name)) {}

  rose::Item Find(const rose::Model& model);

 private:
  bool Match(const rose::Item& item);
  void Category(const rose::Category& category);
  bool Class(const rose::Class& cls);
  void Subsystem(const rose::Subsystem& subsystem);

  std::string name_;
  rose::Item found_;
};

}  // namespace tw::host
