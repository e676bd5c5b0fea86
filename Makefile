# Front door: `make run` builds a release binary and starts the engine,
# `make test` builds and runs every test.
B ?= build/release
JOBS ?= 4

.PHONY: run build test sanitize valgrind perft-bench perft-full bench eval-bench clean \
	interface-check match-selftest tools-test

build:
	@cmake -S . -B $(B) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(B) -j $(JOBS)

run: build
	@$(B)/zorvik

test: build
	@ctest --test-dir $(B) --output-on-failure

sanitize:
	@cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DZORVIK_SANITIZE=ON >/dev/null
	@cmake --build build/sanitize -j $(JOBS)
	@ctest --test-dir build/sanitize --output-on-failure

valgrind: build
	@valgrind -q --error-exitcode=9 $(B)/test_board --gtest_filter='-Perft.Binary*:Perft.Bad*:Perft.Prom*' >/dev/null
	@valgrind -q --error-exitcode=9 $(B)/test_eval >/dev/null
	@valgrind -q --error-exitcode=9 $(B)/zorvik bench 4 | tail -1
	@echo "valgrind: no errors"

perft-bench: build
	@$(B)/zorvik perft 6 | tail -1
	@$(B)/zorvik perft 5 r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - | tail -1

perft-full: build
	@bench/perft_full.sh $(B)/zorvik

bench: build
	@$(B)/zorvik bench

eval-bench: build
	@$(B)/zorvik evalbench

# Interface checks: not part of `make test` (they need Debian's xboard, xvfb,
# imagemagick, fairymax, pychess, tourney-manager and take minutes).
# QUICK=1 plays 2 games per interface; see tools/README.md for the settings.
ENGINE ?= $(B)/zorvik

interface-check: build
	@tools/interface-check.sh $(ENGINE)

# Two games of the engine against fairymax through tools/match.py.
match-selftest: build
	@python3 tools/match.py --selftest

# Tests of the match runner itself (against tools/fake_engine.py).
tools-test:
	@python3 -m unittest discover -s tools -p 'test_*.py'

clean:
	rm -rf build
