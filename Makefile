# The two commands of the README:
#   make run    build and open the game
#   make test   build and run every test
# Both install missing Debian packages first (scripts/bootstrap).
# make test-asan runs every test once more in build/asan, under AddressSanitizer
# and UndefinedBehaviorSanitizer.
# make fuzz-smoke runs the remote configuration's libFuzzer target for 60 s
# (build/fuzz, clang with ASan and UBSan); make fuzz FUZZ_SECONDS=N runs it longer.

PRESET ?= release
BUILD   = build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: all bootstrap configure build run test test-asan fuzz fuzz-smoke bench handling levels music scenario format clean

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

FUZZ_SECONDS ?= 60
FUZZ_CORPUS   = tests/fuzz/remote_config_corpus

# New inputs go to build/fuzz/corpus; the corpus in tests/ is only read.
fuzz: bootstrap
	@cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target remote_config_fuzz
	@mkdir -p build/fuzz/corpus
	build/fuzz/tests/fuzz/remote_config_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=65536 \
	  -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 build/fuzz/corpus $(FUZZ_CORPUS)

fuzz-smoke:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=60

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
