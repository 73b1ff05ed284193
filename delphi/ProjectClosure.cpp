// The closure of a project: the units its uses clause reaches, found on disk, parsed or reused, and
// the root folder under which they are arranged.
#include <exception>

#include "core/EventLogger.h"
#include "delphi/Project.h"
#include "delphi/ProjectPaths.h"
#include "platform/files/Paths.h"
#include "platform/inifiles/IniFile.h"
#include "platform/text/AsciiText.h"

namespace tw::delphi {

namespace {

std::string BaseName(std::string_view fileName) {
  std::string_view name = plat::FileNamePart(fileName);
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

// The file name with its extension replaced.
std::string WithExtension(std::string_view fileName, std::string_view extension) {
  // Searching the name part alone keeps a dot in a folder name from being taken for the extension.
  // "C:\App\Main.dpr" has 15 characters and its name 8 with the dot at 4, so keep is 15 - 8 + 4 =
  // 11: "C:\App\Main" plus the new extension.
  const std::string_view name = plat::FileNamePart(fileName);
  const std::size_t dot = name.rfind('.');
  const std::size_t keep = fileName.size() - name.size() + (dot == std::string_view::npos ? name.size() : dot);
  return std::string(fileName.substr(0, keep)) + std::string(extension);
}

bool StartsWithText(std::string_view prefix, std::string_view s) {
  // Ignores case. An empty prefix matches everything, so callers must rule it out where that
  // matters.
  return s.size() >= prefix.size() && plat::AsciiSameText(s.substr(0, prefix.size()), prefix);
}

}  // namespace

std::string TDelphiProject::ExpandFileNameIn(std::string_view name, std::string_view folder) {
  // The qualification is needed: the bare name would find this member and recurse without end.
  return delphi::ExpandFileNameIn(name, folder);
}

// Runs in a fixed order: the project's own uses clause seeds the list, the walk extends it, and
// then the failed names are published, unclaimed old units freed and the root folder computed from
// the finished list.
void TDelphiProject::ComputeClosure(TDelphiCompilationUnit* inProject) {
  ItemCheck(inProject == this, "ComputeClosure: self <> inProject!");
  FailedUnits_.clear();
  {
    TCurrentSourceFile current(*this);
    // The name must survive the unloading of the file's lines.
    if (GetNameToken() != nullptr) GetNameToken()->DetachFromFile();
    AddUsedUnits(this, GetSection()->GetUsesClause());
  }
  // The list grows while it is walked: every unit found adds the units it uses at the end.
  for (int32_t index = 1; index <= UnitCount();) {
    // None means that the unit was removed and the next one has moved into its place, so the index
    // stays. With three units and the second failing, index 2 then names the former third. Each
    // such round shortens the list, so the walk still ends.
    if (RefreshUnit(UnitAt(index)) != nullptr) ++index;
  }
  LastFailedUnits_ = std::move(FailedUnits_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  FailedUnits_.clear();
  PreviousUnits_.clear();
  ComputeRootFolder();
}

void TDelphiProject::AddUsedUnits(TDelphiCompilationUnit* usingUnit, TDelphiUsesClause* usesClause) {
  if (usingUnit == nullptr || usesClause == nullptr) return;
  const std::string folder = usingUnit->GetFolder();
  if (!SearchPath_) ReadSearchPath();
  for (int32_t i = 1; i <= usesClause->GetUnitCount(); ++i) {
    TDelphiUnitRef* unitRef = usesClause->GetUnit(i);
    unitRef->DetachFromFile();
    const std::string name = unitRef->GetName();
    // Units that use each other end here, as the second mention finds the first one listed. A
    // failed name is not searched for again during this closure.
    if (HasUnit(name) || IsFailed(name)) continue;

    const TResolvedFile resolved = ResolveUnitFile(*unitRef, folder);
    CheckUnitFileName(name, resolved.FileName);

    // A unit of the replaced project object is reused when it stands for the same file.
    for (auto it = PreviousUnits_.begin(); it != PreviousUnits_.end(); ++it) {
      if (!plat::AsciiSameText((*it)->GetName(), name)) continue;
      // Whatever its file, the old unit leaves the reuse list. If it stands for another file it is
      // freed at the end of this round and the resolved file is parsed instead. The break below is
      // required, since the erase invalidates the iterator.
      std::unique_ptr<TDelphiUnit> previous = std::move(*it);
      PreviousUnits_.erase(it);
      // Whether the file changed since is not asked here; RefreshUnit does that when the walk
      // reaches the unit.
      if (plat::AsciiSameText(previous->GetFileName(), resolved.FileName)) Units_.push_back(std::move(previous));
      break;
    }
    if (HasUnit(name)) continue;

    // Units of the compiler's own library (SysUtils, Classes, ...) are simply not in the project.
    if (!resolved.Explicit && !plat::PathExists(resolved.FileName)) {
      AddFailed(name);
      continue;
    }
    std::unique_ptr<TDelphiCompilationUnit> parsed = ParseUnitFile(name, resolved.FileName);
    // A file of another kind is freed with parsed, and its name is not marked as failed.
    if (!parsed || !parsed->CheckKind<TDelphiUnit>()) continue;
    TakeParsedUnit(UnitCount() + 1, std::unique_ptr<TDelphiUnit>(static_cast<TDelphiUnit*>(parsed.release())));
  }
}

namespace {

// The name as it is on disk when it exists under another case; the name itself otherwise.
std::string OnDiskName(const std::string& fileName) {
  return plat::PathExists(fileName) ? plat::ResolvePath(fileName).string() : fileName;
}

}  // namespace

TDelphiProject::TResolvedFile TDelphiProject::ResolveUnitFile(const TDelphiUnitRef& unitRef, const std::string& folder) {
  const std::string given = unitRef.GetFileName();
  // A file given in the clause counts from the using unit's folder and bypasses the search path.
  if (!given.empty()) return {OnDiskName(ExpandFileNameIn(given, folder)), true};
  const std::string candidate = unitRef.GetName() + ".pas";
  std::string fileName = ExpandFileNameIn(candidate, folder);
  for (const std::string& entry : GetSearchPath()) {
    // Tests the candidate of the previous round, the using unit's folder coming first. The
    // candidate from the last entry leaves the loop untested, which is why AddUsedUnits checks for
    // the file again.
    if (plat::PathExists(fileName)) break;
    // A relative entry counts from the project's folder, as the options file means it.
    fileName = ExpandFileNameIn(candidate, ExpandFileNameIn(entry, GetFolder()));
  }
  return {OnDiskName(fileName), false};
}

const std::vector<std::string>& TDelphiProject::GetSearchPath() {
  if (!SearchPath_) ReadSearchPath();
  return *SearchPath_;
}

void TDelphiProject::ReadSearchPath() {
  // Set before the early return, so that a project without an options file gets an empty path and
  // is not asked again.
  SearchPath_ = std::make_unique<std::vector<std::string>>();
  const std::string options = WithExtension(GetFileName(), ".dof");
  if (GetFileName().empty() || !plat::PathExists(options)) return;
  const std::string value = plat::TIniFile(options).ReadString("Directories", "SearchPath", "");
  std::size_t start = 0;
  // Splits at ";" and skips empty entries: "lib;;src" gives "lib" (0 to 3), nothing at 4, and
  // "src" (5 to 8); start then becomes 9, past the size of 8, and the loop ends.
  while (start <= value.size()) {
    std::size_t end = value.find(';', start);
    if (end == std::string::npos) end = value.size();
    if (end > start) SearchPath_->push_back(value.substr(start, end - start));
    start = end + 1;
  }
}

void TDelphiProject::CheckUnitFileName(std::string_view name, std::string_view fileName) {
  // A mismatch is merely logged; the unit is used all the same. An empty file name passes.
  if (fileName.empty() || plat::AsciiSameText(BaseName(fileName), name)) return;
  core::theEventLog->Error("Unit name/file mismatch: \"" + std::string(name) + "\" vs \"" + std::string(fileName) +
                           "\"");
}

bool TDelphiProject::IsFailed(std::string_view name) const {
  // The list holds upper-cased names, so the argument is folded the same way before comparing.
  const std::string upper = plat::AsciiUpperCase(name);
  for (const std::string& failed : FailedUnits_) {
    if (failed == upper) return true;
  }
  return false;
}

void TDelphiProject::AddFailed(std::string_view name) {
  if (!IsFailed(name)) FailedUnits_.push_back(plat::AsciiUpperCase(name));
}

std::unique_ptr<TDelphiCompilationUnit> TDelphiProject::ParseUnitFile(const std::string& name,
                                                                      const std::string& fileName) {
  if (IsFailed(name)) return nullptr;
  std::unique_ptr<TDelphiCompilationUnit> parsed = Parser_ ? Parser_(fileName) : nullptr;
  // Without a parser each name asked for fails as well.
  if (!parsed) AddFailed(name);
  return parsed;
}

TDelphiUnit* TDelphiProject::TakeParsedUnit(int32_t index, std::unique_ptr<TDelphiUnit> unit) {
  // The plain pointer is taken before the move empties unit. The object itself stays where it is,
  // so the pointer and the current-file scope below remain valid once the list owns it.
  TDelphiUnit* taken = unit.get();
  TCurrentSourceFile current(*unit);
  if (unit->GetNameToken() != nullptr) unit->GetNameToken()->DetachFromFile();
  CheckUnitFileName(unit->GetName(), unit->GetFileName());
  Units_.insert(Units_.begin() + (index - 1), std::move(unit));
  return taken;
}

// The unit must be in the list, because the position scan has no end test of its own. The pointer
// passed in is dead after a reparse, so callers have to use the result.
TDelphiUnit* TDelphiProject::RefreshUnit(TDelphiUnit* unit) {
  if (unit->IsChanged()) {
    // Copies, because the unit that holds them is freed before the parse.
    const std::string name = unit->GetName();
    const std::string fileName = unit->GetFileName();
    int32_t index = 1;
    while (UnitAt(index) != unit) ++index;
    RemoveUnit(unit).reset();
    std::unique_ptr<TDelphiCompilationUnit> parsed = ParseUnitFile(name, fileName);
    if (!parsed || !parsed->CheckKind<TDelphiUnit>()) return nullptr;
    // Goes back to its old position, which keeps the order of the list and the caller's index
    // valid.
    unit = TakeParsedUnit(index, std::unique_ptr<TDelphiUnit>(static_cast<TDelphiUnit*>(parsed.release())));
  }
  // Unchanged units need this too: after a reopening the list starts empty, and the units they use
  // must be found again.
  unit->ComputeClosure(this);
  return unit;
}

void TDelphiProject::ComputeRootFolder() {
  // A root once found is kept and not computed again.
  if (!RootFolder_.empty()) return;
  std::string root = GetFolder();
  for (const std::unique_ptr<TDelphiUnit>& unit : Units_) {
    const std::string folder = unit->GetFolder();
    // A different first letter, such as another drive, leaves the root alone; otherwise one
    // distant unit would leave no common folder.
    if (folder.empty() || root.empty() || plat::AsciiLower(folder[0]) != plat::AsciiLower(root[0])) continue;
    // The longest prefix of the unit's folder, ending in a separator, that the root begins with.
    for (std::size_t end = folder.size(); end > 0; --end) {
      if (!plat::IsPathSeparator(folder[end - 1])) continue;
      const std::string_view prefix = std::string_view(folder).substr(0, end);
      // The root can shrink but not grow. From "C:\App\Src\" and a unit in "C:\App\Lib\", the full
      // folder fails and "C:\App\" matches, so it becomes the root. A unit in "C:\App\Src\Sub\"
      // leaves "C:\App\Src\" as it was.
      if (StartsWithText(prefix, root)) {
        root = std::string(prefix);
        break;
      }
    }
  }
  RootFolder_ = root;
}

std::string TDelphiProject::GetRootFolder() {
  ComputeRootFolder();
  return RootFolder_;
}

std::string TDelphiProject::GetUnitFolder(const TDelphiUnit* unit) {
  const std::string root = GetRootFolder();
  const std::string folder = unit != nullptr ? unit->GetFolder() : std::string();
  // With the root "C:\App\", the folder "C:\App\Lib\" gives "Lib\" and the root itself "". An
  // empty root is excluded since it would match every folder.
  if (!root.empty() && StartsWithText(root, folder)) return BackslashPath(folder.substr(root.size()));
  return "Other Units\\";
}

}  // namespace tw::delphi
