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
#include <QPushButton>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "byte_source.h"
#include "carnet_csv.h"
#include "permanence_reader.h"
#include "session_text.h"
#include "spin_cycle.h"
#include "unit1.h"
#include "window_journal.h"

namespace {

// Counts the bytes the reader has taken, for the progress of a long Open.
class CountingSource final : public veltrix::formats::ByteSource {
  public:
    explicit CountingSource(veltrix::formats::ByteSource& source) : source_(source) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t count = source_.read(buffer, capacity);
        bytes_ += static_cast<std::int64_t>(count);
        return count;
    }
    std::int64_t bytes() const { return bytes_; }

  private:
    veltrix::formats::ByteSource& source_;
    std::int64_t bytes_ = 0;
};

// A regular file opened for reading, and nothing else: a FIFO, a device or a socket could keep
// open() or read() waiting for ever, with the window stuck. The file is looked at before it is
// opened, opened without waiting, and looked at again in case another took its place between.
class SpinFile final : public veltrix::formats::ByteSource {
  public:
    // `why` is empty when the file is open, and otherwise says what stopped it.
    SpinFile(const QByteArray& path, QString& why) {
        struct stat info {};
        if (::stat(path.constData(), &info) != 0) {
            why = cannotOpen(errno);
            return;
        }
        if (!S_ISREG(info.st_mode)) {
            why = notAFile(info.st_mode);
            return;
        }
        do {
            fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) {
            why = cannotOpen(errno);
            return;
        }
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) why = notAFile(info.st_mode);
    }
    ~SpinFile() override {
        if (fd_ >= 0) ::close(fd_);
    }
    SpinFile(const SpinFile&) = delete;
    SpinFile& operator=(const SpinFile&) = delete;

    std::size_t read(char* buffer, std::size_t capacity) override {
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, capacity);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EINTR) throw std::system_error(errno, std::generic_category());
        }
    }

    // The file's first line, at most 200 bytes of it, without moving where read() goes on.
    std::string firstLine() const {
        char head[200];
        ssize_t got = 0;
        do {
            got = ::pread(fd_, head, sizeof head, 0);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) return {};
        const std::string_view text(head, static_cast<std::size_t>(got));
        return std::string(text.substr(0, text.find('\n')));
    }

  private:
    static QString cannotOpen(int error) {
        return TForm1::tr("cannot open: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
    static QString notAFile(mode_t mode) {
        QString kind = TForm1::tr("it is not a regular file");
        if (S_ISFIFO(mode)) kind = TForm1::tr("it is a FIFO");
        if (S_ISCHR(mode) || S_ISBLK(mode)) kind = TForm1::tr("it is a device");
        if (S_ISSOCK(mode)) kind = TForm1::tr("it is a socket");
        if (S_ISDIR(mode)) kind = TForm1::tr("it is a folder");
        return TForm1::tr("not opened: %1, not a file of spins.").arg(kind);
    }

    int fd_ = -1;
};

// How messages show a file name: a character that is not printable, or a backslash, becomes
// the \xNN of each of its UTF-8 bytes, as in veltrix-replay's messages, so that a name holding
// a newline or a terminal escape cannot break or forge a line.
QString shownName(const QString& name) {
    QString shown;
    for (const char32_t c : name.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        const bool plain = QChar::isPrint(c) && c != U'\\' && category != QChar::Separator_Line &&
                           category != QChar::Separator_Paragraph;
        if (plain) {
            shown += QString::fromUcs4(&c, 1);
            continue;
        }
        for (const char byte : QString::fromUcs4(&c, 1).toUtf8()) {
            shown += QStringLiteral("\\x%1").arg(static_cast<unsigned char>(byte), 2, 16,
                                                 QLatin1Char('0'));
        }
    }
    return shown;
}

constexpr int OPEN_CHUNK = 4096;       // events between two looks at the clock
constexpr qint64 OPEN_QUIET_MS = 500;  // an Open this short shows no progress
constexpr int PROGRESS_STEPS = 1000;

// The progress of a long Open, with a Cancel button: nothing while the Open is short.
class OpenProgress {
  public:
    OpenProgress(QWidget* parent, const QString& fileName, qint64 fileSize)
        : parent_(parent), fileName_(fileName), size_(std::max<qint64>(1, fileSize)) {
        clock_.start();
    }

    // After `events` events and `bytes` bytes read. False once the player has cancelled.
    bool step(std::int64_t events, std::int64_t bytes) {
        if (events % OPEN_CHUNK != 0 || clock_.elapsed() < OPEN_QUIET_MS) return true;
        if (!dialog_) {
            dialog_ =
                std::make_unique<QProgressDialog>(TForm1::tr("Reading %1").arg(fileName_),
                                                  TForm1::tr("Cancel"), 0, PROGRESS_STEPS, parent_);
            dialog_->setObjectName(QStringLiteral("OpenProgress"));
            dialog_->setWindowModality(Qt::WindowModal);
            dialog_->setMinimumDuration(0);
        }
        dialog_->setValue(
            static_cast<int>(std::min<qint64>(PROGRESS_STEPS - 1, bytes * PROGRESS_STEPS / size_)));
        QCoreApplication::processEvents();
        return !dialog_->wasCanceled();
    }

  private:
    QWidget* parent_;
    QString fileName_;
    qint64 size_;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
};

struct SpinsRead {
    std::int64_t spins = 0;
    std::int64_t resetsWhenFull = 0;
};

// Counts the RESETs the table applies when a spin finds the carnet full.
class FullCarnetResets final : public veltrix::SpinView {
  public:
    FullCarnetResets() : SpinView(ROW_ONLY) {}
    void carnetResetWhenFull() override { ++count; }
    std::int64_t count = 0;
};

// Every event of the file into `table`. A full carnet is reset, as veltrix-replay
// --reset-when-full does, so that a permanence of any length opens whole. Nothing when the
// player cancelled.
std::optional<SpinsRead> readSpins(veltrix::formats::ByteSource& file, const QString& name,
                                   veltrix::Table& table, OpenProgress& progress) {
    CountingSource source(file);
    veltrix::formats::PermanenceReader reader(name.toStdString(), source);
    FullCarnetResets resets;
    SpinsRead read;
    table.setWhenFull(veltrix::Table::WhenFull::RESET);
    for (std::int64_t count = 1;; ++count) {
        const std::optional<veltrix::TableEvent> event = reader.next();
        if (!event) break;
        if (event->kind == veltrix::TableEvent::Kind::SPIN) ++read.spins;
        table.apply(*event, resets);
        if (!progress.step(count, source.bytes())) return std::nullopt;
    }
    // In the window a full carnet refuses the next spin, and the player decides on the RESET.
    table.setWhenFull(veltrix::Table::WhenFull::REFUSE);
    read.resetsWhenFull = resets.count;
    return read;
}

QString openedReport(const QString& fileName, const SpinsRead& read,
                     const std::array<std::int64_t, veltrix::CHANCE_PAIRS>& alerts) {
    return TForm1::tr(
               "%1: %2 spins read, %3 RESETs applied when the carnet was full.\n"
               "Stop alerts reached: red/black %4, passe/manque %5, even/odd %6.")
        .arg(fileName)
        .arg(read.spins)
        .arg(read.resetsWhenFull)
        .arg(alerts[veltrix::RED_BLACK])
        .arg(alerts[veltrix::PASSE_MANQUE])
        .arg(alerts[veltrix::EVEN_ODD]);
}

}  // namespace

