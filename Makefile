# Dentwork: `make play` builds and starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs: `make fuzz` for a real search, a few seconds in `make test`.
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 3
# Line tables and function names (enough for backtraces and sanitizer reports) keep the two builds
# of `make test` within CI's time on two cores; `make OPT_FLAGS="-O2 -g -DNDEBUG"` for full debug info.
OPT_FLAGS ?= -O2 -g1 -DNDEBUG
DEBUG_FLAGS ?= -g1

WEB_BUILD ?= build-web
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080

.PHONY: setup build play test test-fast asan fuzz-build fuzz fuzz-smoke check-content bench bench-smoke clean web \
	serve-web test-web bench-web

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$(OPT_FLAGS)" \
		-DDW_WERROR=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/dentwork

# Unit tests, the content check and the end-to-end scripts on the normal build.
test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	./$(BUILD)/dentwork --check-content content

# The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer. The leak checker does
# not follow dynamic TLS: in some builds this toolchain's sanitizer reads a garbage dynamic TLS slot
# of the main thread at exit (after the GL driver's libraries came and went) and its tracer crashes.
asan: setup
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=$(DEBUG_FLAGS)" -DDW_SANITIZE=ON \
		-DDW_WERROR=ON -DDW_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target dentwork_tests
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) -L unit

# libFuzzer targets of the save files, the content loader and the automation console (clang only).
fuzz-build: setup
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" -DDW_FUZZ=ON -DDW_WERROR=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	@bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# A short run of every fuzz target, when clang is there.
fuzz-smoke:
	@if command -v clang++ >/dev/null 2>&1; then \
		$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_SMOKE_SECONDS); \
	else echo "fuzz: clang++ not found; the fuzz targets are skipped"; fi

test: test-fast asan fuzz-smoke bench-smoke test-web

bench: build
	./$(BUILD)/dentwork_bench

# Every benchmark once, briefly (about a minute on two cores): fails when one cannot run, not on
# its figures, which only `make bench` on quiet pinned cores measures.
bench-smoke: build
	@SDL_VIDEODRIVER=$${SDL_VIDEODRIVER:-offscreen} ./$(BUILD)/dentwork_bench --benchmark_min_time=0.01 \
		> $(BUILD)/bench-smoke.txt 2>&1 || { cat $(BUILD)/bench-smoke.txt; exit 1; }
	@if grep -q "ERROR OCCURRED" $(BUILD)/bench-smoke.txt; then grep "ERROR OCCURRED" $(BUILD)/bench-smoke.txt; exit 1; fi
	@echo "bench smoke: $$(grep -c '^BM_' $(BUILD)/bench-smoke.txt) benchmarks ran"

# The phone build: WebAssembly on WebGL 2 in $(WEB_BUILD)/ (emscripten; libraries built once, cached).
web: setup
	@JOBS=$(JOBS) bash scripts/web.sh build $(WEB_BUILD)

# Serves the phone build on $(WEB_HOST):$(WEB_PORT) (this machine only, unless WEB_HOST says otherwise).
serve-web: web
	@echo "Dentwork: open http://$(WEB_HOST):$(WEB_PORT)/ (Ctrl-C stops)"
	@python3 -m http.server $(WEB_PORT) --bind $(WEB_HOST) --directory $(WEB_BUILD)

# The phone build's smoke test in headless Chromium with touch emulation.
test-web: setup
	@JOBS=$(JOBS) bash scripts/web.sh test $(WEB_BUILD)

# The phone build's frame time over a run in headless Chromium.
bench-web: setup
	@JOBS=$(JOBS) bash scripts/web.sh bench $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
