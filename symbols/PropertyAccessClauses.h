#pragma once
// The access specifiers of a Delphi property (index, read, write, stored, default and the others)
// and the default-property mark, exchanged with the "Property_" model properties of the tool
// "Delphi" on the property's model operation. Both directions go through one table, so the
// specifiers a forward run writes stand in the table's order:
//   index, read, readOnly, write, writeOnly, stored, default or nodefault, dispid, implements.
// The mark «; default» of a class's default array property is no specifier: it travels as
// "Property_IsDefaultProperty".

#include "rose/RoseItems.h"

namespace tw::delphi {
class TDelphiProperty;
}

namespace tw::symbols {

class TSourceSymbol;

namespace PropertySymbol {

// Code to model: every row's model property from the property's specifiers, each written only when
// its text differs. "Property_DefaultValue" is written only while the property has a "default"
// specifier. Texts are converted from the encoding of the symbol's file.
void WritePropertySpecifiers(TSourceSymbol& symbol, rose::Item operation, const delphi::TDelphiProperty& property);

// Model to code: a new specifier list built from the model properties in the table's order; a
// specifier with an empty value is left out ("default" with no default value writes nothing). The
// hint directives after the specifiers («; deprecated») are no row of the table and are carried
// over. When the new list reads as the current one (whitespace, comments and letter case aside),
// the current list stays as it is; otherwise the new list replaces it. The default-property mark is set
// from "Property_IsDefaultProperty" in both cases.
void ReadPropertySpecifiers(TSourceSymbol& symbol, const rose::Item& operation, delphi::TDelphiProperty& property);

}  // namespace PropertySymbol
}  // namespace tw::symbols
