// All sessions of a study on threads. Threads take blocks of sessions in increasing order, and
// each finished block is merged into the result in the order of the blocks, so the result is
// the one a single thread gives and memory holds little more than the result.

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "session_study.h"
#include "study_memory.h"

namespace veltrix::analysis {

namespace {

constexpr std::uint64_t BLOCK_SESSIONS = 256;
constexpr std::uint64_t NONE = std::numeric_limits<std::uint64_t>::max();

using PlanStudies = std::array<PlanStudy, STAKE_PLANS>;

constexpr std::size_t index(StakePlan plan) {
    return static_cast<std::size_t>(plan);
}

class StudyBlocks {
  public:
    StudyBlocks(const StudySetup& setup, StudyControl* control)
        : setup_(setup),
          origin_(startingTable(setup.start)),
          control_(control),
          blocks_((setup.sessions + BLOCK_SESSIONS - 1) / BLOCK_SESSIONS) {
        for (const StakePlan plan : setup.plans) result_[index(plan)].reserve(setup.sessions);
    }

    // What each thread runs: blocks until none is left, the study is cancelled or a block
    // before the next one has failed.
    void work() {
        for (std::uint64_t block = next_++; block < blocks_; block = next_++) {
            if (cancelled() || block > failed_.load()) return;
            try {
                PlanStudies studies;
                if (!runBlock(block, studies)) return;
                finish(block, std::move(studies));
            } catch (...) {
                fail(block, std::current_exception());
                return;
            }
        }
    }

    // After every thread has returned.
    std::optional<PlanStudies> result() {
        if (error_) std::rethrow_exception(error_);
        if (cancelled()) return std::nullopt;
        return std::move(result_);
    }

  private:
    bool cancelled() const { return control_ != nullptr && control_->cancel.load(); }

    bool runBlock(std::uint64_t block, PlanStudies& studies) {
        const std::uint64_t first = block * BLOCK_SESSIONS;
        const std::uint64_t end = std::min(setup_.sessions, first + BLOCK_SESSIONS);
        for (const StakePlan plan : setup_.plans) studies[index(plan)].reserve(end - first);
        for (std::uint64_t k = first; k < end; ++k) {
            if (cancelled()) return false;
            const SessionOutcome outcome = playSession(setup_, *origin_, k);
            for (const StakePlan plan : setup_.plans)
                studies[index(plan)].add(outcome[index(plan)]);
            if (control_ != nullptr) control_->done.fetch_add(1, std::memory_order_relaxed);
        }
        return true;
    }

    void finish(std::uint64_t block, PlanStudies studies) {
        const std::lock_guard lock(mutex_);
        waiting_.emplace(block, std::move(studies));
        for (auto at = waiting_.find(merged_); at != waiting_.end(); at = waiting_.find(merged_)) {
            for (const StakePlan plan : setup_.plans)
                result_[index(plan)].merge(at->second[index(plan)]);
            waiting_.erase(at);
            ++merged_;
        }
    }

    // Only the first failed block by number is told, so which error is told never depends
    // on the threads: blocks before it still run, blocks after it stop.
    void fail(std::uint64_t block, std::exception_ptr error) {
        const std::lock_guard lock(mutex_);
        if (block < failed_.load()) {
            failed_ = block;
            error_ = error;
        }
    }

    const StudySetup& setup_;
    const std::unique_ptr<Table> origin_;  // read by every thread, changed by none
    StudyControl* control_;
    const std::uint64_t blocks_;
    std::atomic<std::uint64_t> next_{0};
    std::atomic<std::uint64_t> failed_{NONE};
    std::mutex mutex_;
    std::map<std::uint64_t, PlanStudies> waiting_;
    std::uint64_t merged_ = 0;
    PlanStudies result_;
    std::exception_ptr error_;
};

// The blocks of the study on `jobs` threads: nothing when cancelled.
std::optional<StudyResult> runBlocks(const StudySetup& setup, unsigned jobs,
                                     StudyControl* control) {
    StudyBlocks blocks(setup, control);
    {
        std::vector<std::jthread> helpers;
        const std::uint64_t wanted = std::min<std::uint64_t>(
            jobs > 0 ? jobs - 1 : 0,
            setup.sessions / BLOCK_SESSIONS);  // no more threads than blocks
        helpers.reserve(static_cast<std::size_t>(wanted));
        for (std::uint64_t t = 0; t < wanted; ++t) {
            try {
                helpers.emplace_back([&blocks] { blocks.work(); });
            } catch (const std::system_error&) {
                break;  // the threads there are do the work
            }
        }
        blocks.work();
    }
    std::optional<PlanStudies> plans = blocks.result();
    if (!plans) return std::nullopt;
    return StudyResult{setup.start.setting, std::move(*plans), setup.plans};
}

}  // namespace

std::optional<StudyResult> runStudy(const StudySetup& setup, unsigned jobs, StudyControl* control) {
    if (const std::optional<FieldError> error = checkRules(setup.rules)) {
        throw std::invalid_argument(error->text());
    }
    if (const std::optional<std::string> error = checkPlans(setup.plans)) {
        throw std::invalid_argument(*error);
    }
    // Refused before anything is allocated when the figures alone cannot fit; when memory runs
    // out on the way, the same words say what was needed.
    checkStudyMemory(setup.sessions, setup.plans.size(), studyMemoryCeiling());
    try {
        return runBlocks(setup, jobs, control);
    } catch (const std::bad_alloc&) {
        throw StudyMemoryError(setup.sessions, setup.plans.size());
    }
}

}  // namespace veltrix::analysis
