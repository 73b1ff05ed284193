// The model file: byte-identical round trips, a built model that reloads to the same dump, and the
// faults the reader names.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/HostTesting.h"
#include "platform/rosehost/ModelDump.h"
#include "platform/rosehost/ModelFile.h"
#include "tests/support/TempFolder.h"

namespace tw::plat::rosehost {
namespace {

// Exercises the reader and writer of the model file mainly by comparing whole texts, so one
// changed byte in the output or in an error message fails a test. BuildModel makes a model through
// the host's calls, and several tests send it through text, through a file or through release. The
// fault tests feed small JSON texts to ReadModel and compare what the HostError says; ReadError
// turns that exception into a string and WithClass supplies the JSON around a class. Files are
// read here in binary, so no line end is translated before a comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ModelFileTest, TheExampleModelSavesToTheSameBytes) {
  const std::string path = std::string(TARNWICK_EXAMPLES_DIR) + "/model.json";
  const std::string original = ReadFile(path);
  // A file that cannot be opened reads as an empty text, so the test stops here instead of handing
  // that to the reader.
  ASSERT_FALSE(original.empty());
  ComPtr<HostModel> model = ReadModel(original, path);
  EXPECT_EQ(WriteModel(*model), original);
}

// A model with one of everything the file holds, built through the host's own calls.
ComPtr<HostModel> BuildModel() {
  ComPtr<HostModel> m = HostApplication::NewModel();
  // A default with an empty value takes part in the round trip too; TShape overrides it with "me"
  // below.
  testing::SetToolDefault(*m, "Notes", "Owner", "");
  HostCategory& root = *m->RootCategory();
  ComPtr<HostCategory> shapes = root.AddCategory("Shapes");
  shapes->SetStereotype("Unit");
  shapes->OverrideProperty("Delphi", "ClassDiagram", "Main");
  ComPtr<HostClass> shape = shapes->AddClass("TShape");
  // Letters outside ASCII and a CR LF pair, which JSON must escape, have to come back unchanged
  // for the second save to match the first.
  shape->SetDocumentation("Ünïcode\r\nand two lines");
  shape->OverrideProperty("Delphi", "Kind", "class");
  shape->OverrideProperty("Notes", "Owner", "me");
  shape->OverrideProperty("Delphi", "Operation_Kind", "function");
  ComPtr<HostClass> circle = shapes->AddClass("TCircle");
  circle->AddInheritRel("", "TShape");
  // No class of this name exists in the model, so the relation stays unresolved and the dump says
  // so.
  circle->AddRealizeRel("", "TMissing");
  // Names the target by its full path, where the inherit relation above uses the bare class name.
  circle->AddClassDependency("uses", "Logical View::Shapes::TShape");
  // A class read without an access becomes PublicAccess, so a file that dropped this value would
  // load as a different model.
  circle->AddNestedClass("TInner")->SetExportControl("PrivateAccess");
  ComPtr<HostAttribute> radius = circle->AddAttribute("FRadius", "Double", "1.0");
  radius->SetStatic(true);
  radius->SetContainment("ByValue");
  ComPtr<HostOperation> draw = circle->AddOperation("Draw", "");
  draw->SetOpaqueText(420, "semantics");
  draw->SetOpaqueFlag(true);
  draw->AddParameter("Canvas", "TCanvas", "nil", 1)->SetConst(true);
  draw->OverrideProperty("Delphi", "Operation_Binding", "override");
  ComPtr<HostAssociation> a = shape->AddAssociation("FOwner", "TCircle");
  // The two roles get different settings, Role1 a cardinality, aggregate and constraints and Role2
  // no navigability, so a reader that swapped them would change the saved text.
  a->Role1()->SetCardinality("0..n");
  a->Role1()->SetAggregate(true);
  a->Role2()->SetNavigable(false);
  a->Role1()->SetConstraints("x");
  // Relies on the new category already having a class diagram, as none is added here.
  shapes->ClassDiagrams()[0]->AddClass(shape.Get());
  shapes->ClassDiagrams()[0]->AddClass(circle.Get());
  shapes->ClassDiagrams()[0]->AddAssociation(a.Get());
  ComPtr<HostSubsystem> lib = m->RootSubsystem()->AddSubsystem("Lib");
  ComPtr<HostModule> unit = lib->AddModule("Shapes");
  unit->SetLanguage("Delphi");
  unit->AttachFile(" Shapes.pas", 1);
  unit->OverrideProperty("Delphi", "ComponentKind", "unit");
  // The file lists a class's modules by id, so these links come back only if the reader resolves
  // ids that belong to the component tree.
  circle->AddAssignedModule(unit.Get());
  shape->AddAssignedModule(unit.Get());
  // Set after lib has received its module, so none of the calls above has to change lib while it
  // is unmodifiable.
  testing::SetModifiable(*lib, false);
  testing::SetToolDefault(*m, "Delphi", "ClassDiagram", "Overview");
  // Sets the same property again, now to the text with which Shapes overrides it, so an override
  // equal to the default is covered.
  testing::SetToolDefault(*m, "Delphi", "ClassDiagram", "Main");
  // The selection mixes a class and a module, one from each tree of the model.
  testing::SetSelection(*m, {circle.Get(), unit.Get()});
  return m;
}

TEST(ModelFileTest, ABuiltModelSavedAndLoadedDumpsTheSameAndSavesTheSame) {
  ComPtr<HostModel> built = BuildModel();
  const std::string text = WriteModel(*built);
  ComPtr<HostModel> loaded = ReadModel(text, "built.json");
  // The dumps are compared as well as the texts: a field that the writer leaves out is missing
  // from both texts, and comparing those alone would pass.
  EXPECT_EQ(Dump(*loaded), Dump(*built));
  EXPECT_EQ(WriteModel(*loaded), text);
  // Makes sure the built model really holds an unresolved relation, so the comparisons above have
  // covered one.
  EXPECT_NE(Dump(*built).find("RealizeRelation \"\" -> \"TMissing\" (unresolved)"), std::string::npos);
}

TEST(ModelFileTest, SaveAndLoadThroughFiles) {
  test::TempFolder folder;
  const std::string path = (folder.Path() / "model.json").string();
  ComPtr<HostModel> built = BuildModel();
  SaveModel(*built, path);
  ComPtr<HostApplication> app(new HostApplication);
  // LoadModel gives back a plain reference to what is now the application's current model, so app
  // is kept until the last use of loaded.
  HostModel& loaded = LoadModel(*app, path);
  EXPECT_EQ(app->CurrentModel(), &loaded);
  EXPECT_EQ(loaded.GetFileName(), path);
  EXPECT_EQ(ReadFile(path), WriteModel(loaded));
}

TEST(ModelFileTest, ReleasingAModelFreesEveryObjectOfIt) {
  // The end is compared with this count rather than with zero, so objects that already exist do
  // not disturb the test.
  const std::size_t before = HostObject::LiveObjects();
  {
    // Assignments, relations both ways, views and the selection all refer back and forth.
    ComPtr<HostModel> built = BuildModel();
    HostCategory& shapes = *built->RootCategory()->Categories()[0];
    // TShape is the first class and TCircle already inherits from it, so this closes a circle.
    // Counted references held in both directions would keep the two alive for good.
    shapes.Classes()[0]->AddInheritRel("", "TCircle");
    ComPtr<HostModel> loaded = ReadModel(WriteModel(*built), "m.json");
    // Shows that the counter moves while the models live; otherwise the last check would pass on a
    // counter that counts nothing.
    EXPECT_GT(HostObject::LiveObjects(), before);
  }
  EXPECT_EQ(HostObject::LiveObjects(), before);
}

TEST(ModelFileTest, MissingFieldsTakeTheirDefaultsAndIdsAreGenerated) {
  ComPtr<HostModel> m = ReadModel(R"({"logical": {"name": "Logical View", "classes": [{"name": "TFoo",
      "attributes": [{"name": "FBar"}]}]}})", "small.json");
  HostClass* foo = m->RootCategory()->Classes().at(0);
  EXPECT_EQ(foo->ExportControl(), "PublicAccess");
  // The default access depends on the kind of item: private for an attribute, public for the class
  // around it.
  EXPECT_EQ(foo->Attributes().at(0)->ExportControl(), "PrivateAccess");
  EXPECT_EQ(foo->Attributes().at(0)->Containment(), "Unspecified");
  // The text gives no id, so only the length of the generated one can be checked.
  EXPECT_EQ(foo->GetUniqueID().size(), 12u);
  // The text has no component part, yet the model still gets its root subsystem under the default
  // name.
  EXPECT_EQ(m->RootSubsystem()->Name(), "Component View");
}

