#pragma once
// DIVERS: the value cell every piece of spin-to-spin state lives in. A counter, four scalar
// slots and three arrays indexed 1..9999; the owner gives each slot its meaning. The integer
// slots are 64-bit because betting amounts live in them.
//
// The arrays grow on write up to the highest index written so far: a cell whose owner only
// uses the counter or a scalar (most of them) costs a few dozen bytes instead of ~130 KB, a
// short run touches little memory, and an unwritten element still reads as zero. Indexes
// outside 1..9999 are ignored on write and read as the zero value, so no caller can step outside
// the arrays. No hot path reads the text slots (the engine's letters live in typed columns of
// their own), so they are plain strings.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix {

// Elements 0..capacity-1 of an array that reads as value-initialised where never written.
template <typename T, std::size_t CAPACITY>
class GrowingArray {
  public:
    GrowingArray() = default;
    // An array never written is copied without a call into the allocator: an engine holds some
    // 170 of them, and a study copies a fresh engine for every session.
    GrowingArray(const GrowingArray& other) {
        if (!other.items_.empty()) items_ = other.items_;
    }
    GrowingArray& operator=(const GrowingArray&) = default;

    // Precondition: slot < CAPACITY.
    T& at(std::size_t slot) {
        if (slot >= items_.size()) [[unlikely]]
            grow(slot);
        return items_[slot];
    }
    // The stored element, or nullptr where none was written yet.
    const T* find(std::size_t slot) const { return slot < items_.size() ? &items_[slot] : nullptr; }
    // at(slot) = value for a slot below CAPACITY; a slot at or past it is ignored. A slot the
    // array already holds, nearly every one, passes one test instead of two.
    void put(std::size_t slot, const T& value) {
        if (slot < items_.size()) [[likely]] {
            items_[slot] = value;
            return;
        }
        putGrowing(slot, value);
    }

  private:
    static constexpr std::size_t MIN_SIZE = 64;
    // Apart from at(), which is then a compare and a store inline: growing happens a few times
    // a run, writing happens several times a spin.
    [[gnu::noinline]] void grow(std::size_t slot) {
        items_.resize(std::min(CAPACITY, std::max({slot + 1, 2 * items_.size(), MIN_SIZE})));
    }
    [[gnu::noinline]] void putGrowing(std::size_t slot, const T& value) {
        if (slot < CAPACITY) at(slot) = value;
    }
    std::vector<T> items_;
};

class DIVERS {
  public:
    static constexpr std::int32_t FIRST_INDEX = 1;
    static constexpr std::int32_t LAST_INDEX = 9999;

    DIVERS() = default;
    // A cell is copied only with the whole engine it belongs to, as a checkpoint for undo;
    // assigning one cell over another would fork the state of a running engine.
    DIVERS(const DIVERS&) = default;
    DIVERS& operator=(const DIVERS&) = delete;

    // CN := CN + 1, saturating instead of overflowing.
    void SETCN() {
        if (CN < std::numeric_limits<std::int32_t>::max()) ++CN;
    }
    // CN := CN + 1 for a counter its owner keeps far below the int32 range: the carnet's and
    // the ledgers' row counts, never past Engine::CARNET_CAPACITY. No saturation test: four
    // counts a spin, and the rules that read a row count are simpler when it cannot stick at
    // the top (15 instructions a spin of the engine).
    void SETCN_BOUNDED() { ++CN; }
    void SETCNCL() { CN = 0; }  // scalars and arrays keep their values
    std::int32_t GETCN() const { return CN; }

    void SETVLINT(std::int64_t VL) { VLINT = VL; }
    std::int64_t GETVLINT() const { return VLINT; }
    void SETVLSTR(std::string_view VL) { VLSTR.assign(VL); }
    std::string GETVLSTR() const { return VLSTR; }
    void SETVLBOOL(bool VL) { VLBOOL = VL; }
    bool GETVLBOOL() const { return VLBOOL; }

    void SETVLAINT(std::int64_t VL, std::int32_t IX) {
        if (inRange(IX)) VLAINT.at(slot(IX)) = VL;
    }
    std::int64_t GETVLAINT(std::int32_t IX) const {
        const std::int64_t* value = inRange(IX) ? VLAINT.find(slot(IX)) : nullptr;
        return value ? *value : 0;
    }
    void SETVLASTR(std::string_view VL, std::int32_t IX) {
        if (inRange(IX)) VLASTR.at(slot(IX)).assign(VL);
    }
    std::string GETVLASTR(std::int32_t IX) const {
        const std::string* value = inRange(IX) ? VLASTR.find(slot(IX)) : nullptr;
        return value ? *value : std::string();
    }
    void SETVLABOOL(bool VL, std::int32_t IX) {
        if (inRange(IX)) VLABOOL.at(slot(IX)) = VL ? 1 : 0;
    }
    bool GETVLABOOL(std::int32_t IX) const {
        const std::uint8_t* value = inRange(IX) ? VLABOOL.find(slot(IX)) : nullptr;
        return value && *value != 0;
    }

    void SETVLDOUBLE(double VL) { VLDOUBLE = VL; }
    double GETVLDOUBLE() const { return VLDOUBLE; }

  private:
    static constexpr std::size_t SIZE = LAST_INDEX;
    static bool inRange(std::int32_t IX) { return IX >= FIRST_INDEX && IX <= LAST_INDEX; }
    static std::size_t slot(std::int32_t IX) { return static_cast<std::size_t>(IX - FIRST_INDEX); }
    std::int32_t CN = 0;
    std::int64_t VLINT = 0;
    std::string VLSTR;
    bool VLBOOL = false;
    double VLDOUBLE = 0.0;
    GrowingArray<std::int64_t, SIZE> VLAINT;
    GrowingArray<std::string, SIZE> VLASTR;
    GrowingArray<std::uint8_t, SIZE> VLABOOL;  // bytes: std::vector<bool> hands out no references
};

}  // namespace veltrix
