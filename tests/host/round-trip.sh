#!/usr/bin/env bash
# The example's round trip on a copy of examples/project in the build folder: reverse into a new
# model, add TSquare and the members of TShape with jq, forward, and the diff must show the new
# declarations and nothing else changed.
# Usage: round-trip.sh TARNWICK TABLES SOURCE_DIR WORK_DIR
set -euo pipefail
bin=$1 tables=$2 source=$3 work=$4
rm -rf "$work"
mkdir -p "$work/registry"
cp -r "$source/examples/project" "$work/project"
export TARNWICK_REGISTRY_DIR="$work/registry"
"$bin" reverse --tables "$tables" "$work/project/Painter.dpr" "$work/project/model.json" 2>/dev/null
jq -f "$source/examples/add-square.jq" "$work/project/model.json" > "$work/model.json"
mv "$work/model.json" "$work/project/model.json"
"$bin" forward --tables "$tables" "$work/project/Painter.dpr" "$work/project/model.json" 2>/dev/null
cmp "$work/project/Drawings.pas" "$source/examples/project/Drawings.pas"
cmp "$work/project/Common/Styles.pas" "$source/examples/project/Common/Styles.pas"
cmp "$work/project/Painter.dpr" "$source/examples/project/Painter.dpr"
cmp "$work/project/Shapes.pas~" "$source/examples/project/Shapes.pas"
status=0
diff -u "$work/project/Shapes.pas~" "$work/project/Shapes.pas" > "$work/diff.txt" || status=$?
[ "$status" -eq 1 ]
cat "$work/diff.txt"
grep -q '^+type TSquare = class (TShape)$' "$work/diff.txt"
grep -q '^+    FHeight : Integer;$' "$work/diff.txt"
grep -q '^+    procedure Resize (const Factor : Double);$' "$work/diff.txt"
grep -q '^+procedure TShape.Resize (const Factor : Double);$' "$work/diff.txt"
[ "$(grep -c '^-[^-]' "$work/diff.txt" || true)" -eq 0 ]
