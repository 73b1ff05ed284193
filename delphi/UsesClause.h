#pragma once
// Uses clauses: "uses A, B in 'Sub\B.pas';", and the "requires" and "contains" clauses of a package.
// Each entry is a unit reference: the unit's name and, optionally, " in" and the quoted file name.
// Unit names are compared without regard to case.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "delphi/Definition.h"
#include "delphi/Names.h"
#include "delphi/SeparatedItemCollection.h"
#include "delphi/SimpleName.h"
#include "delphi/SourceToken.h"

namespace tw::delphi {

class TDelphiUnitRef : public TDelphiSourceItem {
 public:
  // Parser: the name, the file string (a token or a name token) and the "in" token; the last two may
  // be none.
  TDelphiUnitRef(std::unique_ptr<TDelphiSimpleName> nameToken, std::unique_ptr<TDelphiSourceToken> fileToken,
                 std::unique_ptr<TDelphiSourceToken> inToken);
  ~TDelphiUnitRef() override;
  // Fresh: the name on a new line indented by three blanks; " in '" + fileName + "'" when fileName is
  // not empty.
  static std::unique_ptr<TDelphiUnitRef> Create(std::string_view name, std::string_view fileName = {});

  const char* ClassName() const override { return "TDelphiUnitRef"; }
  TDelphiChildren Children() const override;

  std::string GetName() const;
  // The file token's text without its quotes; empty without a file part.
  std::string GetFileName() const;
  TDelphiSimpleName* GetNameToken() const { return NameToken_.get(); }
  TDelphiSourceToken* GetInToken() const { return InToken_.get(); }
  TDelphiSourceToken* GetFileToken() const { return FileToken_.get(); }

 private:
  std::unique_ptr<TDelphiSimpleName> NameToken_;
  std::unique_ptr<TDelphiSourceToken> InToken_;
  std::unique_ptr<TDelphiSourceToken> FileToken_;
};

class TDelphiUsesClause : public TDelphiDefinition {
 public:
  // Fresh: the keyword "uses" after a blank line, no units, ";". An empty clause writes nothing.
  TDelphiUsesClause();
  // Parser: a unit list holding its first reference; the keyword and ";" are set by the clause's rule.
  explicit TDelphiUsesClause(std::unique_ptr<TDelphiUnitRef> firstUnitRef);
  // Parser: a requires or contains clause from a plain name list; every name becomes a reference
  // without file, the list's separators are kept, and the list is freed.
  TDelphiUsesClause(std::unique_ptr<TDelphiSourceToken> keywordToken, std::unique_ptr<TDelphiSourceToken> semicolonToken,
                    std::unique_ptr<TDelphiSimpleNameList> nameList);
  ~TDelphiUsesClause() override;

  const char* ClassName() const override { return "TDelphiUsesClause"; }
  // What stays of removed entries, then, while there are units, the keyword, the units and the ";".
  TDelphiChildren Children() const override;
  bool CanHaveDocumentation() const override { return false; }
  TDelphiDocumentation* Documentation() override { return nullptr; }

  int32_t GetUnitCount() const { return Units_.ItemCount(); }
  // 1-based.
  TDelphiUnitRef* GetUnit(int32_t index) const;
  // 1-based position of the first reference of that name; -1 when absent.
  int32_t IndexOfUnit(std::string_view name) const;
  bool ContainsUnit(std::string_view name) const { return IndexOfUnit(name) >= 1; }
  // Appends a fresh reference (after a "," when the clause has units); nothing when the name is there.
  void AddUnit(std::string_view name);
  void AddUnitWithFile(std::string_view name, std::string_view fileName);
  // Removes and frees the first reference of that name with one separator; nothing when absent. The
  // comments, directives and skipped conditional text around it stay, and so does its line's layout;
  // a comment between the entry and its separator on the entry's line ("{Form1}") goes with it. The
  // keyword and the ";" go with the last entry, and the text in front of the keyword stays.
  void RemoveUnit(std::string_view name);

  // Parser: appends a reference after its "," token.
  void AddUnitRef(std::unique_ptr<TDelphiSourceToken> separator, std::unique_ptr<TDelphiUnitRef> unitRef);
  TDelphiSourceToken* GetKeywordToken() const { return KeywordToken_.get(); }
  void SetKeywordToken(std::unique_ptr<TDelphiSourceToken> token) { KeywordToken_ = std::move(token); }
  TDelphiSourceToken* GetSemicolonToken() const { return SemicolonToken_.get(); }
  void SetSemicolonToken(std::unique_ptr<TDelphiSourceToken> token) { SemicolonToken_ = std::move(token); }
  // Replaces the keyword's text, or makes the keyword after a blank line.
  void SetKeyword(std::string_view text);
  std::string GetKeyword() const { return TextOf(KeywordToken_.get()); }

 private:
  void AppendRef(std::unique_ptr<TDelphiUnitRef> unitRef);
  // Removes the only entry, the whitespace around it given.
  void RemoveOnlyUnit(const std::string& before, const std::string& afterEntry);

  // An empty token whose leading whitespace holds what stays of a clause whose entries were all
  // removed (the comments and directives that stood in front of and inside it); written first.
  std::unique_ptr<TDelphiSourceToken> Remains_;
  std::unique_ptr<TDelphiSourceToken> KeywordToken_;
  mutable TDelphiSeparatedItemCollection Units_;
  std::unique_ptr<TDelphiSourceToken> SemicolonToken_;
};

}  // namespace tw::delphi
