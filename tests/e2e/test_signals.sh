# SIGHUP (the terminal closed) and SIGQUIT end the game as SIGTERM does: the whole shutdown
# with its seven lines and status 0. Sent while the question box shows, the box is not left
# on the screen with no game behind it: the game waits for the answer, then ends the same way.
source "$(dirname "$0")/lib.sh"
e2e_start

cp -r "$APP" "$WORK/app"
APP=$WORK/app

game_pid() { pgrep -P "${PIDS[-1]}" -x zephra; }

for sig in HUP QUIT; do
  start_game
  answer_question Escape
  find_window "3D Zephra" 20 > /dev/null || fail "no window captioned 3D Zephra"
  sleep 1
  kill -s "$sig" "$(game_pid)"
  wait_for_exit 20
  [ "$(cat "$WORK/zephra.status")" = 0 ] || fail "SIG$sig: exit status $(cat "$WORK/zephra.status")"
  expect_normal_log
  echo "SIG$sig while playing: seven lines, status 0"
done

start_game
box=$(find_window Options 20) || fail "the question box did not appear"
kill -s HUP "$(game_pid)"
sleep 0.5
game_pid > /dev/null || fail "SIGHUP at the question ended the game and left its box behind"
xdotool key --window "$box" Escape
wait_for_exit 20
[ "$(cat "$WORK/zephra.status")" = 0 ] || fail "SIGHUP at the question: exit status $(cat "$WORK/zephra.status")"
expect_normal_log
! find_window Options 1 > /dev/null || fail "a question box is left on the screen"
echo "SIGHUP at the question: the box stayed with the game, then seven lines, status 0"
