/*
 * Recognises columns that count the spins and then checks later lines against the kinds found.
 * countKind judges a column's first values as a whole, while ColumnHold goes line by line,
 * remembering each count's first and latest value. Both read fields through wholeNumber and share
 * risesOn for what a rising count may do. Since misfit moves that memory on, lines must be given
 * once each and in file order.
 */
#include "column_hold.h"

#include <algorithm>
#include <utility>

#include "column_layout.h"
#include "quoting.h"

namespace veltrix::formats {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A count rising from `first` goes on at `value` after `last`: by 1, by a skip, or starting
// again (at 0 or 1, or where it first stood).
bool risesOn(std::int64_t first, std::int64_t last, std::int64_t value) {
    // With first 5 and last 9, 12 is a skip and 1 or 5 a new start, but 7 is refused.
    return value > last || value <= 1 || value == first;
}

}  // namespace

std::optional<std::int64_t> wholeNumber(std::string_view field) {
    // Twelve digits fit easily in 64 bits, so the sum below cannot overflow. A sign is no digit,
    // so a result is never negative.
    if (field.empty() || field.size() > 12 || !std::all_of(field.begin(), field.end(), isDigit))
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : field) value = value * 10 + (c - '0');
    return value;
}

std::optional<ColumnKind> countKind(const std::vector<std::string_view>& values,
                                    std::size_t minLines) {
    // At least two values whatever the caller asks, since the first step is read from numbers[1].
    if (values.size() < std::max<std::size_t>(minLines, 2)) return std::nullopt;
    std::vector<std::int64_t> numbers;
    for (const std::string_view field : values) {
        const std::optional<std::int64_t> number = wholeNumber(field);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    const std::int64_t step = numbers[1] - numbers[0];
    if (step == -1) {
        // Two falling values, such as 18 and 17, are too few to tell a count from spins.
        if (numbers.size() < 3) return std::nullopt;
        for (std::size_t i = 1; i < numbers.size(); ++i) {
            if (numbers[i] - numbers[i - 1] != -1) return std::nullopt;
        }
        return ColumnKind::COUNT_DOWN;
    }
    if (step != 1) return std::nullopt;
    if (numbers.size() == 2) {
        if (numbers[0] <= 1) return ColumnKind::COUNT_UP;
        return std::nullopt;
    }
    // Steps of 1 must outnumber the others, and a skip needs three of them: spins that happen to
    // rise now and then are no count.
    std::size_t ones = 0, skips = 0, restarts = 0;
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        const std::int64_t previous = numbers[i - 1], value = numbers[i];
        if (value == previous + 1) {
            ++ones;
        } else if (value > previous) {
            ++skips;
        } else if (risesOn(numbers[0], previous, value)) {
            ++restarts;
        } else {
            return std::nullopt;
        }
    }
    // 1, 2, 3, 4, 7 is a count, with three steps of 1 and one skip; 1, 2, 3, 5 is not, as its skip
    // has only two. 1, 2, 3, 1, 2 passes with three steps against one restart.
    if (ones <= skips + restarts || (skips > 0 && ones < 3)) return std::nullopt;
    return ColumnKind::COUNT_UP;
}

ColumnHold::ColumnHold(std::vector<ColumnKind> kinds)
    : kinds_(std::move(kinds)), first_(kinds_.size(), -1), last_(kinds_.size(), -1) {}

std::optional<ColumnHold::Misfit> ColumnHold::misfit(const std::vector<std::string>& fields) {
    // The shorter of the two lengths bounds the loop, so a hold built without kinds finds no
    // misfit.
    for (std::size_t column = 0; column < std::min(kinds_.size(), fields.size()); ++column) {
        const std::string& field = fields[column];
        switch (kinds_[column]) {
            case ColumnKind::FREE:
            case ColumnKind::SPINS:
                break;
            case ColumnKind::DATE_OR_TIME:
                if (!isDateOrTime(field))
                    return Misfit{column, "holds dates or times in the lines above, not " +
                                              quoteToken(field)};
                break;
            case ColumnKind::COUNT_UP:
            case ColumnKind::COUNT_DOWN: {
                const std::optional<std::int64_t> value = wholeNumber(field);
                if (!value) {
                    return Misfit{column,
                                  "counts the spins in the lines above, not " + quoteToken(field)};
                }
                std::int64_t& first = first_[column];
                std::int64_t& last = last_[column];
                const bool up = kinds_[column] == ColumnKind::COUNT_UP;
                // A negative first means no value yet, and any number may open the count. Falling
                // counts are held more loosely here than in countKind: after 60, 59 a 57 goes on,
                // and so does 60 again.
                const bool goesOn = first < 0 || (up ? risesOn(first, last, *value)
                                                     : *value < last || *value == first);
                if (!goesOn) {
                    return Misfit{column, std::string("counts the spins in the lines above, ") +
                                              (up ? "rising or starting again at 1"
                                                  : "falling or starting again") +
                                              ", not " + quoteToken(field) + " after " +
                                              quoteToken(std::to_string(last))};
                }
                // The first value is set once, as it marks where a later restart may begin.
                if (first < 0) first = *value;
                last = *value;
                break;
            }
        }
    }
    return std::nullopt;
}

}  // namespace veltrix::formats
