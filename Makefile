# make run   installs what is missing, builds and starts the program
# make test  installs what is missing, builds and runs every test
# make test-asan  the same tests built with AddressSanitizer and UBSan, in build-asan
BUILD ?= build
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps build run test test-asan bench clean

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

# LeakSanitizer is on; an UndefinedBehaviorSanitizer finding fails its test.
test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVIN_ASAN=ON -DQUORVIN_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/quorvin_bench

clean:
	rm -rf $(BUILD) build-asan
