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
