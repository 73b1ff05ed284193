/*
 * Represents a package as a project whose main uses clause is introduced by "contains", with a
 * second clause, "requires", held by the package itself. Both constructors run InitClauses, so the
 * two clauses exist before a caller or the parser fills or replaces them. The closing "end" and
 * "." travel in a small node of their own and are moved into the block and dot tokens of the
 * project.
 */
#include "delphi/Package.h"

#include "delphi/Documentation.h"
namespace tw::delphi {

// ---- TDelphiPackageEnd

TDelphiPackageEnd::TDelphiPackageEnd(std::unique_ptr<TDelphiSourceToken> endToken,
                                     std::unique_ptr<TDelphiSourceToken> dotToken)
    : EndToken_(std::move(endToken)), DotToken_(std::move(dotToken)) {}

TDelphiPackageEnd::~TDelphiPackageEnd() = default;

TDelphiChildren TDelphiPackageEnd::Children() const { return MakeChildren({EndToken_.get(), DotToken_.get()}); }

// ---- TDelphiPackage

TDelphiPackage::TDelphiPackage(std::string_view name) : TDelphiProject(name) {
  SetKindToken(std::make_unique<TDelphiSourceToken>("package"));
  SetBlockText("\n\nend");
  InitClauses();
  // A package made here needs the runtime package of the components.
  RequiresClause_->AddUnit("vcl40");
}

TDelphiPackage::TDelphiPackage(std::unique_ptr<TDelphiSourceToken> kindToken,
                               std::unique_ptr<TDelphiSourceToken> semicolonToken,
                               std::unique_ptr<TDelphiSimpleName> nameToken)
    : TDelphiProject(std::move(kindToken), nullptr, nullptr, nullptr, std::move(semicolonToken), std::move(nameToken)) {
  // A parsed package requires what its file says and nothing more: a clause added to a file without
  // one (or whose clause stands in a conditional block) would change what it builds.
  InitClauses();
}

TDelphiPackage::~TDelphiPackage() = default;

// From here on RequiresClause_ is never null: SetRequiresClause, the other place that assigns it,
// puts a fresh clause in when given none.
void TDelphiPackage::InitClauses() {
  RequiresClause_ = std::make_unique<TDelphiUsesClause>();
  RequiresClause_->SetKeyword("requires");
  GetSection()->GetUsesClause()->SetKeyword("contains");
}

TDelphiChildren TDelphiPackage::Children() const {
  // The order is that of the file: the "requires" clause comes before the section, which holds the
  // "contains" clause.
  return MakeChildren({LeadingDocumentationOf(), GetKindToken(), GetNameToken(), GetSemicolonToken(),
                       TrailingDocumentationOf(), RequiresClause_.get(), GetSection(), GetBlockToken(), GetDotToken()});
}

std::string TDelphiPackage::DefaultFileName() const { return GetName() + ".dpk"; }

void TDelphiPackage::SetRequiresClause(std::unique_ptr<TDelphiUsesClause> clause) {
  if (clause) {
    RequiresClause_ = std::move(clause);
  } else {
    RequiresClause_ = std::make_unique<TDelphiUsesClause>();
    RequiresClause_->SetKeyword("requires");
  }
}

TDelphiUsesClause* TDelphiPackage::GetContainsClause() const { return GetSection()->GetUsesClause(); }

void TDelphiPackage::SetContainsClause(std::unique_ptr<TDelphiUsesClause> clause) {
  // Noted before the move, since afterwards clause is empty in either case. A clause passed in
  // keeps the keyword it has; only the one that stands in for none must be told to say "contains".
  const bool fresh = !clause;
  GetSection()->SetUsesClause(std::move(clause));
  if (fresh) GetSection()->GetUsesClause()->SetKeyword("contains");
}

void TDelphiPackage::SetPackageEnd(std::unique_ptr<TDelphiPackageEnd> packageEnd) {
  // Without an end node the block and dot tokens stay as they are.
  if (!packageEnd) return;
  SetBlockToken(packageEnd->TakeEndToken());
  SetDotToken(packageEnd->TakeDotToken());
}

}  // namespace tw::delphi
