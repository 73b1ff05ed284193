#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers) into
# build-fuzz/ and runs each for a given time over seeds taken from the tests' fixtures and examples/.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (default: 60 seconds each; all three targets)
#
# Targets: fuzz_tokens (the scanner writing its tokens back), fuzz_parser (the parser writing the
# unit back), fuzz_model_reader (the model file reader). Each runs on one core, one after another,
# unless FUZZ_PARALLEL=1 runs them side by side. Findings go to build-fuzz/findings/TARGET/, the
# growing corpus to build-fuzz/corpus/TARGET/, the log of each run to build-fuzz/TARGET.log.
# Not part of CI: the fuzzers run for as long as they are given.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_tokens fuzz_parser fuzz_model_reader)

# clang with libFuzzer's runtime (Debian's clang and libclang-rt-dev), and what the build needs.
need=()
command -v clang >/dev/null 2>&1 && command -v clang++ >/dev/null 2>&1 || need+=(clang)
if ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 &&
   ! ls /usr/lib/llvm-*/lib/clang/*/lib/*/libclang_rt.fuzzer.a >/dev/null 2>&1; then
  need+=(libclang-rt-dev)
fi
if [ ${#need[@]} -gt 0 ]; then
  sudo_=()
  [ "$(id -u)" -eq 0 ] || sudo_=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_[@]}" apt-get update -q
  "${sudo_[@]}" apt-get install -y -q --no-install-recommends "${need[@]}"
fi
bash scripts/install-deps.sh

dir=build-fuzz
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARNWICK_SANITIZE=ON -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF
fi
cmake --build "$dir" -j "${FUZZ_BUILD_JOBS:-4}" --target "${targets[@]}"

# Seeds: the Delphi texts and model files the tests and examples hold, and those of a folder of
# one's own named by FUZZ_EXTRA_SEEDS (never committed).
seeds() {
  local folders=(tests examples)
  [ -z "${FUZZ_EXTRA_SEEDS:-}" ] || folders+=("$FUZZ_EXTRA_SEEDS")
  case "$1" in
    fuzz_model_reader) find "${folders[@]}" -type f -name '*.json' -size -64k ;;
    *) find "${folders[@]}" -type f \( -iname '*.pas' -o -iname '*.dpr' -o -iname '*.dpk' -o -iname '*.inc' \) -size -64k ;;
  esac
}

# The copies each run writes go to memory where the machine has it (fsync on a disk slows every run).
[ -n "${TMPDIR:-}" ] || { [ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm; } || true
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run() {
  local target=$1
  local corpus=$dir/corpus/$target findings=$dir/findings/$target
  mkdir -p "$corpus" "$findings"
  seeds "$target" | while read -r f; do cp -n "$f" "$corpus/$(echo "$f" | tr '/' '_')"; done
  echo "== $target: $seconds s (log $dir/$target.log)"
  local rc=0
  "$dir/bin/$target" "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=30 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$findings/" >"$dir/$target.log" 2>&1 || rc=$?
  grep -E '^#[0-9]+.*(DONE|pulse)|stat::number_of_executed_units|cov:' "$dir/$target.log" | tail -2
  [ $rc -eq 0 ] || echo "$target: FINDING (exit $rc), see $dir/$target.log and $findings/"
  return $rc
}

status=0
if [ "${FUZZ_PARALLEL:-0}" = 1 ]; then
  pids=()
  for t in "${targets[@]}"; do run "$t" & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
else
  for t in "${targets[@]}"; do run "$t" || status=1; done
fi
exit $status
