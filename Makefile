# Set-up entry points: `make run` builds and starts Kestrana, `make test` builds and runs every test.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
EXAMPLE ?= examples/bridge.trs
FUZZ_SECONDS ?= 180
FUZZ_WORKERS ?= 4

.PHONY: deps configure build test run bench bench-cli sweep install clean examples fuzz fuzz-build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2

# The model-based test for longer: three seeds of SOAK_STEPS random editing steps each.
SOAK_STEPS ?= 35000
soak: build
	KESTRANA_MODEL_STEPS=$(SOAK_STEPS) QT_QPA_PLATFORM=offscreen $(BUILD)/tests/test_document --gtest_filter='ModelBased.*'

run: build
	$(BUILD)/kestrana $(EXAMPLE)

bench: build
	$(BUILD)/bench/kestrana-bench-solve

# The fast factorizations' verdicts and results against the elimination's on a million random trusses.
sweep: build
	KESTRANA_FACTOR_SWEEP=1000000 $(BUILD)/tests/test_analysis --gtest_filter='StiffnessFactor.Accepts*'

# The command-line tool against the scipy script in bench/cli (Debian's python3-scipy).
bench-cli: build
	@tools/install-deps.sh python3-scipy
	bench/cli/compare.py $(BUILD)

install: build
	cmake --install $(BUILD)

# The reader's fuzz target, built with clang in its own folder, run by FUZZ_WORKERS workers for FUZZ_SECONDS.
fuzz-build: deps
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKESTRANA_FUZZ=ON -DKESTRANA_BUILD_GUI=OFF -DKESTRANA_BUILD_TESTS=OFF -DKESTRANA_BUILD_BENCH=OFF >/dev/null
	@cmake --build build-fuzz --target kestrana-fuzz-open

fuzz: fuzz-build
	tools/run-fuzz.sh $(FUZZ_SECONDS) $(FUZZ_WORKERS) build-fuzz

clean:
	rm -rf $(BUILD) build-asan build-fuzz

examples: configure
	cmake --build $(BUILD) --target kestrana-make-examples
	$(BUILD)/kestrana-make-examples examples
