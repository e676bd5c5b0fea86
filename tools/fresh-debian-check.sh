#!/usr/bin/env bash
# Tries the committed checkout as a new user would on a fresh Debian machine:
# a debootstrap'ed bookworm holding only what the README's Requirements name
# for building (g++, cmake, make) and no GoogleTest. Then
#   1. `make run` must build and play (a move for e2e4),
#   2. `make test` must fail and name the package to install,
#   3. `.ci/run` (as root, as CI runs it) must install it and pass.
# Needs: root, debootstrap (apt-get install debootstrap), mount, network access
# to a Debian mirror (DEBIAN_MIRROR, default http://deb.debian.org/debian).
# Usage: tools/fresh-debian-check.sh [FOLDER]   (default /tmp/fresh; a folder
# that already holds a bootstrapped system is reused, its GoogleTest removed)
# REV (default HEAD) is the commit that is tried.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
root="${1:-/tmp/fresh}"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
rev="${REV:-HEAD}"

die() { echo "fresh-debian-check: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || die "run as root (debootstrap, chroot)"
command -v debootstrap >/dev/null || die "needs debootstrap: apt-get install debootstrap"

if [ ! -x "$root/usr/bin/apt-get" ]; then
    echo "== debootstrap bookworm into $root"
    debootstrap --variant=minbase bookworm "$root" "$mirror" >/dev/null
fi
mounted=()
cleanup() { for m in "${mounted[@]}"; do umount "$m" || true; done; }
trap cleanup EXIT
for m in proc dev/pts; do
    mkdir -p "$root/$m"
    if ! mountpoint -q "$root/$m"; then
        if [ "$m" = proc ]; then mount -t proc proc "$root/proc"; else mount -t devpts devpts "$root/dev/pts"; fi
        mounted+=("$root/$m")
    fi
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"; }

echo "== the build requirements only"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends g++ cmake make >/dev/null
if in_root dpkg -s libgtest-dev >/dev/null 2>&1; then
    in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq libgtest-dev googletest >/dev/null
    in_root env DEBIAN_FRONTEND=noninteractive apt-get autoremove -y -qq >/dev/null
fi
in_root test ! -e /usr/include/gtest/gtest.h || die "GoogleTest is still there"
in_root sh -c 'g++ --version | head -1; cmake --version | head -1; make --version | head -1'

echo "== the checkout ($rev: $(git -C "$src" rev-parse --short "$rev")) in /src/zorvik"
rm -rf "$root/src/zorvik"
mkdir -p "$root/src/zorvik"
git -C "$src" archive "$rev" | tar -x -C "$root/src/zorvik"

echo "== 1. make run"
out=$(in_root sh -c 'cd /src/zorvik && printf "new\nst 1\ne2e4\nquit\n" | make run 2>&1') || die "make run failed: $out"
echo "$out" | grep -E '^(# load|move|feature done)' || true
echo "$out" | grep -q '^move ' || die "make run did not play"

echo "== 2. make test without GoogleTest"
if out=$(in_root sh -c 'cd /src/zorvik && make test 2>&1'); then die "make test passed without GoogleTest"; fi
echo "$out" | tail -3
echo "$out" | grep -q 'apt-get install libgtest-dev' || die "make test did not name the package"

echo "== 3. .ci/run"
start=$(date +%s)
log=$(mktemp)
if in_root sh -c 'cd /src/zorvik && .ci/run' >"$log" 2>&1; then rc=0; else rc=$?; fi
grep -E '^\.ci/run|tests passed|tests failed|Test #' "$log" || true
[ "$rc" -eq 0 ] || { tail -40 "$log"; die ".ci/run failed ($rc)"; }
in_root dpkg -s libgtest-dev | grep -E '^(Status|Version)'
echo "fresh-debian-check: ok (.ci/run took $(( $(date +%s) - start )) s)"
rm -f "$log"
