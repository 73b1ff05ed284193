/*
 * Uses the symbol tree as the meeting point between Delphi type names and model classes. On the
 * way to the model, ResolveRoseType looks a name up with FindTypeInScope and may make classes,
 * while RoseClassForTypeName asks the same question read-only. On the way to the code, the
 * DelphiTypeFor functions turn a supplier into a name, and CheckTypeText cleans, parses and
 * resolves a text. Only the latter path reaches AddUsesFor, through TDelphiResolutionVisitor; the
 * DelphiTypeFor functions return a name without calling it.
 */
#include "symbols/TypeReferences.h"

#include "core/EventLogger.h"
#include "delphi/SourceFile.h"
#include "delphi/TypeExpressions.h"
#include "delphi/Unit.h"
#include "parser/DelphiParser.h"
#include "platform/text/Windows1252.h"
#include "rose/RoseUtilities.h"
#include "symbols/PackageSymbol.h"
#include "symbols/TypeSymbol.h"
#include "symbols/UnitSymbol.h"

namespace tw::symbols {

namespace {

constexpr char kUnknownType[] = "UnknownType";

std::unique_ptr<delphi::TDelphiQualifiedName> OnePartName(const std::string& text) {
  auto name = std::make_unique<delphi::TDelphiQualifiedName>();
  name->AddPart(text);
  return name;
}

// The text is converted first, so the replacement works on Windows-1252, where one byte is one
// character.
std::string ReplaceRun(std::string_view text) {
  return core::theDelphiUtilities->ReplaceInvalidChars(plat::Utf8ToWindows1252(text));
}

}  // namespace

TSourceSymbol* FindTypeInScope(TSourceSymbol& symbol, const delphi::TDelphiQualifiedName* name) {
  if (name == nullptr || name->ItemCount() == 0) return nullptr;
  const int32_t parts = name->ItemCount();
  if (parts == 1) return symbol.FindInScope(name->PartAt(1)->GetText(), TTypeSymbol::Class());
  // For A.B.T, A is sought through the scopes as a namespace, B as a namespace child of A, and T
  // as a type child of B. With two parts the loop does not run. A part that is not found ends the
  // search with none.
  TSourceSymbol* found = symbol.FindInScope(name->PartAt(1)->GetText(), TNamespaceSymbol::Class());
  for (int32_t i = 2; i < parts && found != nullptr; ++i) {
    found = found->FindChild(name->PartAt(i)->GetText(), TNamespaceSymbol::Class());
  }
  return found != nullptr ? found->FindChild(name->PartAt(parts)->GetText(), TTypeSymbol::Class()) : nullptr;
}

rose::Class ResolveRoseType(TSourceSymbol& symbol, const delphi::TDelphiQualifiedName* name, bool asInterface) {
  rose::Class roseClass;
  if (name == nullptr) return roseClass;
  if (auto* type = SymbolAs<TTypeSymbol>(FindTypeInScope(symbol, name))) {
    type->EnsureRoseItem(true);
    // Tested again because the type may still have no item. The result is then none, and no
    // unresolved class is made in its place.
    if (type->PeekRoseItem()) roseClass = type->GetRoseClass();
  } else if (!name->IsPredefinedType()) {
    // RoseClassForTypeName converts the name with the same ToModelText call; the two must stay
    // alike, or it would not find the class made here.
    roseClass = rose::theRoseUtilities->UnresolvedClass(symbol.ToModelText(name->GetText()));
  }
  if (asInterface && roseClass) rose::theRoseUtilities->SetInterfaceClass(roseClass, true);
  return roseClass;
}

void TRoseResolutionVisitor::VisitName(delphi::TDelphiQualifiedName* name) { ResolveRoseType(Symbol, name, false); }

void ResolveRoseTypes(TSourceSymbol& symbol, delphi::TDelphiType* typeExpression) {
  if (typeExpression == nullptr) return;
  auto visitor = std::make_unique<TRoseResolutionVisitor>(symbol);
  typeExpression->VisitNames(*visitor);
}

rose::Class RoseClassForTypeName(TSourceSymbol& symbol, const delphi::TDelphiQualifiedName* name) {
  if (name == nullptr) return rose::Class();
  if (auto* type = SymbolAs<TTypeSymbol>(FindTypeInScope(symbol, name))) {
    // A type known to the scopes but not yet in the model gives none; the unresolved classes are
    // not searched for it.
    return type->PeekRoseItem() ? type->GetRoseClass() : rose::Class();
  }
  // This lookup must make nothing, so UnresolvedReferences() is called only once it is known that
  // there is something to search.
  if (!rose::theRoseUtilities->FindUnresolvedReferences()) return rose::Class();
  return rose::theRoseUtilities->FindClass(rose::theRoseUtilities->UnresolvedReferences(),
                                           symbol.ToModelText(name->GetText()));
}

core::TDelphiVisibility UsesSectionFor(TSourceSymbol& symbol) {
  if (SymbolAs<TUnitSymbol>(&symbol) != nullptr || SymbolAs<TPackageSymbol>(&symbol) != nullptr) {
    return core::TDelphiVisibility::Public;
  }
  // The top-level declaration that holds the symbol: the ancestor whose parent is a unit.
  TSourceSymbol* declaration = &symbol;
  // For a method of a class the climb stops at the class, whose place in the unit decides the
  // section. When no unit lies above, it stops at the root, whose parent is null, and the answer
  // is public.
  while (declaration->GetParent() != nullptr && SymbolAs<TUnitSymbol>(declaration->GetParent()) == nullptr) {
    declaration = declaration->GetParent();
  }
  auto* unit = SymbolAs<TUnitSymbol>(declaration->GetParent());
  if (unit == nullptr || declaration->GetDelphiItem() == nullptr || unit->GetDelphiUnit() == nullptr) {
    return core::TDelphiVisibility::Public;
  }
  return unit->GetMemberVisibility(declaration->GetDelphiItem());
}

void AddUsesFor(TSourceSymbol& symbol, TSourceSymbol* used, bool inImplementation) {
  if (used == nullptr) return;
  TSourceSymbol* ownUnit = symbol.EnclosingUnit();
  TSourceSymbol* usedUnit = used->EnclosingUnit();
  if (ownUnit == usedUnit) return;
  auto* unit = SymbolAs<TUnitSymbol>(ownUnit);
  if (unit == nullptr || unit->GetDelphiUnit() == nullptr) return;
  // A false argument does not force the interface clause: a symbol declared in the implementation
  // section still gets the implementation clause.
  const bool implementation = inImplementation || UsesSectionFor(symbol) != core::TDelphiVisibility::Public;
  // CheckTypeText has the parsed text as current source when it leads here. The unit's own file
  // must take its place while the uses clause is changed.
  delphi::TCurrentSourceFile current(*unit->GetDelphiUnit());
  unit->AddUsedUnit(usedUnit, implementation);
}

void TDelphiResolutionVisitor::VisitName(delphi::TDelphiQualifiedName* name) {
  // FindTypeInScope sees only the symbol's own scopes, and a type whose unit is still to be added
  // may lie outside them; hence the other search. False leaves the clause to the symbol's section.
  AddUsesFor(Symbol, Symbol.FindQualified(name, TTypeSymbol::Class()), false);
}

std::unique_ptr<delphi::TDelphiQualifiedName> DelphiNameForRoseClass(TSourceSymbol& symbol,
                                                                    const rose::Class& roseClass) {
  if (!roseClass) return nullptr;
  TSourceSymbol* found = symbol.FindSymbolForRoseItem(roseClass);
  if (found == nullptr) {
    return OnePartName(rose::theRoseUtilities->IdentifierFromName(roseClass.Name(), "UnNamedClass", true));
  }
  std::unique_ptr<delphi::TDelphiQualifiedName> name = OnePartName(found->Name());
  // The short name T suffices when T, seen from here, is the wanted type or nothing at all. Only a
  // different T in view calls for the qualified name. Within one unit the test is skipped.
  if (found->EnclosingUnit() != symbol.EnclosingUnit()) {
    // Another type of the same name visible here would take the short name's place.
    TSourceSymbol* visible = FindTypeInScope(symbol, name.get());
    if (visible != nullptr && visible != found) name = found->QualifiedName();
  }
  return name;
}

std::unique_ptr<delphi::TDelphiQualifiedName> DelphiTypeForRoseItem(TSourceSymbol& symbol, const rose::Class& roseClass,
                                                                    const std::string& supplierText) {
  if (!rose::theRoseUtilities->SupplierExists(roseClass, supplierText)) return nullptr;
  std::unique_ptr<delphi::TDelphiQualifiedName> name = DelphiNameForRoseClass(symbol, roseClass);
  // DelphiNameForRoseClass gives none only for an empty class, so here the supplier exists by its
  // text alone and the name has to come from that.
  if (!name) name = OnePartName(rose::theRoseUtilities->SupplierIdentifier(roseClass, supplierText));
  return name;
}

std::unique_ptr<delphi::TDelphiQualifiedName> DelphiTypeForRelation(TSourceSymbol& symbol, const rose::Relation& relation) {
  return DelphiTypeForRoseItem(symbol, relation.GetSupplierClass(), relation.SupplierName());
}

std::unique_ptr<delphi::TDelphiQualifiedName> DelphiTypeForRealizeRelation(TSourceSymbol& symbol,
                                                                          const rose::RealizeRelation& relation) {
  return DelphiTypeForRoseItem(symbol, relation.GetSupplierClass(), relation.SupplierName());
}

std::unique_ptr<delphi::TDelphiQualifiedName> DelphiTypeForRole(TSourceSymbol& symbol, const rose::Role& role) {
  return DelphiTypeForRoseItem(symbol, role.GetClass(), role.SupplierName());
}

std::string ReplaceInvalidTypeChars(const std::string& text) {
  std::string out;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    // Each turn cleans the run before a literal and copies the literal unchanged. For X'a''b'Y the
    // quote is at 1; the pair at 3 and 4 is skipped, the literal closes at 6, six characters are
    // copied, and the next turn starts at 7 with Y.
    const std::size_t quote = text.find('\'', i);
    if (quote == std::string::npos) {
      out += ReplaceRun(std::string_view(text).substr(i));
      break;
    }
    out += ReplaceRun(std::string_view(text).substr(i, quote - i));
    // The literal runs to the next apostrophe that is not doubled.
    std::size_t close = quote + 1;
    bool closed = false;
    while (close < n) {
      if (text[close] == '\'') {
        if (close + 1 < n && text[close + 1] == '\'') {
          close += 2;
          continue;
        }
        closed = true;
        break;
      }
      ++close;
    }
    // Without a closing apostrophe nothing from the quote onward counts as a literal, so the whole
    // rest is cleaned and the scan ends.
    if (!closed) {
      out += ReplaceRun(std::string_view(text).substr(quote));
      break;
    }
    out.append(text, quote, close - quote + 1);
    i = close + 1;
  }
  return out;
}

