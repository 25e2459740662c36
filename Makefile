# make run   installs what is missing, builds the program and starts it.
# make test  installs what is missing, builds with the sanitizers and runs every test.
JOBS ?= $(shell nproc)
# UNITY=OFF compiles every file on its own (quicker to rebuild after a small change).
UNITY ?= ON
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: all deps run test test-only configure-release build-release build-test bench fuzz clean

all: build-release

deps:
	@bash scripts/install-deps.sh

# One Release tree for the program and the benchmarks: `make run` builds only
# the program, `make bench` the rest beside it.
configure-release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVL_TESTS=OFF -DKVL_BENCH=ON \
	  -DKVL_UNITY=$(UNITY)

build-release: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target korvaline assoclink

run: build-release
	$(RELEASE_DIR)/korvaline

# The sanitizer build and its tests are compiled with clang and the Release tree with GCC, so a warning
# of either compiler stops the build.
build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=Debug -DKVL_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DKVL_UNITY=$(UNITY)
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	$(MAKE) test-only

# The tests of the last sanitizer build, without building.
test-only:
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The drawing-file row compares with the peer program kig, which only the
# benchmark needs: installed here when it is missing (the row falls back to
# stored figures when it cannot be had).
bench: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	@bash scripts/install-kig.sh
	@python3 scripts/bench-table.py $(RELEASE_DIR) || echo "bench: the table of speed goals needs python3"

# Every loader of outside data under libFuzzer with ASan and UBSan, built with clang. scripts/run-fuzz.sh
# lists the targets and their starting inputs and runs FUZZ_JOBS of them at a time, FUZZ_SECONDS each (new
# finds go to build/fuzz/).
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= $(JOBS)
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVL_TESTS=OFF -DKVL_FUZZ=ON \
	  -DCMAKE_CXX_FLAGS="-O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
	bash scripts/run-fuzz.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS) $(JOBS)

clean:
	rm -rf build
