# The game installed as a player gets it: `cmake --install` into a prefix the player cannot
# write, then run by an unprivileged user (root would ignore the permissions) with HOME in a
# fresh folder. The question is answered, F12 pressed, the window closed: the log and the
# screenshot land in ~/.local/share/zephra, nothing changes under the prefix, and the installed
# desktop entry, metadata, icons and manual page pass their checks. A player's data folder that
# cannot be made ends the game with a clear message.
# With a second argument, the prefix of an install already made is checked instead (/usr for
# the Debian package: scripts/package-check), and only its games folders are watched.
source "$(dirname "$0")/lib.sh"

if [ $# -ge 2 ]; then
  PREFIX=$2
  WATCHED=("$PREFIX/games" "$PREFIX/share/games")
else
  PREFIX=$WORK/prefix
  WATCHED=("$PREFIX")
  cmake --install "$(cd "$APP/.." && pwd)" --prefix "$PREFIX" > "$WORK/install.log" || fail "cmake --install failed"
fi

for file in games/zephra share/games/zephra/Graphics/back.bmp "share/games/zephra/Sounds/water splashes.wav" \
  "share/games/zephra/Music/Dusklane - Skulk.mp3" share/man/man6/zephra.6.gz; do
  [ -f "$PREFIX/$file" ] || fail "the install has no $file"
done
desktop-file-validate "$PREFIX"/share/applications/*.desktop || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$PREFIX"/share/metainfo/*.metainfo.xml > "$WORK/appstream.log" ||
  { cat "$WORK/appstream.log" >&2; fail "the AppStream metadata does not validate"; }
for size in 48 64 128 256; do
  icon=$PREFIX/share/icons/hicolor/${size}x$size/apps/zephra.png
  [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x$size" ] || fail "$icon is not a ${size}x$size PNG"
  # A round badge: clear in the corners, opaque in the middle.
  alpha=$(convert "$icon" -format '%[fx:int(255*p{0,0}.a)] %[fx:int(255*p{w/2,h/2}.a)]' info:)
  [ "$alpha" = "0 255" ] || fail "$icon: corner and centre alpha are $alpha, not 0 and 255"
done
man --warnings -l "$PREFIX/share/man/man6/zephra.6.gz" 2> "$WORK/man.err" > /dev/null
[ ! -s "$WORK/man.err" ] || { cat "$WORK/man.err" >&2; fail "the manual page has mistakes"; }

# The player: "nobody" when the test runs as root, else the user running it with the prefix
# made read-only.
PLAYER_HOME=$WORK/home
mkdir -p "$PLAYER_HOME" "$WORK/player-xdg"
chmod 755 "$WORK"
chmod 700 "$WORK/player-xdg"
if [ "$(id -u)" = 0 ]; then
  player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown 65534:65534 "$PLAYER_HOME" "$WORK/player-xdg"
elif [ $# -lt 2 ]; then
  player=()
  chmod -R a-w "$PREFIX"
  trap 'chmod -R u+w "$PREFIX"; e2e_cleanup' EXIT
else
  fail "an installed package is played as an unprivileged user: run this as root"
fi
listing() { find "${WATCHED[@]}" -printf '%p %s %m %T@\n' | sort; }
listing > "$WORK/prefix.before"

e2e_start
( "${player[@]}" env -u XDG_DATA_HOME HOME="$PLAYER_HOME" XDG_RUNTIME_DIR="$WORK/player-xdg" \
  "$PREFIX/games/zephra" > "$WORK/zephra.out" 2> "$WORK/zephra.err"; echo $? > "$WORK/zephra.status" ) &
PIDS+=($!)
answer_question Escape
win=$(find_window "3D Zephra" 20) || fail "no window captioned 3D Zephra"
sleep 1
DATA=$PLAYER_HOME/.local/share/zephra
xdotool keydown F12; sleep 0.3; xdotool keyup F12
for _ in $(seq 100); do [ -f "$DATA/Snapshots/SNAP.bmp" ] && break; sleep 0.1; done
[ -f "$DATA/Snapshots/SNAP.bmp" ] || fail "F12 wrote no SNAP.bmp in $DATA/Snapshots"
close_window "$win"
wait_for_exit 20

[ "$(cat "$WORK/zephra.status")" = 0 ] || fail "exit status $(cat "$WORK/zephra.status")"
expect_normal_log "$DATA/Debug.txt"
# In a window the screenshot is the whole desktop's picture.
screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
[ "$(identify -format '%m %wx%h' "$DATA/Snapshots/SNAP.bmp")" = "BMP3 $screen" ] || fail "SNAP.bmp is not a $screen bitmap"

# A player's data folder that cannot be made: a clear message and status 1, before any window.
status=0
"${player[@]}" env XDG_DATA_HOME="$PREFIX/share" HOME="$PLAYER_HOME" XDG_RUNTIME_DIR="$WORK/player-xdg" \
  "$PREFIX/games/zephra" > "$WORK/zephra.out" 2> "$WORK/zephra.err" || status=$?
[ "$status" = 1 ] || fail "with an unwritable data folder the exit status is $status, not 1"
grep -q "^zephra: cannot make the folder for the log and screenshots '$PREFIX/share/zephra': Permission denied" \
  "$WORK/zephra.err" || fail "no clear message for the data folder that cannot be made"

listing > "$WORK/prefix.after"
diff "$WORK/prefix.before" "$WORK/prefix.after" >&2 || fail "the run changed the prefix"
echo "install: $(wc -l < "$WORK/prefix.after") entries under $PREFIX watched, unchanged; log and SNAP.bmp in $DATA"
