// The built library driven end to end as the host drives it, over a copy of a small project in a
// scratch folder: started, the project opened and read into an empty model, a class added to a
// unit's package in the model and written into that unit only, read back without changing the
// model, the log saved, and the add-in deactivated without keeping any of the host's objects.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/HostClassObjects.h"
#include "platform/rosehost/HostElements.h"
#include "platform/rosehost/HostModel.h"
#include "platform/rosehost/HostTesting.h"
#include "platform/rosehost/ModelDump.h"
#include "platform/widgets/Desktop.h"
#include "tests/addin/LoadedServer.h"
#include "tests/support/TempFolder.h"

namespace tw::addin::test {
namespace {

namespace fs = std::filesystem;
using namespace tw::plat;

// The program Garden with the unit Plants beside it and the unit Tools in Lib.
const std::map<std::string, std::string> kProject = {
    {"Garden.dpr",
     "program Garden;\n"
     "\n"
     "uses\n"
     "  Plants in 'Plants.pas',\n"
     "  Tools in 'Lib\\Tools.pas';\n"
     "\n"
     "begin\n"
     "end.\n"},
    {"Plants.pas",
     "{ What grows in the garden. }\n"
     "unit Plants;\n"
     "\n"
     "interface\n"
     "\n"
     "uses\n"
     "  Tools;\n"
     "\n"
     "type\n"
     "  TPlant = class\n"
     "  private\n"
     "    FHeight: Integer;\n"
     "  public\n"
     "    procedure Grow(Days: Integer);\n"
     "    property Height: Integer read FHeight;\n"
     "  end;\n"
     "\n"
     "  TTree = class(TPlant)\n"
     "  end;\n"
     "\n"
     "implementation\n"
     "\n"
     "procedure TPlant.Grow(Days: Integer);\n"
     "begin\n"
     "  Inc(FHeight, Days); // one a day\n"
     "end;\n"
     "\n"
     "end.\n"},
    {"Lib/Tools.pas",
     "unit Tools;\n"
     "\n"
     "interface\n"
     "\n"
     "type\n"
     "  TSpade = class\n"
     "  public\n"
     "    function Dig: Boolean;\n"
     "  end;\n"
     "\n"
     "implementation\n"
     "\n"
     "function TSpade.Dig: Boolean;\n"
     "begin\n"
     "  Result := True;\n"
     "end;\n"
     "\n"
     "end.\n"},
};

// The files below the folder with their bytes.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).generic_string()] = tw::test::TempFolder::Read(entry.path());
  return files;
}

class LibraryRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteMachineValue(sandbox, "ParserTablesPath", TW_PARSER_TABLES_DIR);
    for (const auto& [name, bytes] : kProject) project.Write(name, bytes);
    app = ComPtr<rosehost::HostApplication>(new rosehost::HostApplication);
  }
  Variant Rose() const { return Variant(ComPtr<IDispatch>(app.Get())); }
  rosehost::HostModel& Model() const { return *app->CurrentModel(); }

  tw::test::RegistrySandbox sandbox;
  tw::test::TempFolder project;
  rosehost::HostClassObjects classObjects;
  ComPtr<rosehost::HostApplication> app;
};

