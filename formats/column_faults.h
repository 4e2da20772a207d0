#pragma once
// Why lines that start as a table fail as one, named with the line: a quote left open (a field
// that runs over two lines, or a '#' inside quotes, which starts a comment), a header whose
// fields are not those of the lines under it, a header over a single column. Without it such a
// file would be read as a plain permanence and refused at its header's first word, as an
// unknown event.

#include <string>
#include <vector>

#include "column_layout.h"

namespace veltrix::formats {

// Throws ReplayError ("SOURCE:LINE: problem; what to do") when `lines` (the first lines that
// are not blank, without comments) are no table because of such a fault. Asked only of lines
// that are no table; says nothing when the first of them reads as a plain permanence, so no
// file that would be read is refused here.
void refuseColumnFaults(const std::string& source, const std::vector<NumberedLine>& lines);

}  // namespace veltrix::formats
