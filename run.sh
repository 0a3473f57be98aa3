#!/usr/bin/env bash
# Installs what is missing, builds the program and its installation tree (Release, gcc),
# registers the control library for this user and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./cmake/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake --build build/release -j "$(nproc)"
stage="build/release/stage"
"$stage/bin/zeth_regsvr" "$stage/lib/ZethCalcX.so"
exec "$stage/bin/ZethHost"
