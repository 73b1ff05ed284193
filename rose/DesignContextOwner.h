#pragma once
// What a design context needs of the symbol that owns it (a package or unit symbol). The context
// lives in the model layer and cannot call the symbols; the owner implements this and passes each
// call on to its own symbol operations.

#include <string>

#include "rose/RoseItems.h"

namespace tw::rose {

class TDesignContextOwner {
 public:
  // The owner's description, as messages name it.
  virtual std::string ContextDescription() const = 0;
  // Raises the owner's obsolete-symbol error when the category was deleted in the model.
  virtual void CheckContextCategory(const Category& category) const = 0;
  // The category maps to the owner in the model-item map / leaves it. Never called with none.
  virtual void RegisterContextCategory(const Category& category) = 0;
  virtual void UnregisterContextCategory(const Category& category) = 0;

 protected:
  ~TDesignContextOwner() = default;
};

}  // namespace tw::rose
