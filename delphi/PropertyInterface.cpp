/*
 * Holds the parsed parameter list, colon and type of a property between the grammar and the
 * property node; each Take call passes on ownership and leaves its pointer null.
 */
#include "delphi/PropertyInterface.h"

namespace tw::delphi {

TDelphiPropertyInterface::TDelphiPropertyInterface(std::unique_ptr<TDelphiParameterList> parameters,
                                                   std::unique_ptr<TDelphiType> propertyType,
                                                   std::unique_ptr<TDelphiSourceToken> colonToken)
    : Parameters_(std::move(parameters)), Colon_(std::move(colonToken)), Type_(std::move(propertyType)) {}

TDelphiPropertyInterface::~TDelphiPropertyInterface() = default;

}  // namespace tw::delphi
