# The two commands of the README are `./veltrix.sh run` and `./veltrix.sh test`, which work
# without make; `make run` and `make test` are the same for those who have it. Both install
# what is missing first.
.PHONY: deps build run test test-asan bench screenshots clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default

run:
	@./veltrix.sh run

test:
	@./veltrix.sh test

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	scripts/run-tests.sh asan

bench: deps
	cmake --preset release -DVELTRIX_BUILD_BENCH=ON
	cmake --build --preset release
	build/release/bench/veltrix_bench
	QT_QPA_PLATFORM=offscreen build/release/bench/app/veltrix_window_bench
	bench/replay-throughput.sh build/release/tools/veltrix-replay
	bench/replay-sweep.sh build/release/tools/veltrix-replay

screenshots: build
	scripts/render-screenshots.sh

clean:
	rm -rf build
