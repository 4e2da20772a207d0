// The option table is the one home of veltrix-replay's options: the help lists each of its
// options once, in its order, with its argument; the parser knows each name the help lists;
// and a name the table lacks is unknown to both.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "replay_option_table.h"
#include "replay_options.h"

namespace veltrix::replay {
namespace {

// The options the help lists, as the manual-page check reads them: an indented "--name".
std::vector<std::string> optionsListed(std::string_view help) {
    std::vector<std::string> names;
    const std::string text(help);
    const std::regex listed(R"(\n {2}(--[a-z][a-z-]*))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), listed);
         it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

TEST(OptionTable, TheHelpListsEveryOptionOnceInTheTablesOrder) {
    std::vector<std::string> table;
    for (const OptionEntry& entry : optionTable()) table.emplace_back(entry.name);
    EXPECT_EQ(optionsListed(replayHelp()), table);
    for (const OptionEntry& entry : optionTable()) {
        // Its argument beside its name, as the user types it.
        const std::string shown = "  " + std::string(entry.name) + std::string(entry.argument);
        EXPECT_NE(replayHelp().find(shown), std::string_view::npos) << shown;
        EXPECT_FALSE(entry.help.empty()) << entry.name;
    }
}

TEST(OptionTable, TheParserKnowsEveryNameTheHelpLists) {
    for (const std::string& name : optionsListed(replayHelp())) {
        const OptionEntry* entry = findOption(name);
        ASSERT_NE(entry, nullptr) << name;
        // The parser may refuse the option alone or its value, never as unknown.
        try {
            (void)parseReplayOptions({name});
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()).find("unknown option"), std::string::npos)
                << name << ": " << error.what();
        }
    }
    EXPECT_EQ(findOption("--no-such"), nullptr);
    EXPECT_THROW((void)parseReplayOptions({"--no-such"}), std::exception);
}

TEST(OptionTable, LinesStartInOneColumn) {
    // Every line of the Options block past its first starts at column 24 or names an option.
    const std::string block = optionsHelp();
    std::size_t start = block.find('\n') + 1;
    while (start < block.size()) {
        const std::size_t end = block.find('\n', start);
        const std::string line = block.substr(start, end - start);
        if (line.rfind("  --", 0) != 0) {
            EXPECT_EQ(line.find_first_not_of(' '), 24u) << line;
        } else if (line.size() > 24 && line.find("  ", 4) != std::string::npos) {
            EXPECT_NE(line[24], ' ') << line;
        }
        start = end + 1;
    }
}

}  // namespace
}  // namespace veltrix::replay
