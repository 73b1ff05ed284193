// Class, record and enumerated types of real source parsed by the parser driver: every file of the
// folder that TW_ROUNDTRIP_DIR names (a body of real source that is not part of the project). Reading
// the documentation, kinds and visibilities changes no byte; members added to every class, record and
// enumeration give text that parses again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "delphi/ClassDecl.h"
#include "delphi/CompilationUnit.h"
#include "delphi/EnumType.h"
#include "delphi/RecordType.h"
#include "delphi/SourceFile.h"
#include "parser/DelphiParser.h"
#include "platform/sysutils/Exception.h"
#include "tests/support/RoundTripFiles.h"
#include "tests/support/CoreLibraryFixture.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
using parser::TDelphiParser;

// Loads the source file support and the parser tables anew for each test, on top of the core
// objects of the base fixture, and takes them down in reverse order.
class ClassRealSourceTest : public TCoreLibraryTest {
 protected:
  void SetUp() override {
    TCoreLibraryTest::SetUp();
    TDelphiSourceFile::Initialize();
    // The folder of the tables is fixed at compile time, unlike the folder of the sources, which
    // is read from the environment at run time.
    TDelphiParser::LoadTables(TW_PARSER_TABLES_DIR);
  }
  void TearDown() override {
    TDelphiParser::FreeTables();
    TDelphiSourceFile::Finalize();
    TCoreLibraryTest::TearDown();
  }

  // The files of the folder, none when TW_ROUNDTRIP_DIR is not set.
  static std::vector<std::filesystem::path> SourceFiles() { return RoundTripSourceFiles(); }

  // Every node of the tree below item, in source order (tokens left out).
  static void Collect(TDelphiSourceItem* item, std::vector<TDelphiSourceItem*>& nodes) {
    // Children may be null, for parts that a declaration does not have. A parent is pushed before
    // what it contains.
    if (item == nullptr || dynamic_cast<TDelphiRawToken*>(item) != nullptr) return;
    nodes.push_back(item);
    // The entries of a collection are reached by iterating over it; the return keeps its
    // Children() from being walked as well.
    if (auto* collection = dynamic_cast<TDelphiSourceItemCollection*>(item)) {
      for (TDelphiSourceItem* entry : *collection) Collect(entry, nodes);
      return;
    }
    for (TDelphiSourceItem* child : item->Children()) Collect(child, nodes);
  }

  static void Write(TDelphiCompilationUnit& unit, const std::filesystem::path& written) {
    // The output has to be closed before the callers read or parse the written file.
    unit.OpenOutputAs(written.string());
    unit.WriteSource();
    unit.CloseOutput();
  }
};

