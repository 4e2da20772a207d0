// Benchmarks of the window, on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
//
//   build/<dir>/bench/app/veltrix_window_bench
//
// BM_StartUp          create the window and show it until it is exposed
// BM_Spin             one spin through SETTEXT with `rows` carnet rows already written, alone
//                     (repaint:0) or with the repaint the player sees (repaint:1); the cost
//                     must not grow with the carnet
// BM_ResidentMemory   VmRSS after start-up and after 9,800 spins, as counters (MB)

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QWindow>

#include <fstream>
#include <memory>
#include <string>

#include "carnet_model.h"
#include "unit1.h"

namespace {

constexpr int FILLED_ROWS = 9800;
constexpr int TIMED_SPINS = 190;  // per repetition: 9,800 + 190 rows still fit in the carnet

std::unique_ptr<TForm1> shownWindow() {
    auto form = std::make_unique<TForm1>();
    form->show();
    while (form->windowHandle() == nullptr || !form->windowHandle()->isExposed()) {
        QApplication::processEvents();
    }
    QApplication::processEvents();
    return form;
}

// The resident set of this process in megabytes, from /proc/self/status.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return -1.0;
}

// A spin sequence that keeps every system betting: it cycles through the wheel.
std::int32_t nthSpin(int i) {
    return static_cast<std::int32_t>((i * 7 + 3) % 37);
}

void fill(TForm1& form, int rows) {
    for (int i = form.carnet().rowsWritten(); i < rows; ++i) form.SETTEXT(nthSpin(i));
}

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        auto form = shownWindow();
        benchmark::DoNotOptimize(form.get());
        state.PauseTiming();
        form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_Spin(benchmark::State& state) {
    const int prefilled = static_cast<int>(state.range(0));
    const bool repaint = state.range(1) != 0;
    auto form = shownWindow();
    fill(*form, prefilled);  // the spin list and history lists grow along, as in play
    QApplication::processEvents();
    int spin = prefilled;
    for (auto _ : state) {
        form->SETTEXT(nthSpin(spin++));
        if (repaint) QApplication::processEvents();
    }
    state.counters["carnet_rows"] = form->carnet().rowsWritten();
}

void BM_ResidentMemory(benchmark::State& state) {
    for (auto _ : state) {
        auto form = shownWindow();
        state.counters["rss_after_startup_MB"] = residentMegabytes();
        fill(*form, FILLED_ROWS);
        QApplication::processEvents();
        state.counters["rss_after_9800_spins_MB"] = residentMegabytes();
    }
}

}  // namespace

// Memory first, before other benchmarks have grown the heap.
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spin)
    ->ArgNames({"rows", "repaint"})
    ->ArgsProduct({{0, FILLED_ROWS}, {0, 1}})
    ->Iterations(TIMED_SPINS)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
