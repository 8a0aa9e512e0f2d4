#!/bin/sh
# Runs a test program on a display of its own under a window manager (openbox), which sizes
# and places the windows as a desktop does; no other test's windows share the display.
#   UnderWindowManager.sh PROGRAM [ARGS...]
set -eu
exec xvfb-run -a -s "-screen 0 1600x1200x24" sh -c '
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    # The manager is ready once it has announced itself on the root window.
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 300 ]; then echo "openbox did not start" >&2; kill "$wm"; exit 1; fi
        sleep 0.1
    done
    status=0
    TESSARON_WINDOW_MANAGER=1 "$@" || status=$?
    kill "$wm" 2>/dev/null || true
    exit "$status"
' under-window-manager "$@"
