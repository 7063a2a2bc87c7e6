# In full screen on a 1024x768 desktop, F12 saves the picture of the 640x480 mode the screen
# is in: a 640x480 bitmap showing the scene, not the desktop's size with black around it.
source "$(dirname "$0")/lib.sh"

rm -rf "$APP/Snapshots"
trap 'rm -rf "$APP/Snapshots"; e2e_cleanup' EXIT
e2e_start

start_game
answer_question Return
await_full_screen
# F12 once the scene is on the screen: the root window's picture is no longer black.
level=0
for _ in $(seq 100); do
  import -window root "$WORK/screen.bmp" 2> /dev/null &&
    level=$(convert "$WORK/screen.bmp" -format '%[fx:int(255*mean)]' info: 2> /dev/null) || level=0
  [ "$level" -gt 20 ] && break
  sleep 0.2
done
[ "$level" -gt 20 ] || fail "the scene never showed on the screen"

xdotool keydown F12; sleep 0.3; xdotool keyup F12
for _ in $(seq 100); do [ -f "$APP/Snapshots/SNAP.bmp" ] && break; sleep 0.1; done
[ -f "$APP/Snapshots/SNAP.bmp" ] || fail "F12 wrote no Snapshots/SNAP.bmp"
size=$(identify -format '%wx%h' "$APP/Snapshots/SNAP.bmp") || fail "SNAP.bmp is not a readable bitmap"
[ "$size" = 640x480 ] || fail "SNAP.bmp is $size, not the 640x480 of the full-screen mode"
# The scene fills the picture: sky and water, no black border. Each quarter has its share of light.
for quarter in 320x240+0+0 320x240+320+0 320x240+0+240 320x240+320+240; do
  mean=$(convert "$APP/Snapshots/SNAP.bmp" -crop "$quarter" -format '%[fx:int(255*mean)]' info:)
  [ "$mean" -gt 20 ] || fail "the quarter $quarter of SNAP.bmp is black (mean level $mean)"
done

xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
wait_for_exit 20
[ "$(cat "$WORK/zephra.status")" = 0 ] || fail "exit status $(cat "$WORK/zephra.status")"
expect_normal_log
echo "full screen: F12 saved $size, the scene in every quarter, log ok"
