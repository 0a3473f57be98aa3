#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs the fuzz targets briefly, then every test.
set -euo pipefail
cd "$(dirname "$0")"
./cmake/deps.sh
jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZETH_SANITIZE=ON >/dev/null
cmake --build build/test -j "$jobs"

# Fuzz targets: clang's libFuzzer, each for a short fixed time, all at once.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZETH_FUZZ=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j "$jobs"
fuzz_seconds=${ZETH_FUZZ_SECONDS:-30}
pids=()
names=()
if [ -d build/fuzz/fuzz ]; then
  for f in build/fuzz/fuzz/*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus="build/fuzz/corpus/$name"
    mkdir -p "$corpus" "build/fuzz/artifacts/$name"
    seeds=$(cat "build/fuzz/fuzz/$name.seeds" 2>/dev/null || true)
    "$f" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -print_final_stats=0 \
         -artifact_prefix="build/fuzz/artifacts/$name/" "$corpus" $seeds \
         >"build/fuzz/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
  done
fi
fuzz_failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: no crash in ${fuzz_seconds}s"
  else
    echo "fuzz ${names[$i]}: FAILED, see build/fuzz/${names[$i]}.log"
    tail -n 40 "build/fuzz/${names[$i]}.log"
    fuzz_failed=1
  fi
done

cd build/test
ctest --output-on-failure -j "$jobs" || exit 1
exit "$fuzz_failed"
