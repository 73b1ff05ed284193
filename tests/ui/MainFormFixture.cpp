/*
 * Builds the surroundings in which the main window is tested and turns what the window did into
 * text that tests can compare. SetUp prepares the project folder, the model, the parser tables and
 * the recording editor and item maker, but no window. A test then makes the windows, opens a
 * project if it needs one, and reads back log lines, message boxes and tree dumps. The windows are
 * also reachable through globals, which TearDown clears before it releases what the windows relied
 * on.
 */
#include "tests/ui/MainFormFixture.h"

#include "core/EventLogger.h"
#include "parser/DelphiParser.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/widgets/Application.h"
#include "symbols/SymbolLibrary.h"
#include "tests/symbols/ShapesFixture.h"
#include "ui/EventDisplay.h"

namespace tw::test {

// Records "item (context)", for example "TShape (Shapes)"; an empty item or context is written as
// "none" and its name is not asked for.
void RecordingEditor::EditItem(const rose::Item& item, const rose::Item& context) {
  opened.push_back((item ? item.Name() : std::string("none")) + " (" + (context ? context.Name() : "none") + ")");
}

std::vector<std::string> StagedNewItems::GetNewItems(const rose::Item&) { return captions; }

void StagedNewItems::CreateNewItem(const rose::Item& item, const std::string& caption, rose::Item& newItem,
                                   rose::Item& context) {
  created.push_back(item.Name() + ": " + caption);
  // Without a hook the call is only recorded, and both output items stay as the caller passed
  // them.
  if (create) create(item, caption, newItem, context);
}

std::unique_ptr<rose::TRoseLibrary> TMainFormTest::NewLibrary() { return std::make_unique<symbols::TSymbolLibrary>(); }

void TMainFormTest::SetUp() {
  TUiTest::SetUp();
  stack = std::make_unique<TSourceFileStack>();
  parser::TDelphiParser::LoadTables(TW_PARSER_TABLES_DIR);
  folder = std::make_unique<TempFolder>();
  for (const auto& [name, bytes] : FixtureFiles()) folder->Write(name, bytes);
  // The folder has to exist by now, because its path goes into the model's file name.
  LoadFixtureModel();
  // The installed objects are members of the fixture, so TearDown has to uninstall them before the
  // fixture is destroyed.
  ui::InstallItemEditor(&editor);
  ui::InstallNewItems(&newItems);
}

void TMainFormTest::TearDown() {
  // The windows go first: they hold the symbol tree, which holds the parsed files.
  ResetWidgets();
  ui::theMainForm = nullptr;
  ui::theEventDisplay = nullptr;
  ui::InstallItemEditor(nullptr);
  ui::InstallNewItems(nullptr);
  // A test may have switched this off for an expected failure; the next one must not inherit that.
  core::theEventLog->SetLogErrors(true);
  parser::TDelphiParser::FreeTables();
  stack->Finish();
  stack.reset();
  folder.reset();
  TUiTest::TearDown();
}

std::string TMainFormTest::FolderText() const { return folder->Path().string(); }

// The members are a bare JSON fragment without outer braces or leading comma: "component": {...}
// is placed behind the file name, inside the same object.
void TMainFormTest::LoadFixtureModel(const std::string& members) {
  std::string json = R"({"fileName": ")" + FolderText() + R"(/fixture.mdl")";
  if (!members.empty()) json += ", " + members;
  LoadModel(json + "}");
}

ui::TMainForm& TMainFormTest::MakeWindows() {
  form = plat::Application().CreateForm<ui::TMainForm>();
  ui::theMainForm = form;
  // The main window owns the messages window, so freeing the first frees both and leaves both
  // globals dangling until they are cleared.
  ui::theEventDisplay = form->CreateComponent<ui::TEventDisplay>();
  return *form;
}

ui::TMainForm& TMainFormTest::OpenFixture() {
  // Windows made earlier are kept, so a test can set them up in its own way first.
  if (form == nullptr) MakeWindows();
  form->Show();
  form->OpenProjectFile(ProjectFile());
  return *form;
}

std::vector<std::string> TMainFormTest::Logged(const std::string& level) const {
  std::vector<std::string> lines;
  if (ui::theEventDisplay == nullptr) return lines;
  const std::string mark = " " + level + ": ";
  for (const std::string& line : ui::theEventDisplay->Contents->Lines()) {
    const size_t at = line.find(mark);
    // Only the text behind the level mark is kept: a line ending in " warning: File has changed"
    // gives "File has changed".
    if (at != std::string::npos) lines.push_back(line.substr(at + mark.size()));
  }
  return lines;
}

std::vector<std::string> TMainFormTest::Boxes() {
  std::vector<std::string> texts;
  for (const plat::TShownMessageBox& box : plat::MessageBoxes().Shown()) texts.push_back(box.text);
  return texts;
}

namespace {

// One line per node: the indented text, its image and its marks.
std::string DumpWithImages(plat::TCustomTreeView& tree) {
  std::string out;
  for (plat::TTreeNode* node : tree.Items().All()) {
    out += std::string(static_cast<size_t>(node->Level()) * 2, ' ') + node->Text() + " #" +
           std::to_string(node->ImageIndex());
    if (node->SelectedIndex() != node->ImageIndex()) out += " selected #" + std::to_string(node->SelectedIndex());
    // A negative state index means no state image, so nothing is printed for it.
    if (node->StateIndex() >= 0) out += " [state " + std::to_string(node->StateIndex()) + "]";
    if (node->Selected()) out += " [selected]";
    out += '\n';
  }
  return out;
}

}  // namespace

std::string TMainFormTest::RoseTree() const { return DumpWithImages(*form->RoseTreeView); }
std::string TMainFormTest::DelphiTree() const { return DumpWithImages(*form->DelphiTreeView); }

// Walks down from the first node, one part per level. For "Shapes|TShape" the bar is at 6, so
// "Shapes" is matched first and the search goes on at 7, where no further bar ends it. Among
// siblings with equal text the first one wins.
plat::TTreeNode* TMainFormTest::NodeAt(plat::TCustomTreeView& tree, const std::string& path) {
  plat::TTreeNode* node = tree.Items().GetFirstNode();
  size_t start = 0;
  while (node != nullptr && start <= path.size() && !path.empty()) {
    const size_t bar = path.find('|', start);
    const std::string part = path.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    plat::TTreeNode* child = node->GetFirstChild();
    while (child != nullptr && child->Text() != part) child = child->GetNextSibling();
    node = child;
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  // A missing node fails the test but does not stop it, so the caller still receives null.
  EXPECT_NE(node, nullptr) << "no node " << path;
  return node;
}

}  // namespace tw::test
