# The two commands of the README: `make run` builds and starts VELTRIX, `make test` builds and
# runs every test. Both install what is missing first.
.PHONY: deps build run test test-asan bench screenshots clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	@scripts/run-window.sh build/default/app/veltrix

test: build
	ctest --preset default

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

bench: deps
	cmake --preset release -DVELTRIX_BUILD_BENCH=ON
	cmake --build --preset release
	build/release/bench/veltrix_bench
	QT_QPA_PLATFORM=offscreen build/release/bench/app/veltrix_window_bench
	bench/replay-throughput.sh build/release/tools/veltrix-replay

screenshots: build
	scripts/render-screenshots.sh

clean:
	rm -rf build
