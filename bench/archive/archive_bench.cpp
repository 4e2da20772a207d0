// The archive at the size of years of play: 2,000 evenings of 300 entered spins on one wheel,
// 600,000 spins. What each spin costs on disk (the aim: at most 16 bytes), the wheel's pooled
// spins beside the same spins read from a plain permanence file with the formats reader (the
// aim: within 1.5 times), and a write of a session one spin longer, at 300 spins and at 30,000
// (the aim: about the same).

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "archive.h"
#include "permanence_file.h"
#include "session_text.h"
#include "sqlite_handle.h"

namespace {

using namespace veltrix;
using namespace veltrix::archive;

constexpr int SESSIONS = 2000;
constexpr int SPINS = 300;
constexpr std::int64_t START = 1'799'059'500;  // 2027-01-04 10:45 UTC

struct MadeSession {
    SessionHead head;
    std::vector<TableEvent> log;
    std::vector<SpinMark> marks;
};

// An evening: the starting state, a change of the stops and of the chances now and then, and
// spins entered 40 to 100 seconds apart.
MadeSession evening(std::mt19937_64& random, std::int64_t started, int spins) {
    MadeSession made;
    made.head.wheel = "Wiesbaden T1";
    made.head.started = started;
    made.log = formats::startingEvents();
    std::uniform_int_distribution<int> number(0, 36), gap(40, 100), setting(0, 99);
    std::int64_t time = started;
    for (int i = 0; i < spins; ++i) {
        if (setting(random) == 0) made.log.push_back({TableEvent::Kind::STOP_LOSS, 5});
        made.log.push_back({TableEvent::Kind::SPIN, number(random)});
        made.marks.push_back({SpinSource::ENTERED, time});
        time += gap(random);
    }
    made.head.ended = time;
    made.head.figures.sessions = 1;
    made.head.figures.enteredSpins = spins;
    return made;
}

// Made once for every benchmark of the run, and removed at exit.
struct Workload {
    std::filesystem::path folder;
    std::filesystem::path archivePath;
    std::filesystem::path permanencePath;
    std::vector<std::int8_t> spins;  // in the order played

    Workload() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "veltrix-archive-bench.XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        archivePath = folder / "archive.sqlite";
        permanencePath = folder / "permanence.txt";
        std::mt19937_64 random(20270104);
        auto archive = Archive::open(archivePath, [] { return START; });
        std::ofstream permanence(permanencePath);
        std::int64_t started = START;
        for (int s = 0; s < SESSIONS; ++s) {
            MadeSession made = evening(random, started, SPINS);
            if (!archive->write(made.head, made.log, made.marks))
                throw std::runtime_error(archive->problem().message);
            for (const TableEvent& event : made.log)
                if (event.kind == TableEvent::Kind::SPIN) {
                    spins.push_back(static_cast<std::int8_t>(event.value));
                    permanence << event.value << (spins.size() % 20 ? ' ' : '\n');
                }
            started += 86'400;
        }
    }
    ~Workload() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Workload& workload() {
    static Workload made;
    return made;
}

std::vector<std::int8_t> readPermanence(const std::filesystem::path& path) {
    formats::PermanenceFile file(path.string(), {});
    std::vector<std::int8_t> spins;
    while (auto event = file.reader().next())
        if (event->kind == TableEvent::Kind::SPIN)
            spins.push_back(static_cast<std::int8_t>(event->value));
    return spins;
}

// Bytes on disk per spin, as written and after VACUUM, with the WAL folded in.
void BM_ArchiveBytesPerSpin(benchmark::State& state) {
    Workload& w = workload();
    double total = static_cast<double>(w.spins.size());
    double written = 0, vacuumed = 0;
    for (auto _ : state) {
        {
            Connection db(w.archivePath, Connection::Mode::READ_WRITE_CREATE);
            db.execute("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        written = static_cast<double>(std::filesystem::file_size(w.archivePath));
        {
            Connection db(w.archivePath, Connection::Mode::READ_WRITE_CREATE);
            db.execute("VACUUM");
            db.execute("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        vacuumed = static_cast<double>(std::filesystem::file_size(w.archivePath));
    }
    state.counters["bytes_per_spin"] = written / total;
    state.counters["vacuumed_bytes_per_spin"] = vacuumed / total;
    state.counters["spins"] = total;
}
BENCHMARK(BM_ArchiveBytesPerSpin)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PooledSpinsFromTheArchive(benchmark::State& state) {
    Workload& w = workload();
    auto archive = Archive::open(w.archivePath, [] { return START; });
    std::size_t got = 0;
    for (auto _ : state) {
        std::vector<std::int8_t> spins = archive->wheelSpins("Wiesbaden T1");
        got = spins.size();
        benchmark::DoNotOptimize(spins.data());
    }
    if (got != w.spins.size()) state.SkipWithError("the archive gave another number of spins");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(got));
}
BENCHMARK(BM_PooledSpinsFromTheArchive)->Unit(benchmark::kMillisecond);

void BM_SameSpinsFromAPermanenceFile(benchmark::State& state) {
    Workload& w = workload();
    std::size_t got = 0;
    for (auto _ : state) {
        std::vector<std::int8_t> spins = readPermanence(w.permanencePath);
        got = spins.size();
        benchmark::DoNotOptimize(spins.data());
    }
    if (got != w.spins.size()) state.SkipWithError("the file gave another number of spins");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(got));
}
BENCHMARK(BM_SameSpinsFromAPermanenceFile)->Unit(benchmark::kMillisecond);

// Both reads in turn, the archive's over the file's as a counter: the aim is at most 1.5.
void BM_PooledOverPermanenceRatio(benchmark::State& state) {
    Workload& w = workload();
    auto archive = Archive::open(w.archivePath, [] { return START; });
    using Clock = std::chrono::steady_clock;
    Clock::duration pooled{}, file{};
    bool same = true;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::vector<std::int8_t> fromArchive = archive->wheelSpins("Wiesbaden T1");
        auto t1 = Clock::now();
        std::vector<std::int8_t> fromFile = readPermanence(w.permanencePath);
        auto t2 = Clock::now();
        pooled += t1 - t0;
        file += t2 - t1;
        same = same && fromArchive == w.spins && fromFile == w.spins;
    }
    if (!same) state.SkipWithError("the two reads gave other spins");
    state.counters["ratio"] =
        std::chrono::duration<double>(pooled).count() / std::chrono::duration<double>(file).count();
}
BENCHMARK(BM_PooledOverPermanenceRatio)->Iterations(20)->Unit(benchmark::kMillisecond);

// One spin more, written: the window's timer at spin 300 and at spin 30,000.
void BM_WriteOneSpinMore(benchmark::State& state) {
    Workload& w = workload();
    auto archive = Archive::open(w.folder / "writes.sqlite", [] { return START; });
    std::mt19937_64 random(7);
    MadeSession made = evening(random, START, static_cast<int>(state.range(0)));
    if (!archive->write(made.head, made.log, made.marks)) state.SkipWithError("first write");
    std::int64_t time = made.head.ended;
    for (auto _ : state) {
        made.log.push_back({TableEvent::Kind::SPIN, static_cast<std::int32_t>(time % 37)});
        made.marks.push_back({SpinSource::ENTERED, time});
        time += 60;
        if (!archive->write(made.head, made.log, made.marks)) state.SkipWithError("write");
    }
}
BENCHMARK(BM_WriteOneSpinMore)->Arg(300)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
