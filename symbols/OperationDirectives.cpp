// The directives of an operation's declaration and the "Delphi" model properties that carry them.
//
// The model knows the directives of a table: "overload", the binding, "message", the calling
// convention, "abstract" and "dispid". Forward engineering writes them in that order, each as
// «; word» (with its value after it). Every other directive of the declaration ("external" with its
// "name" and "index", "forward", "assembler", "inline", "static", hints such as "deprecated" or
// "platform", ...) has no model property: it is kept after the table's directives, in its order,
// with its own tokens and whitespace.

#include <memory>
#include <string>
#include <vector>

#include "core/DelphiUtilities.h"
#include "delphi/RoutineHeading.h"
#include "delphi/Tokens.h"
#include "rose/DelphiModelProperties.h"
#include "symbols/OperationSymbol.h"

namespace tw::symbols {

namespace {

namespace props = rose::DelphiModelProperties;

// One directive of a list: its tokens from the ";" in front of it (when it has one) up to the next
// ";".
struct TDirectiveGroup {
  int32_t First = 0;
  int32_t Last = 0;
  std::string Word;
};

bool InWordTable(const core::TWordTable& words, std::string_view word) {
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (core::theDelphiUtilities->SameText(words[i], word)) return true;
  }
  return false;
}

// A directive the model properties stand for.
bool IsTableDirective(std::string_view word) {
  const core::TDelphiUtilities& delphi = *core::theDelphiUtilities;
  return delphi.SameText(word, "overload") || delphi.SameText(word, "message") ||
         delphi.SameText(word, "abstract") || delphi.SameText(word, "dispid") ||
         InWordTable(core::TDelphiUtilities::BindingNames(), word) ||
         InWordTable(core::TDelphiUtilities::CallingConventionNames(), word);
}

std::vector<TDirectiveGroup> DirectiveGroups(const delphi::TDelphiDirectives& directives) {
  std::vector<TDirectiveGroup> groups;
  const int32_t count = directives.Count();
  int32_t i = 1;
  while (i <= count) {
    TDirectiveGroup group;
    group.First = i;
    if (directives.TokenAt(i)->ImageIs(";")) ++i;
    if (i <= count && !directives.TokenAt(i)->ImageIs(";")) group.Word = directives.TokenAt(i)->GetText();
    while (i <= count && !directives.TokenAt(i)->ImageIs(";")) ++i;
    group.Last = i - 1;
    groups.push_back(group);
  }
  return groups;
}

// Kept: a directive with a word that no model property stands for.
bool IsKept(const TDirectiveGroup& group) { return !group.Word.empty() && !IsTableDirective(group.Word); }

}  // namespace

void TOperationSymbol::WriteOperationProperties() {
  rose::Operation operation = GetRoseOperation();
  const delphi::TDelphiRoutineHeading* heading = GetRoutineHeading();
  SymbolCheck(this, heading != nullptr, "WriteOperationProperties: no Delphi item");
  props::SetToolProperty(operation, props::kOperationKind, props::RoutineKindToText(heading->GetKind()));
  props::SetToolProperty(operation, props::kOperationMessage, ToModelText(heading->GetMessage()));
  props::SetToolProperty(operation, props::kOperationBinding, props::BindingToText(heading->GetBinding()));
  props::SetToolBoolProperty(operation, props::kOperationAbstract, heading->IsAbstract());
  props::SetToolProperty(operation, props::kOperationCallingConvention,
                         props::CallingConventionToText(heading->GetCallingConvention()));
  props::SetToolBoolProperty(operation, props::kOperationOverload, heading->IsOverload());
  props::SetToolProperty(operation, props::kDispid, ToModelText(heading->GetDispId()));
}

void TOperationSymbol::ReadOperationDirectives() {
  const rose::Operation operation = GetRoseOperation();
  delphi::TDelphiRoutineHeading* heading = GetRoutineHeading();
  SymbolCheck(this, heading != nullptr, "ReadOperationDirectives: no Delphi item");
  auto property = [&](const char* name) { return props::GetToolProperty(operation, name); };

  auto rebuilt = std::make_unique<delphi::TDelphiDirectives>();
  rebuilt->AddDirective("overload", props::TextToBool(property(props::kOperationOverload)));
  rebuilt->AddDirective(props::BindingToText(props::TextToBinding(property(props::kOperationBinding))), true);
  rebuilt->AddDirectiveValue("message", ToDelphiText(property(props::kOperationMessage)));
  rebuilt->AddDirective(
      props::CallingConventionToText(props::TextToCallingConvention(property(props::kOperationCallingConvention))),
      true);
  rebuilt->AddDirective("abstract", props::TextToBool(property(props::kOperationAbstract)));
  rebuilt->AddDirectiveValue("dispid", ToDelphiText(property(props::kDispid)));

  delphi::TDelphiDirectives* current = heading->DirectivesField();
  std::vector<TDirectiveGroup> kept;
  if (current != nullptr) {
    for (const TDirectiveGroup& group : DirectiveGroups(*current)) {
      if (IsKept(group)) kept.push_back(group);
    }
  }
  // The text the list would have: the rebuilt directives, then the kept ones as they stand.
  std::vector<delphi::TDelphiSourceItem*> items;
  for (delphi::TDelphiSourceItem* token : *rebuilt) items.push_back(token);
  for (const TDirectiveGroup& group : kept) {
    for (int32_t i = group.First; i <= group.Last; ++i) items.push_back(current->TokenAt(i));
  }
  const std::string currentText = current != nullptr ? current->GetText() : std::string();
  if (delphi::TDelphiSourceItem::TextOfItems(items) == currentText) return;

  if (current != nullptr) {
    const bool firstKept = !kept.empty() && kept.front().First == 1;
    // The whitespace in front of the list (a comment after the parameters) stays where it was.
    if (!firstKept && current->Count() > 0 && rebuilt->Count() > 0) {
      rebuilt->TokenAt(1)->TakeLeading(*current->TokenAt(1));
    }
    delphi::TDelphiSourceItemCollection::TItems old = current->Forget();
    for (const TDirectiveGroup& group : kept) {
      for (int32_t i = group.First; i <= group.Last; ++i) rebuilt->Add(std::move(old[static_cast<std::size_t>(i - 1)]));
    }
  }
  heading->SetDirectives(std::move(rebuilt));
}

}  // namespace tw::symbols
