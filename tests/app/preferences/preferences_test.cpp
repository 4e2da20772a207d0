// The Preferences dialog and the wheel label, as the window holds them: "keep no archive" told
// at once and kept between runs, the archive's place shown whole with its folder opened as an
// address, Escape closing; the wheel's default, the labels offered, the label kept.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <vector>

#include "form/unit1.h"
#include "preferences/preferences_dialog.h"
#include "preferences/wheel_label.h"
#include "settings/settings_store.h"

using veltrix::window::PreferencesDialog;
using veltrix::window::SettingsStore;
using veltrix::window::wheelChoice;
using veltrix::window::WheelLabel;

// Drives the Preferences dialog and the wheel label with real key and mouse events and checks what
// they show, signal and store. The tests about keeping a value share one path: restore from a
// store over a settings file in a temporary directory, change something, call saveSettings and
// then save(), and read the file again through a new store and a new object. Widgets are found by
// object name, so renaming one in the dialog breaks the lookup here. Each test builds its own
// objects and shares no state with the others, and a slot ending in _data supplies the rows for
// the slot of the same name.
class PreferencesTest : public QObject {
    Q_OBJECT

  private slots:
    void keepNoArchiveIsToldAtOnceAndKept();
    void archivePlaceAndFolder();
    void moneyIsTypedRefusedAndKept();
    void reachedFromTheMenuAndClosedByEscape();
    void wheelLabelDefaultOfferedAndKept();
    void wheelLabelsRefusedFromTheFile_data();
    void wheelLabelsRefusedFromTheFile();
};

void PreferencesTest::keepNoArchiveIsToldAtOnceAndKept() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("veltrix.conf"));
    {
        // The inner scope destroys this store and dialog before the file is opened again, so the
        // second pair starts from what was written and not from live objects.
        SettingsStore store(file);
        PreferencesDialog dialog;
        // The file does not exist yet, so this restore yields the defaults; the unticked box is
        // checked before the click so that the click is known to turn it on.
        dialog.restoreSettings(store);
        auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("PreferencesKeepNoArchive"));
        QCOMPARE(box->accessibleName(), QStringLiteral("keep no archive"));
        QVERIFY(!dialog.keepNoArchive());
        QSignalSpy told(&dialog, &PreferencesDialog::keepNoArchiveChanged);
        dialog.show();
        // Without a position the click would land in the middle of the widget, which can lie past
        // the indicator and its text when the layout stretches the box. Four pixels from the left
        // edge at half height aims at the indicator.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.at(0).at(0).toBool(), true);
        dialog.saveSettings(store);
        QVERIFY(store.save());
    }
    SettingsStore store(file);
    PreferencesDialog next;
    // The spy is attached before the restore; attached after it, a count of 0 would prove nothing.
    QSignalSpy told(&next, &PreferencesDialog::keepNoArchiveChanged);
    next.restoreSettings(store);
    QVERIFY(next.keepNoArchive());
    QCOMPARE(told.size(), 0);  // a restore is not the player's change
}

void PreferencesTest::archivePlaceAndFolder() {
    PreferencesDialog dialog;
    const QString path = QStringLiteral("/home/player/.local/share/veltrix/archive.sqlite");
    dialog.setArchivePath(path);
    QString opened;
    // The opener stands in for the desktop's file manager and answers with an error text: an empty
    // string means the folder was opened. The path therefore need not exist on the machine running
    // the test.
    dialog.setFolderOpener([&](const QString& folder) {
        opened = folder;
        return QString();
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* place = dialog.findChild<QLineEdit*>(QStringLiteral("PreferencesArchivePlace"));
    QVERIFY(place->isReadOnly());
    QCOMPARE(place->text(), path);
    // Widths are settled once the window is laid out and shown, hence the wait above. The field
    // must be at least as wide as the path measured in its own font.
    QVERIFY(place->width() >= place->fontMetrics().horizontalAdvance(path));
    QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("PreferencesOpenFolder")),
                      Qt::LeftButton);
    // The folder is the archive's path without its last part, "archive.sqlite".
    QCOMPARE(opened, QStringLiteral("/home/player/.local/share/veltrix"));

    QSignalSpy problems(&dialog, &PreferencesDialog::problem);
    // A non-empty answer is a failure: the dialog must emit one problem, and its text must name
    // the place so the player can go there by hand.
    dialog.setFolderOpener([](const QString&) { return QStringLiteral("no file manager"); });
    QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("PreferencesOpenFolder")),
                      Qt::LeftButton);
    QCOMPARE(problems.size(), 1);
    QVERIFY(problems.at(0).at(0).toString().contains(QStringLiteral("/home/player")));
    // Every child that is visible now and can take the focus needs a name for screen readers; the
    // object name is printed for the one that lacks it.
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisible()) continue;
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
}

