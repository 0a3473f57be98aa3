#!/usr/bin/env bash
# Makes the README's picture of the main window: starts the program on a virtual X screen for a
# fresh user, waits until the main window is there and saves a picture of the screen.
# Usage: tools/screenshot.sh [BUILD_DIR] [OUT.png]   (build/release and docs/main-window.png)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=${2:-docs/main-window.png}
stage="$build/stage"
# run.sh builds only the program; the picture tool is a developer tool of its own.
cmake --build "$build" --target zeth_screengrab >/dev/null
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
export ZETH_MESSAGE_BOXES=stderr
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$(dirname "$out")"
"$stage/bin/zeth_regsvr" "$stage/lib/ZethCalcX.so"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1/bin/ZethHost" & host=$!
  for _ in $(seq 600); do
    xwininfo -root -tree | grep -q "\"unnamed.zeth - Zeth Design Software\"" && break
    sleep 0.1
  done
  sleep 1
  "$1/bin/zeth_screengrab" "$2" 960
  kill "$host"' _ "$stage" "$out"
echo "$out"
