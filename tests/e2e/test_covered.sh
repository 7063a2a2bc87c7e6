# A window laid over the game's and taken away again: the game shows its whole scene in the
# part it uncovers at once, although a still camera leaves most of the picture unchanged from
# frame to frame (the window's picture is lost where it was covered, not only where it changes).
source "$(dirname "$0")/lib.sh"
e2e_start

start_game
answer_question Escape
win=$(find_window "3D Zephra" 20) || fail "no window captioned 3D Zephra"
sleep 1
seen=$(window_level "$win")
"$TOOLS/x_send" cover "$win" 300
sleep 0.3
expect_scene_again "$win" "$seen" "covered and uncovered"
close_window "$win"
wait_for_exit 20
[ "$(cat "$WORK/zephra.status")" = 0 ] || fail "exit status $(cat "$WORK/zephra.status")"
expect_normal_log
echo "covered and uncovered: mean level $seen before, $level after, log ok"
