/*
 * Writes the carnet's CSV lines: the heading as a string, rows into the caller's buffer.
 */
#include "carnet_csv.h"

namespace veltrix::formats {

std::string carnetHeadingLine() {
    std::string line;
    for (int column = 0; column < CARNET_WRITTEN_COLUMNS; ++column) {
        // Separating by index keeps the place of an empty heading.
        if (column > 0) line += ',';
        line += carnetHeadings()[static_cast<std::size_t>(column)];
    }
    line += '\n';
    return line;
}

std::size_t formatCarnetLine(const CarnetRow& row, char* out) {
    const std::size_t length = row.writeRow(out, ',');
    // Fills the one char CARNET_LINE_MAX adds; no null is appended.
    out[length] = '\n';
    return length + 1;
}

std::size_t formatCarnetLine(const Engine& engine, char* out) {
    const std::size_t length = writeCarnetRow(engine, out, ',');
    out[length] = '\n';
    return length + 1;
}

}  // namespace veltrix::formats
