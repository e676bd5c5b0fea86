#!/usr/bin/env bash
# Plays the engine in real interfaces and counts what they hold against it.
#
#   tools/interface-check.sh [ENGINE]        (default: build/release/zorvik)
#   make interface-check [ENGINE=...]        (same; QUICK=1 for a short run)
#
# Every interface gets a fresh folder holding only a copy of the engine and
# zorvik.boo (from beside the engine):
#   xboard   xboard 4.9 in a real window under Xvfb, -debug, vs fairymax:
#            XB_GAMES games at XB_TC1/XB_INC1 and XB_GAMES at XB_TC2/XB_INC2
#            (xboard -tc/-inc: minutes or min:sec, seconds), one after the
#            other in the same folder; the learn file must grow after each.
#            A screenshot of each run is kept.  When a fresh start fails and
#            no game is played, the folder is primed (engine started once with
#            'quit') and the run is repeated once, marked "primed", so that
#            the rest of the checks still say something.
#   pychess  pychess's own CECP engine layer, headless (tools/pychess_match.py)
#            PC_GAMES games at PC_SECS+PC_INC plus 2*PC_MATE_GAMES games from a
#            mate-in-one position, vs fairymax.
#   eem      tourney-manager's engine-engine-match, TM_GAMES games vs fairymax
#            (colours alternate), each stopped after TM_TIMEOUT seconds, plus
#            one control game fairymax vs fairymax to tell the tool's own
#            limits from the engine's.
# Settings (environment): CHECKS="xboard pychess eem", QUICK=1 (2 games each,
# short clocks), XB_GAMES XB_TC1 XB_INC1 XB_TC2 XB_INC2 XB_PRIME_RETRY
# PC_GAMES PC_SECS PC_INC PC_MATE_GAMES TM_GAMES TM_TC TM_TIMEOUT
# LRN_MUST_GROW (1: zorvik.lrn must grow after each xboard run; 0: being
# rewritten is enough, for a learn file of fixed size)
# RESULTS (results folder; default /tmp/zorvik-interface-check.DATE).
# ZORVIK_INSTANCE_NAME is set per check so that other zorvik copies running
# on the machine do not stop the learn file from being written.
# Exit status: 0 when no fault was seen, 1 on faults, 3 when a program is
# missing (the Debian package to install is named).
set -u

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
engine=${1:-${ENGINE:-$root/build/release/zorvik}}
export PATH="$PATH:/usr/games"

if [ "${QUICK:-0}" = 1 ]; then
    : "${XB_GAMES:=2}" "${XB_TC1:=0:15}" "${XB_INC1:=0}" "${XB_TC2:=0:10}" "${XB_INC2:=1}"
    : "${PC_GAMES:=2}" "${PC_SECS:=15}" "${PC_INC:=0}" "${PC_MATE_GAMES:=1}"
    : "${TM_GAMES:=2}" "${TM_TIMEOUT:=20}"
fi
XB_GAMES=${XB_GAMES:-10}; XB_TC1=${XB_TC1:-0:15}; XB_INC1=${XB_INC1:-0}
XB_TC2=${XB_TC2:-1}; XB_INC2=${XB_INC2:-1}; XB_PRIME_RETRY=${XB_PRIME_RETRY:-1}
PC_GAMES=${PC_GAMES:-10}; PC_SECS=${PC_SECS:-15}; PC_INC=${PC_INC:-0}; PC_MATE_GAMES=${PC_MATE_GAMES:-1}
TM_GAMES=${TM_GAMES:-4}; TM_TC=${TM_TC:-1}; TM_TIMEOUT=${TM_TIMEOUT:-60}
CHECKS=${CHECKS:-xboard pychess eem}
RESULTS=${RESULTS:-/tmp/zorvik-interface-check.$(date +%Y%m%d-%H%M%S)}

# ---- programs -------------------------------------------------------------
missing=0
need() {  # need PROGRAM PACKAGE [WHY]
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "interface-check: '$1' is missing: apt-get install $2${3:+  ($3)}" >&2
        missing=1
    fi
}
[ -x "$engine" ] || { echo "interface-check: engine $engine not found (make build)" >&2; exit 3; }
book="$(dirname "$engine")/zorvik.boo"
[ -f "$book" ] || { echo "interface-check: $book not found beside the engine (make build copies it)" >&2; exit 3; }
need fairymax fairymax "the opponent"
need python3 python3
case " $CHECKS " in *" xboard "*|*" pychess "*)
    need Xvfb xvfb "a display for xboard and pychess"
    need import imagemagick "screenshots" ;; esac
