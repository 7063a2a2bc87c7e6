# Starts the real program and closes it with the window manager's close request many times, in
# full screen and in a window, with and without its music. Every run must end by itself with the
# seven lines of a normal run; the slowest time from the close request to the exit is printed.
# Only an exit that does not come within a generous bound fails the test, never a slow one.
source "$(dirname "$0")/lib.sh"
e2e_start

RUNS=48
LIMIT_MS=10000
MUSIC="Music/Dusklane - Skulk.mp3"

# A private application folder, so that the music can be taken away without touching the build's.
cp -r "$APP" "$WORK/app"
APP=$WORK/app

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# On a hang: where every thread of the program waits, for whoever reads the failure.
show_stacks() {
  local pid
  pid=$(pgrep -P "${PIDS[-1]}" -x zephra) || return 0
  command -v gdb > /dev/null || return 0
  gdb -p "$pid" -batch -ex 'thread apply all bt' 2>/dev/null | grep -E '^(Thread|#)' >&2 || true
}

slowest=0
slowest_run=
cut=0
times=()
for run in $(seq "$RUNS"); do
  mode=$([ $((run % 2)) = 1 ] && echo full || echo window)
  music=$([ $(((run - 1) / 2 % 2)) = 0 ] && echo with || echo without)
  what="run $run ($mode, $music music)"
  if [ "$music" = with ] && [ -f "$WORK/music.mp3" ]; then mv "$WORK/music.mp3" "$APP/$MUSIC"; fi
  if [ "$music" = without ] && [ -f "$APP/$MUSIC" ]; then mv "$APP/$MUSIC" "$WORK/music.mp3"; fi

  start_game
  if [ "$mode" = full ]; then answer_question Return; else answer_question Escape; fi
  win=$(find_window "3D Zephra" 20) || fail "$what: no window captioned 3D Zephra"
  # Closed once it runs: in full screen after the switch to 640x480, in a window a moment after it shows.
  if [ "$mode" = full ]; then
    for _ in $(seq 100); do
      [ "$(xdpyinfo | awk '/dimensions:/ {print $2}')" = 640x480 ] && break
      sleep 0.05
    done
  fi
  sleep 0.3
  [ ! -f "$WORK/zephra.status" ] || fail "$what: the game ended by itself"

  asked=$(now_ms)
  close_window "$win"
  while [ ! -f "$WORK/zephra.status" ]; do
    if [ $(($(now_ms) - asked)) -ge $LIMIT_MS ]; then
      show_stacks
      fail "$what: still running $LIMIT_MS ms after the close request"
    fi
    sleep 0.02
  done
  took=$(($(now_ms) - asked))
  times+=("$took")
  [ "$(cat "$WORK/zephra.status")" = 0 ] || fail "$what: exit status $(cat "$WORK/zephra.status")"
  expect_normal_log
  if grep -q 'did not finish' "$WORK/zephra.err"; then
    cut=$((cut + 1))
    sed "s/^/  $what: /" "$WORK/zephra.err"
  fi
  if [ "$took" -gt "$slowest" ]; then
    slowest=$took
    slowest_run=$what
  fi
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$((RUNS / 2))p")
echo "start and close: $RUNS runs, close to exit: median $median ms, slowest $slowest ms ($slowest_run);" \
  "teardown steps cut short: $cut"
