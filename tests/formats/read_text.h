#pragma once
// A text read through the permanence reader as a test compares it: the events' words, the note
// of the column told, and the error that stopped it.

#include <string>

#include "column_layout.h"
#include "event_words.h"
#include "permanence_reader.h"
#include "replay_error.h"
#include "text_source.h"

namespace veltrix::formats {

struct Read {
    std::string events;  // the words of the events read, space-separated
    std::string note;    // "NAME: reading column ..."
    std::string error;
};

// `text` read as the file `name` with --column=`column`, in reads of `chunk` bytes.
inline Read readText(const std::string& name, const std::string& text, const std::string& column,
                     std::size_t chunk) {
    TextSource source(text, chunk);
    Read read;
    const auto note = [&read](const std::string& source, const ColumnLayout& layout) {
        read.note = source + ": " + layoutNote(layout);
    };
    PermanenceReader reader(name, source, {column, note});
    try {
        while (const auto event = reader.next()) {
            if (!read.events.empty()) read.events += ' ';
            read.events += eventWord(*event);
        }
    } catch (const ReplayError& error) {
        read.error = error.what();
    }
    return read;
}

}  // namespace veltrix::formats
