// Benchmarks of the window, on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
//
//   build/<dir>/bench/app/veltrix_window_bench
//
// BM_StartUp          create the window and show it until it is exposed
// BM_Spin             one spin through SETTEXT with `rows` carnet rows already written, alone
//                     (repaint:0) or with the repaint the player sees (repaint:1); the cost
//                     must not grow with the carnet
// BM_ResidentMemory   VmRSS after start-up and after 9,800 spins, as counters (MB)
// BM_OpenExample      Open of examples/wiesbaden-t1.txt (187,630 spins); VmRSS after it
// BM_OpenLarge        Open of a permanence of `spins` spins: VmRSS of the empty window, after
//                     the Open, and its peak (VmHWM) during it; bytes a spin above the empty
//                     window, resident and at the peak
// BM_Undo             undo of the latest spin of a session of `events` spins, then redo
// BM_KeyClick         a click on a number key with the repaint, after `spins` session spins;
//                     the cost must not grow with the session. The window keeps its journal,
//                     as the program does, in a temporary XDG_STATE_HOME. With stats:1 the
//                     STATS tab was looked at after the Open, so it holds every spin counted:
//                     a click must cost what it does with stats:0. With archive:1 the window
//                     keeps its archive in the temporary folder, and each click is followed by
//                     the archive's write of it (the beat's work, done at once: one click a
//                     beat, the most the beat ever writes); with archive:2 the write is left
//                     to the beat, as the program leaves it: within 1.1x of archive:0
// BM_HistoryShown     the HISTORY tab shown over an archive of `sessions` sessions of 300
//                     spins each (written once through Archive::write in a temporary folder):
//                     the archive read, the rows and the chart made, the page painted
// BM_TableSpin        one spin of a session Table alone, without (journal:0) and with its
//                     journal (journal:1): what the journal adds to every spin

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <fstream>
#include <memory>
#include <string>

#include "archive.h"
#include "carnet/carnet_model.h"
#include "form/unit1.h"
#include "history/history_model.h"
#include "history/history_page.h"
#include "journal/journal_text.h"
#include "journal/journal_writer.h"
#include "table.h"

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
// A figure of /proc/self/status in MB: "VmRSS:" or "VmHWM:" (the peak).
double statusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return -1.0;
}

