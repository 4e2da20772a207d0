#pragma once
// Lower case for comparing names a player types with names a file holds: a header's
// "Número" is --column=NÚMERO's column. ASCII, Latin-1 and Latin Extended-A letters, and the
// basic Greek and Cyrillic alphabets, are folded; any other byte, and text that is no UTF-8,
// is left as it is.

#include <string>
#include <string_view>

namespace veltrix::formats {

// `text` (UTF-8) with the letters above in lower case.
std::string foldCase(std::string_view text);

}  // namespace veltrix::formats
