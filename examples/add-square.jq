# Adds class TSquare, derived from TShape, to the category and the module Shapes, as a user would
# in the modelling host.
(.component.modules[] | select(.name == "Shapes") | .id) as $unit
| (.logical.categories[] | select(.name == "Shapes") | .classes[] | select(.name == "TShape") | .id) as $base
| (.logical.categories[] | select(.name == "Shapes") | .classes) += [{
    id: "5C3E0000A001", name: "TSquare", stereotype: "", doc: "A square of equal sides.",
    export: "PublicAccess", props: {}, modules: [$unit], attributes: [], operations: [],
    inherits: [{id: "5C3E0000A002", name: "", class: $base, supplier: "Logical View::Shapes::TShape",
                stereotype: "", doc: "", props: {}}],
    realizes: [], dependencies: [], nested: []}]
| (.component.modules[] | select(.name == "Shapes") | .classes) += ["5C3E0000A001"]
