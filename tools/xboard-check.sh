#!/usr/bin/env bash
# Checks the installed engine with xboard, under Xvfb, as an ordinary user:
#  1. a user who never ran xboard starts it; xboard reads the plugin file
#     /usr/share/games/plugins/xboard/zorvik.eng and its engine list (the
#     Load Engine dialog's list, saved in ~/.xboardrc) gains /usr/games/zorvik;
#  2. `xboard -fe zorvik` (the engine taken from that list) plays a short
#     game (drawn by xboard after 30 moves at the latest); xboard's debug file must show the engine started from
#     /usr/games/zorvik with its start-up lines, and after the game the learn
#     file must be in the user's ~/.local/share/zorvik.
# Screenshots of both steps go to OUT (default /tmp/zorvik-xboard-check).
# Needs: root (su to the user, dpkg), xboard, Xvfb and imagemagick's import
# (apt-get install xboard xvfb imagemagick); the zorvik package: when it is not
# installed, build/package/zorvik_*.deb (make package) is installed for the
# check and removed again. The opponent is fairymax when installed, else a
# second zorvik. USER_NAME (default zorvik-check) is made with useradd when
# missing; its ~/.xboardrc is moved aside to ~/.xboardrc.before-check.
set -euo pipefail
cd "$(dirname "$0")/.."
user="${USER_NAME:-zorvik-check}"
out="${OUT:-/tmp/zorvik-xboard-check}"
xboard=/usr/games/xboard

die() { echo "xboard-check: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || die "run as root"
[ -x "$xboard" ] || die "needs xboard: apt-get install xboard"
command -v Xvfb >/dev/null || die "needs Xvfb: apt-get install xvfb"
command -v import >/dev/null || die "needs import: apt-get install imagemagick"
command -v setpriv >/dev/null || die "needs setpriv: apt-get install util-linux"

installed_here=0
if ! dpkg -s zorvik >/dev/null 2>&1; then
    deb=$(ls build/package/zorvik_*.deb 2>/dev/null | head -1)
    [ -n "$deb" ] || die "zorvik is not installed and there is no package: make package"
    dpkg -i "$deb" >/dev/null
    installed_here=1
fi
id "$user" >/dev/null 2>&1 || useradd -m -s /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
[ -f "$home/.xboardrc" ] && mv "$home/.xboardrc" "$home/.xboardrc.before-check"
rm -rf "$home/.local/share/zorvik"
rm -rf "$out"
mkdir -p "$out"
chmod 777 "$out"

display=77
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 800x600x24 -nolisten tcp -ac >"$out/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
    kill "$xvfb" 2>/dev/null || true
    if [ "$installed_here" -eq 1 ]; then dpkg -r zorvik >/dev/null; fi
}
trap cleanup EXIT
sleep 2

# xboard as the user, in the output folder
as_user() {
    (cd "$out" && setpriv --reuid="$user" --regid="$user" --init-groups env -i HOME="$home" USER="$user" \
        PATH=/usr/games:/usr/bin:/bin DISPLAY=":$display" "$@")
}

echo "== 1. first start of xboard for $user: the plugin files are read"
as_user timeout -s TERM 8 "$xboard" -debug -nameOfDebugFile "$out/first.debug" >"$out/first.log" 2>&1 &
first=$!
sleep 6
import -display ":$display" -window root "$out/first.png"
wait "$first" || true   # SIGTERM ends xboard; it saves its settings
sed -n '/^-firstChessProgramNames/,/^}/p' "$home/.xboardrc"
grep -qx '/usr/games/zorvik' "$home/.xboardrc" || die "the engine list did not gain /usr/games/zorvik"

echo "== 2. xboard -fe zorvik: a short match"
opponent=/usr/games/zorvik
[ -x /usr/games/fairymax ] && opponent=fairymax
as_user timeout 300 "$xboard" -debug -nameOfDebugFile "$out/match.debug" -fe zorvik -scp "$opponent" \
    -mg 1 -tc 0:30 -inc 0 -adjudicateDrawMoves 30 -saveGameFile "$out/match.pgn" >"$out/match.log" 2>&1 &
match=$!
for _ in $(seq 240); do
    grep -q '^\[Result' "$out/match.pgn" 2>/dev/null && break
    sleep 1
done
grep -q '^\[Result' "$out/match.pgn" || die "the game did not end"
import -display ":$display" -window root "$out/match.png"
# the match is over and xboard shows its score; ending it sends the engines quit
descendants() { local p; for p in $(pgrep -P "$1"); do echo "$p"; descendants "$p"; done; }
for p in $(descendants "$match"); do
    [ "$(cat "/proc/$p/comm" 2>/dev/null)" = xboard ] && kill -TERM "$p"
done
wait "$match" || true
grep -m1 'StartChildProcess.*zorvik' "$out/match.debug"
grep -E '^[0-9]+ <first : # (data folder|load)' "$out/match.debug" | head -3
grep -q "<first : # data folder--> $home/.local/share/zorvik/" "$out/match.debug" \
    || die "the engine did not say it uses $home/.local/share/zorvik"
grep -E '^\[(White|Black|Result)' "$out/match.pgn" || true
ls -l "$home/.local/share/zorvik/"
[ -s "$home/.local/share/zorvik/zorvik.lrn" ] || die "no learn file in $home/.local/share/zorvik"
echo "xboard-check: ok (screenshots: $out/first.png, $out/match.png)"
