# Changes the model as a user would in the modelling host: adds class TSquare, derived from TShape,
# to the category and the module Shapes, and gives TShape a field FHeight and a method Resize.
(.component.modules[] | select(.name == "Shapes") | .id) as $unit
| (.logical.categories[] | select(.name == "Shapes") | .classes[] | select(.name == "TShape") | .id) as $base
| (.logical.categories[] | select(.name == "Shapes") | .classes) += [{
    id: "5C3E0000A001", name: "TSquare", stereotype: "", doc: "A square of equal sides.",
    export: "PublicAccess", props: {}, modules: [$unit], attributes: [], operations: [],
    inherits: [{id: "5C3E0000A002", name: "", class: $base, supplier: "Logical View::Shapes::TShape",
                stereotype: "", doc: "", props: {}}],
    realizes: [], dependencies: [], nested: []}]
| (.component.modules[] | select(.name == "Shapes") | .classes) += ["5C3E0000A001"]
| (.logical.categories[] | select(.name == "Shapes") | .classes[] | select(.name == "TShape") | .attributes) += [{
    id: "5C3E0000A003", name: "FHeight", type: "Integer", init: "", export: "PrivateAccess", static: false,
    derived: false, containment: "Unspecified", stereotype: "", doc: "", props: {}}]
| (.logical.categories[] | select(.name == "Shapes") | .classes[] | select(.name == "TShape") | .operations) += [{
    id: "5C3E0000A004", name: "Resize", returnType: "", export: "PublicAccess", stereotype: "",
    doc: "Scales the shape by the factor.", props: {},
    params: [{id: "5C3E0000A005", name: "Factor", type: "Double", default: "", stereotype: "", doc: "",
              props: {"Delphi": {"Mode": "const"}}}]}]
