#!/usr/bin/env bash
# learn-race.sh: copies of the engine that do not see each other (each with
# its own second-instance name, as under other users or in containers that
# share a folder) end at the same moment in one folder, and every one of
# them saves the learn file. After each trial zorvik.lrn must be there and
# sound: its records walk whole to the end of the file (checked here) and
# the engine loads it ("# load learn file--> ... .... done"). Temporary files
# a trial leaves behind are counted too.
# Each trial runs in a fresh folder holding a link to the engine, the
# shipped book and a learn file made from it; every copy plays one move from
# the book, waits until all copies have answered, and then all are told
# "quit" in the same instant. Not part of `make test`.
# Usage: tools/learn-race.sh ENGINE [TRIALS] [COPIES]   (defaults 50 and 2)
# Exits 0 when every trial ended with a sound learn file and nothing left.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -lt 1 ] || [ $# -gt 3 ]; then
    echo "usage: $0 ENGINE [TRIALS] [COPIES]" >&2
    exit 2
fi
engine=$(readlink -f "$1")
trials=${2:-50}
copies=${3:-2}
[ -x "$engine" ] || { echo "learn-race: no engine at $1" >&2; exit 2; }
[[ $trials =~ ^[1-9][0-9]*$ && $copies =~ ^[1-9][0-9]*$ ]] ||
    { echo "learn-race: TRIALS and COPIES are positive numbers" >&2; exit 2; }
command -v python3 >/dev/null || { echo "learn-race: needs python3" >&2; exit 2; }

work=$(mktemp -d /tmp/zorvik-learn-race-XXXXXX)
cleanup() {
    exec 3>&- 2>/dev/null
    [ -n "${KEEP:-}" ] && echo "learn-race: files kept in $work" || rm -rf "$work"
}
trap cleanup EXIT
name=learn-race-$$

# The records walk: a 48-byte header at least, the size field at offset 16,
# the text's terminator inside the record, the last record ending with the file.
sound_records() {
    python3 - "$1" <<'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
p = 0
while p < len(data):
    if len(data) - p < 48:
        sys.exit(1)
    size = struct.unpack_from("<i", data, p + 16)[0]
    if size <= 48 or size > len(data) - p or b"\0" not in data[p + 40:p + size]:
        sys.exit(1)
    p += size
sys.exit(0 if data else 1)
EOF
}

# the learn file every trial starts from: the shipped book, saved once
seed=$work/seed
mkdir -p "$seed"
ln -s "$engine" "$seed/zorvik"
cp "$root/book/zorvik.boo" "$seed/"
printf 'quit\n' | ZORVIK_INSTANCE_NAME=$name-seed "$seed/zorvik" >/dev/null 2>&1
sound_records "$seed/zorvik.lrn" || { echo "learn-race: the engine made no sound learn file to start from" >&2; exit 2; }

present=0 sound=0 missing=0 spoiled=0 leftover=0 stuck=0
for ((t = 1; t <= trials; t++)); do
    dir=$work/trial-$t
    mkdir "$dir"
    ln -s "$engine" "$dir/zorvik"
    cp "$seed/zorvik.boo" "$seed/zorvik.lrn" "$dir/"
    # the starting gate: held open for reading and writing here, so every
    # copy's read of it waits for its line, and one write frees them all
    mkfifo "$dir/gate"
    exec 3<>"$dir/gate"
    pids=()
    for ((c = 1; c <= copies; c++)); do
        { printf 'new\nsd 2\ne2e4\n'; read -r _ <"$dir/gate"; printf 'quit\n'; } |
            ZORVIK_INSTANCE_NAME=$name-$t-$c timeout 60 "$dir/zorvik" >"$dir/out-$c" 2>&1 &
        pids+=($!)
    done
    # every copy has answered its move, so all of them idle until the gate
    for ((i = 0; i < 1000; i++)); do
        answered=0
        for ((c = 1; c <= copies; c++)); do grep -q '^move ' "$dir/out-$c" 2>/dev/null && answered=$((answered + 1)); done
        [ $answered -eq "$copies" ] && break
        sleep 0.01
    done
    [ $answered -eq "$copies" ] || stuck=$((stuck + 1))
    printf 'go\n%.0s' $(seq "$copies") >&3
    wait "${pids[@]}"
    exec 3>&-
    left=$(find "$dir" -maxdepth 1 -name 'zorvik.lrn.*.tmp' | wc -l)
    leftover=$((leftover + left))
    if [ ! -e "$dir/zorvik.lrn" ]; then
        missing=$((missing + 1))
        echo "trial $t: zorvik.lrn is gone"
        continue
    fi
    present=$((present + 1))
    loaded=$(printf 'quit\n' | ZORVIK_INSTANCE_NAME=$name-check-$t "$dir/zorvik" 2>&1 | grep -c -F -x "# load learn file--> $dir/zorvik.lrn - .... done")
    if [ "$loaded" = 1 ] && sound_records "$dir/zorvik.lrn"; then
        sound=$((sound + 1))
    else
        spoiled=$((spoiled + 1))
        echo "trial $t: zorvik.lrn is damaged"
    fi
    [ -n "${KEEP:-}" ] || rm -rf "$dir"
done

echo "learn-race: $trials trials of $copies copies: zorvik.lrn present $present, sound $sound," \
    "gone $missing, damaged $spoiled; temporary files left $leftover; copies not ready at the gate in $stuck trials"
[ $sound -eq "$trials" ] && [ $leftover -eq 0 ]
