# Without a display the program says so and fails, rather than running invisibly.
source "$(dirname "$0")/lib.sh"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$APP/zephra" > "$WORK/out" 2> "$WORK/err"
status=$?
set -e
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "exit status $status"
grep -q "no display" "$WORK/err" || fail "no clear message: $(cat "$WORK/err")"
echo "no display: status $status, '$(head -1 "$WORK/err")'"
