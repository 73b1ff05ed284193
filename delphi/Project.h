#pragma once
// A Delphi project: the compilation unit of its project file (a program, library or package)
// together with every unit that it reaches through uses clauses. The project finds each used unit's
// file in the using unit's folder and on the search path of its options file (the project file's
// name with the extension ".dof", section "Directories", key "SearchPath"), parses the units it
// finds, reuses the units of the project object it replaced when their files did not change, and
// answers the root folder under which the symbol layer arranges the units.
//
// Parsing goes through a file parser handed to the project (the parser driver's ParseFile in the
// add-in; tests give their own), so that this layer does not depend on the parser.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "delphi/CompilationUnit.h"
#include "delphi/Unit.h"

namespace tw::delphi {

// Parses a file into its compilation unit; none when the file could not be read or parsed (the parser
// reports why).
using TDelphiFileParser = std::function<std::unique_ptr<TDelphiCompilationUnit>(const std::string& fileName)>;

class TDelphiProject : public TDelphiCompilationUnit {
 public:
  using TUnits = std::vector<std::unique_ptr<TDelphiUnit>>;

  // Fresh: «\nprogram Name;\n\nbegin\nend.», no units.
  explicit TDelphiProject(std::string_view name);
  // Parser: the parts of a library file (and, through TDelphiProgram, of a program file).
  TDelphiProject(std::unique_ptr<TDelphiSourceToken> kindToken, std::unique_ptr<TDelphiSourceToken> dotToken,
                 std::unique_ptr<TDelphiSourceToken> blockToken, std::unique_ptr<TDelphiUnitSection> section,
                 std::unique_ptr<TDelphiSourceToken> semicolonToken, std::unique_ptr<TDelphiSimpleName> nameToken);
  ~TDelphiProject() override;

  const char* ClassName() const override { return "TDelphiProject"; }

  // Opens the project file: existing itself when it names the same file and that file did not change;
  // else existing is freed (its units kept for reuse), a missing file is created, and the file is
  // parsed. Never raises: failures are logged and answer none. The caller then runs ComputeClosure.
  static std::unique_ptr<TDelphiProject> OpenProject(std::unique_ptr<TDelphiProject> existing,
                                                     const std::string& fileName, TDelphiFileParser parser);

  // The compilation unit's Save; the project counts as unmodified once its file is written.
  void Save() override;
  std::string DefaultFileName() const override;
  static core::TDelphiUnitKind ClassKind() { return core::TDelphiUnitKind::Program; }
  core::TDelphiUnitKind Kind() const override { return ClassKind(); }
  // inProject must be the project itself: the units its uses clause names, and theirs in turn.
  void ComputeClosure(TDelphiCompilationUnit* inProject) override;

  // The parser the closure uses; none until given (the closure then finds no unit to parse).
  void SetFileParser(TDelphiFileParser parser) { Parser_ = std::move(parser); }

  // The units, 1-based, in the order the closure found them.
  int32_t UnitCount() const { return static_cast<int32_t>(Units_.size()); }
  TDelphiUnit* UnitAt(int32_t index) const;
  // The unit of that name, ignoring case; none when absent.
  TDelphiUnit* FindUnit(std::string_view name) const;
  bool HasUnit(std::string_view name) const { return FindUnit(name) != nullptr; }
  // Only a unit file is inserted (index 1 to UnitCount + 1); another kind warns «not a unit: » and is
  // freed; none is ignored.
  void InsertUnit(int32_t index, std::unique_ptr<TDelphiCompilationUnit> unit);
  void AddUnit(std::unique_ptr<TDelphiCompilationUnit> unit);
  // Takes the unit out of the list without freeing it; none when it is not there.
  std::unique_ptr<TDelphiUnit> RemoveUnit(const TDelphiUnit* unit);

  // The project's uses clause gets (loses) an entry naming the unit, with its file relative to the
  // project's folder; the project is then modified.
  void AddUnitToUses(const TDelphiUnit* unit);
  void RemoveUnitFromUses(const TDelphiUnit* unit);
  bool IsModified() const { return Modified_; }

  // The common folder of the project and its units (ending in a separator), computed on first use.
  std::string GetRootFolder();
  // The unit's folder relative to the root folder ("" for the root itself, "Sub\" below it), or
  // "Other Units\" for a unit outside it.
  std::string GetUnitFolder(const TDelphiUnit* unit);
  // The full file name of name taken relative to folder (path arithmetic; "\" and "/" both separate).
  static std::string ExpandFileNameIn(std::string_view name, std::string_view folder);

  // Adds the units that the clause names, found from the using unit's folder and the search path.
  void AddUsedUnits(TDelphiCompilationUnit* usingUnit, TDelphiUsesClause* usesClause);

  // The search path of the options file, read on first need.
  const std::vector<std::string>& GetSearchPath();
  // The upper-cased names of the units not found or not parsed during the running closure.
  const std::vector<std::string>& GetFailedUnits() const { return FailedUnits_; }
  // The same names as the last finished closure left them, for a report after the closure (the
  // closure itself empties FailedUnits when it ends).
  const std::vector<std::string>& GetLastFailedUnits() const { return LastFailedUnits_; }
  // The units of the replaced project object, kept for reuse until the next closure ends.
  int32_t PreviousUnitCount() const { return static_cast<int32_t>(PreviousUnits_.size()); }

 private:
  struct TResolvedFile {
    std::string FileName;
    bool Explicit = false;
  };
  TResolvedFile ResolveUnitFile(const TDelphiUnitRef& unitRef, const std::string& folder);
  void ReadSearchPath();
  // Logs "Unit name/file mismatch: " when the file's name without folder and extension is not name.
  static void CheckUnitFileName(std::string_view name, std::string_view fileName);
  bool IsFailed(std::string_view name) const;
  void AddFailed(std::string_view name);
  // Parses the unit's file; none when the name failed before or the parse fails (the name then fails).
  std::unique_ptr<TDelphiCompilationUnit> ParseUnitFile(const std::string& name, const std::string& fileName);
  // Takes a parsed unit into the list at index: its name survives unloading, its file name is checked.
  TDelphiUnit* TakeParsedUnit(int32_t index, std::unique_ptr<TDelphiUnit> unit);
  // Parses a unit again when its file changed, then adds its used units; none when the parse failed.
  TDelphiUnit* RefreshUnit(TDelphiUnit* unit);
  void ComputeRootFolder();
  void TakeOverUnits(TUnits units) { PreviousUnits_ = std::move(units); }
  TUnits ReleaseUnits() { return std::move(Units_); }

  TUnits Units_;
  TUnits PreviousUnits_;
  bool Modified_ = false;
  std::unique_ptr<std::vector<std::string>> SearchPath_;
  std::vector<std::string> FailedUnits_;
  std::vector<std::string> LastFailedUnits_;
  std::string RootFolder_;
  TDelphiFileParser Parser_;
};

}  // namespace tw::delphi
