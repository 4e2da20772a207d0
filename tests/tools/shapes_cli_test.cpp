// Every kind of run reads a table of spins, and --column, through the one reader: a table gives
// what the plain permanence of its spins gives, with a note of the column read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_process.h"

namespace veltrix::replay::testing {
namespace {

const std::string SHAPES = SHAPES_DIR;

struct RunKind {
    const char* name;
    std::vector<std::string> arguments;
};

TEST(ReplayTool, EveryRunReadsATableAsThePlainSpinsOfItsColumn) {
    const RunKind kinds[] = {
        {"carnet", {}},
        {"summary", {"--summary"}},
        {"sweep", {"--sweep", "--jobs=1"}},
        {"sessions", {"--sessions=1", "--spins=3"}},
        {"stats", {"--stats=groups"}},
    };
    const std::string table = SHAPES + "/index-column.csv";
    for (const RunKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::vector<std::string> arguments = kind.arguments;
        arguments.push_back(table);
        const ToolRun fromTable = runTool(arguments);
        const ToolRun plain = runTool(kind.arguments, withStdin("17 5 0\n"));
        EXPECT_EQ(fromTable.status, 0) << fromTable.err;
        EXPECT_EQ(fromTable.out, plain.out);
        EXPECT_EQ(fromTable.err, "veltrix-replay: " + table +
                                     ": reading column 2 of a table; --column chooses another\n" +
                                     plain.err);
    }
}

TEST(ReplayTool, ColumnChoosesTheColumnOfEveryFile) {
    const ToolRun chosen =
        runTool({"--column=3", SHAPES + "/no-column-named.csv", SHAPES + "/no-column-named.csv"});
    const ToolRun plain = runTool({}, withStdin("2 4 2 4"));
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(chosen.out, plain.out);
    EXPECT_EQ(chosen.err, "");
}

TEST(ReplayTool, ATableWithoutAColumnToldIsRefusedBeforeAnyRow) {
    const ToolRun run = runTool({SHAPES + "/no-column-named.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, ",perm,sort,Mrn,MT,MS,MG,,sort,Mpm,MT,MS,MG,,sort,Meo,MT,MS,MG\n");
    EXPECT_EQ(run.err, "veltrix-replay: " + SHAPES +
                           "/no-column-named.csv:1: a table whose column of spins cannot be told: "
                           "'a,b,c'; choose it with --column=NAME or --column=N (from 1)\n");
}

}  // namespace
}  // namespace veltrix::replay::testing
