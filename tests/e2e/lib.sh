# Shared helpers for the end-to-end tests: a private X server with a window manager, finding
# windows, answering the question box, closing windows as a close box does.
# Usage: source lib.sh; e2e_start; ...; (cleanup runs on exit).
set -eEuo pipefail

APP=${1:?usage: test.sh APPDIR}
TOOLS=$(cd "$APP/../tests" && pwd)
WORK=$(mktemp -d /tmp/zephra-e2e.XXXXXX)
PIDS=()

e2e_cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap e2e_cleanup EXIT
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

fail() {
  echo "FAIL: $*" >&2
  [ -f "$WORK/zephra.err" ] && sed 's/^/  zephra: /' "$WORK/zephra.err" >&2
  exit 1
}

# Starts Xvfb on a free display with a 640x480 mode available, and openbox.
e2e_start() {
  local n
  for n in $(seq 90 140); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break
  done
  export DISPLAY=:$n
  Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp -noreset > "$WORK/xvfb.log" 2>&1 &
  PIDS+=($!)
  for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo > /dev/null 2>&1 || fail "Xvfb did not start"
  xrandr --newmode 640x480_e2e 25.175 640 656 752 800 480 490 492 525 > /dev/null 2>&1 || true
  xrandr --addmode screen 640x480_e2e > /dev/null 2>&1 || true
  # No sound card here: SDL's silent driver stands in for one.
  export SDL_AUDIODRIVER=dummy
  export XDG_RUNTIME_DIR=$WORK/xdg
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  openbox > "$WORK/openbox.log" 2>&1 &
  PIDS+=($!)
  sleep 0.5
}

# Prints the id of the top-level window with this exact name, waiting up to $2 seconds.
find_window() {
  local name=$1 limit=${2:-15} id
  for _ in $(seq $((limit * 10))); do
    # awk reads to the end: leaving early would kill xwininfo with SIGPIPE and fail the pipeline.
    id=$(xwininfo -root -tree 2>/dev/null | awk -v n="\"$name\":" 'index($0, " " n " ") && !id {id = $1} END {print id}')
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Starts the game in the background; its exit status lands in $WORK/zephra.status.
start_game() {
  rm -f "$APP/Debug.txt" "$WORK/zephra.status"
  ( status=0; "$APP/zephra" > "$WORK/zephra.out" 2> "$WORK/zephra.err" || status=$?; echo $status > "$WORK/zephra.status" ) &
  PIDS+=($!)
}

# Answers the "Options" question: Return = Yes, Escape = No.
answer_question() {
  local box
  box=$(find_window Options 20) || fail "the question box did not appear"
  sleep 0.3
  xdotool key --window "$box" "$1"
}

# Waits for the game's full-screen window and the switch to the 640x480 mode; sets win to the
# window's id.
await_full_screen() {
  win=$(find_window "3D Zephra" 20) || fail "no full-screen window"
  await_screen 640x480 10 || fail "the screen is $screen in full screen, not 640x480"
}

# Waits up to $2 seconds for the screen to measure $1 (WIDTHxHEIGHT); leaves its size in screen.
await_screen() {
  for _ in $(seq $(($2 * 10))); do
    screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
    [ "$screen" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

wait_for_exit() {
  for _ in $(seq $((${1:-20} * 10))); do
    [ -f "$WORK/zephra.status" ] && return 0
    sleep 0.1
  done
  fail "the game did not end"
}

close_window() { "$TOOLS/x_send" close "$1"; }

# The mean level (0-255) of what window $1 shows on the screen.
window_level() { import -window "$1" bmp:- 2> /dev/null | convert - -format '%[fx:int(255*mean)]' info:; }

# Fails unless window $1 shows the scene again: not black, and within 10 of $2, its level before
# what $3 says happened. Leaves the level in $level.
expect_scene_again() {
  level=$(window_level "$1")
  [ "$level" -ge 30 ] && [ $((level - $2)) -le 10 ] && [ $(($2 - level)) -le 10 ] ||
    fail "$3, the window's mean level is $level, against $2 before"
}

# Checks that Debug.txt (the application folder's, or the file given) holds exactly the seven
# lines of a normal run, each ended by CR LF.
expect_normal_log() {
  local log=${1:-$APP/Debug.txt}
  printf 'Game Loop exit success\r\nGame Shutdown success\r\nDirectShow Shutdown success\r\nDirectSound Shutdown success\r\nDirectInput Shutdown success\r\nDirectX8 shutdown success\r\nUnloading of frmMain success\r\n' > "$WORK/expected.log"
  cmp -s "$WORK/expected.log" "$log" || { od -c "$log" | head -20 >&2; fail "Debug.txt is not the seven lines of a normal run"; }
}

# Checks that the screen is back at the desktop's 1024x768 once the game has ended.
expect_desktop_back() {
  await_screen 1024x768 2 || fail "$1: the screen stayed at $screen, not the desktop's 1024x768"
}
