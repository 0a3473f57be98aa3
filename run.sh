#!/usr/bin/env bash
# Installs what is missing, builds the program and its installation tree, and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./cmake/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)"
host="build/release/stage/bin/ZethHost"
if [ -x "$host" ]; then
  exec "$host" "$@"
fi
echo "Built the libraries, the calculation and text modules and the data files into build/release/stage."
echo "The program window is not part of this build yet, so there is nothing to start."