// The Money page from the keyboard alone: the list's next row, Tab to "unit value". A value is
// taken when its field is left or Enter pressed; a bad one is refused with a word beside its
// field and the value in force stays; what is in force lasts between runs.
void PreferencesTest::moneyIsTypedRefusedAndKept() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("veltrix.conf"));
    {
        SettingsStore store(file);
        PreferencesDialog dialog;
        dialog.restoreSettings(store);
        QVERIFY(!dialog.money().isSet());
        std::vector<veltrix::analysis::Money> told;
        QObject::connect(&dialog, &PreferencesDialog::moneyChanged,
                         [&](const veltrix::analysis::Money& money) { told.push_back(money); });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* pages = dialog.findChild<QListWidget*>(QStringLiteral("PreferencesPages"));
        pages->setFocus();
        QTest::keyClick(pages, Qt::Key_Down);
        QCOMPARE(pages->currentItem()->text(), QStringLiteral("money"));
        QTest::keyClick(pages, Qt::Key_Tab);
        auto* value = dialog.findChild<QLineEdit*>(QStringLiteral("PreferencesUnitValue"));
        auto* currency = dialog.findChild<QLineEdit*>(QStringLiteral("PreferencesCurrency"));
        auto* valueWord = dialog.findChild<QLabel*>(QStringLiteral("PreferencesUnitValueProblem"));
        auto* currencyWord =
            dialog.findChild<QLabel*>(QStringLiteral("PreferencesCurrencyProblem"));
        QCOMPARE(QApplication::focusWidget(), value);
        QCOMPARE(value->accessibleName(), QStringLiteral("unit value"));
        QCOMPARE(currency->accessibleName(), QStringLiteral("currency"));

        QTest::keyClicks(value, QStringLiteral("1"));
        QVERIFY(told.empty());  // half typed, not yet taken
        // Clears the "1" typed above; without this the next keys would make the field 10.5 instead
        // of 0.5.
        QTest::keyClick(value, Qt::Key_Backspace);
        QTest::keyClicks(value, QStringLiteral("0.5"));
        QTest::keyClick(value, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), currency);
        // The amount is held in hundredths, so 0.5 becomes 50. The currency is still empty, as a
        // value alone is enough to be told.
        QCOMPARE(told, (std::vector<veltrix::analysis::Money>{{50, ""}}));
        QTest::keyClicks(currency, QStringLiteral("eur"));
        QTest::keyClick(currency, Qt::Key_Return);
        QCOMPARE(dialog.money(), (veltrix::analysis::Money{50, "EUR"}));
        // One signal for the value and one for the currency: Enter in the currency field does not
        // tell the unchanged value again.
        QCOMPARE(told.size(), std::size_t{2});
        QVERIFY(valueWord->text().isEmpty());
        QVERIFY(dialog.isVisible());  // Enter took the value and left the dialog open

        // Refused, each with its word, and the value in force stays.
        const struct {
            QLineEdit* field;
            QLabel* word;
            const char* typed;
            const char* refusal;
        } bad[] = {
            {value, valueWord, "0.505", "refused: 0.01 to 1,000,000.00"},
            {value, valueWord, "-1", "refused: 0.01 to 1,000,000.00"},
            {value, valueWord, "1000000.01", "refused: 0.01 to 1,000,000.00"},
            {currency, currencyWord, "E1", "refused: 1 to 8 letters"},
            {currency, currencyWord, "EUROSTERLING", "refused: 1 to 8 letters"},
        };
        // Each row breaks one rule: 0.505 is not a whole number of hundredths, -1 is below the
        // range, 1000000.01 is one hundredth above it, E1 holds a digit, and EUROSTERLING has 12
        // letters where 8 are allowed. The refusal must reach both the label and the field's
        // accessible description.
        for (const auto& b : bad) {
            const QString before = b.field->text();
            const std::size_t toldBefore = told.size();
            b.field->selectAll();
            QTest::keyClicks(b.field, QString::fromLatin1(b.typed));
            QTest::keyClick(b.field, Qt::Key_Return);
            QCOMPARE(b.word->text(), QString::fromLatin1(b.refusal));
            QCOMPARE(b.field->accessibleDescription(), QString::fromLatin1(b.refusal));
            QCOMPARE(dialog.money(), (veltrix::analysis::Money{50, "EUR"}));
            QCOMPARE(told.size(), toldBefore);
            // Typing the earlier text back must clear the word without Enter, and it leaves the
            // field ready for the next row, which reads its own starting text from it.
            b.field->selectAll();
            QTest::keyClicks(b.field, before);
            QVERIFY(b.word->text().isEmpty());
        }
        dialog.saveSettings(store);
        QVERIFY(store.save());
    }
    {
        SettingsStore store(file);
        PreferencesDialog next;
        next.restoreSettings(store);
        // Both parts come back from the file, and the 50 hundredths are shown with two decimals.
        QCOMPARE(next.money(), (veltrix::analysis::Money{50, "EUR"}));
        QCOMPARE(next.findChild<QLineEdit*>(QStringLiteral("PreferencesUnitValue"))->text(),
                 QStringLiteral("0.50"));
        // Cleared: units alone again, and kept so.
        auto* value = next.findChild<QLineEdit*>(QStringLiteral("PreferencesUnitValue"));
        // The currency field is left alone: emptying the value is enough to make the money unset.
        value->selectAll();
        QTest::keyClick(value, Qt::Key_Delete);
        QTest::keyClick(value, Qt::Key_Return);
        QVERIFY(!next.money().isSet());
        next.saveSettings(store);
        QVERIFY(store.save());
    }
    SettingsStore store(file);
    PreferencesDialog last;
    last.restoreSettings(store);
    QVERIFY(!last.money().isSet());
    // The cleared value must also read back without complaint, so saving it may not leave
    // something in the file that the restore refuses.
    QVERIFY(!store.unsaidProblem().has_value());
}

