#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, address and
# undefined-behaviour sanitizers), seeds their corpora and runs each target
# for SECONDS on its corpus. Fails on any crash, sanitizer report, hang
# (-timeout), excessive allocation, or an exception other than the documented
# content errors (the targets catch only those).
#   scripts/fuzz.sh [SECONDS] [TARGET...]    default: 20 s, every target
# Targets run side by side, one per core (at most 6; FUZZ_JOBS=N to choose).
# Corpora grow in build/fuzz/corpus/<target>; findings (the input that failed)
# land in build/fuzz/findings/<target>/, logs in build/fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
bash scripts/install-deps.sh
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ "$jobs" -gt 6 ] && [ -z "${FUZZ_JOBS:-}" ] && jobs=6  # a shared machine: leave cores to the others
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
bash scripts/fuzz-seed.sh build/fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

run() {  # run TARGET: one target for $seconds; its exit status is the result
  local t=$1 dict=fuzz/json.dict
  case $t in png*) dict=fuzz/png.dict ;; esac
  mkdir -p "build/fuzz/findings/$t" build/fuzz/logs
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -dict="$dict" -artifact_prefix="build/fuzz/findings/$t/" "build/fuzz/corpus/$t" \
    >"build/fuzz/logs/$t.log" 2>&1
}
export -f run
export seconds
# The targets keep the files they hand to loaders in a folder of their own.
export TMPDIR=$PWD/build/fuzz/tmp
rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"

echo "== fuzzing ${#targets[@]} targets for ${seconds} s each, $jobs at a time =="
failed=()
pids=()
names=()
for t in "${targets[@]}"; do
  run "$t" & pids+=($!); names+=("$t")
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed+=("${names[0]}")
    pids=("${pids[@]:1}"); names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do wait "${pids[$i]}" || failed+=("${names[$i]}"); done

for t in "${targets[@]}"; do
  summary=$(grep -E "^#[0-9]+.*DONE" "build/fuzz/logs/$t.log" | tail -1 || true)
  printf '%-20s %s\n' "$t" "${summary:-(no summary: see build/fuzz/logs/$t.log)}"
done
if [ ${#failed[@]} -ne 0 ]; then
  for t in "${failed[@]}"; do
    echo "== $t FAILED =="
    grep -E "ERROR|runtime error|terminate|Test unit written|SUMMARY|==[0-9]+==" "build/fuzz/logs/$t.log" | head -20
  done
  exit 1
fi
rm -rf "$TMPDIR"
echo "== no findings =="
