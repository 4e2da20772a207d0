// The archive's runs in a build without the archive: the parser refuses their options, so none
// of these is ever reached.
#include <stdexcept>

#include "replay_archive.h"

namespace veltrix::replay {

namespace {

[[noreturn]] void noArchive() {
    throw std::logic_error("this build of veltrix-replay has no archive");
}

}  // namespace

void runHistoryCommand(const ReplayOptions&, OutputSink&) {
    noArchive();
}

bool runImportCommand(const ReplayOptions&, OutputSink&, OutputSink&) {
    noArchive();
}

std::vector<std::int8_t> archivedWheelSpins(const ReplayOptions&) {
    noArchive();
}

}  // namespace veltrix::replay
