#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vatrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up, builds and starts Vatrel against the local game world, with a demo
# configuration of its own (build/demo/config): pick "Вход" → "Ann" to play. The player's own
# configuration beside build/bin/vatrel is never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Only what this run starts: the tests and benchmarks are scripts/test.sh's to build.
scripts/build.sh vatrel vatrel-gamesim vatrel-demo-config

port=18080
demo=build/demo
mkdir -p "$demo"
build/bin/vatrel-demo-config "$demo/config" "$port"
# The program keeps its configuration beside its executable, so the demo runs a copy of its own.
cp -f build/bin/vatrel "$demo/vatrel"
# The spelling dictionaries are looked for beside the executable.
ln -sfn ../bin/qtwebengine_dictionaries "$demo/qtwebengine_dictionaries"

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }

world=""
if port_open; then
  echo "run.sh: port $port is in use; taking it for the local game world already running" >&2
else
  # The demo world: injured players whose traumas come and go, for the autodoc to find.
  build/bin/vatrel-gamesim --port "$port" --scenario tools/demo/world.json &
  world=$!
  trap 'kill "$world" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    port_open && break
    kill -0 "$world" 2>/dev/null || { echo "run.sh: the local game world did not start" >&2; exit 1; }
    sleep 0.1
  done
fi
# Chromium will not run as root with its sandbox on. This run plays against the local world
# only, so as root it goes without the sandbox, for the program alone; anyone else keeps it.
if [ "$(id -u)" -eq 0 ]; then
  echo "run.sh: running as root: Chromium's sandbox is off for this run (QTWEBENGINE_DISABLE_SANDBOX=1)" >&2
  QTWEBENGINE_DISABLE_SANDBOX=1 "$demo/vatrel" "$@"
else
  "$demo/vatrel" "$@"
fi