double residentMegabytes() {
    return statusMegabytes("VmRSS:");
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

// Closes the message an Open ends with, as the player would.
class MessageCloser {
  public:
    MessageCloser() {
        poll_.setInterval(1);
        QObject::connect(&poll_, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        poll_.start();
    }

  private:
    QTimer poll_;
};

// A permanence of `spins` spins in a folder of its own.
QString permanence(const QTemporaryDir& dir, int spins) {
    const QString path = dir.filePath(QStringLiteral("spins.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    QByteArray text;
    for (int i = 0; i < spins; ++i) text += QByteArray::number(nthSpin(i)) + '\n';
    file.write(text);
    return path;
}

void BM_OpenExample(benchmark::State& state) {
    MessageCloser closer;
    for (auto _ : state) {
        auto form = shownWindow();
        if (!form->openSpins(QStringLiteral(EXAMPLES_DIR "/wiesbaden-t1.txt"))) {
            state.SkipWithError("the example did not open");
            return;
        }
        QApplication::processEvents();
        state.PauseTiming();
        state.counters["spins"] = static_cast<double>(form->table().spinCount());
        state.counters["rss_after_open_MB"] = residentMegabytes();
        form.reset();
        state.ResumeTiming();
    }
}

void BM_OpenLarge(benchmark::State& state) {
    MessageCloser closer;
    QTemporaryDir dir;
    const int spins = static_cast<int>(state.range(0));
    const QString path = permanence(dir, spins);
    for (auto _ : state) {
        auto form = shownWindow();
        QApplication::processEvents();
        const double empty = residentMegabytes();
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        if (!form->openSpins(path)) {
            state.SkipWithError("the permanence did not open");
            return;
        }
        QApplication::processEvents();
        state.PauseTiming();
        const double after = residentMegabytes();
        const double peak = statusMegabytes("VmHWM:");
        state.counters["rss_empty_MB"] = empty;
        state.counters["rss_after_open_MB"] = after;
        state.counters["rss_peak_MB"] = peak;
        state.counters["bytes_per_spin"] = (after - empty) * 1048576.0 / spins;
        state.counters["peak_bytes_per_spin"] = (peak - empty) * 1048576.0 / spins;
        form.reset();
        state.ResumeTiming();
    }
}

void BM_Undo(benchmark::State& state) {
    MessageCloser closer;
    QTemporaryDir dir;
    auto form = shownWindow();
    form->openSpins(permanence(dir, static_cast<int>(state.range(0))));
    auto* undo = form->findChild<QAction*>(QStringLiteral("MenuItemUndo"));
    auto* redo = form->findChild<QAction*>(QStringLiteral("MenuItemRedo"));
    for (auto _ : state) {
        undo->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        redo->trigger();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["events"] = static_cast<double>(form->table().log().size());
}

void BM_KeyClick(benchmark::State& state) {
    MessageCloser closer;
    QTemporaryDir dir;
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
    auto form = shownWindow();
    form->startJournal();
    if (state.range(0) > 0) form->openSpins(permanence(dir, static_cast<int>(state.range(0))));
    QApplication::processEvents();
    if (state.range(1) != 0) {
        auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        tabs->setCurrentWidget(form->findChild<QWidget*>(QStringLiteral("TabSheet6")));
        QApplication::processEvents();
        tabs->setCurrentIndex(0);
        QApplication::processEvents();
    }
    auto* key = form->findChild<QAbstractButton*>(QStringLiteral("SpeedButton17"));
    // archive:1 writes after every click; archive:2 leaves the write to the beat, as the
    // program does.
    const bool archived = state.range(2) != 0;
    const bool writeEveryClick = state.range(2) == 1;
    if (archived) {
        form->setArchive(veltrix::archive::Archive::open(
            QFile::encodeName(dir.filePath(QStringLiteral("archive.sqlite"))).toStdString(),
            [] { return 0; }));
        QTest::mouseClick(key, Qt::LeftButton);  // the session's first write holds all of it
        if (!form->writeArchive()) state.SkipWithError("the archive could not be written");
    }
    for (auto _ : state) {
        QTest::mouseClick(key, Qt::LeftButton);
        if (writeEveryClick) form->writeArchive();
        QApplication::processEvents();
    }
    state.counters["session_spins"] = static_cast<double>(form->table().spinCount());
    qunsetenv("XDG_STATE_HOME");
}

void BM_TableSpin(benchmark::State& state) {
    QTemporaryDir dir;
    veltrix::Table table(veltrix::Table::Memory::SESSION, 1);
    veltrix::window::JournalWriter writer({});
    if (state.range(0) != 0) {
        if (!writer.begin(dir.filePath(QStringLiteral("j")).toStdString(),
                          veltrix::window::journalStart(table))) {
            state.SkipWithError("the journal could not be begun");
            return;
        }
        table.setObserver(&writer);
    }
    int spin = 0;
    for (auto _ : state) {
        if (table.spin(nthSpin(spin++)) != veltrix::SpinOutcome::ACCEPTED) {
            state.PauseTiming();
            table.RESET();
            state.ResumeTiming();
        }
    }
    table.setObserver(nullptr);
}

}  // namespace

// Memory first, before other benchmarks have grown the heap.
void BM_HistoryShown(benchmark::State& state) {
    constexpr int SPINS = 300;
    QTemporaryDir dir;
    auto archive = veltrix::archive::Archive::open(
        dir.filePath(QStringLiteral("archive.sqlite")).toStdString(),
        [] { return std::int64_t{1800000000}; });
    std::vector<veltrix::TableEvent> log;
    std::vector<veltrix::archive::SpinMark> marks;
    for (int i = 0; i < SPINS; ++i) {
        log.push_back({veltrix::TableEvent::Kind::SPIN, (i * 7) % 37});
        marks.push_back({veltrix::SpinSource::ENTERED, 1700000000 + i * 60});
    }
    for (std::int64_t s = 0; s < state.range(0); ++s) {
        veltrix::archive::SessionHead head;
        head.started = 1700000000 + s * 86400;
        head.ended = head.started + SPINS * 60;
        head.wheel = s % 3 == 0 ? "Baden table 3" : "Wiesbaden 1";
        head.figures.sessions = 1;
        head.figures.enteredSpins = SPINS;
        head.figures.turnover = 3700 + s;
        head.figures.net = (s * 37) % 200 - 100;
        head.figures.lawMeanNet = -100.0 - static_cast<double>(s) / 37;
        head.figures.lawVariance = 5000;
        for (auto& mark : marks) mark.time = head.started;
        if (!archive->write(head, log, marks)) state.SkipWithError("the archive was not written");
    }
    for (auto _ : state) {
        veltrix::window::HistoryPage page;
        page.resize(431, 230);
        page.setArchive(archive.get());
        page.show();
        while (page.windowHandle() == nullptr || !page.windowHandle()->isExposed())
            QApplication::processEvents();
        page.repaint();
        benchmark::DoNotOptimize(page.model().rowCount());
    }
}

BENCHMARK(BM_HistoryShown)
    ->ArgName("sessions")
    ->Arg(2000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenExample)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLarge)
    ->ArgName("spins")
    ->Arg(1000000)
    ->Arg(5000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo)->ArgName("events")->Arg(200000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyClick)
    ->ArgNames({"spins", "stats", "archive"})
    ->ArgsProduct({{0, 200000}, {0, 1}, {0, 1, 2}})
    ->Iterations(TIMED_SPINS)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableSpin)
    ->ArgName("journal")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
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
