#pragma once
// What a study's figures cost in memory, and the words for a study that cannot have it. A study
// keeps each session's final net result and drawdown for every plan, for the percentiles and the
// histogram: 16 bytes a session and plan, 14.4 GB for 10^8 sessions under all nine plans.
//
//   "out of memory: a study of 100000000 sessions under 9 plans keeps 14.4 GB of figures
//    (16 bytes a session for each plan); run fewer sessions or fewer plans"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace veltrix::analysis {

inline constexpr std::uint64_t BYTES_PER_PLAN_SESSION = 16;

// sessions x plans x BYTES_PER_PLAN_SESSION, or the largest 64-bit value past it.
std::uint64_t studyFiguresBytes(std::uint64_t sessions, std::size_t plans);

// The memory a study may count on: the machine's physical memory, and no more than the
// process's address-space limit. Nothing when it cannot be told, and on Windows, where an
// allocation that cannot be had fails at once.
std::optional<std::uint64_t> studyMemoryCeiling();

// The study that needed more memory than it could have: a run that found none left, or one
// whose figures alone would pass the ceiling, refused before anything is allocated.
class StudyMemoryError : public std::runtime_error {
  public:
    StudyMemoryError(std::uint64_t sessions, std::size_t plans);
};

// Throws StudyMemoryError when the figures of `sessions` under `plans` pass `ceiling` bytes.
void checkStudyMemory(std::uint64_t sessions, std::size_t plans,
                      std::optional<std::uint64_t> ceiling);

}  // namespace veltrix::analysis
