#!/bin/sh
# Runs a test that needs an X display on a virtual screen of its own, so that no other test
# running at the same time draws on it or covers its windows, and ends that screen afterwards.
# The server picks a free display number itself (-displayfd): a socket that is taken makes it try
# the next number, so any number of these can start at once. ZETH_TEST_DISPLAY=:N runs the test on
# that display instead (to watch it on a screen of one's own).
if [ -n "${ZETH_TEST_DISPLAY:-}" ]; then
  DISPLAY=$ZETH_TEST_DISPLAY exec "$@"
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/zeth-display.XXXXXX") || exit 1
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The server writes its display number to descriptor 3 once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb_pid=$!
# A loaded machine may take a while to start the server; one that ends early has failed.
tries=0
until grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null; do
  if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$tries" -ge 600 ]; then
    echo "with-display.sh: no virtual X screen could be started" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.1
done
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
unset XAUTHORITY

"$@"
status=$?
exit "$status"
