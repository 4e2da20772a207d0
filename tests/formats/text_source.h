#pragma once
// A text handed to the permanence reader at most `chunk` bytes per read, so that tokens, lines
// and byte-order marks straddle the reader's refills.

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "byte_source.h"

namespace veltrix::formats {

class TextSource final : public ByteSource {
  public:
    TextSource(std::string text, std::size_t chunk) : text_(std::move(text)), chunk_(chunk) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t size = text_.copy(buffer, std::min(capacity, chunk_), position_);
        position_ += size;
        return size;
    }

  private:
    std::string text_;
    std::size_t chunk_;
    std::size_t position_ = 0;
};

}  // namespace veltrix::formats
