// Fuzzes veltrix-replay's input reader with arbitrary bytes and runs every event it accepts
// through the session at the table, as the tool does with --reset-when-full. After every event the
// engine's promises are checked; an event the reader lets through with a value out of range would
// make the engine throw, which fails the run too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine_invariants.h"
#include "permanence_reader.h"
#include "replay_error.h"
#include "table.h"

namespace {

using namespace veltrix;

// Hands the bytes out in chunks of a size the input chooses, so token and comment boundaries
// fall across buffer refills.
class ChunkedSource final : public formats::ByteSource {
  public:
    ChunkedSource(const std::uint8_t* data, std::size_t size, std::size_t chunk)
        : data_(data), size_(size), chunk_(chunk) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t count = std::min({capacity, chunk_, size_ - offset_});
        std::memcpy(buffer, data_ + offset_, count);
        offset_ += count;
        return count;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t chunk_;
    std::size_t offset_ = 0;
};

void check(const Engine& engine) {
    if (const auto broken = brokenInvariant(engine)) {
        std::fprintf(stderr, "broken: %s\n", broken->c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the chunk size and, in its top bits, a --column: none (the reader
    // tells), a number, or a header's name.
    static constexpr const char* COLUMNS[] = {"", "", "1", "2", "3", "pocket", "Number", "0"};
    ChunkedSource source(data + 1, size - 1, 1 + data[0] % 32);
    formats::PermanenceReader reader("fuzz", source, {COLUMNS[data[0] / 32], {}});
    TableSettings settings;
    settings.chances = {true, true, true};
    settings.stopLoss = 10;
    settings.stopWin = 10;
    Table table(Progression::MARTINGALA, settings, Table::Memory::NONE, 0);
    table.setWhenFull(Table::WhenFull::RESET);
    try {
        while (const auto event = reader.next()) {
            table.apply(*event);
            check(table.engine());
        }
    } catch (const formats::ReplayError&) {
        // A refused token ends the run, as it ends the tool's.
    }
    return 0;
}
