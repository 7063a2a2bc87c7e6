# Full screen hands the desktop back: after a normal run, and after a run that failed at
# start-up (a broken bitmap in the application folder) and was closed from its idle window,
# the screen is at its own 1024x768 again. The question box closed by the window manager,
# with neither button pressed, counts as Yes.
source "$(dirname "$0")/lib.sh"
e2e_start

# A private application folder, so that a data file can be broken without touching the build's.
cp -r "$APP" "$WORK/app"
APP=$WORK/app

start_game
box=$(find_window Options 20) || fail "the question box did not appear"
sleep 0.3
close_window "$box"
await_full_screen
sleep 0.3
[ ! -f "$WORK/zephra.status" ] || fail "the game ended by itself"
xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
wait_for_exit 20
[ "$(cat "$WORK/zephra.status")" = 0 ] || fail "exit status $(cat "$WORK/zephra.status")"
expect_normal_log
expect_desktop_back "after a normal run"
echo "question box closed: full screen, then the desktop back at 1024x768, log ok"

printf 'not a bitmap' > "$APP/Graphics/Shot.bmp"
start_game
answer_question Return
await_full_screen
trap_line='There was a problem in the Main_Loop subroutine'
for _ in $(seq 100); do grep -q "$trap_line" "$APP/Debug.txt" 2> /dev/null && break; sleep 0.1; done
printf '%s\r\n' "$trap_line" | cmp -s - "$APP/Debug.txt" || fail "Debug.txt is not the trap's one line"
[ ! -f "$WORK/zephra.status" ] || fail "the failed run did not wait in its idle window"
close_window "$win"
wait_for_exit 20
expect_desktop_back "after a failed start-up"
echo "broken bitmap: the trap's line, closed from the idle window, the desktop back at 1024x768"
