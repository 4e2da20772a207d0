#include "files/session_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QProgressDialog>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "byte_source.h"
#include "carnet_csv.h"
#include "controls/message_text.h"
#include "permanence_reader.h"
#include "session_text.h"
#include "spin_cycle.h"

namespace veltrix::window {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("veltrix", text);
}

// Keeps the first bytes the reader takes, to tell a saved session by its first line, and counts
// the bytes for the progress of a long Open.
class WatchedSource final : public formats::ByteSource {
  public:
    static constexpr std::size_t HEAD_MAX = 200;

    explicit WatchedSource(formats::ByteSource& source) : source_(source) {}

    std::size_t read(char* buffer, std::size_t capacity) override {
        if (headAt_ < head_.size()) {
            const std::size_t count = std::min(capacity, head_.size() - headAt_);
            std::memcpy(buffer, head_.data() + headAt_, count);
            headAt_ += count;
            return count;
        }
        const std::size_t count = source_.read(buffer, capacity);
        bytes_ += static_cast<std::int64_t>(count);
        return count;
    }

    // The file's first line, at most HEAD_MAX bytes of it, read ahead of the reader.
    std::string firstLine() {
        std::string head(HEAD_MAX, '\0');
        std::size_t got = 0;
        while (got < head.size()) {
            const std::size_t count = source_.read(head.data() + got, head.size() - got);
            if (count == 0) break;
            got += count;
            if (std::memchr(head.data() + got - count, '\n', count) != nullptr) break;
        }
        head.resize(got);
        bytes_ += static_cast<std::int64_t>(got);
        head_ = head;
        headAt_ = 0;
        return head.substr(0, head.find('\n'));
    }

    std::int64_t bytes() const { return bytes_; }

  private:
    formats::ByteSource& source_;
    std::string head_;        // read ahead of the reader
    std::size_t headAt_ = 0;  // how much of it the reader has had
    std::int64_t bytes_ = 0;
};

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
            dialog_ = std::make_unique<QProgressDialog>(tr("Reading %1").arg(fileName_),
                                                        tr("Cancel"), 0, PROGRESS_STEPS, parent_);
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

// Counts the RESETs the table applies when a spin finds the carnet full.
class FullCarnetResets final : public SpinView {
  public:
    FullCarnetResets() : SpinView(ROW_ONLY) {}
    void carnetResetWhenFull() override { ++count; }
    std::int64_t count = 0;
};

// Every event of the file into `opened.table`, the spins of a table from `column` (a number
// from 1, or empty to let the reader tell). False when the player cancelled.
bool readEvents(WatchedSource& source, const QString& name, const std::string& column,
                OpenedSpins& opened, OpenProgress& progress) {
    const auto note = [&opened](const std::string&, const formats::ColumnLayout& layout) {
        opened.column =
            layout.columnName.empty()
                ? tr("The spins were read from column %1 of the table.").arg(layout.column + 1)
                : tr("The spins were read from column %1 of the table, \"%2\".")
                      .arg(layout.column + 1)
                      .arg(QString::fromUtf8(layout.columnName.c_str()));
    };
    formats::PermanenceReader reader(name.toStdString(), source, {column, note});
    FullCarnetResets resets;
    Table& table = *opened.table;
    table.setWhenFull(Table::WhenFull::RESET);
    for (std::int64_t count = 1;; ++count) {
        const std::optional<TableEvent> event = reader.next();
        if (!event) break;
        if (event->kind == TableEvent::Kind::SPIN) ++opened.spins;
        table.apply(*event, resets);
        if (!progress.step(count, source.bytes())) return false;
    }
    // In the window a full carnet refuses the next spin, and the player decides on the RESET.
    table.setWhenFull(Table::WhenFull::REFUSE);
    opened.resetsWhenFull = resets.count;
    return true;
}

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

// Which column of a table holds the spins, from 1; nothing when the player cancels.
std::optional<int> askColumn(QWidget* parent, const QString& name,
                             const formats::ColumnNeeded& needed) {
    QStringList columns;
    for (std::size_t i = 0; i < needed.columns().size(); ++i) {
        columns << QStringLiteral("%1: %2").arg(i + 1).arg(
            QString::fromUtf8(needed.columns()[i].c_str()));
    }
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ColumnQuestion"));
    dialog.setWindowTitle(tr("Which column holds the spins?"));
    dialog.setLabelText(tr("%1 is a table, and which of its columns holds the spins cannot be "
                           "told.\nRead the spins from:")
                            .arg(name));
    const std::optional<std::size_t> likely = formats::likelySpinColumn(needed.columns());
    QStringList items = columns;
    // Two columns of one name: the player tells them apart, the question takes neither.
    if (!likely) items.prepend(tr("(choose a column)"));
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    dialog.setTextValue(likely ? columns.value(static_cast<qsizetype>(*likely)) : items.front());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const auto chosen = columns.indexOf(dialog.textValue());
    if (chosen < 0) return std::nullopt;
    return static_cast<int>(chosen) + 1;
}

