#!/usr/bin/env bash
# Each program's manual page describes what its --help lists: every long option and every
# environment variable of the usage appears in the rendered page.
# Usage: manual_test.sh PROGRAM=PAGE...
set -euo pipefail
fail=0
for pair in "$@"; do
    program=${pair%%=*}
    page=${pair#*=}
    usage=$(ZARVO_HOST=headless "$program" --help)
    text=$(MANWIDTH=250 LC_ALL=C man -l "$page" 2>/dev/null)
    for option in $(grep -oE -- '--[a-z][a-z-]*[a-z]' <<<"$usage" | sort -u); do
        grep -qF -- "$option" <<<"$text" || { echo "FAIL: $(basename "$page") does not describe $option" >&2; fail=1; }
    done
    for variable in $(grep -oE '\b(ZARVO|XDG|XSCREENSAVER|WAYLAND)_[A-Z_]+|\bDISPLAY\b' <<<"$usage" | sort -u); do
        grep -qw -- "$variable" <<<"$text" || { echo "FAIL: $(basename "$page") does not name $variable" >&2; fail=1; }
    done
done
exit $fail