bool TForm1::hasUnsavedSpins() const {
    return table_->spinCount() > 0 && table_->logRevision() != savedRevision_;
}

bool TForm1::openSpins(const QString& path) {
    const QString name = shownName(path);
    try {
        QString why;
        SpinFile file(QFile::encodeName(path), why);
        if (!why.isEmpty()) {
            showMessage(QStringLiteral("%1: %2").arg(name, why));
            return false;
        }
        // The new session is built aside and takes the old one's place only when complete. A
        // saved session holds its own settings from the start; any other file of spins is
        // played with the window's.
        using veltrix::Table;
        auto next = veltrix::formats::isSavedSessionHead(file.firstLine())
                        ? std::make_unique<Table>(Table::Memory::SESSION, table_->drawSeed())
                        : std::make_unique<Table>(table_->progression(), table_->settings(),
                                                  Table::Memory::SESSION, table_->drawSeed());
        const QString fileName = shownName(QFileInfo(path).fileName());
        std::optional<SpinsRead> read;
        {
            OpenProgress progress(this, fileName, QFileInfo(path).size());
            read = readSpins(file, name, *next, progress);
        }
        if (!read) return false;
        if (read->spins == 0) {
            showMessage(tr("%1 holds no spins; the session is unchanged.").arg(name));
            return false;
        }

        // The views read the old session until showSession points them at the new one.
        const std::unique_ptr<Table> previous = std::exchange(table_, std::move(next));
        if (journal_) journal_->begin(*table_);
        savedRevision_ = table_->logRevision();
        showSettings();
        showSession(false);
        showMessage(openedReport(fileName, *read, table_->alertsShown()));
        return true;
    } catch (const std::exception& error) {
        showMessage(QString::fromUtf8(error.what()));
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
    const std::string text = veltrix::formats::savedSessionText(
        QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString(), table_->log());
    const QString error = writeWhole(path, text);
    if (!error.isEmpty()) {
        showMessage(tr("The spins could not be saved to %1:\n%2").arg(shownName(path), error));
        return false;
    }
    savedRevision_ = table_->logRevision();
    return true;
}

bool TForm1::exportCarnet(const QString& path) {
    std::string text = veltrix::formats::carnetHeadingLine();
    const auto& spins = table_->spins();
    text.reserve(text.size() + spins.size() * 64);
    char line[veltrix::formats::CARNET_LINE_MAX];
    for (const veltrix::Table::SpinRecord& spin : spins) {
        text.append(line, veltrix::formats::formatCarnetLine(spin.row, line));
    }
    const QString error = writeWhole(path, text);
    if (error.isEmpty()) return true;
    showMessage(tr("The carnet could not be exported to %1:\n%2").arg(shownName(path), error));
    return false;
}

void TForm1::openClick() {
    if (!askBeforeLosingSpins()) return;
    const QString path = askFileName({tr("Open spins"), tr("Spins (*.txt *.csv);;All files (*)")});
    if (!path.isEmpty()) openSpins(path);
}

void TForm1::saveClick() {
    const QString path = askFileName({tr("Save spins"), tr("Spins (*.txt);;All files (*)"), true});
    if (!path.isEmpty()) saveSpins(path);
}

void TForm1::exportClick() {
    const QString path = askFileName({tr("Export carnet"), tr("CSV (*.csv);;All files (*)"), true});
    if (!path.isEmpty()) exportCarnet(path);
}

QString TForm1::askFileName(const FileQuestion& question) {
    if (chooseFile_) return chooseFile_(question);
    return question.saving
               ? QFileDialog::getSaveFileName(this, question.title, QString(), question.filter)
               : QFileDialog::getOpenFileName(this, question.title, QString(), question.filter);
}

bool TForm1::askBeforeLosingSpins() {
    if (!hasUnsavedSpins()) return true;
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    tr("The session has spins that were not saved."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("UnsavedSession"));
    box.setDefaultButton(QMessageBox::Save);
    box.button(QMessageBox::Save)->setText(tr("&Save"));
    box.button(QMessageBox::Discard)->setText(tr("&Discard"));
    box.button(QMessageBox::Cancel)->setText(tr("&Cancel"));
    const int answer = box.exec();
    if (answer == QMessageBox::Discard) return true;
    if (answer != QMessageBox::Save) return false;
    saveClick();
    return !hasUnsavedSpins();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (askBeforeLosingSpins()) {
        if (journal_) journal_->end();  // a clean end: nothing to offer at the next start
        event->accept();
    } else {
        event->ignore();
    }
}
