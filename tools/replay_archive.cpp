/*
 * Serves the archive side of the replay tool: it prints the history of stored sessions, imports
 * files as new sessions and hands back the spins kept for one wheel. The two reading commands
 * share one opening step that refuses a missing or unusable archive. An import sends each file
 * through a byte-keeping source into the reader, builds a head, a log and spin marks from the
 * events, and stores them with a digest of the raw bytes. Two kinds of error steer the import
 * loop: an archive fault ends the run, any other replay error costs only the file it came from.
 */
#include "replay_archive.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "archive.h"
#include "byte_source.h"
#include "content_hash.h"
#include "permanence_reader.h"
#include "play_law.h"
#include "play_ledger.h"
#include "quoting.h"
#include "replay_error.h"
#include "replay_session.h"
#include "statement.h"
#include "table.h"

namespace veltrix::replay {

namespace {

using archive::Archive;
using archive::SessionHead;
using archive::SpinMark;
using formats::ReplayError;

constexpr std::string_view TOOL = "veltrix-replay: ";

// What the archive could not do: it ends the run, where a file read wrong ends that file alone.
class ArchiveFault final : public ReplayError {
  public:
    explicit ArchiveFault(const std::string& message) : ReplayError("archive: " + message) {}
};

std::int64_t secondsOf(std::chrono::system_clock::time_point time) {
    // The cast cuts the fraction off toward zero, so 12.9 s after the epoch becomes 12.
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::int64_t nowSeconds() {
    return secondsOf(std::chrono::system_clock::now());
}

// A path given in the options wins over the default one; an empty default means no place could be
// found, and ends the command here.
std::filesystem::path archivePathOf(const ReplayOptions& options) {
    if (options.archivePath) return *options.archivePath;
    const std::filesystem::path path = Archive::defaultPath();
    if (path.empty()) {
        throw ReplayError(
            "no archive: neither XDG_DATA_HOME nor HOME says where it is; give --archive=PATH");
    }
    return path;
}

std::string shown(const std::filesystem::path& path) {
    return formats::escapeBytes(path.string());
}

// Opened only when it is there: reading never creates an archive.
std::unique_ptr<Archive> openToRead(const ReplayOptions& options) {
    const std::filesystem::path path = archivePathOf(options);
    std::error_code error;
    const bool there = std::filesystem::exists(path, error);
    // Tested before `there`: a missing file sets no error, but a failed lookup also gives false
    // and would otherwise be reported as an archive that does not exist.
    if (error) throw ReplayError(shown(path) + ": " + error.message());
    if (!there) throw ReplayError("no archive at " + shown(path));
    std::unique_ptr<Archive> opened = Archive::open(path, nowSeconds);
    using Kind = archive::ArchiveProblem::Kind;
    // Three kinds of problem refuse the archive; with any other the archive is handed over as it
    // is.
    switch (opened->problem().kind) {
        case Kind::CANNOT_OPEN:
        case Kind::NEWER_SCHEMA:
        case Kind::SET_ASIDE:  // what was read is aside, the new one empty
            throw ArchiveFault(opened->problem().message);
        default:
            return opened;
    }
}

archive::Period periodOf(ReplayOptions::History history) {
    switch (history) {
        case ReplayOptions::History::WEEKS:
            return archive::Period::WEEKS;
        case ReplayOptions::History::MONTHS:
            return archive::Period::MONTHS;
        case ReplayOptions::History::SESSIONS:
            break;
    }
    // SESSIONS leaves the switch to end here, so a value outside the enumerators gets the same
    // answer.
    return archive::Period::SESSIONS;
}

// The bytes the reader takes, kept as they pass: their digest tells a file imported before.
class KeepingSource final : public formats::ByteSource {
  public:
    // Holds only a reference, so the wrapped source must outlive this object.
    explicit KeepingSource(formats::ByteSource& source) : source_(source) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t got = source_.read(buffer, capacity);
        // Only the `got` bytes just delivered are kept, as the rest of the buffer may hold
        // anything.
        kept_.append(buffer, got);
        return got;
    }
    bool interactive() const override { return source_.interactive(); }
    // Every byte of the source, the rest read now if the reader stopped short of its end.
    const std::string& whole() {
        char rest[4096];
        // The loop needs no body: read() itself appends to `kept_`, and `rest` is only a place to
        // land. If the reader took 6000 bytes of 10000, the remaining 4000 are added here.
        while (read(rest, sizeof rest) > 0) {
        }
        return kept_;
    }

  private:
    formats::ByteSource& source_;
    std::string kept_;
};

struct ImportedSession {
    SessionHead head;
    std::vector<TableEvent> log;
    std::vector<SpinMark> marks;
};

// A wheel's record: every spin counts in its statistics but one the word "rnd" marks as drawn.
ImportedSession readRecord(formats::PermanenceReader& reader) {
    ImportedSession session;
    session.head.played = false;
    session.head.figures.sessions = 0;
    // The log opens with the setting events, ahead of anything read from the file.
    session.log = settingEvents(Progression::MARTINGALA, TableSettings{});
    while (const std::optional<TableEvent> event = reader.next()) {
        session.log.push_back(*event);
        const bool drawn = reader.takeDrawnMark();
        // Only spins get a mark, in log order: 3 spins and 1 other event add 4 entries to the log
        // but 3 marks. A record knows no time for its single spins, so each mark carries 0.
        if (event->kind == TableEvent::Kind::SPIN)
            session.marks.push_back({drawn ? SpinSource::DRAWN : SpinSource::ENTERED, 0});
    }
    return session;
}

// One of the player's sessions, replayed from the window's start state as it was played, each
// spin entered at `time` unless "rnd" marks it drawn, and its figures counted by the ledger.
ImportedSession readPlayed(formats::PermanenceReader& reader, std::int64_t time) {
    Table table(Progression::MARTINGALA, TableSettings{}, Table::Memory::SESSION, 0);
    PlayLedger ledger;
    while (const std::optional<TableEvent> event = reader.next()) {
        const bool drawn = reader.takeDrawnMark();
        // One refused event gives up the whole file: the throw comes before importFile reaches
        // addRecord, so no part of the session is stored.
        if (table.apply(*event) != SpinOutcome::ACCEPTED) {
            throw ReplayError(reader.sourceName() + ":" + std::to_string(reader.line()) +
                              ": spin " + formats::quoteToken(reader.token()) +
                              " refused: the carnet is full (" +
                              std::to_string(Engine::CARNET_CAPACITY) +
                              " spins since the start or the last reset), as the window would "
                              "refuse it");
        }
        // Comes after apply(), so the ledger sees the table with this spin already on it.
        if (event->kind == TableEvent::Kind::SPIN)
            ledger.played(table, drawn ? SpinSource::DRAWN : SpinSource::ENTERED, time);
    }
    ImportedSession session;
    // The file offers a single time, so the session starts and ends at the same second.
    session.head.started = session.head.ended = time;
    session.head.figures = analysis::playFigures(ledger.entries());
    session.log = table.log();
    session.marks.reserve(ledger.size());
    for (const PlayEntry& entry : ledger.entries())
        session.marks.push_back({entry.source, entry.time});
    return session;
}

std::int64_t modificationTime(const std::string& path, const std::string& name) {
    std::error_code error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
    if (error) throw ReplayError(name + ": cannot read its modification time: " + error.message());
    // The epoch of the file clock is left to the implementation, so the time is moved to the
    // system clock before seconds are counted.
    return secondsOf(std::chrono::file_clock::to_sys(written));
}

std::string addedLine(const std::string& name, const SessionHead& head, std::size_t spins) {
    std::string line = name + ": added as session " + std::to_string(head.id) + ", ";
    const std::string wheel = "'" + formats::escapeBytes(head.wheel) + "'";
    // `spins` counts drawn spins too and shows only in a record's line, such as "a record of 'A':
    // 120 spins"; a played session shows its figures instead.
    if (!head.played)
        return line + "a record of " + wheel + ": " + std::to_string(spins) + " spins\n";
    const analysis::PlayFigures& figures = head.figures;
    return line + "played on " + wheel + ": " + std::to_string(figures.enteredSpins) +
           " spins entered, " + std::to_string(figures.bets) + " bets, net " +
           std::to_string(figures.net) + "\n";
}

// False when the file was refused as one already imported; throws for a file read wrong or an
// archive that could not take it.
bool importFile(Archive& archive, const ReplayOptions& options, const std::string& path,
                OutputSink& out, OutputSink& messages) {
    formats::FileByteSource file(path);
    KeepingSource keeping(file);
    // Bytes go from `file` through `keeping` to the reader, each holding on to the one before,
    // hence the order of these declarations.
    formats::PermanenceReader reader(file.name(), keeping, readOptions(options, messages));
    ImportedSession session = options.played
                                  ? readPlayed(reader, modificationTime(path, file.name()))
                                  : readRecord(reader);
    if (!options.played)
        session.head.started = session.head.ended = modificationTime(path, file.name());
    session.head.wheel = options.wheel.value_or(std::string(DEFAULT_WHEEL));
    // whole() drains the source, so it must wait until the reader has finished. The digest covers
    // the raw bytes, not the events: the same spins spaced differently are other content.
    const archive::AddOutcome outcome = archive.addRecord(session.head, session.log, session.marks,
                                                          archive::contentHash(keeping.whole()));
    if (outcome.added) {
        out.write(addedLine(file.name(), session.head, session.marks.size()));
        return true;
    }
    // Not added and no id means the archive itself failed; with an id the file was merely refused,
    // which is reported and lets the run go on.
    if (outcome.id == 0) throw ArchiveFault(outcome.message);
    messages.write(std::string(TOOL) + file.name() + ": not added: " + outcome.message + "\n");
    return false;
}

}  // namespace

void runHistoryCommand(const ReplayOptions& options, OutputSink& out) {
    const std::unique_ptr<Archive> archive = openToRead(options);
    const std::vector<SessionHead> sessions = archive->sessions();
    const archive::Period period =
        periodOf(options.history.value_or(ReplayOptions::History::SESSIONS));
    out.write(options.markdown ? archive::statementMarkdown(sessions, period)
                               : archive::statementCsv(sessions, period));
}

bool runImportCommand(const ReplayOptions& options, OutputSink& out, OutputSink& messages) {
    const std::filesystem::path path = archivePathOf(options);
    // No check that the archive exists, unlike openToRead, since an import may be its first use.
    // Whether it can be written is settled before any file is read.
    const std::unique_ptr<Archive> archive = Archive::open(path, nowSeconds);
    if (!archive->canWrite()) throw ArchiveFault(archive->problem().message);
    bool all = true;
    for (const std::string& file : options.files) {
        try {
            // importFile stands left of && so that it runs even when `all` is already false; the
            // other way round, a first file refused would skip all the rest.
            all = importFile(*archive, options, file, out, messages) && all;
        } catch (const ArchiveFault&) {
            // This handler must come before the one for ReplayError, its base class, which would
            // otherwise take an archive fault for a bad file and carry on.
            throw;
        } catch (const ReplayError& error) {
            // A file read wrong: the others are still added.
            messages.write(std::string(TOOL) + error.what() + "\n");
            all = false;
        }
    }
    return all;
}

std::vector<std::int8_t> archivedWheelSpins(const ReplayOptions& options) {
    const std::unique_ptr<Archive> archive = openToRead(options);
    // Falls back on the same default wheel as importFile, so spins imported without a wheel name
    // are found again without one.
    return archive->wheelSpins(options.wheel.value_or(std::string(DEFAULT_WHEEL)));
}

}  // namespace veltrix::replay
