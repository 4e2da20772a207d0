// The window's session files: Open spins, Save spins, Export carnet, and the question EXIT asks
// before unsaved spins are lost. The files are those of veltrix-replay, read and written by its
// own reader and carnet writer.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSaveFile>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "byte_source.h"
#include "carnet_csv.h"
#include "permanence_reader.h"
#include "session_text.h"
#include "unit1.h"
#include "veltrix_version.h"
#include "window_journal.h"

namespace {

// Counts the bytes the reader has taken, for the progress of a long Open.
class CountingSource final : public veltrix::replay::ByteSource {
  public:
    explicit CountingSource(veltrix::replay::ByteSource& source) : source_(source) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t count = source_.read(buffer, capacity);
        bytes_ += static_cast<std::int64_t>(count);
        return count;
    }
    std::int64_t bytes() const { return bytes_; }

  private:
    veltrix::replay::ByteSource& source_;
    std::int64_t bytes_ = 0;
};

constexpr int OPEN_CHUNK = 4096;       // events between two looks at the clock
constexpr qint64 OPEN_QUIET_MS = 500;  // an Open this short shows no progress
constexpr int PROGRESS_STEPS = 1000;

}  // namespace

bool TForm1::hasUnsavedSpins() const {
    return table_->spinCount() > 0 && table_->logRevision() != savedRevision_;
}

bool TForm1::openSpins(const QString& path) {
    try {
        // The new session is built aside and takes the old one's place only when complete.
        auto next =
            std::make_unique<veltrix::Table>(veltrix::Table::Memory::SESSION, table_->drawSeed());
        const veltrix::TableSettings& now = table_->settings();
        next->selectProgression(table_->progression());
        next->setRid(now.rid);
        next->setChances(now.chances);
        next->setStopLoss(now.stopLoss);
        next->setStopWin(now.stopWin);
        next->setTableMax(now.tableMax);
        next->setAlertOnce(now.alertOnce);

        veltrix::replay::FileByteSource file(QFile::encodeName(path).toStdString());
        CountingSource source(file);
        veltrix::replay::PermanenceReader reader(file.name(), source);
        const qint64 size = std::max<qint64>(1, QFileInfo(path).size());
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<QProgressDialog> progress;
        std::int64_t spinsRead = 0;
        std::int64_t resetsWhenFull = 0;
        for (std::int64_t count = 1;; ++count) {
            const std::optional<veltrix::TableEvent> event = reader.next();
            if (!event) break;
            if (event->kind == veltrix::TableEvent::Kind::SPIN) {
                ++spinsRead;
                if (next->spin(event->value) != veltrix::SpinOutcome::ACCEPTED) {
                    next->RESET();  // as veltrix-replay --reset-when-full
                    ++resetsWhenFull;
                    next->spin(event->value);
                }
            } else {
                next->apply(*event);
            }
            if (count % OPEN_CHUNK != 0 || clock.elapsed() < OPEN_QUIET_MS) continue;
            if (!progress) {
                progress = std::make_unique<QProgressDialog>(
                    tr("Reading %1").arg(QFileInfo(path).fileName()), tr("Cancel"), 0,
                    PROGRESS_STEPS, this);
                progress->setObjectName(QStringLiteral("OpenProgress"));
                progress->setWindowModality(Qt::WindowModal);
                progress->setMinimumDuration(0);
            }
            progress->setValue(static_cast<int>(
                std::min<qint64>(PROGRESS_STEPS - 1, source.bytes() * PROGRESS_STEPS / size)));
            QCoreApplication::processEvents();
            if (progress->wasCanceled()) return false;
        }
        progress.reset();

        table_ = std::move(next);
        if (journal_) journal_->begin(*table_);
        savedRevision_ = table_->logRevision();
        showSettings();
        showSession(false);
        const auto& alerts = table_->alertsShown();
        showMessage(tr("%1: %2 spins read, %3 RESETs applied when the carnet was full.\n"
                       "Stop alerts reached: red/black %4, passe/manque %5, even/odd %6.")
                        .arg(QFileInfo(path).fileName())
                        .arg(spinsRead)
                        .arg(resetsWhenFull)
                        .arg(alerts[veltrix::RED_BLACK])
                        .arg(alerts[veltrix::PASSE_MANQUE])
                        .arg(alerts[veltrix::EVEN_ODD]));
        return true;
    } catch (const std::exception& error) {
        showMessage(QString::fromLocal8Bit(error.what()));
        return false;
    }
}

namespace {

// Writes `text` through a QSaveFile: the file is there whole, or not changed at all.
QString writeWhole(const QString& path, const std::string& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size())) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) return file.errorString();
    return {};
}

}  // namespace

bool TForm1::saveSpins(const QString& path) {
    std::string text = "# VELTRIX " VELTRIX_VERSION " session saved " +
                       QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString() + "\n";
    veltrix::replay::appendEventWords(text, table_->log());
    const QString error = writeWhole(path, text);
    if (!error.isEmpty()) {
        showMessage(tr("The spins could not be saved to %1:\n%2").arg(path, error));
        return false;
    }
    savedRevision_ = table_->logRevision();
    return true;
}

bool TForm1::exportCarnet(const QString& path) {
    std::string text = veltrix::replay::carnetHeadingLine();
    const auto& spins = table_->spins();
    text.reserve(text.size() + spins.size() * 64);
    char line[veltrix::replay::CARNET_LINE_MAX];
    for (const veltrix::Table::SpinRecord& spin : spins) {
        text.append(line, veltrix::replay::formatCarnetLine(spin.row, line));
    }
    const QString error = writeWhole(path, text);
    if (error.isEmpty()) return true;
    showMessage(tr("The carnet could not be exported to %1:\n%2").arg(path, error));
    return false;
}

void TForm1::openClick() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Open spins"), QString(),
                                                      tr("Spins (*.txt *.csv);;All files (*)"));
    if (!path.isEmpty()) openSpins(path);
}

void TForm1::saveClick() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save spins"), QString(),
                                                      tr("Spins (*.txt);;All files (*)"));
    if (!path.isEmpty()) saveSpins(path);
}

void TForm1::exportClick() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Export carnet"), QString(),
                                                      tr("CSV (*.csv);;All files (*)"));
    if (!path.isEmpty()) exportCarnet(path);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!hasUnsavedSpins()) {
        if (journal_) journal_->end();
        event->accept();
        return;
    }
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    tr("The session has spins that were not saved."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("UnsavedSession"));
    box.setDefaultButton(QMessageBox::Save);
    const int answer = box.exec();
    if (answer == QMessageBox::Discard) {
        if (journal_) journal_->end();
        event->accept();
        return;
    }
    if (answer == QMessageBox::Save) {
        saveClick();
        if (!hasUnsavedSpins()) {
            if (journal_) journal_->end();
            event->accept();
            return;
        }
    }
    event->ignore();
}
