#pragma once
// FNV-1a, 64 bits: the digest that tells an imported file met before. Not a defence against a
// forger, only against the same bytes imported twice, which is all it is asked.

#include <string>
#include <string_view>

namespace veltrix::archive {

// The digest of a file's bytes as the archive keeps it: 16 lower-case hex digits.
std::string contentHash(std::string_view bytes);

}  // namespace veltrix::archive
