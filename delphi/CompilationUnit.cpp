/*
 * Builds the root node of a parsed source file and the operations on the whole tree: writing it
 * back, handing its uses clause to a project, and binding documentation. A unit comes either from
 * texts, as an empty skeleton, or from parsed parts; both routes go through SetSection, so a
 * section always exists and knows its owner. A program block is a temporary carrier whose parts
 * move into the unit. Saving, closure and documentation each hold a TCurrentSourceFile for this
 * unit while they work.
 */
#include "delphi/CompilationUnit.h"

#include <exception>
#include <vector>

#include "core/EventLogger.h"
#include "delphi/Definition.h"
#include "delphi/Documentation.h"
#include "delphi/Project.h"
#include "delphi/SourceItemCollection.h"
#include "platform/sysutils/Exception.h"

namespace tw::delphi {

// ---- TDelphiProgramBlock

TDelphiProgramBlock::TDelphiProgramBlock(std::unique_ptr<TDelphiDeclSection> declarations,
                                         std::unique_ptr<TDelphiSourceToken> blockToken)
    : Declarations_(std::move(declarations)), BlockToken_(std::move(blockToken)) {}

TDelphiProgramBlock::~TDelphiProgramBlock() = default;

TDelphiChildren TDelphiProgramBlock::Children() const {
  return MakeChildren({UsesClause_.get(), Declarations_.get(), BlockToken_.get()});
}

// ---- TDelphiCompilationUnit

TDelphiCompilationUnit::TDelphiCompilationUnit(std::string_view kindText, std::string_view name)
    : KindToken_(std::make_unique<TDelphiSourceToken>("\n", kindText)),
      SemicolonToken_(std::make_unique<TDelphiSourceToken>(";")),
      BlockToken_(std::make_unique<TDelphiSourceToken>("\n\n", "end")),
      DotToken_(std::make_unique<TDelphiSourceToken>(".")) {
  LoadFromText("");
  // The name must be set before the next line, which gives the name's token its leading blank.
  // Without that blank the kind and the name would run together, as in "unitFoo".
  SetName(name);
  if (GetNameToken() != nullptr) GetNameToken()->SetLeadingText(" ");
  // Null asks for an empty section. ComputeClosure and FollowingItem rely on there being one.
  SetSection(nullptr);
}

TDelphiCompilationUnit::TDelphiCompilationUnit(std::unique_ptr<TDelphiSourceToken> kindToken,
                                               std::unique_ptr<TDelphiSimpleName> nameToken,
                                               std::unique_ptr<TDelphiSourceToken> semicolonToken,
                                               std::unique_ptr<TDelphiUnitSection> section,
                                               std::unique_ptr<TDelphiSourceToken> blockToken,
                                               std::unique_ptr<TDelphiSourceToken> dotToken)
    : KindToken_(std::move(kindToken)),
      SemicolonToken_(std::move(semicolonToken)),
      BlockToken_(std::move(blockToken)),
      DotToken_(std::move(dotToken)) {
  SetNameToken(std::move(nameToken));
  // Goes through SetSection rather than the initializer list, so that a missing section is
  // replaced and the owner is set.
  SetSection(std::move(section));
}

TDelphiCompilationUnit::~TDelphiCompilationUnit() = default;

TDelphiChildren TDelphiCompilationUnit::Children() const {
  // The order is that of the source text: the leading comment stands before the kind, the trailing
  // one between ";" and the section.
  return MakeChildren({LeadingDocumentationOf(), KindToken_.get(), GetNameToken(), SemicolonToken_.get(),
                       TrailingDocumentationOf(), Section_.get(), BlockToken_.get(), DotToken_.get()});
}

std::string TDelphiCompilationUnit::GetHeadingText() const {
  TDelphiSourceItem* parts[] = {KindToken_.get(), GetNameToken()};
  return TextOfItems(parts);
}

TDelphiDocumentation* TDelphiCompilationUnit::Documentation() { return GetOrCreateLeadingDocumentation(); }

TDelphiSourceItem* TDelphiCompilationUnit::FollowingItem() const {
  if (Section_) {
    if (Section_->GetHeader() != nullptr) return Section_->GetHeader();
    // A uses clause counts only when it names a unit; an empty one is passed over, and the first
    // declaration is tried next. Items are numbered from 1.
    if (Section_->GetUsesClause()->GetUnitCount() > 0) return Section_->GetUsesClause()->GetKeywordToken();
    if (Section_->Count() > 0) return Section_->GetItem(1);
  }
  return BlockToken_.get();
}

TDelphiSourceItem* TDelphiCompilationUnit::SectionFollowingItem(const TDelphiUnitSection*) const {
  // The argument is not looked at: here the closing part follows whichever section asks.
  return BlockToken_.get();
}

// The result is dropped, so a caller of Save learns of a failure only from the event log.
void TDelphiCompilationUnit::Save() { WriteToFile(); }

bool TDelphiCompilationUnit::WriteToFile() {
  // Declared outside the try block, so it is still in force while the handler drops the output and
  // logs the error.
  TCurrentSourceFile current(*this);
  try {
    OpenOutput();
    WriteSource();
    CloseOutput();
    return true;
  } catch (const std::exception& e) {
    // The old file stays as it was: an unfinished output is dropped, never committed.
    AbortOutput();
    core::theEventLog->Error(std::string(e.what()) + "\rwhile saving " + GetFileName());
    return false;
  }
}

std::string TDelphiCompilationUnit::DefaultFileName() const { return GetName() + ".pas"; }

void TDelphiCompilationUnit::ComputeClosure(TDelphiCompilationUnit* inProject) {
  // The cast gives null for a null argument as well as for a unit of another class, so the one
  // check below covers both.
  auto* project = dynamic_cast<TDelphiProject*>(inProject);
  ItemCheck(project != nullptr, "ComputeClosure: inProject is not a TDelphiProject");
  TCurrentSourceFile current(*this);
  project->AddUsedUnits(this, Section_->GetUsesClause());
}

void TDelphiCompilationUnit::WarnNotA(core::TDelphiUnitKind kind) const {
  core::theEventLog->Warning("not a " + core::TDelphiUtilities().UnitKindToStr(kind) + ": \r" + GetFileName());
}

namespace {

// Gives every definition of a tree its documentation: a definition's documentation first, then the
// items of a collection, and the children of any other node except raw tokens. The walk keeps its
// own stack, so that a deeply nested tree cannot overflow the call stack; items are visited in the
// order of a recursive walk (each node before its parts, the parts in source order).
void PrepareItem(TDelphiSourceItem* root) {
  std::vector<TDelphiSourceItem*> pending{root};
  std::vector<TDelphiSourceItem*> parts;
  while (!pending.empty()) {
    TDelphiSourceItem* item = pending.back();
    pending.pop_back();
    if (item == nullptr || item->IfRawToken() != nullptr) continue;
    // Called for its effect; the result is not needed. It runs before the item's parts are
    // gathered, so the walk sees them as they stand afterwards.
    if (TDelphiDefinition* definition = item->IfDefinition()) definition->Documentation();
    parts.clear();
    if (TDelphiSourceItemCollection* collection = item->IfCollection()) {
      for (TDelphiSourceItem* entry : *collection) parts.push_back(entry);
    } else {
      for (TDelphiSourceItem* child : item->Children()) parts.push_back(child);
    }
    // Pushed in reverse because the stack is popped from the back: parts A, B, C go on as C, B, A.
    // A comes off first, and its own parts land above B, so they are done before B is reached.
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
  }
}

}  // namespace

void TDelphiCompilationUnit::PrepareDocumentation() {
  if (!TDelphiDocumentation::DocumentationEnabled()) return;
  TCurrentSourceFile current(*this);
  PrepareItem(this);
}

void TDelphiCompilationUnit::SetSection(std::unique_ptr<TDelphiUnitSection> section) {
  // Section_ is never left null, and the owner is set on the new section in both cases.
  Section_ = section ? std::move(section) : std::make_unique<TDelphiUnitSection>("");
  Section_->SetOwner(this);
}

void TDelphiCompilationUnit::SetBlockText(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == '\n' || text[start] == ' ' || text[start] == '\t')) ++start;
  // "\n\nbegin end" gives start 2: "\n\n" becomes the leading whitespace and "begin end" the
  // token's text. For a text of blanks only, start equals the size and the token's text is empty.
  BlockToken_ = std::make_unique<TDelphiSourceToken>(text.substr(0, start), text.substr(start));
}

void TDelphiCompilationUnit::SetProgramBlock(std::unique_ptr<TDelphiProgramBlock> block) {
  // Without a block the unit keeps its present section and closing part.
  if (!block) return;
  SetSection(std::make_unique<TDelphiUnitSection>(nullptr, block->TakeDeclarations(), block->TakeUsesClause()));
  // Taken over even when the block has none, which leaves the unit without a closing part.
  BlockToken_ = block->TakeBlockToken();
}

}  // namespace tw::delphi