// The Open of `path` with the spins of a table read from `column`. Throws ColumnNeeded when
// the column of a table cannot be told.
OpenResult readSpinFileColumn(const QString& path, const std::string& column, const Table& current,
                              QWidget* parent) {
    const QString name = shownName(path);
    try {
        const QByteArray encoded = QFile::encodeName(path);
        std::optional<formats::FileByteSource> file;
        try {
            file.emplace(std::string(encoded.constData(), static_cast<std::size_t>(encoded.size())),
                         formats::FileKinds::REGULAR_ONLY);
        } catch (const formats::OpenError& error) {
            return OpenFailed{
                QStringLiteral("%1: %2").arg(name, QString::fromLocal8Bit(error.reason().c_str()))};
        }
        WatchedSource source(*file);
        OpenedSpins opened;
        opened.table = formats::isSavedSessionHead(source.firstLine())
                           ? std::make_unique<Table>(Table::Memory::SESSION, current.drawSeed())
                           : std::make_unique<Table>(current.progression(), current.settings(),
                                                     Table::Memory::SESSION, current.drawSeed());
        const qint64 size = QFileInfo(path).size();
        // No event is shorter than a byte and its separator: room for all at once.
        opened.table->reserveEvents(static_cast<std::size_t>(std::max<qint64>(size, 0) / 2 + 1));
        OpenProgress progress(parent, shownName(QFileInfo(path).fileName()), size);
        if (!readEvents(source, name, column, opened, progress)) return OpenCancelled{};
        if (opened.spins == 0)
            return OpenFailed{tr("%1 holds no spins; the session is unchanged.").arg(name)};
        return opened;
    } catch (const formats::ColumnNeeded&) {
        throw;
    } catch (const std::exception& error) {
        return OpenFailed{problemText(error)};
    }
}

}  // namespace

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

OpenResult readSpinFile(const QString& path, const Table& current, QWidget* parent) {
    try {
        return readSpinFileColumn(path, {}, current, parent);
    } catch (const formats::ColumnNeeded& needed) {
        const std::optional<int> column = askColumn(parent, shownName(path), needed);
        if (!column) return OpenCancelled{};
        try {
            return readSpinFileColumn(path, std::to_string(*column), current, parent);
        } catch (const formats::ColumnNeeded& again) {
            return OpenFailed{problemText(again)};  // the file changed under the question
        }
    }
}

QString openedReport(const QString& fileName, const OpenedSpins& opened) {
    const auto& alerts = opened.table->alertsShown();
    const QString report = tr("%1: %2 spins read, %3 RESETs applied when the carnet was full.\n"
                              "Stop alerts reached: red/black %4, passe/manque %5, even/odd %6.")
                               .arg(fileName)
                               .arg(opened.spins)
                               .arg(opened.resetsWhenFull)
                               .arg(alerts[RED_BLACK])
                               .arg(alerts[PASSE_MANQUE])
                               .arg(alerts[EVEN_ODD]);
    return opened.column.isEmpty() ? report : report + QLatin1Char('\n') + opened.column;
}

QString saveSpinFile(const QString& path, const Table& table, const PlayLedger* ledger) {
    std::vector<SpinSource> sources;
    if (ledger != nullptr) {
        sources.reserve(ledger->size());
        for (const PlayEntry& entry : ledger->entries()) sources.push_back(entry.source);
    }
    const std::string text = formats::savedSessionText(
        QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString(), table.log(), sources);
    return writeWhole(path, text);
}

QString exportCarnetFile(const QString& path, const Table& table) {
    std::string text = formats::carnetHeadingLine();
    const auto& spins = table.spins();
    text.reserve(text.size() + spins.size() * 64);
    char line[formats::CARNET_LINE_MAX];
    for (const Table::SpinRecord& spin : spins) {
        text.append(line, formats::formatCarnetLine(spin.row, line));
    }
    return writeWhole(path, text);
}

}  // namespace veltrix::window
