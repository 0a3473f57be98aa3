#!/bin/sh
# Runs a test that needs an X display: on the one that is set, else on a fresh virtual screen.
if [ -n "$DISPLAY" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x800x24" "$@"
