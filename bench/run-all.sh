#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vatrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every benchmark, one after another (they would disturb each other side by side), offscreen and
# then, for those that measure what a display costs, on a virtual X display (xvfb-run, with
# Mesa's OpenGL as on a desktop without a graphics card's driver); then one table of every figure
# the project tracks: ours against its reference, the ratio, the goal. Takes about half an hour:
# 200 windows four times, five rounds of 200 twice, and seven minutes of CPU time measured.
# Usage: bench/run-all.sh [--no-build] [build directory]   (build; JOBS sets the build's jobs)
set -u

build_first=yes
if [ "${1:-}" = "--no-build" ]; then
    build_first=no
    shift
fi
build=${1:-build}
bin=$build/bin
benchmarks="bench-browser bench-magic-scan bench-online-list bench-extra-windows bench-extra-windows-soak
            bench-idle-cpu bench-bare-engine bench-chat-capture
            bench-chat-journal bench-journal-start bench-keyring-login"
# Run again on the display, with --xcb.
display_benchmarks="bench-extra-windows bench-bare-engine"

if [ "$build_first" = yes ]; then
    # shellcheck disable=SC2086 # one target a word
    cmake --build "$build" -j "${JOBS:-2}" --target $benchmarks || exit 1
fi

figures=$(mktemp)
output=$(mktemp)
trap 'rm -f "$figures" "$output"' EXIT
failed=""

# run <name> <command...>: runs a benchmark, shows its lines and keeps its figures.
run() {
    name=$1
    shift
    echo "== $name"
    "$@" >"$output" 2>/dev/null
    status=$?
    grep -v '^figure	' "$output"
    grep '^figure	' "$output" >>"$figures"
    if [ "$status" -ne 0 ]; then
        echo "$name failed ($status)"
        failed="$failed $name"
    fi
}

for benchmark in $benchmarks; do
    run "$benchmark" "$bin/$benchmark"
done
if command -v xvfb-run >/dev/null; then
    for benchmark in $display_benchmarks; do
        run "$benchmark --xcb" xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/$benchmark" --xcb
    done
else
    echo "xvfb-run is missing (Debian's xvfb, which scripts/setup.sh installs): no figures on a display"
    failed="$failed display"
fi

echo
awk -F '\t' '
    BEGIN { format = "%-66s %15s %15s %6s %16s %4s\n" }
    NR == 1 { printf format, "figure", "ours", "reference", "ratio", "goal", "met" }
    { printf format, $2, $3, $4, $5, $6, $7 }
' "$figures"
[ -z "$failed" ] || { echo "failed:$failed"; exit 1; }
