# The real program under Xvfb with a window manager: answered No it runs in a 640x480 window
# until the close box; answered Yes it runs full screen at 640x480. Both leave the seven lines.
source "$(dirname "$0")/lib.sh"
e2e_start

start_game
answer_question Escape
win=$(find_window "3D Zephra" 20) || fail "no window captioned 3D Zephra"
# The window manager frames the window and SDL fits the outer size once the frame is known.
outer() {
  local left right top bottom w h
  read -r left right top bottom < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed -n 's/.*= //; s/,//gp') || true
  eval "$(xwininfo -id "$win" | awk '/Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
  echo "$((w + ${left:-0} + ${right:-0})) $((h + ${top:-0} + ${bottom:-0}))"
}
for _ in $(seq 50); do
  read -r outer_w outer_h < <(outer) || true
  [ "${outer_w:-0}" -eq 640 ] && [ "${outer_h:-0}" -eq 480 ] && break
  sleep 0.2
done
[ "${outer_w:-0}" -eq 640 ] && [ "${outer_h:-0}" -eq 480 ] || fail "outer size ${outer_w}x${outer_h}, not 640x480"
[ ! -f "$WORK/zephra.status" ] || fail "the game ended by itself"
close_window "$win"
wait_for_exit 20
[ "$(cat "$WORK/zephra.status")" = 0 ] || fail "exit status $(cat "$WORK/zephra.status")"
expect_normal_log
echo "windowed: outer ${outer_w}x${outer_h}, closed by the close box, log ok"

start_game
answer_question Return
await_full_screen
eval "$(xwininfo -id "$win" | awk '/Absolute upper-left X:/ {print "x=" $4} /Absolute upper-left Y:/ {print "y=" $4} /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
[ "$x,$y,$w,$h" = "0,0,640,480" ] || fail "full-screen window at $x,$y size ${w}x$h"
close_window "$win"
wait_for_exit 20
[ "$(cat "$WORK/zephra.status")" = 0 ] || fail "exit status $(cat "$WORK/zephra.status")"
expect_normal_log
expect_desktop_back "after the close box"
echo "full screen: 640x480 at 0,0, log ok, the desktop back"
