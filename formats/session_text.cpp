/*
 * Turns a table's event log into text the permanence reader can take back: a head line, the
 * starting settings as words, then the log. The head begins with '#', so the reader skips it as a
 * comment, while isSavedSessionHead recognises it by the same two constants.
 */
#include "session_text.h"

#include <algorithm>

#include "event_words.h"
#include "veltrix_version.h"

namespace veltrix::formats {

namespace {

constexpr std::string_view HEAD_START = "# VELTRIX ";
constexpr std::string_view HEAD_MARK = " session saved ";

}  // namespace

std::vector<TableEvent> startingEvents() {
    // The Engine's constructor selects MARTINGALA; a Table's settings start at their defaults.
    return settingEvents(Progression::MARTINGALA, TableSettings{});
}

// `savedAt` must hold no line end: what followed it would leave the comment and be read as events.
std::string savedSessionHead(std::string_view savedAt) {
    std::string head(HEAD_START);
    head += VELTRIX_VERSION;
    head += HEAD_MARK;
    head += savedAt;
    head += '\n';
    return head;
}

bool isSavedSessionHead(std::string_view line) {
    if (!line.starts_with(HEAD_START)) return false;
    const std::size_t mark = line.find(HEAD_MARK);
    // A mark right after the start leaves no version, which all_of would accept as empty.
    if (mark == std::string_view::npos || mark == HEAD_START.size()) return false;
    // Between the two, a version: "1.4.0".
    const std::string_view version = line.substr(HEAD_START.size(), mark - HEAD_START.size());
    return std::all_of(version.begin(), version.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

void appendEventWords(std::string& text, const std::vector<TableEvent>& events, int perLine,
                      std::span<const SpinSource> sources) {
    int inLine = 0;
    std::size_t spin = 0;
    for (const TableEvent& event : events) {
        if (inLine > 0) text += ' ';
        // `sources` runs parallel to the spins, not the events, so `spin` advances on spins alone;
        // spins past its end go unmarked. With {DRAWN}, reset, 17, 5 gives "reset rnd 17 5".
        if (event.kind == TableEvent::Kind::SPIN && spin < sources.size() &&
            sources[spin++] == SpinSource::DRAWN) {
            text += DRAWN_MARK;
            text += ' ';
        }
        text += eventWord(event);
        // The mark isn't counted, and never parts from its spin.
        if (++inLine == perLine) {
            text += '\n';
            inLine = 0;
        }
    }
    if (inLine > 0) text += '\n';
}

std::string savedSessionText(std::string_view savedAt, const std::vector<TableEvent>& log,
                             std::span<const SpinSource> sources) {
    std::string text = savedSessionHead(savedAt);
    appendEventWords(text, startingEvents());
    appendEventWords(text, log, 20, sources);
    return text;
}

}  // namespace veltrix::formats
