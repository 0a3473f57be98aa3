#!/usr/bin/env bash
# Installs what is missing, builds everything once with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (the same build also carries the libFuzzer instrumentation, so the
# fuzz targets reuse the tested libraries), runs the fuzz targets for a time shared out by the
# machine's cores, then every test (each one needing a display on a virtual X screen of its own),
# and prints how long each stage took.
set -euo pipefail
cd "$(dirname "$0")"

stages=()
stage_start=$SECONDS
end_stage() {
  stages+=("$(printf '%-10s %4d s' "$1" $((SECONDS - stage_start)))")
  stage_start=$SECONDS
}
print_stages() {
  echo "Time per stage:"
  for s in "${stages[@]}"; do echo "  $s"; done
  echo "  total      $SECONDS s"
}
trap print_stages EXIT

./cmake/deps.sh
end_stage deps

jobs=$(nproc)
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
flags="-O1 -gline-tables-only"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
      -DZETH_SANITIZE=ON -DZETH_FUZZ=ON -DZETH_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"
end_stage build

# Fuzz targets: at most one per core at a time; together they get about ZETH_FUZZ_SECONDS of
# wall time (default 90), each between 10 and 60 seconds.
fuzzers=()
if [ -d build/test/fuzz ]; then
  for f in build/test/fuzz/*; do
    [ -f "$f" ] && [ -x "$f" ] && fuzzers+=("$f")
  done
fi
fuzz_failed=0
if ((${#fuzzers[@]})); then
  budget=${ZETH_FUZZ_SECONDS:-90}
  per=$((budget * jobs / ${#fuzzers[@]}))
  ((per < 10)) && per=10
  ((per > 60)) && per=60
  run_fuzzer() {
    local f=$1 name
    name=$(basename "$f")
    mkdir -p "build/test/fuzz/corpus/$name" "build/test/fuzz/artifacts/$name"
    # shellcheck disable=SC2046
    # -timeout fails an input that runs for more than 20 s; the outer timeout stops a target that
    # does not stop by itself, so a hang shows as a failure instead of eating the run's time.
    if timeout -k 10 $((per + 60)) "$f" -max_total_time="$per" -timeout=20 -rss_limit_mb=2048 -print_final_stats=0 \
         -artifact_prefix="build/test/fuzz/artifacts/$name/" "build/test/fuzz/corpus/$name" \
         $(cat "build/test/fuzz/$name.seeds" 2>/dev/null || true) >"build/test/fuzz/$name.log" 2>&1; then
      echo "fuzz $name: no crash in ${per}s"
    else
      echo "fuzz $name: FAILED, see build/test/fuzz/$name.log"
      tail -n 40 "build/test/fuzz/$name.log"
      return 1
    fi
  }
  pids=()
  for f in "${fuzzers[@]}"; do
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n || fuzz_failed=1; done
    run_fuzzer "$f" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || fuzz_failed=1; done
fi
end_stage fuzz

# Every test binary that needs an X display starts a virtual screen of its own
# (cmake/with-display.sh), so tests running side by side never draw on one another's screen; widget
# tests without OpenGL use Qt's offscreen platform (set per test).
tests_failed=0
# A test that runs for more than five minutes has hung; it fails instead of holding up the run.
(cd build/test && ctest --output-on-failure --timeout 300 -j "$jobs") || tests_failed=1
end_stage tests

# With ZETH_GCC_CHECK=1 (the CI sets it) also the gcc Release build of everything, tests and
# benchmarks included, with warnings as errors: the compiler and flags run.sh builds the program
# with, so its build stays as free of warnings as this one. Off by default: it costs about as much
# as the build above.
gcc_failed=0
if [ "${ZETH_GCC_CHECK:-0}" = 1 ]; then
  cmake -S . -B build/gcc -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DZETH_WERROR=ON -DZETH_UNITY=ON >/dev/null
  cmake --build build/gcc -j "$jobs" || gcc_failed=1
  end_stage gcc
fi

((tests_failed == 0 && fuzz_failed == 0 && gcc_failed == 0))
