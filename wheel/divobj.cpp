#include "divobj.h"

#include <limits>

namespace veltrix {

namespace {

// Allocates a zero-filled array on first use.
template <typename Array>
Array& ensure(std::unique_ptr<Array>& array) {
    if (!array) array = std::make_unique<Array>();
    return *array;
}

}  // namespace

void DIVERS::SETCN() {
    if (CN < std::numeric_limits<std::int32_t>::max()) ++CN;
}

void DIVERS::SETCNCL() {
    CN = 0;
}

void DIVERS::SETVLAINT(std::int32_t VL, std::int32_t IX) {
    if (inRange(IX)) ensure(VLAINT)[slot(IX)] = VL;
}

std::int32_t DIVERS::GETVLAINT(std::int32_t IX) const {
    return inRange(IX) && VLAINT ? (*VLAINT)[slot(IX)] : 0;
}

void DIVERS::SETVLASTR(std::string_view VL, std::int32_t IX) {
    if (inRange(IX)) ensure(VLASTR)[slot(IX)].assign(VL);
}

std::string DIVERS::GETVLASTR(std::int32_t IX) const {
    return std::string(VLASTR_AT(IX));
}

std::string_view DIVERS::VLASTR_AT(std::int32_t IX) const {
    if (inRange(IX) && VLASTR) return (*VLASTR)[slot(IX)];
    return {};
}

void DIVERS::SETVLABOOL(bool VL, std::int32_t IX) {
    if (inRange(IX)) ensure(VLABOOL)[slot(IX)] = VL;
}

bool DIVERS::GETVLABOOL(std::int32_t IX) const {
    return inRange(IX) && VLABOOL ? (*VLABOOL)[slot(IX)] : false;
}

}  // namespace veltrix