TEST_F(ClassRealSourceTest, ReadingTypesChangesNoByte) {
  const std::vector<std::filesystem::path> files = SourceFiles();
  // Reported as skipped, so that a run without source files is not taken for a pass.
  if (files.empty()) GTEST_SKIP() << "TW_ROUNDTRIP_DIR names no folder";
  TempFolder folder;
  int parsed = 0;
  int classes = 0;
  // Faults are gathered and compared with an empty list at the end, so one bad file does not hide
  // those after it and the failure names them all.
  std::vector<std::string> faults;
  for (const std::filesystem::path& path : files) {
    std::unique_ptr<TDelphiCompilationUnit> unit = TDelphiParser::ParseFile(path.string());
    // A file that the parser does not accept is passed over and is no fault here; the printed
    // counts show how many were left out.
    if (unit == nullptr) continue;
    ++parsed;
    // Declared after unit, so it is destroyed before the unit at the end of each pass.
    TCurrentSourceFile current(*unit);
    try {
      std::vector<TDelphiSourceItem*> nodes;
      Collect(unit.get(), nodes);
      for (TDelphiSourceItem* node : nodes) {
        if (auto* type = dynamic_cast<TDelphiClassType*>(node)) {
          ++classes;
          // The results are dropped on purpose: what counts is that asking for them leaves the
          // text as it was, which the comparison of the files below proves.
          type->GetKind();
          type->IsForward();
          type->GetHeadingText();
          // Sections and their members are numbered from 1, so both loops run up to and including
          // Count().
          for (int32_t i = 1; i <= type->GetContent()->Count(); ++i) {
            TDelphiClassSection* section = type->GetContent()->SectionAt(i);
            for (int32_t j = 1; j <= section->Count(); ++j) type->GetItemVisibility(section->GetItem(j));
          }
        }
        if (auto* definition = dynamic_cast<TDelphiDefinition*>(node)) definition->GetDocumentationText();
        if (auto* value = dynamic_cast<TDelphiEnumValue*>(node)) value->GetIndent();
      }
      Write(*unit, folder.Path() / "written");
      // Compares whole contents, so a changed line break or blank counts as a fault too.
      if (TempFolder::Read(folder.Path() / "written") != TempFolder::Read(path)) faults.push_back("changed: " + path.string());
    } catch (const tw::Exception& e) {
      faults.push_back(path.string() + ": " + e.Message());
    }
  }
  std::cout << parsed << " of " << files.size() << " files parsed, " << classes << " class types" << std::endl;
  EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST_F(ClassRealSourceTest, AddedMembersParseAgain) {
  const std::vector<std::filesystem::path> files = SourceFiles();
  if (files.empty()) GTEST_SKIP() << "TW_ROUNDTRIP_DIR names no folder";
  TempFolder folder;
  int edited = 0;
  std::vector<std::string> faults;
  for (const std::filesystem::path& path : files) {
    const std::filesystem::path written = folder.Path() / path.filename();
    {
      // The inner block ends the life of the unit and its current-file object before the written
      // file is parsed below.
      std::unique_ptr<TDelphiCompilationUnit> unit = TDelphiParser::ParseFile(path.string());
      if (unit == nullptr) continue;
      TCurrentSourceFile current(*unit);
      std::vector<TDelphiSourceItem*> nodes;
      // The nodes are gathered before the first edit, so the loop does not come upon the members
      // it adds.
      Collect(unit.get(), nodes);
      bool changed = false;
      try {
        for (TDelphiSourceItem* node : nodes) {
          if (auto* type = dynamic_cast<TDelphiClassType*>(node)) {
            // Interfaces cannot hold fields, so they are left alone.
            if (type->IsInterface()) continue;
            // Three different visibilities make the class find or open a section for each kind of
            // member.
            type->AddField("TwField", "Integer", core::TDelphiVisibility::Private);
            type->AddRoutine(core::TDelphiRoutineKind::Function, "TwFunction", "Integer", core::TDelphiVisibility::Public);
            type->AddProperty("TwProperty", "Integer", core::TDelphiVisibility::Published);
            changed = true;
          } else if (auto* record = dynamic_cast<TDelphiRecType*>(node)) {
            record->AddField("TwField", "Integer");
            changed = true;
          } else if (auto* enumeration = dynamic_cast<TDelphiEnumType*>(node)) {
            enumeration->AddValue("twValue");
            changed = true;
          }
        }
      } catch (const tw::Exception& e) {
        faults.push_back(path.string() + ": " + e.Message());
        // A file whose edit raised is neither written nor counted; the next one follows.
        continue;
      }
      if (!changed) continue;
      Write(*unit, written);
    }
    ++edited;
    if (TDelphiParser::ParseFile(written.string()) == nullptr) {
      // The last line in the log display is added, if there is one, to help tell why parsing
      // failed.
      faults.push_back("does not parse: " + path.string() + (display.lines.empty() ? std::string() : " " + display.lines.back()));
      // With TW_KEEP_DIR set, the text that failed is copied there for a closer look. The folder
      // must exist, since copy_file makes none, and a copy from an earlier run is replaced.
      if (const char* keep = std::getenv("TW_KEEP_DIR")) std::filesystem::copy_file(written, std::filesystem::path(keep) / path.filename(), std::filesystem::copy_options::overwrite_existing);
    }
  }
  std::cout << edited << " files edited" << std::endl;
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace tw::test
