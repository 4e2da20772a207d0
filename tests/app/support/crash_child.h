#pragma once
// What a window run to be killed tells its test, and how the test reads it: after each spin
// shown the child writes the count of spins shown, a line each, unbuffered, so the test knows
// what the player had seen when the kill came.

#include <unistd.h>

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace veltrix::window::test {

// One line to standard output, whole, in one write; a child that cannot tell its test ends.
inline void tellParent(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) std::_Exit(3);
}

// The highest count among the lines the child wrote.
inline int lastShown(const QByteArray& output) {
    int shown = 0;
    for (const QByteArray& line : output.split('\n')) {
        bool ok = false;
        const int count = line.toInt(&ok);
        if (ok) shown = std::max(shown, count);
    }
    return shown;
}

}  // namespace veltrix::window::test
