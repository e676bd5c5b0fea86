#!/usr/bin/env bash
# Installs zorvik the two ways a user gets it, and takes the package away
# again: `make install DESTDIR=...` (the tree is listed), `make package`,
# `dpkg -i`, a short game as an ordinary user from the installed binary (the
# learn file must appear in that user's data folder, nothing in /usr/games),
# `dpkg -r`, and a check that no file of the package is left behind.
# Needs: root, dpkg and dpkg-deb, dpkg-dev (dpkg-shlibdeps), useradd (the user
# USER_NAME, default zorvik-check, is made when missing).
# Usage: tools/package-check.sh   (from anywhere; builds in the checkout)
set -euo pipefail
cd "$(dirname "$0")/.."
user="${USER_NAME:-zorvik-check}"
stage="${STAGE:-/tmp/zorvik-stage}"

die() { echo "package-check: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || die "run as root (dpkg -i, su)"
for p in dpkg dpkg-deb dpkg-shlibdeps cpack useradd su; do
    command -v "$p" >/dev/null || die "needs $p (Debian: apt-get install dpkg-dev cmake passwd util-linux)"
done
dpkg -s zorvik >/dev/null 2>&1 && die "zorvik is installed already; dpkg -r zorvik first"
id "$user" >/dev/null 2>&1 || useradd -m -s /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)

echo "== make install DESTDIR=$stage"
rm -rf "$stage"
make install DESTDIR="$stage" >/dev/null
(cd "$stage" && find . -mindepth 1 | sort)

echo "== make package"
make package >/dev/null
deb=$(ls build/package/zorvik_*.deb)
echo "$deb"
dpkg-deb --field "$deb" Package Version Architecture Section Depends Enhances
dpkg-deb --contents "$deb" | awk '{print $1, $6}'

snapshot() { find /usr /etc /var/lib/dpkg/info -xdev 2>/dev/null | sort; }
before=$(mktemp)
snapshot >"$before"

echo "== dpkg -i"
dpkg -i "$deb"
/usr/games/zorvik --version
man -w zorvik 2>/dev/null || echo "(man not installed; the page is /usr/share/man/man6/zorvik.6)"

echo "== a game as $user, started by its installed path and by its bare name"
rm -rf "$home/.local/share/zorvik"
out=$(su - "$user" -c 'printf "new\nst 1\ne2e4\nquit\n" | /usr/games/zorvik')
echo "$out" | grep -E '^# (data folder|load)|^move' 
echo "$out" | grep -q '^move ' || die "no move"
ls -l "$home/.local/share/zorvik/"
[ -s "$home/.local/share/zorvik/zorvik.lrn" ] || die "no learn file in $home/.local/share/zorvik"
# from the home folder, which holds none of the engine's files (a shared
# folder such as /tmp may hold someone's zorvik.boo, and would then keep them)
out=$(su - "$user" -c 'cd && printf "quit\n" | PATH=/usr/games:$PATH zorvik')
echo "$out" | grep -E '^# (data folder|load)'
echo "$out" | grep -q "load learn file--> $home/.local/share/zorvik/zorvik.lrn - .... done" \
    || die "the bare name did not find the learn file"
ls /usr/games/ | grep -q '^zorvik\.' && die "files appeared in /usr/games"

echo "== dpkg -r"
dpkg -r zorvik
after=$(mktemp)
snapshot >"$after"
if ! diff "$before" "$after"; then die "files left behind (above)"; fi
dpkg -s zorvik 2>/dev/null | grep -i '^status' || echo "zorvik: not installed"
echo "package-check: ok (the user's own data in $home/.local/share/zorvik stays, as user data does)"
rm -f "$before" "$after"
