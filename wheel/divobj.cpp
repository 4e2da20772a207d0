/*
 * Counts, and keeps indexed values in arrays that grow on write. Setters and getters share one
 * path: inRange checks the index, slot makes it zero-based, then at grows or find looks up.
 */
#include "divobj.h"

#include <limits>

namespace veltrix {

void DIVERS::SETCN() {
    if (CN < std::numeric_limits<std::int32_t>::max()) ++CN;
}

void DIVERS::SETCNCL() {
    CN = 0;
}

void DIVERS::SETVLAINT(std::int32_t VL, std::int32_t IX) {
    // The range test comes first: slot(0) would turn -1 into a huge unsigned position.
    if (inRange(IX)) VLAINT.at(slot(IX)) = VL;
}

std::int32_t DIVERS::GETVLAINT(std::int32_t IX) const {
    const std::int32_t* value = inRange(IX) ? VLAINT.find(slot(IX)) : nullptr;
    return value ? *value : 0;
}

void DIVERS::SETVLASTR(std::string_view VL, std::int32_t IX) {
    if (inRange(IX)) VLASTR.at(slot(IX)).assign(VL);
}

std::string DIVERS::GETVLASTR(std::int32_t IX) const {
    return std::string(VLASTR_AT(IX));
}

std::string_view DIVERS::VLASTR_AT(std::int32_t IX) const {
    const std::string* value = inRange(IX) ? VLASTR.find(slot(IX)) : nullptr;
    // The view points into the array; a later write that grows it or changes this text can leave
    // it dangling.
    return value ? std::string_view(*value) : std::string_view{};
}

void DIVERS::SETVLABOOL(bool VL, std::int32_t IX) {
    if (inRange(IX)) VLABOOL.at(slot(IX)) = VL ? 1 : 0;
}

bool DIVERS::GETVLABOOL(std::int32_t IX) const {
    const std::uint8_t* value = inRange(IX) ? VLABOOL.find(slot(IX)) : nullptr;
    return value && *value != 0;
}

}  // namespace veltrix