std::string CheckTypeText(TSourceSymbol& symbol, const std::string& text, bool allowEmpty) {
  const std::string trimmed(core::TrimText(text));
  if (trimmed.empty()) {
    if (allowEmpty) return trimmed;
    core::theEventLog->Warning(std::string("Required type is missing. ") + "\"" + kUnknownType + "\"" +
                               " will be used instead." + "\r" + "while processing " + symbol.Description());
    // Returns before parsing, so the placeholder name is neither resolved nor given a uses entry.
    return kUnknownType;
  }
  std::string result = ReplaceInvalidTypeChars(trimmed);
  // Compared with the trimmed text, so removing outer blanks alone gives no warning.
  if (result != trimmed) {
    core::theEventLog->Warning("Invalid characters in type: \"" + trimmed + "\". Replaced with: \"" + result + "\"" +
                               "\r" + "while processing " + symbol.Description());
  }
  // A text that does not parse is still returned; only the additions to the uses clause are left
  // out.
  std::unique_ptr<delphi::TDelphiType> type = parser::TDelphiParser::ParseTypeText(result);
  if (type) {
    // The tokens refer to the text that was parsed, so that is the text the file holds.
    delphi::TDelphiSourceFile source;
    source.LoadFromText(result);
    delphi::TCurrentSourceFile current(source);
    auto visitor = std::make_unique<TDelphiResolutionVisitor>(symbol);
    type->VisitNames(*visitor);
  }
  return result;
}

}  // namespace tw::symbols
