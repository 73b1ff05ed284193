/*
 * Sets the stage for the editor tests: it loads a fixed model, makes the editor and joins it to
 * links that write down each refresh and preview request. The lookups turn names into wrappers of
 * items in that model, so they work only after SetUp has loaded it. A missing operation, attribute
 * or role is recorded as a test failure and yields an empty item, while a missing class or
 * category throws. Changes filters the host's journal down to what was written, and ClearJournal
 * sets the point from which it counts.
 */
#include "tests/ui/EditorFixture.h"

#include "platform/widgets/Application.h"
#include "rose/DelphiModelProperties.h"

namespace tw::test {
namespace {

// Tests depend on details here: FName is the second attribute of TShape, Paint and clRed have no
// type, X spells "integer" in lower case and Bogus has an unknown kind. The name B occurs under
// both A and C, and the U1 module lists a class "u1" along with a "U1" from Deleted Items. The
// text must not contain a closing parenthesis followed by a quote, which would end the raw string.
constexpr char kModel[] = R"({
  "fileName": "/work/models/shapes.mdl",
  "logical": {"name": "Logical View", "classes": [{"name": "TRootThing"}], "categories": [
    {"id": "drawcat", "name": "Draw", "doc": "The drawing unit.", "classes": [
      {"id": "shape", "name": "TShape", "doc": "A shape.",
       "attributes": [{"name": "FCount", "type": "Integer"}, {"name": "FName", "type": "string"}],
       "operations": [
         {"name": "Paint", "props": {"Delphi": {"Operation_Binding": "override", "Operation_Abstract": "True"}}},
         {"name": "GetCount", "returnType": "Integer", "props": {"Delphi": {"Operation_Kind": "function"}}},
         {"name": "SetCount", "params": [{"name": "Value", "type": "Integer", "props": {"Delphi": {"Mode": "const"}}}]},
         {"name": "SetPair", "params": [{"name": "A", "type": "Integer"}, {"name": "B", "type": "Integer"}]},
         {"name": "Count", "stereotype": "Property", "returnType": "Integer",
          "props": {"Delphi": {"Property_Read": "FCount", "Property_DefaultSpecifier": "default",
                               "Property_DefaultValue": "0"}}},
         {"name": "Other", "stereotype": "Property", "returnType": "Integer"},
         {"name": "List", "stereotype": "Property", "returnType": "TList"},
         {"name": "Items", "stereotype": "Property", "returnType": "TShape",
          "params": [{"name": "Index", "type": "Integer"}], "props": {"Delphi": {"Property_IsDefaultProperty": "True"}}}],
       "inherits": [{"name": "", "supplier": "IShape", "class": "ishape"}, {"name": "", "supplier": "TBase", "class": "base"}]},
      {"id": "ishape", "name": "IShape", "stereotype": "Interface"},
      {"id": "base", "name": "TBase"},
      {"name": "TPoint", "stereotype": "Record", "attributes": [{"name": "X", "type": "integer"}]},
      {"name": "TColors", "stereotype": "Enum", "attributes": [{"name": "clRed"}]},
      {"name": "TBroken", "operations": [{"name": "Bogus", "props": {"Delphi": {"Operation_Kind": "bogus"}}}]},
      {"id": "list", "name": "TList"},
      {"id": "owner", "name": "TOwner"},
      {"id": "x", "name": "X"},
      {"id": "y", "name": "Y"}]},
    {"name": "A", "categories": [{"name": "B"}]},
    {"name": "C", "categories": [{"name": "B", "classes": [{"name": "TInCB"}]}]},
    {"id": "u1cat", "name": "U1", "stereotype": "Unit", "classes": [{"id": "u1class", "name": "u1"}]},
    {"name": "Deleted Items", "categories": [{"name": "U1", "classes": [{"id": "u1old", "name": "U1"}]}]}]},
  "component": {"name": "Component View", "subsystems": [
    {"name": "Draw", "doc": "The drawing subsystem.", "modules": [
      {"id": "drawmod", "name": "Draw", "files": [{"path": "Draw.pas"}], "classes": ["shape"]}]},
    {"name": "Units", "modules": [
      {"id": "u1", "name": "U1", "files": [{"path": "U1.pas"}], "classes": ["u1class", "u1old"]}]}]},
  "associations": [
    {"name": "", "roles": [{"name": "FItems : TList", "class": "list"}, {"name": "", "class": "shape", "navigable": false}]},
    {"name": "", "roles": [{"name": "FTarget", "class": "x", "cardinality": "1"},
                           {"name": "", "class": "owner", "navigable": false}]},
    {"name": "", "roles": [{"name": "FKept", "class": "x"}, {"name": "FBack", "class": "owner"}]}]
})";

