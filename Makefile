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

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVL_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DKVL_UNITY=$(UNITY)
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	$(MAKE) test-only

# The tests of the last sanitizer build, without building.
test-only:
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	@python3 scripts/bench-table.py $(RELEASE_DIR) || echo "bench: the table of speed goals needs python3"

# The drawing loader, the picture decoders, the RTF reader, the menu profiles, the markup drawer and the
# triangle-centres files and the macro lists under libFuzzer with ASan and UBSan, built with clang;
# clang reads the string-table formats of CString::Format as non-literal (gcc does not), so that one
# warning stays a warning in this build only.
# FUZZ_SECONDS of fuzzing each from its starting inputs (new finds go to build/fuzz/).
FUZZ_SECONDS ?= 600
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVL_TESTS=OFF -DKVL_FUZZ=ON \
	  -DCMAKE_CXX_FLAGS="-O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -Wno-error=format-nonliteral" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
	cmake --build build/fuzz -j $(JOBS) --target fuzz_drawing_loader fuzz_picture_decoders fuzz_rtf_reader \
	  fuzz_menu_profile fuzz_markup fuzz_triangle_centres fuzz_macro_list fuzz_find_replace \
	  fuzz_html_export
	mkdir -p build/fuzz/corpus build/fuzz/picture-corpus build/fuzz/corpus-rtf build/fuzz/corpus-menus \
	  build/fuzz/markup-corpus build/fuzz/corpus-centres build/fuzz/corpus-macros build/fuzz/corpus-find-replace \
	  build/fuzz/corpus-html
	build/fuzz/fuzz/fuzz_drawing_loader -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  build/fuzz/corpus tests/data/fuzz/drawings
	build/fuzz/fuzz/fuzz_picture_decoders -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  build/fuzz/picture-corpus tests/data/fuzz/pictures
	build/fuzz/fuzz/fuzz_rtf_reader -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  build/fuzz/corpus-rtf tests/data/fuzz/rtf
	build/fuzz/fuzz/fuzz_menu_profile -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  build/fuzz/corpus-menus tests/data/fuzz/menus
	build/fuzz/fuzz/fuzz_markup -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  build/fuzz/markup-corpus tests/data/fuzz/markup
	build/fuzz/fuzz/fuzz_triangle_centres -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  build/fuzz/corpus-centres tests/data/fuzz/centres
	build/fuzz/fuzz/fuzz_macro_list -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  build/fuzz/corpus-macros tests/data/fuzz/macros
	build/fuzz/fuzz/fuzz_find_replace -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  build/fuzz/corpus-find-replace tests/data/fuzz/find-replace
	cmake --build build/fuzz -j $(JOBS) --target fuzz_picture_import
	mkdir -p build/fuzz/corpus-picture-import
	build/fuzz/fuzz/fuzz_picture_import -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  build/fuzz/corpus-picture-import tests/data/fuzz/picture-import
	build/fuzz/fuzz/fuzz_html_export -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  build/fuzz/corpus-html tests/data/fuzz/html

clean:
	rm -rf build