TEST_F(LibraryRoundTripTest, ReverseForwardAndReverseAgainThroughTheLoadedLibrary) {
  const long modelReferences = rosehost::testing::OutstandingReferences(Model());
  TLoadedServer loaded;
  ASSERT_TRUE(loaded.server);
  ASSERT_EQ(loaded.Invoke("Start", {Rose()}), kOk);
  ASSERT_EQ(loaded.Invoke("OpenDelphiProject", {Variant::FromUtf8((project.Path() / "Garden.dpr").string())}), kOk);

  // Reverse engineering fills the empty model with the project's packages, classes and members.
  ASSERT_EQ(loaded.Invoke("ReverseEngineer"), kOk);
  std::string reversed = rosehost::Dump(Model());
  const std::string folder = project.Path().string();
  for (std::size_t at = reversed.find(folder); at != std::string::npos; at = reversed.find(folder, at))
    reversed.replace(at, folder.size(), "PROJECT");
  EXPECT_EQ(reversed,
            "Model\n"
            "  Category \"Logical View\"\n"
            "    Category \"Plants\" <<Unit>>\n"
            "      doc \"What grows in the garden.\"\n"
            "      Class \"TPlant\" PublicAccess\n"
            "        property Delphi.Kind = \"class\"\n"
            "        module \"Component View::Plants\"\n"
            "        Attribute \"FHeight\" : \"Integer\" PrivateAccess\n"
            "        Operation \"Grow\" : \"\" PublicAccess\n"
            "          property Delphi.Operation_Kind = \"procedure\"\n"
            "          Parameter \"Days\" : \"Integer\"\n"
            "        Operation \"Height\" <<Property>> : \"Integer\" PublicAccess\n"
            "          property Delphi.Property_Read = \"FHeight\"\n"
            "      Class \"TTree\" PublicAccess\n"
            "        property Delphi.Kind = \"class\"\n"
            "        module \"Component View::Plants\"\n"
            "        InheritRelation \"\" -> \"Logical View::Plants::TPlant\"\n"
            "    Category \"Lib\"\n"
            "      Category \"Tools\" <<Unit>>\n"
            "        Class \"TSpade\" PublicAccess\n"
            "          property Delphi.Kind = \"class\"\n"
            "          module \"Component View::Lib::Tools\"\n"
            "          Operation \"Dig\" : \"Boolean\" PublicAccess\n"
            "            property Delphi.Operation_Kind = \"function\"\n"
            "  Subsystem \"Component View\"\n"
            "    Module \"Garden.dpr\" <<program>> language \"Delphi\"\n"
            "      property Delphi.ComponentKind = \"program\"\n"
            "      file \"PROJECT/Garden.dpr\"\n"
            "    Module \"Plants\" <<Unit>> language \"Delphi\"\n"
            "      property Delphi.ComponentKind = \"unit\"\n"
            "      file \"PROJECT/Plants.pas\"\n"
            "      class \"Logical View::Plants::TPlant\"\n"
            "      class \"Logical View::Plants::TTree\"\n"
            "    Subsystem \"Lib\"\n"
            "      Module \"Tools\" <<Unit>> language \"Delphi\"\n"
            "        property Delphi.ComponentKind = \"unit\"\n"
            "        file \"PROJECT/Lib/Tools.pas\"\n"
            "        class \"Logical View::Lib::Tools::TSpade\"\n");
  EXPECT_EQ(FilesIn(project.Path()), kProject) << "reading the project writes nothing";

  // A class new in the unit's package, assigned to the unit's module as a user does, is written
  // into that unit only, once the add-in's tree is refreshed from the model.
  const std::vector<rosehost::HostCategory*> plants = Model().FindCategories("Logical View::Plants");
  ASSERT_EQ(plants.size(), 1u);
  rosehost::HostModule* module = nullptr;
  for (rosehost::HostModule* m : Model().GetAllModules())
    if (m->Name() == "Plants") module = m;
  ASSERT_NE(module, nullptr);
  plants[0]->AddClass("TSeed")->AddAssignedModule(module);
  ASSERT_EQ(loaded.Invoke("Refresh"), kOk);
  ASSERT_EQ(loaded.Invoke("ForwardEngineer"), kOk);
  const int changes = rosehost::testing::ChangeCount(Model());
  std::map<std::string, std::string> written = FilesIn(project.Path());
  std::map<std::string, std::string> expected = kProject;
  expected["Plants.pas~"] = kProject.at("Plants.pas");
  const std::string added = "\ntype TSeed = class\npublic\nend;\n";
  const std::size_t at = written["Plants.pas"].find(added);
  ASSERT_NE(at, std::string::npos) << written["Plants.pas"];
  written["Plants.pas"].erase(at, added.size());
  EXPECT_EQ(written, expected) << "the other files are byte for byte as they were, without backups";

  // Reading the rewritten project back changes nothing in the model but what reverse engineering
  // always writes: the parameters, which are removed and added anew rather than edited, and the
  // "Delphi" kind of the class that came from the model, given on its first read.
  const std::size_t journal = rosehost::testing::JournalLines(Model()).size();
  ASSERT_EQ(loaded.Invoke("ReverseEngineer"), kOk);
  const std::vector<std::string> lines = rosehost::testing::JournalLines(Model());
  std::vector<std::string> changed;
  for (std::size_t i = journal; i < lines.size(); ++i)
    if (lines[i].ends_with(" [changed]")) changed.push_back(lines[i]);
  EXPECT_EQ(changed, (std::vector<std::string>{
                         "RemoveAllParameters Logical View::Plants::TPlant::Grow() [changed]",
                         "AddParameter Logical View::Plants::TPlant::Grow(Days, Integer, , 1) [changed]",
                         "OverrideProperty Logical View::Plants::TSeed(Delphi, Kind, class) [changed]"}));
  EXPECT_EQ(rosehost::testing::ChangeCount(Model()), changes + 3);

  // The saved log holds the lines the messages window shows: those of the last run.
  const fs::path log = sandbox.Folder() / "events.log";
  ASSERT_EQ(loaded.Invoke("DumpEvents", {Variant::FromUtf8(log.string())}), kOk);
  const std::string shown = TDesktop::Dump("Tarnwick Messages", "Contents");
  EXPECT_NE(shown.find(" inform: Reverse engineering complete\n"), std::string::npos) << shown;
  std::string saved = tw::test::TempFolder::Read(log);
  for (std::size_t cr = saved.find("\r\n"); cr != std::string::npos; cr = saved.find("\r\n", cr)) saved.erase(cr, 1);
  EXPECT_EQ(saved, shown + "\n");

  Variant rose = Rose();
  ASSERT_EQ(loaded.Invoke("OnDeactivate", {Variant::Ref(rose)}), kOk);
  EXPECT_EQ(TDesktop::Windows(), "");
  EXPECT_EQ(rosehost::testing::OutstandingReferences(*app), 2) << "the test's own and the argument's";
  EXPECT_EQ(rosehost::testing::OutstandingReferences(Model()), modelReferences);
  for (rosehost::HostClass* cls : Model().AllClasses())
    EXPECT_EQ(rosehost::testing::OutstandingReferences(*cls), 0) << cls->Name();
}

}  // namespace
}  // namespace tw::addin::test
