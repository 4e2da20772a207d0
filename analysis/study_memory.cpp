#include "study_memory.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace veltrix::analysis {

namespace {

constexpr std::uint64_t UNBOUNDED = std::numeric_limits<std::uint64_t>::max();

// "14.4 GB", "800.0 MB", "16 bytes": decimal units, as the README counts them.
std::string sizeText(std::uint64_t bytes) {
    if (bytes < 1000) return std::to_string(bytes) + " bytes";
    constexpr std::array<const char*, 4> UNITS{"kB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1000.0;
    std::size_t unit = 0;
    while (value >= 1000.0 && unit + 1 < UNITS.size()) {
        value /= 1000.0;
        ++unit;
    }
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1).ptr;
    return std::string(digits, end) + " " + UNITS[unit];
}

std::string memoryText(std::uint64_t sessions, std::size_t plans) {
    return "out of memory: a study of " + std::to_string(sessions) +
           (sessions == 1 ? " session" : " sessions") + " under " + std::to_string(plans) +
           (plans == 1 ? " plan" : " plans") + " keeps " +
           sizeText(studyFiguresBytes(sessions, plans)) + " of figures (" +
           std::to_string(BYTES_PER_PLAN_SESSION) +
           " bytes a session for each plan); run fewer sessions or fewer plans";
}

}  // namespace

std::uint64_t studyFiguresBytes(std::uint64_t sessions, std::size_t plans) {
    const std::uint64_t perSession = BYTES_PER_PLAN_SESSION * plans;
    if (perSession != 0 && sessions > UNBOUNDED / perSession) return UNBOUNDED;
    return sessions * perSession;
}

std::optional<std::uint64_t> studyMemoryCeiling() {
#ifdef _WIN32
    // Windows commits memory as it is allocated: the allocation itself fails when it cannot be
    // had, and says so through the same words.
    return std::nullopt;
#else
    // Linux lends more than it has and ends the process once it is used: only a check before
    // the study can say why.
    std::uint64_t ceiling = UNBOUNDED;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        ceiling = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        ceiling = std::min<std::uint64_t>(ceiling, limit.rlim_cur);
    }
    if (ceiling == UNBOUNDED) return std::nullopt;
    return ceiling;
#endif
}

StudyMemoryError::StudyMemoryError(std::uint64_t sessions, std::size_t plans)
    : std::runtime_error(memoryText(sessions, plans)) {}

void checkStudyMemory(std::uint64_t sessions, std::size_t plans,
                      std::optional<std::uint64_t> ceiling) {
    if (ceiling && studyFiguresBytes(sessions, plans) > *ceiling)
        throw StudyMemoryError(sessions, plans);
}

}  // namespace veltrix::analysis
