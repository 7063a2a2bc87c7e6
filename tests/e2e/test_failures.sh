# Runs that fail end with status 1, so that a launcher or a script can tell: a missing texture
# (the trap's line, then the idle window until it is closed), a log of an earlier run that
# cannot be cleared, and an application folder moved away during a full-screen run (no line can
# be written: the program ends at once, says why, and gives the screen its mode back).
source "$(dirname "$0")/lib.sh"
e2e_start

cp -r "$APP" "$WORK/app"
APP=$WORK/app

status() { cat "$WORK/zephra.status"; }

mv "$APP/Graphics/Shot.bmp" "$WORK/Shot.bmp"
start_game
answer_question Escape
win=$(find_window "3D Zephra" 20) || fail "no window captioned 3D Zephra"
sleep 1
[ ! -f "$WORK/zephra.status" ] || fail "the failed run did not wait for its window to be closed"
printf 'There was a problem in the Main_Loop subroutine\r\n' | cmp -s - "$APP/Debug.txt" || fail "Debug.txt is not the trap's line"
close_window "$win"
wait_for_exit 20
[ "$(status)" = 1 ] || fail "missing texture: exit status $(status), not 1"
mv "$WORK/Shot.bmp" "$APP/Graphics/Shot.bmp"
echo "missing texture: trap line, idle window, status 1"

start_game
mkdir -p "$APP/Debug.txt/kept"
answer_question Escape
wait_for_exit 20
[ "$(status)" = 1 ] || fail "log not cleared: exit status $(status), not 1"
grep -q "Debug.txt" "$WORK/zephra.err" || fail "standard error does not name Debug.txt"
[ -d "$APP/Debug.txt/kept" ] || fail "the folder in the way was touched"
rm -r "$APP/Debug.txt"
echo "log not cleared: '$(head -1 "$WORK/zephra.err")', status 1"

start_game
answer_question Return
await_full_screen
sleep 0.5
mv "$APP" "$WORK/moved"
close_window "$win"
wait_for_exit 20
[ "$(status)" = 1 ] || fail "folder moved: exit status $(status), not 1"
grep -q "Debug.txt" "$WORK/zephra.err" || fail "standard error does not name Debug.txt"
screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
[ "$screen" = 1024x768 ] || fail "the screen stayed at $screen"
echo "folder moved: '$(tail -1 "$WORK/zephra.err")', screen $screen, status 1"