TEST(ModelFileTest, FaultsAreNamed) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Two cases differ only in what the module id finds: "0000DEADBEEF" belongs to no item, while
  // "1" is the id of class T itself, so it is found but is of the wrong kind.
  const Case cases[] = {
      {R"({"logical": {"name": "Logical View", "classes": [{"id": "X"}]}})",
       "model file f.json: a class has no \"name\""},
      {R"({"logical": {"name": "Logical View", "classes": [{"name": "T", "modules": ["0000DEADBEEF"]}]}})",
       "model file f.json: the module id \"0000DEADBEEF\" names nothing"},
      {R"({"logical": {"name": "Logical View", "classes": [{"id": "1", "name": "T", "modules": ["1"]}]}})",
       "model file f.json: the module id \"1\" names no module"},
      {R"({"format": "other"})", "model file f.json: unknown format \"other\""},
      {R"({"logical": {"name": 5}})", "model file f.json: \"name\" must be a text"},
      {R"({"selection": ["nope"]})", "model file f.json: the selected item id \"nope\" names nothing"},
      {R"([1])", "model file f.json: not a JSON object"},
  };
  for (const Case& c : cases) {
    try {
      ReadModel(c.text, "f.json");
      // Reached only when ReadModel accepts the text; without it an unnoticed fault would pass. It
      // does not end the loop, so the remaining cases still run.
      ADD_FAILURE() << c.text;
    } catch (const HostError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // Comments are not JSON.
  EXPECT_THROW(ReadModel("{ // remark\n}", "f.json"), HostError);
}

// Answers "(read)" when the text loads, so one string comparison covers both outcomes. An
// exception other than HostError passes through and fails the test.
std::string ReadError(const std::string& text) {
  try {
    ReadModel(text, "f.json");
  } catch (const HostError& e) {
    return e.what();
  }
  return "(read)";
}

// A class of the logical view with the given members, as text.
std::string WithClass(const std::string& members) {
  // The comma before the members is already in place, so they must be one or more complete fields
  // without a leading comma. The tail closes the class, the class list, the logical view and the
  // whole object.
  return R"({"logical": {"name": "Logical View", "classes": [{"id": "C1", "name": "TA", )" + members + "}]}}";
}

TEST(ModelFileTest, AFieldOfTheWrongTypeIsAnErrorNamingTheField) {
  struct Case {
    std::string text;
    const char* message;
  };
  // These openings stop right after "extra":, so each case adds the value and the brackets still
  // open. For example, "true}]}]" after parameter closes the parameter, its list, the operation
  // and its list.
  const std::string operation = R"("operations": [{"id": "O1", "name": "Run", "extra": )";
  const std::string parameter = R"("operations": [{"id": "O1", "name": "Run", "params": [{"name": "P", "extra": )";
  const std::string role = R"({"associations": [{"name": "A", "roles": [{"name": "R1", "extra": )";
  // A null counts as a wrong type, not as a missing field: it must give the same message as a
  // text, a list or a number.
  const Case cases[] = {
      {R"({"options": []})", "model file f.json: \"options\" must be an object"},
      {R"({"options": "refuse"})", "model file f.json: \"options\" must be an object"},
      {R"({"options": {"refuseNames": "TA"}})", "model file f.json: \"refuseNames\" must be a list"},
      {R"({"tools": ["Delphi"]})", "model file f.json: \"tools\" must be an object"},
      {R"({"tools": {"Delphi": 1}})", "model file f.json: the properties of the tool \"Delphi\" must be an object"},
      {WithClass(operation + "null}]"), "model file f.json: \"extra\" must be an object"},
      {WithClass(operation + R"("text"}])"), "model file f.json: \"extra\" must be an object"},
      {WithClass(operation + "[]}]"), "model file f.json: \"extra\" must be an object"},
      {WithClass(operation + "5}]"), "model file f.json: \"extra\" must be an object"},
      {WithClass(operation + R"({"427": "yes"}}])"), "model file f.json: \"427\" must be true or false"},
      {WithClass(parameter + "true}]}]"), "model file f.json: \"extra\" must be an object"},
      {role + R"(null}, {"name": "R2"}]}]})", "model file f.json: \"extra\" must be an object"},
      {WithClass(R"("attributes": {"name": "F"})"), "model file f.json: \"attributes\" must be a list"},
      {WithClass(R"("props": {"Delphi": {"Kind": 1}})"), "model file f.json: a property value must be a text"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadError(c.text), c.message) << c.text;
}

TEST(ModelFileTest, AnIdUsedTwiceIsAnErrorNamingBothPlaces) {
  struct Case {
    std::string text;
    const char* message;
  };
  // An id must be unique in the whole file, not just within one list or kind: the cases repeat it
  // in one class, across two categories, and between a category and a subsystem. The message names
  // the first holder first.
  const Case cases[] = {
      {WithClass(R"("attributes": [{"id": "X", "name": "FOne"}, {"id": "X", "name": "FTwo"}])"),
       "model file f.json: the id \"X\" is used twice: by attribute \"Logical View::TA::FOne\" and by attribute "
       "\"Logical View::TA::FTwo\""},
      {R"({"logical": {"name": "Logical View", "classes": [{"id": "C1", "name": "TA"}],
          "categories": [{"id": "P1", "name": "Shapes", "classes": [{"id": "C1", "name": "TB"}]}]}})",
       "model file f.json: the id \"C1\" is used twice: by class \"Logical View::TA\" and by class "
       "\"Logical View::Shapes::TB\""},
      {R"({"logical": {"id": "L", "name": "Logical View"}, "component": {"id": "L", "name": "Component View"}})",
       "model file f.json: the id \"L\" is used twice: by category \"Logical View\" and by subsystem "
       "\"Component View\""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadError(c.text), c.message) << c.text;
}

