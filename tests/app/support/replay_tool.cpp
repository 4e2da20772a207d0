/*
 * Runs the replay tool as a child process, waits for it to end and gathers its exit state and both
 * output streams for a test to compare. It also writes input files.
 */
#include "replay_tool.h"

#include <QFile>
#include <QProcess>

namespace veltrix::window::test {

namespace {

constexpr int RUN_TIMEOUT_MS = 120'000;  // a study under the sanitizers takes its time

}  // namespace

ToolRun runReplayTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(REPLAY_TOOL), arguments);
    ToolRun run;
    // An exit code counts only after a normal exit, so a timeout or crash makes succeeded() false
    // whatever status holds.
    run.finished =
        tool.waitForFinished(RUN_TIMEOUT_MS) && tool.exitStatus() == QProcess::NormalExit;
    run.status = tool.exitCode();
    run.out = tool.readAllStandardOutput();
    run.err = tool.readAllStandardError();
    return run;
}

QByteArray replayToolOutput(const QStringList& arguments) {
    const ToolRun run = runReplayTool(arguments);
    if (!run.succeeded()) return "the tool failed: " + run.err;
    return run.out;
}

bool writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

}  // namespace veltrix::window::test
