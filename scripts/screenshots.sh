#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vatrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the user guide's screenshots (docs/images/) of the real program playing the demo world,
# in a virtual display of its own: run it again whenever the window changes. The demo's
# configuration lives in a temporary directory that goes at the end; docs/ gets only the PNGs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

images=docs/images
mkdir -p "$images"
work=$(mktemp -d "${TMPDIR:-/tmp}/vatrel-screenshots.XXXXXX")
pids=()
cleanup() {
  # Newest first: the program before the display it draws on and the world it plays.
  local i pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

say() { echo "screenshots.sh: $*" >&2; }
fail() {
  say "$*"
  [ -s "$work/vatrel.log" ] && tail -n 20 "$work/vatrel.log" >&2
  exit 1
}

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# The world on 18080 when that is free, else on the first free port after it: a world someone
# else runs there may not be the demo's.
port=18080
while port_open "$port"; do
  port=$((port + 1))
  [ "$port" -lt 18180 ] || fail "no free port from 18080 to 18179"
done
build/bin/vatrel-gamesim --port "$port" --scenario tools/demo/world.json >"$work/world.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  port_open "$port" && break
  kill -0 "${pids[-1]}" 2>/dev/null || fail "the local game world did not start"
  sleep 0.1
done

# A display of our own: the first number from :90 on where Xvfb starts.
display=""
for n in $(seq 90 130); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
    pids+=("$pid")
    display=":$n"
    break
  fi
  wait "$pid" 2>/dev/null || true
done
[ -n "$display" ] || fail "Xvfb did not start on any display from :90 to :130"
export DISPLAY=$display
say "display $DISPLAY, game world on port $port"
# Title bars make the pictures look like the desktop; without a window manager they still work.
if command -v openbox >/dev/null; then
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  sleep 1
fi

# A session bus of our own with a keyring unlocked by a throwaway password, as a desktop has one:
# the pictures show the passwords kept there, and no keyring asks anything of the display.
mkdir -p "$work/keyring/data" "$work/keyring/runtime"
chmod 700 "$work/keyring/runtime"
dbus-daemon --session --nofork --print-address --address="unix:path=$work/keyring/runtime/bus" \
  >"$work/bus-address" 2>"$work/dbus.log" &
pids+=($!)
for _ in $(seq 50); do
  [ -s "$work/bus-address" ] && break
  sleep 0.1
done
[ -s "$work/bus-address" ] || fail "dbus-daemon printed no address"
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
printf 'screenshots' | XDG_DATA_HOME="$work/keyring/data" XDG_RUNTIME_DIR="$work/keyring/runtime" \
  gnome-keyring-daemon --foreground --components=secrets --unlock >"$work/keyring.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
    grep -q 'boolean true' && break
  sleep 0.1
done

# The program keeps its configuration beside its executable, so the demo runs a copy of its own.
build/bin/vatrel-demo-config "$work/config" "$port" >/dev/null
cp -f build/bin/vatrel "$work/vatrel"
# The spelling dictionaries are looked for beside the executable.
ln -sfn "$PWD/build/bin/qtwebengine_dictionaries" "$work/qtwebengine_dictionaries"
# The flooder's phrases, as the program keeps them ("fraz.vtl": five phrases, then five
# intervals; Windows-1251, CRLF). Typed into the window, Cyrillic loses letters under xdotool.
printf '%s\r\n' "Продаю меч, недорого" "Куплю щит +5, пишите в приват" "" "" "" 300 600 230 230 230 |
  iconv -f UTF-8 -t CP1251 >"$work/config/fraz.vtl"
# Two friends ("friends.vtl": a nick line and a description line each).
printf '%s\r\n' "Bob" "Лекарь, друг по клану; живёт в Песчаном городе" "Воин" "Продаёт щиты" |
  iconv -f UTF-8 -t CP1251 >"$work/config/friends.vtl"
if [ "$(id -u)" -eq 0 ]; then
  # Chromium will not run sandboxed as root; this run plays against the local world only.
  QTWEBENGINE_DISABLE_SANDBOX=1 "$work/vatrel" >"$work/vatrel.log" 2>&1 &
else
  "$work/vatrel" >"$work/vatrel.log" 2>&1 &
fi
pids+=($!)
app=${pids[-1]}

# The first visible window whose title matches, within about 30 seconds.
find_window() {
  local id
  for _ in $(seq 60); do
    kill -0 "$app" 2>/dev/null || fail "Vatrel ended"
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.5
  done
  fail "no window titled '$1'"
}

main=$(find_window '^Vatrel$')
# A fixed size and place, so that the clicks below land where the controls are.
xdotool windowsize --sync "$main" 1100 720
xdotool windowmove --sync "$main" 20 40
sleep 1

# A click at a position inside a window (its client area, without the title bar).
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep "${4:-1}"
}
key() {
  xdotool key "$1"
  sleep "${2:-1}"
}
# The main window with its frame, and everything drawn over it (panels, menus, the extra
# window, which opens inside it), cropped out of the whole screen, in 256 colours.
shot() {
  local name=$1 x y w h left=0 right=0 top=0 bottom=0 extents
  # The pointer away from the window, so that nothing is highlighted under it.
  xdotool mousemove 1279 799
  sleep 1.5
  # xwininfo tells where the client area is on the screen; xdotool's geometry mixes in the frame.
  read -r x y w h < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x, y, w, h }')
  extents=$(xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  if [ -n "$extents" ]; then
    IFS=, read -r left right top bottom <<<"$extents"
  fi
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" \
    +repage -strip +dither -colors 256 "PNG8:$images/$name.png"
  say "$images/$name.png"
}

