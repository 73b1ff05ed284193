/*
 * Opens or creates a project file and manages the project's unit list and uses clause. OpenProject
 * answers a project whose own unit list is still empty: units of the replaced object wait in
 * PreviousUnits_ until ComputeClosure claims or frees them. The unit list and the uses clause are
 * edited separately, so adding a unit to one does not add it to the other. Changes to the clause
 * set Modified_, and a successful Save clears it.
 */
#include "delphi/Project.h"

#include <exception>

#include "core/EventLogger.h"
#include "delphi/Package.h"
#include "delphi/Program.h"
#include "delphi/ProjectPaths.h"
#include "platform/files/Paths.h"
#include "platform/text/AsciiText.h"

namespace tw::delphi {

namespace {

// The file name without folder and extension.
std::string BaseName(std::string_view fileName) {
  std::string_view name = plat::FileNamePart(fileName);
  // The last dot counts, so "My.App.dpr" gives "My.App".
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

// The extension with its dot; empty when the name has none.
std::string_view Extension(std::string_view fileName) {
  std::string_view name = plat::FileNamePart(fileName);
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

}  // namespace

TDelphiProject::TDelphiProject(std::string_view name) : TDelphiCompilationUnit("program", name) {
  // The text stops before the final ".", which is a token of its own.
  SetBlockText("\n\nbegin\nend");
}

TDelphiProject::TDelphiProject(std::unique_ptr<TDelphiSourceToken> kindToken, std::unique_ptr<TDelphiSourceToken> dotToken,
                               std::unique_ptr<TDelphiSourceToken> blockToken, std::unique_ptr<TDelphiUnitSection> section,
                               std::unique_ptr<TDelphiSourceToken> semicolonToken,
                               std::unique_ptr<TDelphiSimpleName> nameToken)
    : TDelphiCompilationUnit(std::move(kindToken), std::move(nameToken), std::move(semicolonToken), std::move(section),
                             std::move(blockToken), std::move(dotToken)) {}

TDelphiProject::~TDelphiProject() = default;

std::unique_ptr<TDelphiProject> TDelphiProject::OpenProject(std::unique_ptr<TDelphiProject> existing,
                                                            const std::string& fileName, TDelphiFileParser parser) {
  // On this path the parser passed in is dropped and the project keeps the one it has.
  if (existing && plat::AsciiSameText(existing->GetFileName(), fileName) && !existing->IsChanged()) return existing;
  TUnits oldUnits;
  if (existing) {
    existing->SearchPath_.reset();
    // The units are taken out first, since freeing the project would free them too. From here on
    // the old project is gone, even when opening fails and none is answered.
    oldUnits = existing->ReleaseUnits();
    existing.reset();
  }
  try {
    if (!plat::PathExists(fileName)) {
      std::unique_ptr<TDelphiProject> fresh;
      // Any extension other than ".dpk", in whatever case, creates a program.
      if (plat::AsciiSameText(Extension(fileName), ".dpk")) {
        core::theEventLog->Inform("Creating delphi package file");
        fresh = std::make_unique<TDelphiPackage>(BaseName(fileName));
      } else {
        core::theEventLog->Inform("Creating delphi project file");
        fresh = std::make_unique<TDelphiProgram>(BaseName(fileName));
      }
      fresh->SetFileName(fileName);
      // The new object serves just to write the file. The file is then parsed like an existing
      // one, so the project answered always comes from the parser.
      fresh->Save();
    }
    std::unique_ptr<TDelphiCompilationUnit> parsed = parser ? parser(fileName) : nullptr;
    // On a failed cast parsed still owns the object and frees it on return. A null result, from a
    // failed parse or an empty parser, ends in the same message.
    auto* project = dynamic_cast<TDelphiProject*>(parsed.get());
    if (project == nullptr) {
      core::theEventLog->Error("not a delphi project: " + fileName);
      return nullptr;
    }
    // Ownership passes to result under the cast type; without the release both pointers would free
    // the object.
    static_cast<void>(parsed.release());
    std::unique_ptr<TDelphiProject> result(project);
    result->TakeOverUnits(std::move(oldUnits));
    // The parser is moved last because it was still needed for the call above.
    result->SetFileParser(std::move(parser));
    return result;
  } catch (const std::exception& e) {
    core::theEventLog->Error(e.what());
    return nullptr;
  }
}

void TDelphiProject::Save() {
  // A project whose file could not be written keeps its edits pending.
  if (WriteToFile()) Modified_ = false;
}

std::string TDelphiProject::DefaultFileName() const { return GetName() + ".dpr"; }

TDelphiUnit* TDelphiProject::UnitAt(int32_t index) const {
  ItemCheck(index >= 1 && index <= UnitCount(), "collection index out of range: " + std::to_string(index));
  return Units_[static_cast<std::size_t>(index - 1)].get();
}

TDelphiUnit* TDelphiProject::FindUnit(std::string_view name) const {
  for (const std::unique_ptr<TDelphiUnit>& unit : Units_) {
    if (plat::AsciiSameText(unit->GetName(), name)) return unit.get();
  }
  return nullptr;
}

void TDelphiProject::InsertUnit(int32_t index, std::unique_ptr<TDelphiCompilationUnit> unit) {
  if (!unit || !unit->CheckKind<TDelphiUnit>()) return;
  ItemCheck(index >= 1 && index <= UnitCount() + 1, "collection index out of range: " + std::to_string(index));
  // The kind check above makes the static cast valid. Index is 1-based, so UnitCount() + 1 inserts
  // at the end.
  Units_.insert(Units_.begin() + (index - 1), std::unique_ptr<TDelphiUnit>(static_cast<TDelphiUnit*>(unit.release())));
}

void TDelphiProject::AddUnit(std::unique_ptr<TDelphiCompilationUnit> unit) { InsertUnit(UnitCount() + 1, std::move(unit)); }

std::unique_ptr<TDelphiUnit> TDelphiProject::RemoveUnit(const TDelphiUnit* unit) {
  for (auto it = Units_.begin(); it != Units_.end(); ++it) {
    // Compares the object, not the name, so another unit of the same name stays.
    if (it->get() == unit) {
      // Moved out before the erase, which destroys the slot and would free the unit with it.
      std::unique_ptr<TDelphiUnit> removed = std::move(*it);
      Units_.erase(it);
      return removed;
    }
  }
  return nullptr;
}

void TDelphiProject::AddUnitToUses(const TDelphiUnit* unit) {
  if (unit == nullptr) return;
  TCurrentSourceFile current(*this);
  TDelphiUsesClause* clause = GetSection()->GetUsesClause();
  const std::string name = unit->GetName();
  // A unit already named leaves the clause and Modified_ untouched.
  if (clause->ContainsUnit(name)) return;
  clause->AddUnitWithFile(name, RelativeFileName(unit->GetFileName(), GetFolder()));
  Modified_ = true;
}

void TDelphiProject::RemoveUnitFromUses(const TDelphiUnit* unit) {
  if (unit == nullptr) return;
  TCurrentSourceFile current(*this);
  TDelphiUsesClause* clause = GetSection()->GetUsesClause();
  if (!clause->ContainsUnit(unit->GetName())) return;
  clause->RemoveUnit(unit->GetName());
  Modified_ = true;
}

}  // namespace tw::delphi
