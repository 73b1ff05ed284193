/*
 * Carries the two bounds of a subrange type to and from the initial values of two model
 * attributes. The base class updates the declaration or model class first; the bounds follow only
 * while the symbol's state is Normal. For «1..10» the model class ends up with Low = "1" and High
 * = "10", and the way back reads the same two attributes. Bounds are handled as expression text
 * and are not evaluated, so constants and character literals pass through too.
 */
#include "symbols/RangeSymbol.h"

#include "core/EventLogger.h"
#include "symbols/TypeExportDiffers.h"
#include "symbols/TypeReferences.h"

namespace tw::symbols {

namespace {

// Both directions and the difference test find the attributes by these names. With a changed name,
// the attributes in existing models would no longer be found.
constexpr char kLow[] = "Low";
constexpr char kHigh[] = "High";

}  // namespace

const TSymbolClass& TRangeSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TRangeSymbol>("TRangeSymbol", &TTypeSymbol::Class());
  return cls;
}

// The type is made before its bounds are known; UpdateDelphiItem sets both.
std::unique_ptr<delphi::TDelphiType> TRangeSymbol::NewTypeDef() { return delphi::TDelphiSubrangeType::Create("", ""); }

delphi::TDelphiSubrangeType* TRangeSymbol::GetSubrangeType() const {
  delphi::TDelphiTypeDecl* decl = GetTypeDecl();
  delphi::TDelphiType* type = decl != nullptr ? decl->GetTypeDef() : nullptr;
  auto* subrange = dynamic_cast<delphi::TDelphiSubrangeType*>(type);
  // A missing declaration or type fails this check as well, so callers use the result without a
  // null test.
  SymbolCheck(this, subrange != nullptr,
              std::string("invalid cast of ") + (type != nullptr ? type->ClassName() : "nil") + " to TDelphiSubrangeType");
  return subrange;
}

// ---- code to model

void TRangeSymbol::WriteBound(const std::string& attributeName, const std::string& bound) {
  rose::Class roseClass = GetRoseClass();
  // An existing attribute gets only a new initial value, so whatever else the model holds on it is
  // kept.
  rose::Attribute attribute = roseClass.Attributes().GetFirst(attributeName);
  if (!attribute) {
    roseClass.AddAttribute(attributeName, "", bound);
  } else {
    attribute.SetInitValue(bound);
  }
}

void TRangeSymbol::UpdateRoseItem() {
  TTypeSymbol::UpdateRoseItem();
  // The base update comes first and the state is read after it. In another state the bounds are
  // left alone, and GetSubrangeType is not reached.
  if (GetState() != TSymbolState::Normal) return;
  delphi::TDelphiSubrangeType* subrange = GetSubrangeType();
  WriteBound(kLow, ToModelText(subrange->GetLow()));
  WriteBound(kHigh, ToModelText(subrange->GetHigh()));
}

// ---- model to code

std::string TRangeSymbol::BoundFromRose(const std::string& attributeName, const std::string& which,
                                        const std::string& fallback) {
  const rose::Attribute attribute = GetRoseClass().Attributes().GetFirst(attributeName);
  if (!attribute) {
    core::theEventLog->Warning(attributeName + " attribute is missing from subrange class: " + Name() + "\n" +
                               "Cannot determine " + which + " value of delphi range, using \"" + fallback + "\"");
    return fallback;
  }
  // Blanks around the value do not count: " 5 " gives the bound "5", and a value of blanks alone
  // is treated as missing.
  const std::string value(core::TrimText(attribute.InitValue()));
  if (value.empty()) {
    core::theEventLog->Warning(attributeName + "attribute in subrange class \"" + Name() +
                               "\" is missing init value.  Cannot determine " + which +
                               " value of delphi range, using \"" + fallback + "\"");
    return fallback;
  }
  // The bound is an expression written as the model holds it: only characters that are not allowed
  // in Delphi are replaced, and never inside a quoted literal, so «'A'» stays a character and no
  // brace from the model opens a comment.
  return ToDelphiText(ReplaceInvalidTypeChars(value));
}

void TRangeSymbol::UpdateDelphiItem() {
  TTypeSymbol::UpdateDelphiItem();
  if (GetState() != TSymbolState::Normal) return;
  delphi::TDelphiSubrangeType* subrange = GetSubrangeType();
  // Each bound falls back on its own. With both missing the result is «1..2», a valid subrange;
  // with only Low missing and High = "10" it is «1..10».
  subrange->SetLow(BoundFromRose(kLow, "lower", "1"));
  subrange->SetHigh(BoundFromRose(kHigh, "upper", "2"));
}

// ---- differs

bool TRangeSymbol::BoundDiffers(const std::string& attributeName, const std::string& bound) {
  const rose::Attribute attribute = GetRoseClass().Attributes().GetFirst(attributeName);
  // A missing attribute counts as a difference, so an update gets the chance to create it.
  if (!attribute) return true;
  return !core::theDelphiUtilities->SameText(ToModelText(bound), core::TrimText(attribute.InitValue()));
}

void TRangeSymbol::UpdateDiffers() {
  TTypeSymbol::UpdateDiffers();
  if (GetDiffers()) return;
  // The cheaper answers come first; the bounds are compared only when neither the base nor the
  // export settings show a difference.
  if (TypeExportDiffers(*this)) {
    SetDiffers(true);
    return;
  }
  delphi::TDelphiSubrangeType* subrange = GetSubrangeType();
  SetDiffers(BoundDiffers(kLow, subrange->GetLow()) || BoundDiffers(kHigh, subrange->GetHigh()));
}

// ---- no members

rose::Module TRangeSymbol::GetRoseModule() { return GetUnitSymbol()->GetModule(); }

// Calling this is an internal error; the return only completes the function.
delphi::TDelphiValueName* TRangeSymbol::AddField(const std::string&, const std::string&, core::TDelphiVisibility) {
  SymbolCheck(this, false, "AddField: a subrange holds no fields");
  return nullptr;
}

}  // namespace tw::symbols
