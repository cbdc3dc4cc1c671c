# The two commands of the suite: `make run` and `make test`; and `make bench`, the benchmarks.
JOBS ?= $(shell nproc)
BUILD := build
TEST_BUILD := build-test
BENCH_BUILD := build-bench
SUITE_DIR := demo

.PHONY: run test bench setup build test-build clean

setup:
	@scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD) $(SUITE_DIR)

test-build: setup
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON -DSUITE_WERROR=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)

test: test-build
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# A release build of the benchmarks and the programs, every benchmark run, and the table of the
# figures beside their goals. No figure fails it; only a benchmark that does not run.
bench: setup
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target benchmarks
	sh bench/run_all.sh --bin=$(BENCH_BUILD)/bin --scratch=$(BENCH_BUILD)/bench-scratch

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD)
