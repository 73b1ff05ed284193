#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh release|test
set -euo pipefail
# TARNWICK_JOBS sets how many compile jobs run at once (default: every core).
cd "$(dirname "$0")/.."
kind=${1:-release}
case "$kind" in
  release) dir=build; flags=(-DCMAKE_BUILD_TYPE=Release -DTARNWICK_SANITIZE=OFF) ;;
  test) dir=build-test; flags=(-DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON -DTARNWICK_BENCH=OFF) ;;
  *) echo "usage: scripts/build.sh release|test" >&2; exit 2 ;;
esac
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" "${generator[@]}" "${flags[@]}"
else
  cmake -S . -B "$dir" "${flags[@]}"
fi
cmake --build "$dir" -j "${TARNWICK_JOBS:-$(nproc)}"
