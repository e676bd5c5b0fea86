#!/usr/bin/env bash
# windows-test.sh: zorvik.exe, the mingw-w64 build, checked under wine
# against the Linux build:
#  - the executable needs no DLL beyond the system's own;
#  - the bench signatures of both builds are equal;
#  - the protocol and interface tests run against zorvik.exe through the same
#    harness as the Linux binary (test_protocol with ZORVIK_TEST_ENGINE);
#  - scripted conversations give the same standard output (the folder name
#    and the thinking lines' time aside), standard error, game record, log
#    and learn file, byte for byte;
#  - a learn file written by either build loads in the other, and two
#    re-saves (one by each build) give back the same bytes;
#  - the second-instance probe under its shipped name: of two copies in one
#    wine prefix only the first writes the learn file, and after the first is
#    killed a new copy is the first again.
# Needs the mingw-w64 cross compiler, wine and zip; without them it says what
# to install and exits 0 (it is not part of `make test`).
# Usage: tools/windows-test.sh   (or `make windows-test`; KEEP=1 keeps its files)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
LINUX_BUILD=${LINUX_BUILD:-build/release}
WINDOWS_BUILD=${WINDOWS_BUILD:-build/windows}

skip() {
    echo "windows-test: skipped: $1"
    exit 0
}
command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
    skip "no mingw-w64 cross compiler (apt-get install g++-mingw-w64-x86-64)"
command -v zip >/dev/null || skip "no zip (apt-get install zip)"
command -v wine >/dev/null && WINEDEBUG=-all wine --version >/dev/null 2>&1 ||
    skip "no wine (apt-get install wine wine64)"

make --no-print-directory build B="$LINUX_BUILD" >/dev/null || { echo "windows-test: the Linux build failed"; exit 1; }
make --no-print-directory windows WB="$WINDOWS_BUILD" >/dev/null || { echo "windows-test: the Windows build failed"; exit 1; }
linux_bin=$root/$LINUX_BUILD/zorvik
windows_exe=$root/$WINDOWS_BUILD/zorvik.exe

work=$(mktemp -d /tmp/zorvik-windows-test-XXXXXX)
# winemenubuilder would write menu entries into the HOME and XDG_DATA_HOME
# each test gives the engine, which the tests read as the engine's own files
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export HOME=${HOME:-$work}   # wine wants one; CI may run without
# the Linux copies must not meet a zorvik that runs elsewhere on the machine
export ZORVIK_INSTANCE_NAME=zorvik-windows-test-$$
cleanup() {
    wineserver -k >/dev/null 2>&1
    if [ -n "${KEEP:-}" ]; then echo "windows-test: files kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok: $1"; }
fail() { failed=$((failed + 1)); echo "FAILED: $1"; }
check() {   # check NAME COMMAND...: passes when the command succeeds
    local name=$1
    shift
    if "$@"; then pass "$name"; else fail "$name"; fi
}

echo "windows-test: $(wine --version), a wine prefix in $WINEPREFIX"
wineboot -i >/dev/null 2>&1
wineserver -p   # one server for every run below: each start is quick

# ---- the executable

