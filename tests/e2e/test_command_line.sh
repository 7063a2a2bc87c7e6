# The command line a Linux user tries first: --help and --version answer and end with status 0
# without opening a window (no display is given, so a window would fail the run), anything else
# is the usage on standard error and status 2; an answer that cannot be written ends with 1.
source "$(dirname "$0")/lib.sh"
unset DISPLAY SDL_VIDEODRIVER

"$APP/zephra" --version > "$WORK/out" 2> "$WORK/err" || fail "--version ended with status $?"
version=$(sed -n 's/^project(zephra VERSION \([0-9.]*\) .*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ "$(cat "$WORK/out")" = "zephra $version" ] || fail "--version printed '$(cat "$WORK/out")', not 'zephra $version'"
[ ! -s "$WORK/err" ] || fail "--version wrote on standard error"

"$APP/zephra" --help > "$WORK/out" 2> "$WORK/err" || fail "--help ended with status $?"
for part in "usage: zephra" "F12" "Escape" "$APP" "Debug.txt"; do
  grep -qF -- "$part" "$WORK/out" || fail "--help does not mention $part"
done
[ ! -s "$WORK/err" ] || fail "--help wrote on standard error"

# An answer that cannot be written is no success.
for arg in --version --help; do
  status=0
  "$APP/zephra" "$arg" > /dev/full 2> /dev/null || status=$?
  [ "$status" = 1 ] || fail "$arg into a full disk ended with status $status, not 1"
done

for args in --halp -h "--help --version" "play"; do
  status=0
  # shellcheck disable=SC2086 # the words are the arguments
  "$APP/zephra" $args > "$WORK/out" 2> "$WORK/err" || status=$?
  [ "$status" = 2 ] || fail "'$args' ended with status $status, not 2"
  [ ! -s "$WORK/out" ] || fail "'$args' wrote on standard output"
  grep -q '^usage: zephra' "$WORK/err" || fail "'$args' printed no usage on standard error"
done
echo "command line: --help, --version, a full disk and four mistakes answered"
