/*
 * Moves the parts of a declaration's tail into one object, which owns each of them until a Take
 * call hands it on.
 */
#include "delphi/TypeInfo.h"

namespace tw::delphi {

TDelphiTypeInfo::TDelphiTypeInfo(std::unique_ptr<TDelphiType> type, std::unique_ptr<TDelphiSourceToken> semicolon,
                                 std::unique_ptr<TDelphiSourceToken> value, std::unique_ptr<TDelphiSourceToken> equals)
    : Type_(std::move(type)), Semicolon_(std::move(semicolon)), Value_(std::move(value)), Equals_(std::move(equals)) {}

TDelphiTypeInfo::~TDelphiTypeInfo() = default;

}  // namespace tw::delphi
