#pragma once
// The carnet as CSV: the heading row of the grid, then one line per spin holding the 19 texts
// of its row, columns 0 to 18, exactly as the grid shows them. No cell text contains a comma,
// so nothing is quoted. Cells are written straight into the output buffer by the carnet's own
// formatter (std::to_chars, no locale, no streams).

#include <cstddef>
#include <string>

#include "carnet.h"

namespace veltrix::formats {

// The longest line formatCarnetLine can write: a carnet row and the newline.
inline constexpr std::size_t CARNET_LINE_MAX = CARNET_ROW_MAX + 1;

// ",perm,sort,Mrn,MT,MS,MG,,sort,..." and a newline.
std::string carnetHeadingLine();

// Writes the row's line, newline included, to `out` (room for CARNET_LINE_MAX chars) and
// returns its length.
std::size_t formatCarnetLine(const CarnetRow& row, char* out);
// The same for the row of the spin the engine has just processed, with no row built first.
std::size_t formatCarnetLine(const Engine& engine, char* out);

}  // namespace veltrix::formats
