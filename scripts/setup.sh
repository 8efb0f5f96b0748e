#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vatrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that Vatrel needs to build, run and test. Idempotent: when all
# are installed it touches nothing and returns at once.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  qt6-declarative-dev qt6-webengine-dev qt6-webchannel-dev libqt6webenginecore6-bin
  # the spell checker's dictionaries, Russian and English, and the converter the build runs on them
  hunspell-ru hunspell-en-us qt6-webengine-dev-tools
  # the desktop's keyring for the characters' passwords, and a real one for the tests
  qtkeychain-qt6-dev gnome-keyring libsecret-tools
  libcpp-httplib-dev
  # the chat journal's database, and the session bus its notices travel on (a private one in tests)
  libqt6sql6-sqlite dbus-daemon
  # Qt's own dialogs in Russian
  qt6-translations-l10n
  fonts-dejavu-core
  clang-format
  xvfb xauth
  # the installed program's files and the Debian package: their checks and their build
  desktop-file-utils appstream dpkg-dev file lintian man-db
  # the guide's screenshots, made from the demo in a virtual display
  xdotool imagemagick
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "setup.sh: installing needs root; run as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${missing[@]}"