case " $CHECKS " in *" xboard "*) need xboard xboard
    [ "${XB_OPPONENT:-fairymax}" = stockfish ] && { need stockfish stockfish; need polyglot polyglot "xboard runs UCI engines through it"; } ;; esac
case " $CHECKS " in *" pychess "*)
    if ! /usr/bin/python3 -c "import pychess" >/dev/null 2>&1; then
        echo "interface-check: python module pychess is missing: apt-get install pychess" >&2; missing=1
    fi ;; esac
case " $CHECKS " in *" eem "*) need engine-engine-match tourney-manager ;; esac
[ "$missing" = 0 ] || exit 3

mkdir -p "$RESULTS"
RESULTS=$(cd "$RESULTS" && pwd)
summary="$RESULTS/summary.txt"
: > "$summary"
faults=0
say() { echo "$*" | tee -a "$summary"; }

fresh_folder() {  # fresh_folder DIR: a copy of the engine and its book only
    rm -rf "$1"; mkdir -p "$1"
    cp "$engine" "$1/zorvik"; cp "$book" "$1/zorvik.boo"
}
lrn_size() { stat -c %s "$1/zorvik.lrn" 2>/dev/null || echo missing; }
lrn_sum() { if [ -f "$1/zorvik.lrn" ]; then md5sum < "$1/zorvik.lrn" | cut -c1-8; else echo -; fi; }

# ---- display ----------------------------------------------------------------
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "${shot_pid:-}" ] && kill "$shot_pid" 2>/dev/null
    [ -n "${xb_pid:-}" ] && kill "$xb_pid" 2>/dev/null
}
trap cleanup EXIT
start_display() {
    [ -n "$xvfb_pid" ] && return
    exec 5> "$RESULTS/xvfb.display"
    Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp > "$RESULTS/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 5>&-
    for _ in $(seq 50); do [ -s "$RESULTS/xvfb.display" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -1 "$RESULTS/xvfb.display")"
    echo "display $DISPLAY (Xvfb pid $xvfb_pid)"
}

