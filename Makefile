# Two entry points for a fresh Debian machine: `make run` and `make test`.
# Each installs the Debian packages it needs first (as root, or through sudo). `make test` runs
# the suite, the suite again under the sanitizers (`make sanitize` builds it), a short run of
# every fuzz target and, last, the package test: the Debian packages of `make package` installed
# on this machine, tried and removed again.

BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
SAN_BUILD  ?= build-asan
JOBS       ?= $(shell nproc)
PACKAGES   := cmake g++ make pkg-config qt6-base-dev libgtest-dev libgmock-dev \
              libbenchmark-dev fonts-dejavu-core clang libclang-rt-14-dev xauth xvfb \
              poppler-utils xclip xdotool
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build run test fuzz sanitize bench install package package-test clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# The sample design, note and parts list, so that the tool shows real windows at once.
ARGS       ?= modules/drawing/samples/divider.sch modules/notes/samples/welcome.txt \
              modules/parts/samples/divider.csv
run: build
	./$(BUILD)/bin/zelkor $(ARGS)

# The user's own settings (~/.config/zelkor) never reach the tests: their configuration
# directory is one of the build tree's.
test: build fuzz sanitize
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$(CURDIR)/$(BUILD)/tests/config \
		ctest --output-on-failure -j $(JOBS)
	$(SAN_TEST) XDG_CONFIG_HOME=$(CURDIR)/$(SAN_BUILD)/tests/config \
		ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS) -E '^[A-Za-z]*E2e\.'
	@if [ -x $(FUZZ_BUILD)/run-fuzz ]; then $(FUZZ_BUILD)/run-fuzz; fi
	$(MAKE) --no-print-directory package-test

# The whole suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer in a tree
# of its own (optimised a little, so that it runs in a few minutes). Any report fails the test
# that caused it; the only leaks suppressed are those inside Qt and the libraries it loads, each
# with its reason in tests/lsan.supp. The end-to-end cases are left out of this run: they wait
# for windows at a person's pace, and the sanitized Debug build is too slow for their waits; the
# code they drive runs sanitized in the unit tests.
SAN_FLAGS := -O1 -g -fsanitize=address,undefined -fno-omit-frame-pointer
SAN_TEST  := QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
             LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
             UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
sanitize: deps
	CC=gcc CXX=g++ cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZELKOR_BENCH=OFF \
		-DCMAKE_C_FLAGS="$(SAN_FLAGS)" -DCMAKE_CXX_FLAGS="$(SAN_FLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
		-DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
		-DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined"
	cmake --build $(SAN_BUILD) -j $(JOBS)

# Fuzz targets need clang's libFuzzer; they live in a build tree of their own.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZELKOR_FUZZ=ON -DZELKOR_TESTS=OFF -DZELKOR_BENCH=OFF -DZELKOR_MODULES=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && QT_QPA_PLATFORM=offscreen "$$b"; done

# The installed tree under PREFIX (default /usr/local); DESTDIR stages it elsewhere.
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# Debian packages under the prefix /usr: zelkor and zelkor-dev, in $(BUILD)/packages.
package: build
	rm -f $(BUILD)/packages/*.deb
	cd $(BUILD) && cpack -G DEB

# Installs the packages on this machine (apt-get), tries them and removes them again.
package-test: package
	$(SUDO) tests/install/package-test $(BUILD)/packages

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SAN_BUILD)
