# The keyboard is read whatever window has the focus: with another window focused, XTest key
# presses still reach the game. F12 saves the whole desktop as Snapshots/SNAP.bmp and Escape
# ends the run with the seven log lines.
source "$(dirname "$0")/lib.sh"
started=$SECONDS

# The snapshots land beside the program; start and end without any.
rm -rf "$APP/Snapshots"
trap 'rm -rf "$APP/Snapshots"; e2e_cleanup' EXIT
e2e_start
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}  # no sound card here; the sound set-up would end start-up

start_game
answer_question Escape
game=$(find_window "3D Zephra" 20) || fail "no window captioned 3D Zephra"

xmessage -title "Other program" "holds the focus" > /dev/null 2>&1 &
PIDS+=($!)
other=$(find_window "Other program" 10) || fail "the other window did not appear"
xdotool windowactivate --sync "$other" 2> /dev/null || xdotool windowfocus --sync "$other"
focused() { [ "$(xdotool getwindowfocus)" = "$(printf %d "$other")" ]; }
for _ in $(seq 20); do focused && break; sleep 0.1; done
focused || fail "the other window did not take the focus"

# Plain XTest presses go to the focused window, not to the game's.
xdotool keydown F12; sleep 0.3; xdotool keyup F12
for _ in $(seq 100); do [ -f "$APP/Snapshots/SNAP.bmp" ] && break; sleep 0.1; done
[ -f "$APP/Snapshots/SNAP.bmp" ] || fail "F12 pressed in the background wrote no Snapshots/SNAP.bmp"
sleep 0.5  # a snapshot is renamed into place only once complete, but more may follow
size=$(identify -format '%wx%h' "$APP/Snapshots/SNAP.bmp") || fail "SNAP.bmp is not a readable bitmap"
[ "$size" = 1024x768 ] || fail "SNAP.bmp is $size, not the desktop's 1024x768"
# The picture is the real desktop: the other program's window shows in it, at its place.
eval "$(xwininfo -id "$other" | awk '/Absolute upper-left X:/ {print "x=" $4} /Absolute upper-left Y:/ {print "y=" $4} /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
mean=$(convert "$APP/Snapshots/SNAP.bmp" -crop "${w}x${h}+${x}+${y}" -format '%[fx:int(255*mean)]' info:)
[ "$mean" -gt 100 ] || fail "the other window is not in the snapshot (mean level $mean at ${w}x${h}+${x}+${y})"
ls "$APP/Snapshots" | grep -qv '^SNAP[0-9]*\.bmp$' && fail "files other than snapshots: $(ls "$APP/Snapshots")"
focused || fail "the game took the focus"

xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
wait_for_exit 20
[ "$(cat "$WORK/zephra.status")" = 0 ] || fail "exit status $(cat "$WORK/zephra.status")"
expect_normal_log
echo "background keys: F12 saved $(ls "$APP/Snapshots" | wc -l) snapshot(s) of $size, Escape ended the run, log ok ($((SECONDS - started)) s)"
