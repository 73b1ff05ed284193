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

// The directive words that the model properties read from the heading, each once: these are
// rebuilt from the model. A second binding word («virtual; reintroduce») has no property and stays.
std::vector<std::string> TableWords(const delphi::TDelphiRoutineHeading& heading) {
  std::vector<std::string> words;
  const delphi::TDelphiDirectives* directives = heading.DirectivesField();
  if (directives == nullptr) return words;
  if (heading.IsOverload()) words.emplace_back("overload");
  if (heading.GetBinding() != core::TDelphiBinding::None) words.push_back(props::BindingToText(heading.GetBinding()));
  if (directives->HasDirective("message")) words.emplace_back("message");
  if (heading.GetCallingConvention() != core::TDelphiCallingConvention::None) {
    words.push_back(props::CallingConventionToText(heading.GetCallingConvention()));
  }
  if (heading.IsAbstract()) words.emplace_back("abstract");
  if (directives->HasDirective("dispid")) words.emplace_back("dispid");
  return words;
}

// Whether the group stands for one of the remaining table words; the word is used up.
bool TakeTableWord(std::vector<std::string>& words, const TDirectiveGroup& group) {
  for (auto it = words.begin(); it != words.end(); ++it) {
    if (core::theDelphiUtilities->SameText(*it, group.Word)) {
      words.erase(it);
      return true;
    }
  }
  return false;
}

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
    std::vector<std::string> tableWords = TableWords(*heading);
    for (const TDirectiveGroup& group : DirectiveGroups(*current)) {
      // A group without a word (a stray ";") goes; every directive the model does not hold stays.
      if (!group.Word.empty() && !TakeTableWord(tableWords, group)) kept.push_back(group);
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
