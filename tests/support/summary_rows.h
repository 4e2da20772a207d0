#pragma once
// Reading the summary report in tests: the figures of one row, found by its label.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace veltrix::testing {

// The figures of the row that starts with `label`: the three pairs, then the total when there
// is one.
inline std::vector<std::string> summaryRow(const std::string& summary, const std::string& label) {
    std::istringstream lines(summary);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(label, 0) != 0) continue;
        std::istringstream cells(line.substr(label.size()));
        std::vector<std::string> figures;
        for (std::string cell; cells >> cell;) figures.push_back(cell);
        return figures;
    }
    ADD_FAILURE() << "no summary row " << label;
    return {};
}

}  // namespace veltrix::testing
