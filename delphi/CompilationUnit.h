#pragma once
// A parsed Delphi source file as the root of its syntax tree: "unit", "program", "library" or
// "package", the name, ";", the main section, the closing part ("end", or a program's main block) and
// the final ".". The name is the design item's name token. Units, projects, programs, libraries and
// packages derive from it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/DelphiUtilities.h"
#include "delphi/DeclSection.h"
#include "delphi/SourceFile.h"
#include "delphi/UnitSection.h"
#include "delphi/UsesClause.h"

namespace tw::delphi {

class TDelphiProject;

// The parts of a program or library block as the grammar builds them: the uses clause, the
// declarations and the main block from "begin" to its "end". The compilation unit takes it apart.
class TDelphiProgramBlock : public TDelphiSourceItem {
 public:
  // Parser: the declaration part (may be none) and the merged main block.
  TDelphiProgramBlock(std::unique_ptr<TDelphiDeclSection> declarations, std::unique_ptr<TDelphiSourceToken> blockToken);
  ~TDelphiProgramBlock() override;

  const char* ClassName() const override { return "TDelphiProgramBlock"; }
  TDelphiChildren Children() const override;

  void SetUsesClause(std::unique_ptr<TDelphiUsesClause> usesClause) { UsesClause_ = std::move(usesClause); }
  TDelphiUsesClause* GetUsesClause() const { return UsesClause_.get(); }
  TDelphiDeclSection* GetDeclarations() const { return Declarations_.get(); }
  TDelphiSourceToken* GetBlockToken() const { return BlockToken_.get(); }

  std::unique_ptr<TDelphiUsesClause> TakeUsesClause() { return std::move(UsesClause_); }
  std::unique_ptr<TDelphiDeclSection> TakeDeclarations() { return std::move(Declarations_); }
  std::unique_ptr<TDelphiSourceToken> TakeBlockToken() { return std::move(BlockToken_); }

 private:
  std::unique_ptr<TDelphiUsesClause> UsesClause_;
  std::unique_ptr<TDelphiDeclSection> Declarations_;
  std::unique_ptr<TDelphiSourceToken> BlockToken_;
};

class TDelphiCompilationUnit : public TDelphiSourceFile {
 public:
  // Fresh: an empty file named after the unit: the kind on a new line, the name after one blank, ";",
  // a main section without keyword, "end" after a blank line, ".".
  TDelphiCompilationUnit(std::string_view kindText, std::string_view name);
  // Parser: the parsed parts (each may be none; none for the section makes a fresh main section).
  TDelphiCompilationUnit(std::unique_ptr<TDelphiSourceToken> kindToken, std::unique_ptr<TDelphiSimpleName> nameToken,
                         std::unique_ptr<TDelphiSourceToken> semicolonToken, std::unique_ptr<TDelphiUnitSection> section,
                         std::unique_ptr<TDelphiSourceToken> blockToken, std::unique_ptr<TDelphiSourceToken> dotToken);
  ~TDelphiCompilationUnit() override;

  const char* ClassName() const override { return "TDelphiCompilationUnit"; }
  TDelphiChildren Children() const override;
  // The kind and the name: "unit Foo".
  std::string GetHeadingText() const override;
  // The file's leading comment only.
  TDelphiDocumentation* Documentation() override;
  // The first part after the name: the main section's keyword, its uses clause, its first
  // declaration or the closing part.
  TDelphiSourceItem* FollowingItem() const override;

  // Writes the tree back to its file (backup, missing folders made, safe replacement). Never raises:
  // a failure is logged as an error ending in "\rwhile saving " and the file name.
  virtual void Save();
  // The file name a new file of this kind gets: the name and the kind's extension.
  virtual std::string DefaultFileName() const;
  // The kind of the class: unit, program, library or package.
  static core::TDelphiUnitKind ClassKind() { return core::TDelphiUnitKind::Unit; }
  virtual core::TDelphiUnitKind Kind() const { return ClassKind(); }
  // The project inProject (which must be a TDelphiProject) adds the units that this file's uses
  // clauses name.
  virtual void ComputeClosure(TDelphiCompilationUnit* inProject);
  // True when the file is of the class T; else the warning "not a " + T's kind word + ": " + "\r" +
  // file name is logged and false answered.
  template <class T>
  bool CheckKind() const {
    if (dynamic_cast<const T*>(this) != nullptr) return true;
    WarnNotA(T::ClassKind());
    return false;
  }
  // Binds every definition of the tree to its documentation comment while the file's lines are
  // loaded; nothing with the feature DOCUMENTATION off.
  void PrepareDocumentation();
  // The section that follows a section of this unit: the closing part for the main section.
  virtual TDelphiSourceItem* SectionFollowingItem(const TDelphiUnitSection* section) const;

  TDelphiUnitSection* GetSection() const { return Section_.get(); }
  // Frees the old section; none makes a fresh main section without keyword. The unit becomes the
  // section's owner.
  void SetSection(std::unique_ptr<TDelphiUnitSection> section);
  TDelphiSourceToken* GetKindToken() const { return KindToken_.get(); }
  void SetKindToken(std::unique_ptr<TDelphiSourceToken> token) { KindToken_ = std::move(token); }
  TDelphiSourceToken* GetSemicolonToken() const { return SemicolonToken_.get(); }
  void SetSemicolonToken(std::unique_ptr<TDelphiSourceToken> token) { SemicolonToken_ = std::move(token); }
  TDelphiSourceToken* GetBlockToken() const { return BlockToken_.get(); }
  void SetBlockToken(std::unique_ptr<TDelphiSourceToken> token) { BlockToken_ = std::move(token); }
  // A new closing part holding the text (line breaks and blanks in front of it become its leading
  // whitespace).
  void SetBlockText(std::string_view text);
  TDelphiSourceToken* GetDotToken() const { return DotToken_.get(); }
  void SetDotToken(std::unique_ptr<TDelphiSourceToken> token) { DotToken_ = std::move(token); }
  // The main section becomes a section without keyword made from the block's uses clause and
  // declarations; the closing part becomes the block's; the emptied block is freed.
  void SetProgramBlock(std::unique_ptr<TDelphiProgramBlock> block);
  int32_t GetLevel() const { return Level_; }

 protected:
  // Save's work: true when the file was written.
  bool WriteToFile();
  void WarnNotA(core::TDelphiUnitKind kind) const;

 private:
  std::unique_ptr<TDelphiSourceToken> KindToken_;
  std::unique_ptr<TDelphiSourceToken> SemicolonToken_;
  std::unique_ptr<TDelphiUnitSection> Section_;
  std::unique_ptr<TDelphiSourceToken> BlockToken_;
  std::unique_ptr<TDelphiSourceToken> DotToken_;
  int32_t Level_ = 0;
};

}  // namespace tw::delphi
