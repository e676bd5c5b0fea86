# Front door: `make run` builds a release binary and starts the engine,
# `make test` builds and runs every test. `make install` (PREFIX, DESTDIR)
# and `make package` (a .deb) install it as a Debian game. Release builds
# are optimised from a profile of the engine's own bench and perft runs;
# PGO=0 builds without.
B ?= build/release
WB ?= build/windows
JOBS ?= 4
PGO ?= 1
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run build test sanitize tsan valgrind perft-bench perft-full bench eval-bench speed install uninstall package \
	windows windows-test interface-check match-selftest tools-test fuzz fuzz-pgn clean

# The tests need GoogleTest; CMake notes in the build folder whether it found it.
define need_gtest
@grep -qx 'ZORVIK_HAVE_GTEST:INTERNAL=ON' $(1)/CMakeCache.txt || { \
	  echo "make: the tests need GoogleTest, which CMake did not find." >&2; \
	  echo "make: install it (Debian, Ubuntu: apt-get install libgtest-dev) and run make test again." >&2; \
	  exit 1; }
endef

build:
	@tools/build-release.sh $(B) $(PGO) $(JOBS) -DCMAKE_INSTALL_PREFIX=$(PREFIX)

run: build
	@$(B)/zorvik

test: build
	$(call need_gtest,$(B))
	@ctest --test-dir $(B) --output-on-failure

sanitize:
	@cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DZORVIK_SANITIZE=ON >/dev/null
	$(call need_gtest,build/sanitize)
	@cmake --build build/sanitize -j $(JOBS)
	@ctest --test-dir build/sanitize --output-on-failure

# The tests under ThreadSanitizer, the several-thread searches among them:
# any report fails the run.
tsan:
	@cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DZORVIK_TSAN=ON >/dev/null
	$(call need_gtest,build/tsan)
	@cmake --build build/tsan -j $(JOBS)
	@TSAN_OPTIONS="halt_on_error=1 exitcode=66" ctest --test-dir build/tsan --output-on-failure

valgrind: build
	$(call need_gtest,$(B))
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

# bench, perft and evaluation speed and the start-up time of the build
# (median of RUNS runs, default 3)
speed: build
	@tools/speed.py $(B)/zorvik

# Interface checks: not part of `make test` (they need Debian's xboard, xvfb,
# imagemagick, fairymax, pychess, tourney-manager and take minutes).
# QUICK=1 plays 2 games per interface; see tools/README.md for the settings.
ENGINE ?= $(B)/zorvik

interface-check: build
	@tools/interface-check.sh $(ENGINE)

# The input fuzzer: the reader and both protocols' command loops under
# libFuzzer with address and undefined-behaviour checks, for FUZZ_TIME
# seconds, from the seeds in tests/fuzz/corpus (new finds are kept in
# build/fuzz/corpus). Needs clang (Debian: apt-get install clang). Not part
# of `make test`.
FUZZ_TIME ?= 300
fuzz:
	@command -v clang++ >/dev/null || { echo "make: fuzz needs clang++ (Debian, Ubuntu: apt-get install clang)" >&2; exit 1; }
	@cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZORVIK_FUZZ=ON >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_input
	@mkdir -p build/fuzz/corpus
	build/fuzz/fuzz_input -max_total_time=$(FUZZ_TIME) -timeout=20 -rss_limit_mb=4096 -close_fd_mask=3 \
	    -print_final_stats=1 build/fuzz/corpus tests/fuzz/corpus

# The PGN reader's fuzzer: PGN texts from the seeds in tests/book/pgn (new
# finds in build/fuzz/corpus-pgn), the same build and time as fuzz.
fuzz-pgn:
	@command -v clang++ >/dev/null || { echo "make: fuzz-pgn needs clang++ (Debian, Ubuntu: apt-get install clang)" >&2; exit 1; }
	@cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZORVIK_FUZZ=ON >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_pgn
	@mkdir -p build/fuzz/corpus-pgn
	build/fuzz/fuzz_pgn -max_total_time=$(FUZZ_TIME) -timeout=20 -rss_limit_mb=4096 \
	    -print_final_stats=1 build/fuzz/corpus-pgn tests/book/pgn

# Two games of the engine against fairymax through tools/match.py.
match-selftest: build
	@python3 tools/match.py --selftest

# Tests of the match runner itself (against tools/fake_engine.py).
tools-test:
	@python3 -m unittest discover -s tools -p 'test_*.py'

# zorvik.exe for Windows (WinBoard, Arena), cross-compiled with mingw-w64,
# and a zip of it with the book and a short README.
windows:
	@command -v x86_64-w64-mingw32-g++-posix >/dev/null || \
	  { echo "make windows: needs the mingw-w64 cross compiler (apt-get install g++-mingw-w64-x86-64)"; exit 1; }
	@command -v zip >/dev/null || { echo "make windows: needs zip (apt-get install zip)"; exit 1; }
	@cmake --no-warn-unused-cli -S . -B $(WB) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WB) -j $(JOBS) --target zorvik
	@rm -rf $(WB)/package $(WB)/zorvik-windows.zip
	@mkdir -p $(WB)/package/zorvik
	@cp $(WB)/zorvik.exe book/zorvik.boo dist/windows/README.txt $(WB)/package/zorvik/
	@cd $(WB)/package && zip -q -X ../zorvik-windows.zip zorvik/zorvik.exe zorvik/zorvik.boo && \
	  zip -q -X -l ../zorvik-windows.zip zorvik/README.txt
	@echo "$(WB)/zorvik.exe and $(WB)/zorvik-windows.zip"

# zorvik.exe under wine against the Linux build (tools/windows-test.sh);
# skipped with a note when wine or the cross compiler is missing.
windows-test:
	@tools/windows-test.sh

# The engine is built for PREFIX (it reads its book there); DESTDIR only
# moves the files, for staging and packaging.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(B) --strip

# Removes what the last `make install` of this build folder put in place
# (give the same DESTDIR: the list of files does not hold it).
uninstall:
	@test -f $(B)/install_manifest.txt || { echo "make: nothing installed from $(B)" >&2; exit 1; }
	@sed 's|^|$(DESTDIR)|' $(B)/install_manifest.txt | xargs -d '\n' rm -f --
	@rmdir "$(DESTDIR)$(PREFIX)/share/games/zorvik" 2>/dev/null || true
	@rm -f $(B)/install_manifest.txt

# A .deb for /usr, built without the tests: dpkg -i build/package/zorvik_*.deb
package:
	@tools/build-release.sh build/package $(PGO) $(JOBS) -DCMAKE_INSTALL_PREFIX=/usr -DZORVIK_TESTS=OFF
	@cd build/package && cpack -G DEB
	@ls build/package/*.deb

clean:
	rm -rf build
