#pragma once
// A package file: "package Name;", the "requires" clause, the "contains" clause (the main section's
// uses clause) and "end.".

#include <memory>
#include <string>
#include <string_view>

#include "delphi/Project.h"

namespace tw::delphi {

// The "end" and "." of a package file as the grammar builds them; the package takes them over.
class TDelphiPackageEnd : public TDelphiSourceItem {
 public:
  TDelphiPackageEnd(std::unique_ptr<TDelphiSourceToken> endToken, std::unique_ptr<TDelphiSourceToken> dotToken);
  ~TDelphiPackageEnd() override;
  const char* ClassName() const override { return "TDelphiPackageEnd"; }
  TDelphiChildren Children() const override;
  std::unique_ptr<TDelphiSourceToken> TakeEndToken() { return std::move(EndToken_); }
  std::unique_ptr<TDelphiSourceToken> TakeDotToken() { return std::move(DotToken_); }

 private:
  std::unique_ptr<TDelphiSourceToken> EndToken_;
  std::unique_ptr<TDelphiSourceToken> DotToken_;
};

class TDelphiPackage : public TDelphiProject {
 public:
  // Fresh: «package Name;\n\nrequires\n   vcl40;\n\nend.».
  explicit TDelphiPackage(std::string_view name);
  // Parser: the heading; its "requires" clause is empty (writing nothing) and its main uses clause
  // is the "contains" clause until the parsed clauses replace them.
  TDelphiPackage(std::unique_ptr<TDelphiSourceToken> kindToken, std::unique_ptr<TDelphiSourceToken> semicolonToken,
                 std::unique_ptr<TDelphiSimpleName> nameToken);
  ~TDelphiPackage() override;

  const char* ClassName() const override { return "TDelphiPackage"; }
  TDelphiChildren Children() const override;
  std::string DefaultFileName() const override;
  static core::TDelphiUnitKind ClassKind() { return core::TDelphiUnitKind::Package; }
  core::TDelphiUnitKind Kind() const override { return ClassKind(); }

  TDelphiUsesClause* GetRequiresClause() const { return RequiresClause_.get(); }
  // None makes a fresh empty "requires" clause.
  void SetRequiresClause(std::unique_ptr<TDelphiUsesClause> clause);
  TDelphiUsesClause* GetContainsClause() const;
  void SetContainsClause(std::unique_ptr<TDelphiUsesClause> clause);
  // Takes the "end" and "." over; the end node is freed.
  void SetPackageEnd(std::unique_ptr<TDelphiPackageEnd> packageEnd);

 private:
  // An empty "requires" clause and the keyword "contains" for the main uses clause.
  void InitClauses();

  std::unique_ptr<TDelphiUsesClause> RequiresClause_;
};

}  // namespace tw::delphi
