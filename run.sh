#!/usr/bin/env bash
# Installs what is missing, builds the program and its installation tree (Release, gcc; no tests,
# benchmarks or developer tools), registers the control library for this user and starts the
# program. A second run rebuilds only what changed, and nothing when nothing did.
set -euo pipefail
cd "$(dirname "$0")"
./cmake/deps.sh
build=build/release
# Configured once; later changes of the CMake files make the build configure itself again.
if ! grep -qs '^ZETH_UNITY:BOOL=ON$' "$build/CMakeCache.txt"; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
        -DZETH_TESTS=OFF -DZETH_BENCH=OFF -DZETH_UNITY=ON >/dev/null
fi
cmake --build "$build" --target zeth_stage -j "$(nproc)"
stage="$build/stage"
"$stage/bin/zeth_regsvr" "$stage/lib/ZethCalcX.so"
exec "$stage/bin/ZethHost"
