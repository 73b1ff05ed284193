#pragma once
// Host applications over small models for the converter's tests.

#include <string>

#include "platform/automation/AutoObject.h"
#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/ModelFile.h"

namespace tw::pellmark::test {

using plat::ComPtr;
using plat::rosehost::HostApplication;
using plat::rosehost::HostModel;

// The root category holds TRoot; "Shapes" holds TShape and TCircle and the sub-package "Fill"
// (TBrush); "Util" holds TList and TCursor. Attributes and associations reach across the packages:
// TRoot.Items : TList, TShape.Brush : TBrush, TShape.Width : Integer, TCircle.Outline : TShape;
// TList navigates to TShape ("Shapes"), TCursor aggregates TBrush ("Brush").
inline const char* kShapesModel = R"({"logical": {"name": "Logical View",
  "classes": [{"id": "root", "name": "TRoot", "attributes": [{"name": "Items", "type": "TList"}]}],
  "categories": [
    {"name": "Shapes", "classes": [
       {"id": "shape", "name": "TShape",
        "attributes": [{"name": "Brush", "type": "TBrush"}, {"name": "Width", "type": "Integer"}]},
       {"id": "circle", "name": "TCircle", "attributes": [{"name": "Outline", "type": "TShape"}]}],
     "categories": [{"name": "Fill", "classes": [{"id": "brush", "name": "TBrush"}]}]},
    {"name": "Util", "classes": [{"id": "list", "name": "TList"}, {"id": "cursor", "name": "TCursor"}]}]},
  "associations": [
    {"name": "Listed", "roles": [{"name": "List", "class": "list", "navigable": false},
                                 {"name": "Shapes", "class": "shape", "navigable": true}]},
    {"name": "Drawing", "roles": [{"name": "Cursor", "class": "cursor", "navigable": false},
                                  {"name": "Brush", "class": "brush", "navigable": false, "aggregate": true}]}]})";

// A root category without sub-packages, with one class.
inline const char* kFlatModel = R"({"logical": {"name": "Logical View", "classes": [{"name": "TOnly"}]}})";

// A host application whose current model cannot be had: the call fails with "No model is open".
class TFailingApplication : public plat::TAutoObject {
 public:
  const plat::DispatchTable& GetDispatchTable() const override {
    static const plat::DispatchTable table =
        plat::DispatchTable::Build<TFailingApplication>()
            .Get(209, "CurrentModel", [](TFailingApplication&, plat::DispArgs) -> plat::Variant {
              throw tw::Exception("No model is open");
            })
            .Table();
    return table;
  }
};

// An application whose current model is read from the text.
inline ComPtr<HostApplication> MakeApplication(const std::string& modelText) {
  ComPtr<HostApplication> app(new HostApplication(false));
  ComPtr<HostModel> model = plat::rosehost::ReadModel(modelText, "model.json");
  app->SetCurrentModel(model.Get());
  return app;
}

}  // namespace tw::pellmark::test
