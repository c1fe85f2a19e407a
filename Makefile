# Two entry points for a fresh Debian machine: `make run` and `make test`.
# Each installs the Debian packages it needs first (as root, or through sudo).

BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
PACKAGES   := cmake g++ make pkg-config qt6-base-dev libgtest-dev libgmock-dev \
              libbenchmark-dev fonts-dejavu-core clang libclang-rt-14-dev xauth xvfb \
              poppler-utils xclip
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build run test fuzz bench install clean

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

run: build
	./$(BUILD)/bin/zelkor $(ARGS)

test: build fuzz
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@if [ -x $(FUZZ_BUILD)/run-fuzz ]; then $(FUZZ_BUILD)/run-fuzz; fi

# Fuzz targets need clang's libFuzzer; they live in a build tree of their own.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZELKOR_FUZZ=ON -DZELKOR_TESTS=OFF -DZELKOR_BENCH=OFF -DZELKOR_MODULES=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && QT_QPA_PLATFORM=offscreen "$$b"; done

install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
