/*
 * Holds a declaration's name as an owned, optional token; without one the name reads as empty.
 */
#include "delphi/DesignItem.h"

#include "delphi/Documentation.h"

namespace tw::delphi {

TDelphiDesignItem::TDelphiDesignItem() = default;

TDelphiDesignItem::TDelphiDesignItem(std::unique_ptr<TDelphiSimpleName> nameToken) : NameToken_(std::move(nameToken)) {}

TDelphiDesignItem::TDelphiDesignItem(std::string_view leadingText, std::string_view name) {
  SetName(name);
  // An empty name leaves no token, so leadingText is then dropped.
  if (NameToken_ && !leadingText.empty()) NameToken_->SetLeadingText(leadingText);
}

TDelphiDesignItem::~TDelphiDesignItem() = default;

TDelphiChildren TDelphiDesignItem::Children() const {
  return MakeChildren({LeadingDocumentationOf(), NameToken_.get()});
}

std::string TDelphiDesignItem::GetName() const { return NameToken_ ? NameToken_->GetText() : std::string(); }

void TDelphiDesignItem::SetName(std::string_view text) {
  if (text.empty()) {
    NameToken_.reset();
  } else if (NameToken_) {
    // Changing the token in place keeps pointers obtained from GetNameToken valid.
    NameToken_->SetImage(text);
  } else {
    NameToken_ = std::make_unique<TDelphiSimpleName>(text);
  }
}

// Destroys the previous token, so pointers to it dangle; passing null leaves the item unnamed.
void TDelphiDesignItem::SetNameToken(std::unique_ptr<TDelphiSimpleName> token) { NameToken_ = std::move(token); }

}  // namespace tw::delphi