TEST(ModelFileTest, NestingIsLimitedFarAboveAnyRealModel) {
  // Packages 400 deep (800 levels of JSON) load and save to the same text.
  std::string deep = R"({"logical": {"id": "L", "name": "Logical View", "categories": [)";
  // Each package opens an object and a list, so 400 of them make 800 levels; the three opened
  // before them bring the total to 803, below the limit of 1000.
  for (int i = 0; i < 400; ++i) deep += R"({"name": "P", "categories": [)";
  for (int i = 0; i < 400; ++i) deep += "]}";
  deep += "]}}";
  ComPtr<HostModel> model = ReadModel(deep, "deep.json");
  // The packages have no ids in deep and get generated ones, so a second save is compared with the
  // first save, not with deep.
  EXPECT_EQ(WriteModel(*ReadModel(WriteModel(*model), "again.json")), WriteModel(*model));
  // Deeper than the limit, also inside a field no reader looks at.
  const std::string lists = "{\"x\": " + std::string(1001, '[') + std::string(1001, ']') + "}";
  EXPECT_EQ(ReadError(lists), "model file f.json: nested more than 1000 levels deep at line 1");
  // Brackets inside texts do not count.
  EXPECT_EQ(ReadError("{\"doc\": \"" + std::string(5000, '[') + "\\\"\", \"format\": \"rose-model/1\"}"), "(read)");
}

