# A window laid over the game's and taken away again: the game shows its whole scene in the
# part it uncovers at once, although a still camera leaves most of the picture unchanged from
# frame to frame (the window's picture is lost where it was covered, not only where it changes).
source "$(dirname "$0")/lib.sh"
e2e_start

start_game
answer_question Escape
win=$(find_window "3D Zephra" 20) || fail "no window captioned 3D Zephra"
mean_level() { import -window "$win" bmp:- 2> /dev/null | convert - -format '%[fx:int(255*mean)]' info:; }
sleep 1
seen=$(mean_level)
"$TOOLS/x_send" cover "$win" 300
sleep 0.3
shown=$(mean_level)
[ "$shown" -ge 30 ] && [ $((shown - seen)) -le 10 ] && [ $((seen - shown)) -le 10 ] ||
  fail "uncovered the window's mean level is $shown, against $seen before it was covered"
close_window "$win"
wait_for_exit 20
[ "$(cat "$WORK/zephra.status")" = 0 ] || fail "exit status $(cat "$WORK/zephra.status")"
expect_normal_log
echo "covered and uncovered: mean level $seen before, $shown after, log ok"
