# SPDX-License-Identifier: GPL-3.0-or-later
# make run   installs what is missing, builds and starts the program
# make test  installs what is missing, builds and runs every test
# make test-asan  the same tests built with AddressSanitizer and UBSan, in build-asan
# make fuzz  runs each libFuzzer target for FUZZ_TIME seconds (clang, in build-fuzz)
# make install PREFIX=$HOME/.local  builds for that prefix and installs there (default /usr/local)
# make deb   builds the Debian package build-deb/quorvin_*.deb and checks it with lintian
# make test-deb  the same, and checks what the package holds (CI runs it after make test)
BUILD ?= build
JOBS ?= $(shell nproc)
ARGS ?=
PREFIX ?= /usr/local
FUZZ_TIME ?= 120
FUZZ_BUILD = build-fuzz

.PHONY: all deps build run test test-asan fuzz-build fuzz fuzz-smoke install bench clean deb test-deb

all: build

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/quorvin $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# LeakSanitizer is on (system libraries' own leaks aside: tests/lsan.supp); an
# UndefinedBehaviorSanitizer finding fails its test.
test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVIN_ASAN=ON -DQUORVIN_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	cd build-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

fuzz-build: deps
	@command -v clang++ >/dev/null 2>&1 || { echo "clang++ is not installed: no fuzz targets to build." >&2; exit 1; }
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DQUORVIN_FUZZ=ON -DQUORVIN_TESTS=OFF -DQUORVIN_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target quorvin_fuzz

# Each target for FUZZ_TIME seconds; new inputs and any crash land in build-fuzz/tests/fuzz/found/.
fuzz: fuzz-build
	./tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_TIME) $(FUZZ_TARGETS)

# A few seconds each on the committed corpus; skipped, with a message, without clang.
fuzz-smoke:
	@if command -v clang++ >/dev/null 2>&1; then $(MAKE) fuzz-build && cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS); \
	else echo "clang++ is not installed: the fuzz smoke tests are skipped."; fi

# The prefix is built in: the program looks for its alarm sound under it. Stripped binaries.
install: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD) --strip

# The Debian package, built from the project's files in build-deb/ and checked by lintian:
# build-deb/quorvin_*.deb, for apt install ./build-deb/quorvin_*.deb.
deb: deps
	./scripts/make-deb.sh build-deb $(JOBS)

# Builds and checks the package: longer than the rest of make test on 2 cores, so a target
# of its own, which CI runs too. Skipped without dpkg-buildpackage.
test-deb: deps
	./tests/install/deb.sh build-deb $(JOBS)

bench: build
	./$(BUILD)/bench/quorvin_bench

clean:
	rm -rf $(BUILD) build-asan $(FUZZ_BUILD) build-deb