# ---- xboard -------------------------------------------------------------------
xb_run() {  # xb_run LABEL TC INC DIR
    local label=$1 tc=$2 inc=$3 dir=$4 out="$RESULTS/xboard/$1"
    mkdir -p "$out"
    local secs
    case "$tc" in *:*) secs=$(( ${tc%%:*} * 60 + 10#${tc##*:} ));; *) secs=$(( tc * 60 ));; esac
    # a game lasts at most 2*base + 2*200*inc seconds; add slack
    local limit=$(( XB_GAMES * (2 * secs + 400 * ${inc%.*} + 20) + 60 ))
    local before; before=$(lrn_size "$dir")
    local sum_before; sum_before=$(lrn_sum "$dir")
    local opp=(-scp fairymax -sd "$out")
    [ "${XB_OPPONENT:-fairymax}" = stockfish ] && opp=(-scp stockfish -sd "$out" -sUCI)
    echo "xboard $label: $XB_GAMES games, -tc $tc -inc $inc, limit ${limit}s, folder $dir"
    xboard -fcp "$dir/zorvik" -fd "$dir" "${opp[@]}" \
        -mg "$XB_GAMES" -tc "$tc" -inc "$inc" -xponder -autoCallFlag true -testClaims true \
        -xexit -matchPause 500 -soundProgram "" \
        -saveGameFile "$out/games.pgn" -debug -nameOfDebugFile "$out/debug.log" \
        > "$out/xboard.out" 2>&1 &
    xb_pid=$!; local xb=$xb_pid t=0 rc=
    # Watch the run: screenshots after 6 s and 66 s; a failed start leaves
    # xboard waiting on its popup, so it is stopped once the popup is shot.
    while kill -0 "$xb" 2>/dev/null; do
        sleep 1; t=$((t + 1))
        [ "$t" = 6 ] && import -window root "$out/shot.png" 2>/dev/null
        [ "$t" = 66 ] && import -window root "$out/shot-later.png" 2>/dev/null
        if [ "$t" -ge 6 ] && grep -q "Failed to start" "$out/xboard.out"; then
            [ -f "$out/shot.png" ] || import -window root "$out/shot.png" 2>/dev/null
            kill "$xb" 2>/dev/null; rc=failed-start; break
        fi
        if [ "$t" -ge "$limit" ]; then kill "$xb" 2>/dev/null; rc=124; break; fi
    done
    wait "$xb" 2>/dev/null; local xrc=$?
    rc=${rc:-$xrc}
    sleep 1
    local after; after=$(lrn_size "$dir")
    local written=no
    [ "$after" != missing ] && [ "$(lrn_sum "$dir")" != "$sum_before" ] && written=yes
    python3 "$here/xboard_report.py" --pgn "$out/games.pgn" --debug "$out/debug.log" \
        --out "$out/xboard.out" --engine zorvik > "$out/report.txt"
    local grew=no
    [ "$after" != missing ] && { [ "$before" = missing ] || [ "$after" -gt "$before" ]; } && grew=yes
    eval "$(grep -E '^[a-z_]+=' "$out/report.txt" | tr ' ' '\n' | sed 's/^/xb_/')"
    say "xboard $label: exit $rc$([ "$rc" = 124 ] && echo ' (stopped by the time limit)')$([ "$rc" = failed-start ] && echo ' (stopped at its popup)'), games $xb_games (+$xb_unfinished unfinished), zorvik W/D/L $xb_wins/$xb_draws/$xb_losses, failed starts $xb_failed_starts, forfeits $xb_forfeits, time losses $xb_time_losses, illegal moves $xb_illegal_moves, moves rejected by zorvik $xb_rejected_moves, false claims $xb_false_claims; zorvik.lrn $before -> $after bytes (grew: $grew, rewritten: $written)"
    sed -n '/^--- evidence/,$p' "$out/report.txt" | sed 1d | sed 's/^/    /' | tee -a "$summary"
    local f=$(( xb_failed_starts + xb_forfeits + xb_time_losses + xb_illegal_moves + xb_false_claims + xb_rejected_moves ))
    # the learn file must be saved after every run: grown in size, or with
    # LRN_MUST_GROW=0 at least rewritten (for a learn file of fixed size)
    if [ "${LRN_MUST_GROW:-1}" = 1 ]; then [ "$grew" = yes ] || f=$((f + 1))
    else [ "$written" = yes ] || f=$((f + 1)); fi
    [ "$rc" = 124 ] && f=$((f + 1))
    [ "$f" -gt 0 ] && faults=$((faults + 1))
    XB_LAST_FAILED=$xb_failed_starts XB_LAST_GAMES=$xb_games
}

check_xboard() {
    start_display
    local dir="$RESULTS/xboard/engine"
    fresh_folder "$dir"
    local n=1
    for set in "$XB_TC1 $XB_INC1" "$XB_TC2 $XB_INC2"; do
        read -r tc inc <<< "$set"
        xb_run "run$n-tc${tc/:/m}-inc$inc" "$tc" "$inc" "$dir"
        if [ "$XB_PRIME_RETRY" = 1 ] && [ "$XB_LAST_FAILED" -gt 0 ] && [ "$XB_LAST_GAMES" = 0 ]; then
            say "    fresh start failed: priming the folder (zorvik started once with 'quit') and repeating"
            (cd "$dir" && echo quit | ./zorvik > "$RESULTS/xboard/prime-$n.out" 2>&1)
            xb_run "run$n-tc${tc/:/m}-inc$inc-primed" "$tc" "$inc" "$dir"
        fi
        n=$((n + 1))
    done
}

# ---- pychess --------------------------------------------------------------------
check_pychess() {
    start_display
    local dir="$RESULTS/pychess/engine" out="$RESULTS/pychess"
    fresh_folder "$dir"
    local before; before=$(lrn_size "$dir")
    echo "pychess: $PC_GAMES games at ${PC_SECS}s+${PC_INC}s and $((2 * PC_MATE_GAMES)) mate-in-one games"
    local limit=$(( (PC_GAMES + 2 * PC_MATE_GAMES) * (2 * ${PC_SECS%.*} + 200 * ${PC_INC%.*} + 70) + 60 ))
    ( sleep 8; import -window root "$out/shot.png" 2>/dev/null ) & shot_pid=$!
    timeout "$limit" /usr/bin/python3 "$here/pychess_match.py" --engine1 "$dir/zorvik" --dir1 "$dir" \
        --engine2 "$(command -v fairymax)" --dir2 "$out" --games "$PC_GAMES" \
        --mate-games "$PC_MATE_GAMES" --secs "$PC_SECS" --inc "$PC_INC" --log "$out" > "$out/games.txt" 2>&1
    local rc=$?
    kill "$shot_pid" 2>/dev/null; wait "$shot_pid" 2>/dev/null; shot_pid=
    local after; after=$(lrn_size "$dir")
    local line; line=$(grep '^PYCHESS ' "$out/games.txt" | tail -1)
    say "pychess: exit $rc$([ $rc = 124 ] && echo ' (stopped by the time limit)'), ${line#PYCHESS }; zorvik.lrn $before -> $after"
    grep -E '^GAME |^NOTE |^  pychess log' "$out/games.txt" | sed 's/^ */    /' | tee -a "$summary"
    [ "$rc" = 0 ] || faults=$((faults + 1))
}

# ---- tourney-manager's engine-engine-match ------------------------------------
eem_game() {  # eem_game LABEL FCP FD SCP SD -> one line
    local label=$1 out="$RESULTS/eem/$1"
    mkdir -p "$out"
    timeout "$TM_TIMEOUT" engine-engine-match -fcp "$2" -fd "$3" -scp "$4" -sd "$5" \
        -tc "$TM_TC" -inc 0 -sgf "$out/game.pgn" > "$out/traffic.log" 2>&1
    local rc=$? result="none" moves
    [ -f "$out/game.pgn" ] && result=$(sed -n 's/^\[Result "\(.*\)"\]/\1/p' "$out/game.pgn")
    moves=$(grep -c '^[0-9]* >\(first \|second\): [a-h][1-8][a-h][1-8]' "$out/traffic.log")
    local last; last=$(grep -v 'Unescaped left brace' "$out/traffic.log" | grep '^[0-9]* [<>]' | tail -1)
    local stuck=""
    if [ "$rc" = 124 ]; then
        if grep -q '>\(first \|second\): ping' "$out/traffic.log" && \
           ! grep -q '>\(first \|second\): go' "$out/traffic.log"; then
            stuck="waiting for pong in set-up"
        else
            stuck="waiting for a move"
        fi
    fi
    echo "$label: exit $rc$([ "$rc" = 124 ] && echo " (stopped after ${TM_TIMEOUT}s: $stuck)"), result $result, $moves moves relayed; last line: $last"
}

check_eem() {
    local dir="$RESULTS/eem/engine" out="$RESULTS/eem"
    fresh_folder "$dir"
    local before; before=$(lrn_size "$dir")
    local fm; fm=$(command -v fairymax)
    echo "engine-engine-match: $TM_GAMES games (limit ${TM_TIMEOUT}s each) + 1 control game"
    local ok=0 pong=0 i
    for i in $(seq "$TM_GAMES"); do
        if [ $((i % 2)) = 1 ]; then
            line=$(eem_game "game$i-zorvik-white" "$dir/zorvik" "$dir" "$fm" "$out")
        else
            line=$(eem_game "game$i-zorvik-black" "$fm" "$out" "$dir/zorvik" "$dir")
        fi
        say "    $line"
        case "$line" in *"result 1-0"*|*"result 0-1"*|*"result 1/2-1/2"*) ok=$((ok + 1));; esac
        case "$line" in *"waiting for pong"*) pong=$((pong + 1));; esac
    done
    cline=$(eem_game "control-fairymax-fairymax" "$fm" "$out" "$fm" "$out")
    say "    $cline"
    local after; after=$(lrn_size "$dir")
    say "engine-engine-match: $ok of $TM_GAMES games finished; zorvik.lrn $before -> $after"
    case "$cline" in
        *"result 1-0"*|*"result 0-1"*|*"result 1/2-1/2"*)
            [ "$ok" = "$TM_GAMES" ] || faults=$((faults + 1)) ;;
        *) say "    (the control game did not finish either: engine-engine-match itself cannot finish a game here, so its stalls are not counted as zorvik's faults; the set-up lines above still show how far zorvik got)"
           case "$cline" in *"waiting for pong"*) ;; *) [ "$pong" -gt 0 ] && faults=$((faults + 1)) ;; esac
           [ "$pong" -gt 0 ] && say "    $pong game(s) never got past 'ping': zorvik sent no pong (the control engine did)" ;;
    esac
}

echo "engine $engine; results in $RESULTS"
for c in $CHECKS; do
    # zorvik writes its learn file only when no other copy with the same
    # instance name runs; a name of the check's own keeps other zorvik runs
    # on this machine (other matches, tests) from taking that away
    export ZORVIK_INSTANCE_NAME="zorvik-interface-check-$$-$c"
    case "$c" in
        xboard) check_xboard ;;
        pychess) check_pychess ;;
        eem) check_eem ;;
        *) echo "interface-check: unknown check '$c' (xboard, pychess, eem)" >&2; exit 2 ;;
    esac
done

echo
echo "==== summary ($RESULTS/summary.txt)"
cat "$summary"
echo "results folder: $RESULTS"
if [ "$faults" -gt 0 ]; then
    echo "interface-check: faults seen in $faults run(s)"
    exit 1
fi
echo "interface-check: no faults"
