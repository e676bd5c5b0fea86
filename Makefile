# Front door: `make run` builds a release binary and starts the engine,
# `make test` builds and runs every test. `make install` (PREFIX, DESTDIR)
# and `make package` (a .deb) install it as a Debian game.
B ?= build/release
JOBS ?= 4
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run build test sanitize valgrind perft-bench perft-full bench eval-bench install uninstall package clean

# The tests need GoogleTest; CMake notes in the build folder whether it found it.
define need_gtest
@grep -qx 'ZORVIK_HAVE_GTEST:INTERNAL=ON' $(1)/CMakeCache.txt || { \
	  echo "make: the tests need GoogleTest, which CMake did not find." >&2; \
	  echo "make: install it (Debian, Ubuntu: apt-get install libgtest-dev) and run make test again." >&2; \
	  exit 1; }
endef

build:
	@cmake -S . -B $(B) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(B) -j $(JOBS)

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
	@cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DZORVIK_TESTS=OFF >/dev/null
	@cmake --build build/package -j $(JOBS)
	@cd build/package && cpack -G DEB
	@ls build/package/*.deb

clean:
	rm -rf build
