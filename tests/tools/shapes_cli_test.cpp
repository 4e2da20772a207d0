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

// Two evenings of 30 spins each, their count starting again at 1: 60 spins, not 120.
TEST(ReplayTool, ACountThatStartsAgainIsSetAsideInEveryEvening) {
    std::string table, plain;
    for (int line = 0; line < 60; ++line) {
        const std::string spin = std::to_string((line * 11 + 4) % 37);
        table += std::to_string(line % 30 + 1) + "," + spin + "\n";
        plain += spin + "\n";
    }
    const ToolRun fromTable = runTool({}, withStdin(table));
    const ToolRun fromPlain = runTool({}, withStdin(plain));
    EXPECT_EQ(fromTable.status, 0) << fromTable.err;
    EXPECT_EQ(fromTable.out, fromPlain.out);
    EXPECT_EQ(fromTable.err,
              "veltrix-replay: <stdin>: reading column 2 of a table; --column chooses another\n");
}

// A plain line after sixteen dated ones: the dated spins are played, the line refused by its
// number, not read as spins that lose two of its three numbers.
TEST(ReplayTool, ALineOfAnotherShapeIsRefusedWithItsLine) {
    std::string table, plain;
    for (int line = 0; line < 16; ++line) {
        table += "2024-05-01 17:00:10 17\n";
        plain += "17\n";
    }
    const ToolRun run = runTool({}, withStdin(table + "5 6 9\n"));
    const ToolRun fromPlain = runTool({}, withStdin(plain));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, fromPlain.out);
    EXPECT_EQ(run.err,
              "veltrix-replay: <stdin>: reading column 3 of a table; --column chooses another\n"
              "veltrix-replay: <stdin>:17: column 1 holds dates or times in the lines above, not "
              "'5': a table's lines all hold the same columns; mend the line, or move it to a "
              "file of its own\n");
}

}  // namespace
}  // namespace veltrix::replay::testing