dlls=$(x86_64-w64-mingw32-objdump -p "$windows_exe" | sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')
echo "zorvik.exe imports: $dlls"
foreign=$(echo "$dlls" | tr ' ' '\n' | grep -v -i -x -E 'kernel32\.dll|msvcrt\.dll|user32\.dll|advapi32\.dll|ucrtbase\.dll|api-ms-win-.*\.dll|ws2_32\.dll|' || true)
check "only system DLLs" test -z "$foreign"

# ---- bench signatures

bench_line() { grep '^Nodes searched' | tr -d '\r'; }
for depth in "" 5; do
    l=$("$linux_bin" bench $depth | bench_line)
    w=$(cd / && wine "$windows_exe" bench $depth | bench_line)
    printf '  bench %-2s  Linux: %-24s Windows: %s\n' "${depth:-8}" "$l" "$w"
    check "bench ${depth:-default} signature equal" test -n "$l" -a "$l" = "$w"
done
# the modern search's own signature
l=$("$linux_bin" bench 10 1 modern | bench_line)
w=$(cd / && wine "$windows_exe" bench 10 1 modern | bench_line)
printf '  bench 10 1 modern  Linux: %-24s Windows: %s\n' "$l" "$w"
check "modern bench signature equal" test -n "$l" -a "$l" = "$w"
# four searchers on Windows threads: a count of nodes, no crash
w=$(cd / && wine "$windows_exe" bench 5 4 | bench_line)
check "bench 5 with 4 threads runs" test -n "$w"

# ---- the protocol tests through the harness

# SIGTERM is Linux's alone (wine turns it into a hard kill): those tests stay out; the
# UCI tests run too
echo "windows-test: protocol and interface tests against zorvik.exe"
if ZORVIK_TEST_ENGINE=$windows_exe ZORVIK_TEST_LAUNCHER=wine \
    "$root/$LINUX_BUILD/test_protocol" --gtest_filter='Protocol.*:Interface.*:Uci.*:-Interface.Sigterm*' \
    >"$work/gtest.txt" 2>&1; then
    pass "protocol tests under wine: $(grep -E '^\[==========\] [0-9]+ tests' "$work/gtest.txt" | sed 's/^\[=*\] //')"
else
    grep -E '^\[  FAILED  \]|Failure' "$work/gtest.txt" | head -20
    fail "protocol tests under wine"
fi

# ---- conversations

# engine_folder KIND NAME: a fresh folder holding the engine of KIND
engine_folder() {
    local dir=$work/$2-$1
    mkdir -p "$dir"
    if [ "$1" = linux ]; then ln -s "$linux_bin" "$dir/zorvik"; else ln "$windows_exe" "$dir/zorvik.exe"; fi
    echo "$dir"
}

# wait_for FILE TEXT: until FILE holds TEXT (at most two minutes)
wait_for() {
    local i
    for ((i = 0; i < 12000; i++)); do
        grep -qF -- "$2" "$1" 2>/dev/null && return 0
        sleep 0.01
    done
    return 1
}

# start_engine KIND DIR: starts the engine in DIR with its input from the
# fifo DIR/input, from the root folder so that only its path tells it where
# its files are; sets engine_pid
start_engine() {
    local kind=$1 dir=$2
    rm -f "$dir/input"
    mkfifo "$dir/input"
    if [ "$kind" = linux ]; then
        (cd / && exec "$dir/zorvik" <"$dir/input" >"$dir/stdout" 2>"$dir/stderr") &
    else
        (cd / && exec wine "$dir/zorvik.exe" <"$dir/input" >"$dir/stdout" 2>"$dir/stderr") &
    fi
    engine_pid=$!
}

# converse KIND DIR STEP...: each step (printf %b text) is followed by a ping,
# and the next step waits for its pong, so that no line reaches a search
# early; then quit. The engine's exit status.
converse() {
    local kind=$1 dir=$2 n=0 step fd
    shift 2
    start_engine "$kind" "$dir"
    exec {fd}>"$dir/input"
    for step in "$@"; do
        n=$((n + 1))
        printf '%b' "$step" >&"$fd"
        printf 'ping %d\n' "$((900 + n))" >&"$fd"
        wait_for "$dir/stdout" "pong $((900 + n))" || { echo "  no pong $((900 + n)) from $kind"; break; }
    done
    printf 'quit\n' >&"$fd"
    exec {fd}>&-
    wait "$engine_pid"
}

# The standard output with the folder named DIR and the time of the thinking
# lines (depth, score, time, nodes, line) masked: the searches end by depth,
# so the rest is the same on every build.
normalised() {
    local dir=$1
    local windows_dir="Z:${dir//\//\\}\\"
    DIR_L="$dir/" DIR_W="$windows_dir" perl -pe '
        s/^([ 0-9]{2,} [ 0-9-]{4,} )[ 0-9]{4,}( [ 0-9]{10,} )/$1TIME$2/;
        s/\Q$ENV{DIR_W}\E/DIR\//g; s/\Q$ENV{DIR_L}\E/DIR\//g' "$dir/stdout"
}

same_file() {   # same_file A B: both missing, or both present with the same bytes
    if [ ! -e "$1" ] && [ ! -e "$2" ]; then return 0; fi
    cmp -s "$1" "$2"
}

# compare NAME SETUP STEP...: the conversation with both builds, then every
# text and file compared
compare() {
    local name=$1 setup=$2
    shift 2
    local l w
    l=$(engine_folder linux "$name")
    w=$(engine_folder windows "$name")
    if [ -n "$setup" ]; then cp "$setup" "$l/"; cp "$setup" "$w/"; fi
    converse linux "$l" "$@"
    local ls=$?
    converse windows "$w" "$@"
    local ws=$?
    check "$name: exit status 0 on both" test "$ls" = 0 -a "$ws" = 0
    if diff <(normalised "$l") <(normalised "$w") >"$work/$name.diff"; then
        pass "$name: standard output the same"
    else
        head -20 "$work/$name.diff"
        fail "$name: standard output the same"
    fi
    local f
    for f in stderr zorvik_games.pgn zorvik.log zorvik.lrn; do
        check "$name: $f the same" same_file "$l/$f" "$w/$f"
    done
}

middlegame="r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ -"
compare play "" \
    'sd 5\nst 100\ne2e4\n' 'hint\nscore\n' 'undo\nundo\nredo\nredo\n' 'sd 4\nd2d4\n' 'remove\n' \
    'setboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo\n' \
    'new\nlevel 40 5 0\ntime 30000\notim 30000\nsd 4\ng1f3\n' 'b1c3\n'
# the one search ends by depth (a clock-bound one would reach another depth,
# score and learn entry on each build)
compare errors "" \
    'xboard\nprotover 2\nsd 4\nst 100\nusermove e2e4\nlevel x\nbk\nquit\t\nE2E4\n\x01\xff\xfe junk\n\x1a\n   \n\t\n' \
    'deb 1\nscore\ndeb 5\nsetboard 8/8/8/8/8/8/8/8 w - -\nsetboard\nnew\n' \
    "$(printf 'a%.0s' {1..1500})\n" \
    'force\r\ne2e4\r\ne7e5\r\nundo\nredo\ng1f3\n'
# the engine, hopelessly behind, gives up and learns from the game
compare resign "" 'sd 3\nst 100\nsetboard 7k/8/8/8/8/8/PPP5/K2QQ3 b - - 0 1\ngo\n' \
    'a2a3\n' 'b2b3\n' 'c2c3\n' 'a3a4\n' 'b3b4\n'
compare book book/zorvik.boo 'force\ne2e4\ne7e5\ng1f3\n' "setboard $middlegame\nsd 4\nst 100\ngo\n"

# ---- the learn file from one build in the other

# resave KIND LEARNFILE OUT: the learn file loaded by KIND's engine and saved again
resave() {
    local kind=$1 from=$2 out=$3 dir
    dir=$(engine_folder "$kind" "resave-$(basename "$out")")
    cp "$from" "$dir/zorvik.lrn"
    converse "$kind" "$dir"
    grep -q '^# load learn file--> .*zorvik.lrn - .... done$' "$dir/stdout" || echo "  $kind did not load $from"
    cp "$dir/zorvik.lrn" "$out"
}
if [ -s "$work/book-windows/zorvik.lrn" ] && [ -s "$work/book-linux/zorvik.lrn" ]; then
    wfile=$work/book-windows/zorvik.lrn
    lfile=$work/book-linux/zorvik.lrn
    echo "  learn files: $(stat -c %s "$wfile") bytes each, from the book and a search"
    resave linux "$wfile" "$work/w-in-l.lrn"
    resave windows "$work/w-in-l.lrn" "$work/w-in-l-in-w.lrn"
    check "learn file Windows -> Linux -> Windows gives the same bytes" cmp -s "$wfile" "$work/w-in-l-in-w.lrn"
    resave windows "$lfile" "$work/l-in-w.lrn"
    resave linux "$work/l-in-w.lrn" "$work/l-in-w-in-l.lrn"
    check "learn file Linux -> Windows -> Linux gives the same bytes" cmp -s "$lfile" "$work/l-in-w-in-l.lrn"
    # a re-save turns each bucket's order around: the same turn on both builds
    check "one re-save on either build gives the same bytes" cmp -s "$work/w-in-l.lrn" "$work/l-in-w.lrn"
else
    fail "learn files for the round trip"
fi

# ---- the second-instance probe under the shipped name

test_name=$ZORVIK_INSTANCE_NAME
unset ZORVIK_INSTANCE_NAME   # the wine prefix is private: no other copy meets this one
dir=$(engine_folder windows probe)
start_engine windows "$dir"
first=$engine_pid
exec {hold}>"$dir/input"
printf 'xboard\nprotover 2\n' >&$hold   # it greets once the interface has spoken
wait_for "$dir/stdout" "feature done=1" || echo "  the first copy did not start"
(cd / && printf 'force\ne2e4\nquit\n' | wine "$dir/zorvik.exe" >/dev/null 2>&1)
check "probe: the second copy logs instead of saving" \
    test "$(cat "$dir/zorvik.log" 2>/dev/null)" = "error write learn---> 2 prog. run " -a ! -e "$dir/zorvik.lrn"
check "probe: the second copy still records its game" test "$(cat "$dir/zorvik_games.pgn")" = " 1. e2e4 "
kill -KILL "$first"
wait "$first" 2>/dev/null
exec {hold}>&-
check "probe: the killed first copy saved nothing" test ! -e "$dir/zorvik.lrn"
(cd / && printf 'quit\n' | wine "$dir/zorvik.exe" >/dev/null 2>&1)
check "probe: after the kill a new copy is the first and saves" test -e "$dir/zorvik.lrn"
check "probe: ... and logs nothing" test "$(grep -c . "$dir/zorvik.log")" = 1
export ZORVIK_INSTANCE_NAME=$test_name

echo "windows-test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
