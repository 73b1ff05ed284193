#pragma once
// Tests of the add-in's menus and new items: the symbol layer's library objects over an in-memory
// host with a model that has every kind of item the menus tell apart.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "addin/DelphiContextMenu.h"
#include "parser/DelphiParser.h"
#include "platform/rosehost/HostTesting.h"
#include "rose/RoseUtilities.h"
#include "symbols/SymbolLibrary.h"
#include "tests/support/RoseLibraryFixture.h"
#include "tests/support/SourceFileStackFixture.h"

namespace tw::test {

// Draw: a plain class TShape (FCount, Paint, the property Count and a role FOwner towards TDrawing),
// the record TPoint (FX, Move), the enumeration TColor (clRed); the unit package Shapes with its unit
// class (FCurrent, Reset) and the module Shapes; the subsystem Lib.
inline constexpr char kAddinModel[] = R"({
  "logical": {"name": "Logical View", "categories": [
    {"id": "draw", "name": "Draw", "classes": [
      {"id": "shape", "name": "TShape",
       "attributes": [{"id": "count", "name": "FCount", "type": "Integer"}],
       "operations": [{"id": "paint", "name": "Paint"},
                      {"id": "prop", "name": "Count", "stereotype": "Property", "returnType": "Integer"}]},
      {"id": "drawing", "name": "TDrawing"},
      {"id": "point", "name": "TPoint", "stereotype": "Record",
       "attributes": [{"id": "x", "name": "FX", "type": "Integer"}],
       "operations": [{"id": "move", "name": "Move"}]},
      {"id": "color", "name": "TColor", "stereotype": "Enum",
       "attributes": [{"id": "red", "name": "clRed"}]}]},
    {"id": "shapes", "name": "Shapes", "stereotype": "Unit", "classes": [
      {"id": "unitclass", "name": "Shapes", "stereotype": "Unit",
       "attributes": [{"id": "current", "name": "FCurrent", "type": "Integer"}],
       "operations": [{"id": "reset", "name": "Reset"}]}]}]},
  "component": {"name": "Component View", "modules": [{"id": "module", "name": "Shapes"}],
    "subsystems": [{"id": "lib", "name": "Lib"}]},
  "associations": [{"name": "", "roles": [
    {"id": "owner", "name": "FOwner", "class": "drawing"}, {"name": "", "class": "shape", "navigable": false}]}]
})";

// Records what a chosen entry asked of the windows.
class RecordingActions : public addin::TContextMenuActions {
 public:
  void EditItem(const rose::Item& item, const rose::Item& context) override {
    calls.push_back("EditItem " + NameOf(item) + " / " + NameOf(context));
  }
  void RefreshRoseItem(const rose::Item& item, const rose::Item& child) override {
    calls.push_back("RefreshRoseItem " + NameOf(item) + " / " + NameOf(child));
  }
  void EditRoseItem(const rose::Item& item, const rose::Item& context) override {
    calls.push_back("EditRoseItem " + NameOf(item) + " / " + NameOf(context));
  }
  void ShowMainWindow() override { calls.push_back("ShowMainWindow"); }
  static std::string NameOf(const rose::Item& item) { return item ? item.Name() : "none"; }
  std::vector<std::string> calls;
};

class TAddinTest : public TRoseLibraryTest {
 protected:
  std::unique_ptr<rose::TRoseLibrary> NewLibrary() override { return std::make_unique<symbols::TSymbolLibrary>(); }
  void SetUp() override {
    TRoseLibraryTest::SetUp();
    stack = std::make_unique<TSourceFileStack>();
    parser::TDelphiParser::LoadTables(TW_PARSER_TABLES_DIR);
    LoadModel(kAddinModel);
  }
  void TearDown() override {
    parser::TDelphiParser::FreeTables();
    stack->Finish();
    stack.reset();
    TRoseLibraryTest::TearDown();
  }
  // Makes these items the host's selection (none for an empty list).
  void Select(std::initializer_list<rose::Item> items) {
    std::vector<plat::rosehost::HostItem*> hostItems;
    for (const rose::Item& item : items) hostItems.push_back(dynamic_cast<plat::rosehost::HostItem*>(item.Dispatch()));
    plat::rosehost::testing::SetSelection(HostModel(), hostItems);
  }
  rose::Class Cls(const std::string& path) const { return Model().FindClasses("Logical View::" + path).GetAt(1); }
  rose::Attribute Attr(const std::string& path, const std::string& name) const {
    return Cls(path).Attributes().GetFirst(name);
  }
  rose::Operation Op(const std::string& path, const std::string& name) const {
    return Cls(path).Operations().GetFirst(name);
  }
  rose::Category Package(const std::string& name) const { return Model().RootCategory().Categories().GetFirst(name); }
  rose::Subsystem Subsystem(const std::string& name) const {
    return Model().RootSubsystem().Subsystems().GetFirst(name);
  }
  rose::Module Module(const std::string& name) const { return Model().GetAllModules().GetFirst(name); }
  std::unique_ptr<TSourceFileStack> stack;
  rose::Role OwnerRole() const { return Cls("Draw::TShape").GetAssociations().GetAt(1).Role1(); }
};

}  // namespace tw::test
