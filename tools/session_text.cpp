/*
 * Turns table events into lines of words, and builds the events that put a table into a given
 * state, ready for the same writing.
 */
#include "session_text.h"

namespace veltrix::replay {

void appendEventWords(std::string& text, const std::vector<TableEvent>& events) {
    int inLine = 0;
    for (const TableEvent& event : events) {
        if (inLine > 0) text += ' ';
        text += eventWord(event);
        // The count restarts with each line: 45 events give lines of 20, 20 and 5 words.
        if (++inLine == WORDS_PER_LINE) {
            text += '\n';
            inLine = 0;
        }
    }
    // Ends only a part-filled line; after exactly 20 words the loop has already done so.
    if (inLine > 0) text += '\n';
}

std::vector<TableEvent> startingStateEvents(Progression progression,
                                            const TableSettings& settings) {
    using Kind = TableEvent::Kind;
    return {
        {progression == Progression::IMBATTIBILE ? Kind::IMBATTIBILE : Kind::MARTINGALA, 0},
        {Kind::RID, settings.rid},
        {Kind::CHANCES, chanceMask(settings.chances)},
        {Kind::STOP_LOSS, settings.stopLoss},
        {Kind::STOP_WIN, settings.stopWin},
        {Kind::TABLE_MAX, static_cast<std::int32_t>(settings.tableMax)},
        {Kind::ALERT_ONCE, settings.alertOnce ? 1 : 0},
    };
}

}  // namespace veltrix::replay
