# The two commands of the README:
#   make run    build and open the game
#   make test   build and run every test
# Both install missing Debian packages first (scripts/bootstrap).
# make test-asan runs every test once more in build/asan, under AddressSanitizer
# and UndefinedBehaviorSanitizer.

PRESET ?= release
BUILD   = build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: all bootstrap configure build run test test-asan bench handling levels music scenario format clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake --preset $(PRESET) >/dev/null
	@ln -sf $(BUILD)/compile_commands.json compile_commands.json

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/app/drift $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600

test-asan: bootstrap
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS)
	ctest --test-dir build/asan --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@mkdir -p $(BUILD)/bench-results
	@scripts/run-benchmarks $(BUILD)

# docs/handling.md: every garage car through the standard handling runs.
handling: build
	$(BUILD)/src/app/drift handling docs/handling.md

# data/audio/: the music and effects rendered again from their notes
# (installs FluidSynth and the soundfont for this only).
music:
	@scripts/make-music

# docs/levels.md: every level played headless by the autopilot.
levels: build
	$(BUILD)/src/app/drift levels docs/levels.md

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build compile_commands.json
