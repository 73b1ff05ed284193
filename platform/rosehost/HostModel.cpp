/*
 * Builds and takes down a model, searches its trees and hands out ids. Searches first flatten the
 * logical or component view into a list by a depth-first walk and then filter it, so the walk
 * order decides which match comes first. The id counter and the next seed are shared by all models
 * in the process, while the journal and its change count belong to one model.
 */
#include "platform/rosehost/HostModel.h"

#include <cstdio>

#include "platform/text/AsciiText.h"

namespace tw::plat::rosehost {
namespace {

// The process-wide id counter (characters 5-12 of every id) and the seed of the next model.
std::uint32_t nextIdNumber = 1;
// Each new model takes this value and moves it on by 0x0101, so the first two get 5A3C and 5B3D;
// the sum wraps at 16 bits.
std::uint16_t nextSeed = 0x5A3C;

// Reads hex digits of either case. Empty text or a foreign character gives false, and value may
// then hold a partial result.
bool ParseHex(std::string_view s, std::uint32_t& value) {
  value = 0;
  if (s.empty()) return false;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return false;
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  return true;
}

void CollectClasses(HostClass* cls, std::vector<HostClass*>& out) {
  out.push_back(cls);
  for (HostClass* n : cls->NestedClasses()) CollectClasses(n, out);
}

void CollectClasses(const HostCategory* category, std::vector<HostClass*>& out) {
  for (HostClass* c : category->Classes()) CollectClasses(c, out);
  for (HostCategory* sub : category->Categories()) CollectClasses(sub, out);
}

void CollectCategories(HostCategory* category, std::vector<HostCategory*>& out) {
  out.push_back(category);
  for (HostCategory* sub : category->Categories()) CollectCategories(sub, out);
}

void CollectModules(const HostSubsystem* subsystem, std::vector<HostModule*>& out) {
  for (HostModule* m : subsystem->Modules()) out.push_back(m);
  for (HostSubsystem* sub : subsystem->Subsystems()) CollectModules(sub, out);
}

}  // namespace

// The base gets no model and no id because NewId needs seed_, which is initialised only after the
// base. The body then sets the id, before the root packages are created with this model.
HostModel::HostModel() : HostItem(nullptr, std::string()), seed_(nextSeed) {
  nextSeed = static_cast<std::uint16_t>(nextSeed + 0x0101);
  model_ = this;
  Raw().id = NewId();
  rootCategory = Link<HostCategory>(new HostCategory(this, std::string(), "Logical View"));
  rootSubsystem = Link<HostSubsystem>(new HostSubsystem(this, std::string(), "Component View"));
}

// Clients may still hold references to items of this model. Detaching them clears their model
// pointer and makes their checked calls throw HostError instead of reaching a destroyed model.
HostModel::~HostModel() {
  selection.clear();
  for (Link<HostAssociation>& a : associations) a->Detach();
  associations.clear();
  if (rootCategory) rootCategory->Detach();
  if (rootSubsystem) rootSubsystem->Detach();
}

HostCategory* HostModel::RootCategory() const {
  RequireAlive();
  return rootCategory.Get();
}

HostSubsystem* HostModel::RootSubsystem() const {
  RequireAlive();
  return rootSubsystem.Get();
}

std::string HostModel::GetFileName() const { return fileNameField.empty() ? loadedFrom : fileNameField; }

std::vector<HostItem*> HostModel::GetSelectedItems() const {
  std::vector<HostItem*> out;
  for (const Link<HostItem>& i : selection) out.push_back(i.Get());
  return out;
}

std::vector<HostModule*> HostModel::GetAllModules() const {
  std::vector<HostModule*> out;
  CollectModules(rootSubsystem.Get(), out);
  return out;
}

std::vector<HostClass*> HostModel::AllClasses() const {
  std::vector<HostClass*> out;
  CollectClasses(rootCategory.Get(), out);
  return out;
}

std::vector<HostClass*> HostModel::FindClasses(const std::string& text) const {
  std::vector<HostClass*> out;
  for (HostClass* c : AllClasses())
    if (AsciiSameText(c->Raw().name, text) || AsciiSameText(c->GetQualifiedName(), text)) out.push_back(c);
  return out;
}

std::vector<HostCategory*> HostModel::FindCategories(const std::string& text) const {
  std::vector<HostCategory*> all, out;
  CollectCategories(rootCategory.Get(), all);
  for (HostCategory* c : all)
    if (AsciiSameText(c->Raw().name, text) || AsciiSameText(c->GetQualifiedName(), text)) out.push_back(c);
  return out;
}

// Text with "::" is compared only with qualified names and other text only with plain names. When
// several classes match, the first in AllClasses order wins.
HostClass* HostModel::ResolveSupplier(const std::string& text) const {
  if (text.empty()) return nullptr;
  const bool qualified = text.find("::") != std::string::npos;
  for (HostClass* c : AllClasses()) {
    if (qualified ? AsciiSameText(c->GetQualifiedName(), text) : AsciiSameText(c->Raw().name, text)) return c;
  }
  return nullptr;
}

std::vector<HostAssociation*> HostModel::Associations() const {
  std::vector<HostAssociation*> out;
  for (const Link<HostAssociation>& a : associations) out.push_back(a.Get());
  return out;
}

// Seed 0x5A3C and counter 1 give "5A3C00000001": 12 characters and the terminator, which fit the
// buffer of 16.
std::string HostModel::NewId() {
  char text[16];
  std::snprintf(text, sizeof text, "%04X%08X", static_cast<unsigned>(seed_), static_cast<unsigned>(nextIdNumber));
  ++nextIdNumber;
  return text;
}

// Only 12-character ids with 8 hex digits at the end count; the first four characters are not
// looked at. "5A3C0000000A" reads as 10, so a counter at 10 or below becomes 11, and one already
// higher stays. 0xFFFFFFFF is left out because adding one would wrap the counter to 0.
void HostModel::ReserveId(const std::string& id) {
  std::uint32_t value = 0;
  if (id.size() == 12 && ParseHex(std::string_view(id).substr(4), value) && value >= nextIdNumber &&
      value != 0xFFFFFFFFu)
    nextIdNumber = value + 1;
}

// Every entry is kept, but only those marked changed raise the count, so the count can be lower
// than the journal's length.
void HostModel::Record(JournalEntry entry) {
  if (entry.changed) ++changeCount_;
  journal_.push_back(std::move(entry));
}

void HostModel::ClearJournal() {
  journal_.clear();
  changeCount_ = 0;
}

}  // namespace tw::plat::rosehost
