// Runs N spins of a core benchmark's workload with no timing around them, for counting
// instructions under valgrind:
//
//   veltrix_spin_loop engine|cycle N
//
// "engine" is BM_EngineSpinOnly's loop, "cycle" BM_SpinCycleWithCsvRow's. bench/instructions.sh
// runs it at two lengths and divides the difference by the spins between them, so the set-up
// drops out.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "engine.h"
#include "spin_workload.h"
#include "table.h"

namespace {

int usage() {
    std::fputs("usage: veltrix_spin_loop engine|cycle SPINS\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return usage();
    const std::string_view workload = argv[1];
    const std::string_view count = argv[2];
    std::uint64_t spins = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), spins);
    if (error != std::errc{} || end != count.data() + count.size()) return usage();

    veltrix::bench::SpinFeed feed;
    std::uint64_t observed = 0;  // printed, so that no spin can be left out
    if (workload == "engine") {
        veltrix::Engine engine;
        for (std::uint64_t i = 0; i < spins; ++i) {
            observed += static_cast<std::uint64_t>(
                engine.spin(feed.next(engine), veltrix::Engine::START_RID));
        }
    } else if (workload == "cycle") {
        veltrix::Table table(veltrix::Table::Memory::NONE, 0);
        veltrix::bench::setUpCycleTable(table);
        veltrix::bench::CsvLineView view(table);
        for (std::uint64_t i = 0; i < spins; ++i) table.spin(feed.next(table), view);
        observed = view.written();
    } else {
        return usage();
    }
    std::printf("%llu\n", static_cast<unsigned long long>(observed));
    return 0;
}
