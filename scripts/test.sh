#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vatrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up, builds and runs the whole test suite; ends with CTest's summary. The long
# runs (label "long") are left out unless CTest arguments are given: `scripts/test.sh -L long`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ "$#" -eq 0 ]; then
  set -- -LE long
fi
ctest --test-dir build --output-on-failure --timeout 300 "$@"
