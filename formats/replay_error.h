#pragma once
// The one error type of a replay that stops it with exit status 1: bad input, an unreadable
// file, a refused spin, a plot that cannot be written. The text already names the place
// ("FILE:LINE: ...") so the tool only prefixes its own name.

#include <stdexcept>

namespace veltrix::formats {

class ReplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace veltrix::formats
