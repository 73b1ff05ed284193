#!/usr/bin/env bash
# The main job on examples/, with a registry of its own so the user's settings are not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/bin/tarnwick
export TARNWICK_REGISTRY_DIR="$PWD/build/example-registry"
rm -rf "$TARNWICK_REGISTRY_DIR"
mkdir -p "$TARNWICK_REGISTRY_DIR"
cp examples/registry/user.reg "$TARNWICK_REGISTRY_DIR/user.reg"
echo "== feature switches (examples/registry/user.reg ignores class_diagrams)"
"$bin" features
echo "== identifiers made from the model names in examples/model-names.txt"
"$bin" identifiers examples/model-names.txt
echo "== the model examples/model.json as a text tree"
"$bin" dump examples/model.json
echo "== the Delphi project examples/project parsed with the units it uses, and written back unedited"
"$bin" parse examples/project/Painter.dpr
echo "== the round trip, on a copy of examples/project in build/example-project"
work=build/example-project
rm -rf "$work"
cp -r examples/project "$work"
echo "== reverse engineering the project into a new model, build/example-project/model.json"
"$bin" reverse "$work/Painter.dpr" "$work/model.json"
"$bin" dump "$work/model.json"
echo "== the model changed as a user would in the modelling host (examples/add-square.jq):"
echo "   class TSquare derived from TShape, in category and module Shapes; TShape gets FHeight and Resize"
jq -f examples/add-square.jq "$work/model.json" > "$work/model.json.new"
mv "$work/model.json.new" "$work/model.json"
jq '.logical.categories[] | select(.name == "Shapes") | .classes[] | select(.name == "TSquare")' "$work/model.json"
echo "== the code preview of the new class, as the item editor shows it"
"$bin" preview "$work/model.json" "Logical View::Shapes::TSquare"
echo "== forward engineering the model into the code; Shapes.pas is rewritten, its old text kept in Shapes.pas~"
"$bin" forward "$work/Painter.dpr" "$work/model.json"
echo "== diff -u Shapes.pas~ Shapes.pas"
(cd "$work" && diff -u Shapes.pas~ Shapes.pas) || [ $? -eq 1 ]
echo "== Pellmark, loaded as the modelling host loads it, turns the attribute FMain into an association"
echo "   (examples/sessions/pellmark.txt on a copy of examples/sessions/pellmark-model.json)"
cp examples/sessions/pellmark-model.json "$work/pellmark-model.json"
"$bin" pellmark "$work/pellmark-model.json" examples/sessions/pellmark.txt
"$bin" dump "$work/pellmark-model.json"
echo "== the add-in, loaded as the modelling host loads it, over the model and project of the round trip:"
echo "   examples/sessions/addin.txt opens the project, updates the model from the code, makes new items"
echo "   from a context-menu entry and from the main window's popup, and renames one in the item editor"
"$bin" addin "$work/model.json" examples/sessions/addin.txt -o "$work/addin-model.json"
echo "== the new items in the saved model build/example-project/addin-model.json"
"$bin" dump "$work/addin-model.json" | grep -E 'FDepth|TNewClass'
