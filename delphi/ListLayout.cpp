/*
 * Looks at the seam between an item and the token after it as one piece of text, and rewrites only
 * that token's leading whitespace, so the item itself is never changed.
 */
#include "delphi/ListLayout.h"

#include "delphi/SourceToken.h"
#include "delphi/WhiteSpaceParts.h"

namespace tw::delphi {

void TDelphiListLayout::KeepOutOfLineComment(const TDelphiSourceItem* item, TDelphiSourceToken* next,
                                             const std::string& indent) {
  if (item == nullptr || next == nullptr) return;
  const TDelphiSourceToken* last = item->LastTokenOf();
  if (last == nullptr || last == next) return;
  const std::string leading = next->Leading() != nullptr ? next->Leading()->GetSourceText() : std::string();
  const std::string trailing = last->Trailing() != nullptr ? last->Trailing()->GetSourceText() : std::string();
  if (!EndsInLineComment(last->GetImage() + trailing + leading)) return;
  // With indent "\n  " and leading " {x}" the result is "\n  {x}"; leading whitespace of blanks
  // alone leaves just the indent.
  const std::size_t start = leading.find_first_not_of(" \t");
  next->FreeLeading();
  next->SetLeadingText(indent + (start == std::string::npos ? std::string() : leading.substr(start)));
}

}  // namespace tw::delphi
