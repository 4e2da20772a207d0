// veltrix-replay: runs a permanence or random spins through the VELTRIX spin cycle and prints
// the carnet as CSV. See veltrix-replay(1).

#include "replay_tool.h"

int main(int argc, char** argv) {
    return veltrix::replay::runReplayTool(argc, argv);
}