# Window-relative positions of the controls at this size: the menu bar, the toolbar, and the
# panels that open centred over the game.
menu_login=(25 8)
menu_settings=(88 8)
toolbar_chat=(42 37)
toolbar_kits=(282 37)

# Logged in: "Вход" → "Ann".
click "$main" "${menu_login[@]}"
click "$main" 45 53 8
shot main

# The character manager: "Вход" → "Персонажи".
click "$main" "${menu_login[@]}"
click "$main" 60 30 2
shot characters
click "$main" 630 497 # "Закрыть"

# "ЧатМастер": the flooder with its phrases (not switched on), then the private flooder.
click "$main" "${toolbar_chat[@]}" 2
shot chat
click "$main" 468 269 # the tab "Приватный флудер"
shot chat-private
click "$main" 745 534 # "Закрыть"

# The autodoc (F9): switched on, it offers healing to the injured of the room; "Списки" shows
# whom it offered.
key F9 2
click "$main" 409 472 10 # "Включен"
click "$main" 513 243    # the tab "Списки"
shot autodoc
click "$main" 409 472 # "Включен" off again
click "$main" 674 532 # "Закрыть"

# "Комплекты" → "Обновить" reads the sets; the menu then lists them; "Боевой" puts one on.
click "$main" "${toolbar_kits[@]}"
click "$main" 302 60 6
click "$main" "${toolbar_kits[@]}" 1.5
shot sets
click "$main" 294 106 4
shot sets-worn

# "Настройки" → "Быстрая магия": the magic of the last main page.
click "$main" "${menu_settings[@]}"
click "$main" 126 51 2
shot quick-magic
click "$main" 636 447 # "Закрыть"

# "Настройки" → "Основные".
click "$main" "${menu_settings[@]}"
click "$main" 110 29 2
shot settings
click "$main" 669 467 # "Закрыть"

# The trader's calculator (F5): "Посчитать" with its first values, ">>" for the percentages.
key F5 2
click "$main" 487 452 # "Посчитать"
click "$main" 651 462 # ">>"
shot trader
click "$main" 567 452 # "Закрыть"

# The chat journal (F4): the lines the demo players said since the login, newest first.
key F4 2
shot journal
key F4

# "Знакомые": the right button on Bob shows his description and offers "private" and "to".
click "$main" 122 37 # "Знакомые"
xdotool mousemove --window "$main" 480 228 click 3
sleep 1
shot friends
key Escape
click "$main" 631 522 # "Закрыть"

# The game's "Инфо" opens Ann's information in an extra window, with an entry on the bar.
click "$main" 35 368 2
extra=$(find_window '^Информация о Ann$')
# Wide enough for the whole toolbar, "Вернуться" included.
xdotool windowsize --sync "$extra" 800 495
sleep 3
shot extra-windows
click "$extra" 671 21 1.5 # "Магия"
shot extra-magic
key Escape
click "$extra" 607 21 1.5 # "inf"
shot extra-inf
key Escape
# The main window again, so that its keys (F5 to F9) are its own.
xdotool windowactivate --sync "$main"
sleep 1

# The fight page ("В бой") with the blow generator (F6) after "Генерировать".
click "$main" 127 243 4
key F6 2
click "$main" 604 151 2
shot blow-generator

say "done"
