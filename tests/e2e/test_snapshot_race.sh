# Two copies of the game in one folder, both reading the keyboard in the background: every F12
# reaches both, and they race for the same SNAP names. No picture may replace another (each
# name keeps the file it first held), each file is a whole bitmap, no temporary file is left,
# and both copies end normally.
source "$(dirname "$0")/lib.sh"
e2e_start

cp -r "$APP" "$WORK/app"
APP=$WORK/app
rm -f "$APP/Debug.txt"

start_copy() {
  ( status=0; "$APP/zephra" > "$WORK/z$1.out" 2> "$WORK/z$1.err" || status=$?; echo $status > "$WORK/z$1.status" ) &
  PIDS+=($!)
}
named() { xwininfo -root -tree | awk -v n=" \"$1\": " 'index($0, n) {print $1}' | sort -u; }
# Both questions are answered by synthetic key events, which reach the box alone: an Escape
# that a running copy read from the keyboard would end it.
start_copy 1
start_copy 2
for _ in $(seq 200); do
  [ "$(named Options | wc -l)" = 2 ] && break
  sleep 0.1
done
boxes=$(named Options)
[ "$(echo "$boxes" | wc -l)" = 2 ] || fail "not two question boxes: $boxes"
sleep 0.5
for box in $boxes; do "$TOOLS/x_send" key "$box" Escape; done
for _ in $(seq 100); do
  [ "$(named "3D Zephra" | wc -l)" = 2 ] && break
  sleep 0.1
done
[ "$(named "3D Zephra" | wc -l)" = 2 ] || fail "not two game windows: $(cat "$WORK"/z*.err)"
wins=$(named "3D Zephra")
sleep 1

# Each name's inode, sampled while the copies save: a name whose file is replaced changes inode.
: > "$WORK/inodes"
( while :; do stat -c '%n %i' "$APP/Snapshots"/* 2> /dev/null >> "$WORK/inodes" || true; sleep 0.02; done ) &
PIDS+=($!)
watcher=$!
for _ in 1 2 3 4; do
  xdotool keydown F12; sleep 0.05; xdotool keyup F12; sleep 0.4
done
sleep 1
kill "$watcher"

for win in $wins; do close_window "$win"; done
for n in 1 2; do
  for _ in $(seq 200); do [ -f "$WORK/z$n.status" ] && break; sleep 0.1; done
  [ "$(cat "$WORK/z$n.status" 2> /dev/null)" = 0 ] || fail "copy $n: exit status $(cat "$WORK/z$n.status" 2> /dev/null); $(cat "$WORK/z$n.err")"
done
! grep -q "There was a problem" "$APP/Debug.txt" || fail "a copy went through the trap: $(cat "$WORK"/z*.err)"

replaced=$(sort -u "$WORK/inodes" | awk '{n[$1]++} END {for (k in n) if (n[k] > 1) print k}')
[ -z "$replaced" ] || fail "a picture was replaced: $replaced"
count=0
for f in "$APP/Snapshots"/*; do
  case "$(basename "$f")" in SNAP*.bmp) ;; *) fail "a stray file is left: $f" ;; esac
  [ "$(head -c 2 "$f")" = BM ] && [ "$(stat -c %s "$f")" = $((54 + 1024 * 768 * 3)) ] || fail "$f is not a whole 1024x768 bitmap"
  count=$((count + 1))
done
[ "$count" -ge 2 ] || fail "only $count pictures saved"
echo "two copies racing: $count pictures, none replaced, none broken, both ended normally"
