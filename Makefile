# Set-up entry points: `make run` builds and starts Kestrana, `make test` builds and runs every test.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
EXAMPLE ?= examples/bridge.trs

.PHONY: deps configure build test run bench install clean examples

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2

run: build
	$(BUILD)/kestrana $(EXAMPLE)

bench: build
	$(BUILD)/bench/kestrana-bench-solve

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) build-asan

examples: configure
	cmake --build $(BUILD) --target kestrana-make-examples
	$(BUILD)/kestrana-make-examples examples
