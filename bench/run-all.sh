#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vatrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every benchmark, one after another (they would disturb each other side by side), then one
# table of every figure the project tracks: ours against its reference, the ratio, the goal.
# Takes a quarter of an hour: 200 windows twice, five rounds of 200 twice, and two minutes of
# CPU time measured.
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
            bench-idle-cpu"

if [ "$build_first" = yes ]; then
    # shellcheck disable=SC2086 # one target a word
    cmake --build "$build" -j "${JOBS:-2}" --target $benchmarks || exit 1
fi

figures=$(mktemp)
output=$(mktemp)
trap 'rm -f "$figures" "$output"' EXIT
failed=""

for benchmark in $benchmarks; do
    echo "== $benchmark"
    "$bin/$benchmark" >"$output" 2>/dev/null
    status=$?
    grep -v '^figure	' "$output"
    grep '^figure	' "$output" >>"$figures"
    if [ "$status" -ne 0 ]; then
        echo "$benchmark failed ($status)"
        failed="$failed $benchmark"
    fi
done

echo
awk -F '\t' '
    BEGIN { format = "%-56s %15s %15s %6s %16s %4s\n" }
    NR == 1 { printf format, "figure", "ours", "reference", "ratio", "goal", "met" }
    { printf format, $2, $3, $4, $5, $6, $7 }
' "$figures"
[ -z "$failed" ] || { echo "failed:$failed"; exit 1; }
