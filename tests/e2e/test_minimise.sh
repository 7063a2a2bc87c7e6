# Minimised, the game goes on undrawn and still ends with the seven lines; shown again, its
# picture is back at once: the scene, not the black of a window nobody has drawn in since.
source "$(dirname "$0")/lib.sh"
e2e_start

start_game
answer_question Escape
win=$(find_window "3D Zephra" 20) || fail "no window captioned 3D Zephra"
map_state() { xwininfo -id "$win" | awk '/Map State:/ {print $3}'; }
await_map_state() {
  for _ in $(seq 50); do
    [ "$(map_state)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
sleep 1
seen=$(window_level "$win")
xdotool windowminimize "$win"
await_map_state IsUnMapped || fail "the window is still $(map_state) once minimised"
sleep 1
[ ! -f "$WORK/zephra.status" ] || fail "the game ended while minimised"
xdotool windowactivate "$win" 2> /dev/null || xdotool windowmap "$win"
await_map_state IsViewable || fail "the window is still $(map_state) once shown again"
sleep 0.3
expect_scene_again "$win" "$seen" "minimised and shown again"
close_window "$win"
wait_for_exit 20
[ "$(cat "$WORK/zephra.status")" = 0 ] || fail "exit status $(cat "$WORK/zephra.status")"
expect_normal_log
echo "minimised and shown again: mean level $seen before, $level after, log ok"
