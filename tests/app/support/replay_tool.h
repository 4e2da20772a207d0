#pragma once
// The built veltrix-replay, run as a player would run it beside the window, and the files the
// tests hand to both.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace veltrix::window::test {

struct ToolRun {
    bool finished = false;  // within a minute, and not killed
    int status = -1;
    QByteArray out;
    QByteArray err;
    bool succeeded() const { return finished && status == 0; }
};

ToolRun runReplayTool(const QStringList& arguments);
// Standard output of a run that exits 0, or a line that says it failed and why.
QByteArray replayToolOutput(const QStringList& arguments);

// Writes `text` to `path` whole. False when it could not.
bool writeFile(const QString& path, const QByteArray& text);

}  // namespace veltrix::window::test
