# make run   - installs what is missing, builds Tessarin.exe and starts it under Wine from build/run/
# make test  - the same set-up, then the native, Windows and end-to-end tests
# make bench - the benchmarks, each printed as a ratio to its floor
# make dist  - builds Tessarin.exe and packs build/dist/Tessarin-<version>.zip; prints its path and SHA-256
# make fuzz  - every fuzz target for FUZZ_SECONDS seconds (default 60); findings go to tests/fuzz/found/

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
NATIVE := build/native
WIN32 := build/win32
WIN32_CONFIG := -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo
DIST := build/dist

.PHONY: all setup native win32 run test bench fuzz dist clean

all: native win32

setup:
	@tools/setup.sh
	@tools/prefix.sh

native: setup
	@cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS)

win32: setup
	@cmake -S . -B $(WIN32) $(WIN32_CONFIG) >/dev/null
	@cmake --build $(WIN32) -j $(JOBS)

run: win32
	@tools/run.sh

test: native win32
	@tools/test.sh

bench: win32
	@tools/session.sh tools/bench.sh

fuzz:
	@FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) tools/fuzz.sh

# Only the program itself; WIN32 and DIST can point elsewhere (the release test builds a second copy from scratch).
dist: setup
	@cmake -S . -B $(WIN32) $(WIN32_CONFIG) >/dev/null
	@cmake --build $(WIN32) -j $(JOBS) --target Tessarin
	@tools/dist.py $(WIN32) $(DIST)

clean:
	rm -rf build
