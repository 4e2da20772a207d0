#pragma once
// What a front end holds to watch and steer work running on another thread: a session study,
// or the replicates of the wheel tests' family-wise figures.

#include <atomic>
#include <cstdint>

namespace veltrix::analysis {

// Units done so far (sessions, or replicates), and a request to stop. The work reads `cancel`
// between units, so a stop is seen within one unit.
struct StudyControl {
    std::atomic<std::uint64_t> done{0};
    std::atomic<bool> cancel{false};
};

}  // namespace veltrix::analysis
