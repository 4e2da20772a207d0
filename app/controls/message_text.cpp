/*
 * Prepares exceptions and long texts for a message box. breakableText() goes through the text run
 * by run, copies white space unchanged and adds breaks only inside runs of more than 32
 * characters. Its result is for display: with the added characters, a path in it no longer equals
 * the real one.
 */
#include "controls/message_text.h"

#include <QCoreApplication>

#include <new>

namespace veltrix::window {

QString problemText(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return QCoreApplication::translate(
            "veltrix", "Out of memory: VELTRIX could not get the memory this needs.");
    }
    return QString::fromLocal8Bit(error.what());
}

QString breakableText(const QString& text) {
    constexpr qsizetype RUN_MAX = 32;
    constexpr QChar BREAK(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype runStart = 0;
    while (runStart < text.size()) {
        qsizetype runEnd = runStart;
        while (runEnd < text.size() && !text[runEnd].isSpace()) ++runEnd;
        const QStringView run = QStringView(text).sliced(runStart, runEnd - runStart);
        if (run.size() <= RUN_MAX) {
            out += run;
        } else {
            qsizetype sinceBreak = 0;
            for (qsizetype i = 0; i < run.size(); ++i) {
                const bool escape = run[i] == u'\\' && i + 1 < run.size() && run[i + 1] == u'x';
                // The test for sinceBreak > 0 keeps a break off the start of a run and stops two
                // from meeting, as when an escape follows a '/'. A run of 70 letters becomes 32,
                // 32 and 6.
                if (sinceBreak > 0 && (escape || sinceBreak == RUN_MAX)) {
                    out += BREAK;
                    sinceBreak = 0;
                }
                out += run[i];
                ++sinceBreak;
                // A '/' that ends the run needs no break, since white space or the end of the text
                // follows.
                if (run[i] == u'/' && i + 1 < run.size()) {
                    out += BREAK;
                    sinceBreak = 0;
                }
            }
        }
        while (runEnd < text.size() && text[runEnd].isSpace()) out += text[runEnd++];
        runStart = runEnd;
    }
    return out;
}

}  // namespace veltrix::window