void PreferencesTest::reachedFromTheMenuAndClosedByEscape() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* action = form.findChild<QAction*>(QStringLiteral("MenuItemPreferences"));
    QVERIFY(action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Comma)));
    QCOMPARE(form.findChild<QAction*>(QStringLiteral("MenuItemWheel"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_W));
    bool shown = false;
    // Queued before the trigger because the trigger does not return until the dialog is closed.
    // The timer fires inside the dialog's own event loop, notes that it is visible and presses
    // Escape; queued afterwards, it would never be reached.
    QTimer::singleShot(0, [&] {
        shown = form.preferences().isVisible();
        QTest::keyClick(&form.preferences(), Qt::Key_Escape);
    });
    action->trigger();
    // Nothing between the trigger and this line runs an event loop, so a true value shows that the
    // timer fired while the trigger was still in progress.
    QVERIFY(shown);
    QVERIFY(!form.preferences().isVisible());
}

void PreferencesTest::wheelLabelDefaultOfferedAndKept() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("veltrix.conf"));
    {
        SettingsStore store(file);
        WheelLabel label;
        label.restoreSettings(store);
        QCOMPARE(label.current(), QStringLiteral("unnamed wheel"));
        label.setOffered({QStringLiteral("Wiesbaden 1"), QStringLiteral("Baden table 3")});
        // The current label leads and the offered ones follow in the order given.
        QCOMPARE(label.choices(),
                 (QStringList{QStringLiteral("unnamed wheel"), QStringLiteral("Wiesbaden 1"),
                              QStringLiteral("Baden table 3")}));
        QSignalSpy changed(&label, &WheelLabel::changed);
        // Blanks at the ends are dropped and inner runs become one, so this and the next call set
        // the same label and only the first counts as a change.
        label.setCurrent(QStringLiteral("  Baden   table 3 "));
        label.setCurrent(QStringLiteral("Baden table 3"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(label.choices().front(), QStringLiteral("Baden table 3"));
        // The chosen label moves to the front without being repeated, and the default, no longer
        // current, leaves the list: three choices become two.
        QCOMPARE(label.choices().size(), 2);
        label.saveSettings(store);
        QVERIFY(store.save());
    }
    SettingsStore store(file);
    WheelLabel next;
    next.restoreSettings(store);
    QCOMPARE(next.current(), QStringLiteral("Baden table 3"));

    // The dialog's list, as the player meets it: named "wheel", editable, current first.
    QWidget parent;
    QComboBox* box = wheelChoice(&parent, next.choices());
    QCOMPARE(box->accessibleName(), QStringLiteral("wheel"));
    QVERIFY(box->isEditable());
    QCOMPARE(box->currentText(), QStringLiteral("Baden table 3"));
    // A blank label is the default again.
    next.setCurrent(QStringLiteral("   "));
    QCOMPARE(next.current(), QStringLiteral("unnamed wheel"));
}

void PreferencesTest::wheelLabelsRefusedFromTheFile_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("blank") << QStringLiteral("   ");
    // One character over the limit, the shortest length that must be refused.
    QTest::newRow("too long") << QString(WheelLabel::MAX_LENGTH + 1, QLatin1Char('x'));
}

void PreferencesTest::wheelLabelsRefusedFromTheFile() {
    QFETCH(QString, stored);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("veltrix.conf"));
    {
        // Written with plain QSettings to get past the label's own tidying. The scope matters:
        // QSettings writes its pending changes when destroyed, before the store opens the file.
        QSettings raw(file, QSettings::IniFormat);
        raw.setValue(QStringLiteral("format"), QStringLiteral("1"));
        raw.setValue(QStringLiteral("preferences/wheel"), stored);
    }
    SettingsStore store(file);
    WheelLabel label;
    label.restoreSettings(store);
    QCOMPARE(label.current(), QStringLiteral("unnamed wheel"));
    // Falling back to the default is not enough: the store must also hold a problem to tell the
    // player.
    QVERIFY(store.unsaidProblem().has_value());
}

// Supplies a main with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PreferencesTest)
#include "preferences_test.moc"