TEST(ModelFileTest, BytesThatAreNoUtf8AreShownEscapedInErrors) {
  // The byte C3 opens a two-byte UTF-8 sequence, but 28 is a plain "(" and cannot continue it. The
  // message must escape the first and show the second as it is.
  const std::string message = ReadError("{\"logical\": {\"name\": \"View\xC3\x28\"}}");
  EXPECT_EQ(message.find('\xC3'), std::string::npos) << message;
  EXPECT_NE(message.find("\\xC3("), std::string::npos) << message;
  // Valid UTF-8 such as Ä stays readable in the message; only the control character is escaped.
  EXPECT_EQ(ReadError(WithClass(R"("modules": ["Ä\u0007"])")),
            "model file f.json: the module id \"Ä\\x07\" names nothing");
}

TEST(ModelFileTest, ASaveNeverFollowsALinkPlantedUnderATemporaryName) {
  test::TempFolder folder;
  const std::string path = (folder.Path() / "model.json").string();
  const std::filesystem::path victim = folder.Write("victim.txt", "precious");
  // The names earlier saves used, made beforehand by someone sharing the folder.
  std::filesystem::create_symlink(victim, path + ".tmp" + std::to_string(::getpid()));
  SaveModel(*BuildModel(), path);
  // A save that opened the linked name for writing would have changed this text.
  EXPECT_EQ(test::TempFolder::Read(victim), "precious");
  ComPtr<HostApplication> app(new HostApplication);
  // The save must also have succeeded although that name was taken.
  EXPECT_EQ(WriteModel(LoadModel(*app, path)), ReadFile(path));
}

}  // namespace
}  // namespace tw::plat::rosehost
