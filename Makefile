# Courtlog: the set-up and the everyday commands.
#   make run        install what is missing, build and start the application
#   make test       install what is missing, build with sanitizers, run every test and clang-tidy
#   make ship-test  build the application as `make run` does and run the tests labelled "ship" on it
#   make bench  build and run the benchmarks (never part of the tests)
#   make fuzz   build the fuzzing harnesses with clang and libFuzzer, run each over its corpus
#               for FUZZ_TIME seconds, with its dictionary fuzz/dict/<name>.dict when it has one
#               (new inputs go to build/fuzz/corpus, faults to build/fuzz/)

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# ccache caches the units that use a precompiled header only when told that the header's macros and
# time stamps may be trusted. Its keys hold paths relative to the checkout and not the build folder,
# so that another clone of the tree (CI builds a fresh one elsewhere) finds what this one compiled.
CMAKE_LAUNCHER := $(shell command -v ccache >/dev/null 2>&1 && echo "-DCMAKE_CXX_COMPILER_LAUNCHER='env;CCACHE_BASEDIR=$(CURDIR);CCACHE_NOHASHDIR=1;CCACHE_SLOPPINESS=pch_defines,time_macros;ccache'")

.PHONY: deps run build ship-test test bench fuzz format format-check clean

deps:
	@bash scripts/install-deps.sh

# The configuration the program ships in: optimised, static libraries, no sanitizer.
RELEASE_CONFIGURE = cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_LAUNCHER)

build: deps
	$(RELEASE_CONFIGURE) -DBUILD_TESTING=OFF
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/bin/courtlog $(ARGS)

# The program `make run` starts, tried as a scout uses it: started in every country, every window in
# every language, a whole game. The sanitizers' build runs the same tests among the others.
ship-test: deps
	$(RELEASE_CONFIGURE) -DBUILD_TESTING=ON -DCOURTLOG_SHIP_TESTS=ON
	cmake --build build/release -j $(JOBS) --target courtlog_ship_tests
	cd build/release && ctest --output-on-failure -j $(JOBS) -L ship

test: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCOURTLOG_SANITIZE=ON -DCOURTLOG_SHARED_LIBS=ON -DBUILD_TESTING=ON $(CMAKE_LAUNCHER)
	cmake --build build/test -j $(JOBS)
	cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	bash scripts/run-tidy.sh build/test $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCOURTLOG_BENCH=ON $(CMAKE_LAUNCHER)
	cmake --build build/bench -j $(JOBS)
	@set -e; for b in build/bench/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; "$$b"; done

FUZZ_TIME ?= 60

fuzz:
	@bash scripts/install-deps.sh fuzz
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=OFF -DCOURTLOG_FUZZ=ON $(CMAKE_LAUNCHER)
	cmake --build build/fuzz -j $(JOBS)
	@set -e; for source in fuzz/fuzz_*.cpp; do \
		harness=$$(basename $$source .cpp); name=$${harness#fuzz_}; \
		mkdir -p build/fuzz/corpus/$$name; \
		dict=; [ -f fuzz/dict/$$name.dict ] && dict=-dict=fuzz/dict/$$name.dict; \
		echo "== $$harness"; \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer.supp \
		./build/fuzz/fuzz/$$harness -max_total_time=$(FUZZ_TIME) -artifact_prefix=build/fuzz/$$name- $$dict \
			build/fuzz/corpus/$$name fuzz/corpus/$$name; \
	done

# Fails when a tracked source is not as .clang-format lays it out.
FORMAT_SOURCES = find src tests bench tools fuzz \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null

format-check:
	$(FORMAT_SOURCES) | xargs -r clang-format --dry-run --Werror

format:
	$(FORMAT_SOURCES) | xargs -r clang-format -i

clean:
	rm -rf build
