# The close box pressed while F12 is held, in a window: the frame of the close request still
# saves its picture (the desktop's, which needs no window of ours) and the run ends normally.
source "$(dirname "$0")/lib.sh"
e2e_start

cp -r "$APP" "$WORK/app"
APP=$WORK/app

for run in 1 2 3 4; do
  rm -rf "$APP/Snapshots"
  start_game
  answer_question Escape
  win=$(find_window "3D Zephra" 20) || fail "run $run: no window captioned 3D Zephra"
  sleep 1
  xdotool keydown F12
  sleep 0.2
  close_window "$win"
  sleep 0.3
  xdotool keyup F12
  wait_for_exit 20
  [ "$(cat "$WORK/zephra.status")" = 0 ] || fail "run $run: exit status $(cat "$WORK/zephra.status")"
  expect_normal_log
  ls "$APP/Snapshots"/SNAP*.bmp > /dev/null 2>&1 || fail "run $run: no snapshot saved"
done
echo "close with F12 held: 4 runs, each with its seven lines and status 0"
