#!/usr/bin/env bash
# Installs the build into a temporary prefix, validates both desktop entries and their
# icons, and starts each installed program on an X server (DISPLAY, or a private Xvfb when
# there is none), finds its window by the class its entry names and closes it from the
# title bar; Merlo must write its settings file beside the installed program.
#   install_test.sh BUILD_DIR CLOSE_WINDOW
# Exit status 77: something it needs is missing (skipped), unless MERLO_REQUIRE_ALL is set.
set -uo pipefail
build=$1
close_window=$2
work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }
need() {
  command -v "$1" > /dev/null && return
  if [ -n "${MERLO_REQUIRE_ALL:-}" ] && [ "${MERLO_REQUIRE_ALL}" != 0 ]; then fail "missing: $2"; fi
  echo "SKIPPED: $2"
  exit 77
}
need desktop-file-validate "needs desktop-file-validate (Debian package desktop-file-utils)"
need xdotool "needs xdotool to find the programs' windows"

# A prefix with a space in its name: the entries must quote the programs' paths.
prefix="$work/my prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
bin="$prefix/bin"
for f in "$bin/merlo" "$bin/thumbsmith"; do [ -x "$f" ] || fail "$f is not installed"; done
[ -f "$bin/Merlo.hlp" ] || fail "Merlo.hlp is not beside merlo"

# Each entry: valid, starting the installed program by its full path, with its icon in the
# hicolor theme and the program's window class.
for p in merlo thumbsmith; do
  entry="$prefix/share/applications/$p.desktop"
  [ -f "$entry" ] || fail "$entry is not installed"
  desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"
  grep -qx "Exec=\"$bin/$p\"" "$entry" || fail "$entry: $(grep '^Exec=' "$entry") does not start $bin/$p"
  grep -qx "Icon=$p" "$entry" || fail "$entry names no icon $p"
  grep -qx "StartupWMClass=$p" "$entry" || fail "$entry: StartupWMClass is not $p"
  grep -q '^Name\[ja\]=.' "$entry" && grep -q '^Comment\[ja\]=.' "$entry" || fail "$entry has no Japanese name and comment"
  for size in 32 64; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/$p.png"
    [ -f "$icon" ] || fail "$icon is not installed"
    # A PNG of that size in RGBA (the signature, then IHDR's width, height, depth and colour type).
    header=$(od -An -tx1 -N26 "$icon" | tr -d ' \n')
    printf -v want '89504e470d0a1a0a0000000d49484452%08x%08x0806' "$size" "$size"
    [ "$header" = "$want" ] || fail "$icon is not a ${size}x$size RGBA PNG"
  done
done

if [ -z "${DISPLAY:-}" ]; then
  need Xvfb "needs an X server: DISPLAY or Xvfb (Debian package xvfb)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
  xvfb_pid=$!
  for ((tries = 0; ; ++tries)); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2> /dev/null && [ "$tries" -lt 600 ] || fail "Xvfb did not start"
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$work/display")"
fi
export QT_QPA_PLATFORM=xcb

# Starts an installed program, waits for its window (class $2, shown), closes it from the
# title bar and waits for the program to end well.
run_and_close() {
  local program=$1 class=$2
  (cd "$work" && exec "$program") > "$work/$class.out" 2>&1 &
  program_pid=$!
  local window
  window=$(timeout 60 xdotool search --sync --onlyvisible --class "^$class\$" | head -n1) \
    || { cat "$work/$class.out"; fail "no window of class $class from $program"; }
  "$close_window" "$window" || fail "could not close the window of $program"
  local status=0
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" -eq 0 ] || { cat "$work/$class.out"; fail "$program ended with status $status"; }
}

# Merlo on a root folder of one picture folder: the settings file lies beside the program,
# and the program writes it back there at exit.
mkdir -p "$work/Pictures/2025"
printf '[Setting]\nLoadSetPath=%s\n' "$work/Pictures" > "$bin/merlo.ini"
run_and_close "$bin/merlo" merlo
grep -q '^Caption=' "$bin/merlo.ini" || fail "merlo did not write its settings beside itself: $(cat "$bin/merlo.ini")"
run_and_close "$bin/thumbsmith" thumbsmith
echo "installed, validated, started and closed: merlo and thumbsmith"
