// The window's messages say what went wrong in plain words, and give a message box room to
// break a long path or a run of escaped bytes instead of cutting it at its edge.

#include <QTest>

#include <new>
#include <stdexcept>

#include "controls/message_text.h"

using veltrix::window::breakableText;
using veltrix::window::problemText;

class MessageTextTest : public QObject {
    Q_OBJECT

  private slots:
    void outOfMemoryIsSaidInWords();
    void otherProblemsAreTheirOwnWords();
    void longRunsGetBreaksAndKeepTheirText();
    void shortWordsAreLeftAlone();
};

void MessageTextTest::outOfMemoryIsSaidInWords() {
    const QString text = problemText(std::bad_alloc());
    QVERIFY2(text.startsWith(QStringLiteral("Out of memory")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("bad_alloc")), qPrintable(text));
    // An array too long to allocate is the same trouble for the player.
    QVERIFY(problemText(std::bad_array_new_length()).startsWith(QStringLiteral("Out of memory")));
}

void MessageTextTest::otherProblemsAreTheirOwnWords() {
    QCOMPARE(problemText(std::runtime_error("spins.txt:3: '37' is not on the wheel")),
             QStringLiteral("spins.txt:3: '37' is not on the wheel"));
}

void MessageTextTest::longRunsGetBreaksAndKeepTheirText() {
    const QString path = QStringLiteral("/home/player/permanences/wiesbaden/2026/table-one.txt");
    const QString escaped = QString(QStringLiteral("\\xcc")).repeated(20);
    const QString text = QStringLiteral("cannot open ") + path + QStringLiteral(" or ") + escaped;
    const QString broken = breakableText(text);
    QString without = broken;
    without.remove(QChar(0x200B));
    QCOMPARE(without, text);
    // After each folder, and before escapes of a run too long for a line.
    QVERIFY(broken.contains(QStringLiteral("/\u200Bpermanences/\u200B")));
    QVERIFY(broken.contains(QStringLiteral("\\xcc\u200B\\xcc")));
    for (const QString& run : broken.split(QChar(0x200B))) {
        for (const QString& word : run.split(QLatin1Char(' ')))
            QVERIFY2(word.size() <= 32, qPrintable(word));
    }
}

void MessageTextTest::shortWordsAreLeftAlone() {
    const QString text = QStringLiteral(
        "The carnet is full: it holds 9998 spins.\n\"RESET\" starts a "
        "new one, /tmp/a.txt");
    QCOMPARE(breakableText(text), text);
}

QTEST_MAIN(MessageTextTest)
#include "message_text_test.moc"