// The test for an empty item comes first, so that no name is asked of one; a refresh without a
// child is thus recorded as "... / -".
std::string Describe(const rose::Item& item) { return item ? item.GetQualifiedName() : std::string("-"); }

}  // namespace

void RecordingEditorLinks::RefreshRoseItem(const rose::Item& item, const rose::Item& child) {
  // Recorded before the hook runs, so a refresh started from inside the hook would appear after
  // this one. The hook is tested because calling an empty std::function throws.
  refreshes.push_back(Describe(item) + " / " + Describe(child));
  if (duringRefresh) duringRefresh();
}

void RecordingEditorLinks::BeginOperation() { ++count; }

std::string RecordingEditorLinks::PreviewImage(const rose::Item& item, bool keepLog) {
  // The request to keep the log shows in the record alone; the returned text is the same either
  // way.
  previews.push_back(item.Name() + (keepLog ? " (log kept)" : ""));
  return "preview of " + item.Name();
}

// The base class prepares the host that LoadModel fills. The links are set before a test can call
// EditItem, and the started flag makes closing the editor hide it instead of freeing it.
void TEditorTest::SetUp() {
  TUiTest::SetUp();
  LoadModel(kModel);
  editor = plat::Application().CreateForm<ui::TDelphiEditorFm>();
  editor->Links = &links;
  ui::theDelphiEditorFm = editor;
  addin.started = true;
}

void TEditorTest::TearDown() {
  // The pointer is global and would outlast this test, so it is reset here. A test that has
  // already freed the editor finds it null, and resetting it again does no harm.
  ui::theDelphiEditorFm = nullptr;
  TUiTest::TearDown();
}

// "Draw::TShape" is looked up as "Logical View::Draw::TShape" and the first match is taken. With
// no match at(0) throws, so a check such as EXPECT_TRUE(Cls(...)) fails through the exception.
rose::Class TEditorTest::Cls(const std::string& path) const {
  return Wrap<rose::Class>(HostModel().FindClasses("Logical View::" + path).at(0));
}

rose::Category TEditorTest::Cat(const std::string& path) const {
  return Wrap<rose::Category>(HostModel().FindCategories("Logical View::" + path).at(0));
}

// Returns the first operation of that name, properties included, since the model keeps them as
// operations with a stereotype. ADD_FAILURE does not stop the test, so the caller goes on with an
// empty item.
rose::Operation TEditorTest::Op(const std::string& classPath, const std::string& name) const {
  for (const rose::Operation& operation : Cls(classPath).Operations()) {
    if (operation.Name() == name) return operation;
  }
  ADD_FAILURE() << "no operation " << name;
  return {};
}

rose::Attribute TEditorTest::Attr(const std::string& classPath, const std::string& name) const {
  for (const rose::Attribute& attribute : Cls(classPath).Attributes()) {
    if (attribute.Name() == name) return attribute;
  }
  ADD_FAILURE() << "no attribute " << name;
  return {};
}

// Compares the full role name, such as "FItems : TList", with both ends of each association.
// Several ends in the model are unnamed, so an empty name would match the first of them.
rose::Role TEditorTest::RoleNamed(const std::string& name) const {
  for (plat::rosehost::HostAssociation* association : HostModel().Associations()) {
    const auto a = Wrap<rose::Association>(association);
    for (const rose::Role& role : {a.Role1(), a.Role2()}) {
      if (role.Name() == name) return role;
    }
  }
  ADD_FAILURE() << "no role " << name;
  return {};
}

// Records no failure of its own: for an unknown name the caller gets whatever the search returns.
rose::Subsystem TEditorTest::Sub(const std::string& name) const {
  return rose::theRoseUtilities->FindSubsystem(Model().RootSubsystem(), name);
}

rose::Module TEditorTest::Mod(const std::string& subsystem, const std::string& name) const {
  return rose::theRoseUtilities->FindModule(Sub(subsystem), name);
}

std::string TEditorTest::Prop(const rose::Item& item, const std::string& name) const {
  return rose::DelphiModelProperties::GetToolProperty(item, name);
}

std::vector<std::string> TEditorTest::Changes() const {
  std::vector<std::string> out;
  for (const std::string& line : Journal()) {
    // Keeps the lines in journal order and drops those without the mark, so an empty result means
    // that nothing was written to the model.
    if (line.ends_with(" [changed]")) out.push_back(line);
  }
  return out;
}

void TEditorTest::ClearJournal() { HostModel().ClearJournal(); }

}  // namespace tw::test
