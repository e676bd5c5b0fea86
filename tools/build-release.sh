#!/bin/sh
# Builds the release engine in DIR, optimised from a profile of its own
# bench and perft runs: an instrumented copy is built in DIR-profile and
# played once (again only when that copy changed), then DIR is built from
# what it counted. PGO=0 builds DIR without a profile.
#   tools/build-release.sh DIR PGO JOBS [more cmake settings]
set -e
dir=$1 pgo=$2 jobs=$3
shift 3
data=$(mkdir -p "$dir" && cd "$dir" && pwd)/profile
if [ "$pgo" = 0 ]; then
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DZORVIK_PGO= "$@" >/dev/null
    exec cmake --build "$dir" -j "$jobs"
fi
cmake -S . -B "$dir-profile" -DCMAKE_BUILD_TYPE=Release -DZORVIK_TESTS=OFF -DZORVIK_PGO=generate \
    -DZORVIK_PGO_DIR="$data" "$@" >/dev/null
cmake --build "$dir-profile" -j "$jobs" --target zorvik
if [ ! -f "$data/played" ] || [ "$dir-profile/zorvik" -nt "$data/played" ]; then
    echo "profile run of $dir-profile/zorvik (bench, perft, evalbench)"
    rm -rf "$data"
    mkdir -p "$data"
    kiwipete="r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -"
    engine="$dir-profile/zorvik"
    { "$engine" bench 8 && "$engine" bench 12 1 modern && "$engine" perft 5 && "$engine" perft 4 "$kiwipete" && "$engine" evalbench; } >/dev/null 2>&1 ||
        { echo "$0: the profile run failed" >&2; exit 1; }
    touch "$data/played"
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DZORVIK_PGO=use -DZORVIK_PGO_DIR="$data" "$@" >/dev/null
exec cmake --build "$dir" -j "$jobs"
