#pragma once
// FNV-1a, 64 bits: the digest that tells an imported file met before, and a chunk of a
// session unchanged since it was written. Not a defence against a forger, only against the
// same bytes twice, which is all either use asks.

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrix::archive {

class Fnv1a64 {
  public:
    static constexpr std::uint64_t OFFSET = 0xcbf29ce484222325ULL;
    static constexpr std::uint64_t PRIME = 0x100000001b3ULL;

    void add(std::uint8_t byte) {
        hash_ ^= byte;
        hash_ *= PRIME;
    }
    void add(std::string_view bytes) {
        for (char c : bytes) add(static_cast<std::uint8_t>(c));
    }
    // The eight bytes of `value`, lowest first, so the digest is the same on any machine.
    void addWord(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) add(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = OFFSET;
};

// The digest of a file's bytes as the archive keeps it: 16 lower-case hex digits.
std::string contentHash(std::string_view bytes);

}  // namespace veltrix::archive
