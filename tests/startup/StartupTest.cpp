// The program's start-up and shutdown: loading the engine library, the
// floating-point mode, and the one-line report and exit code of an error.
#include "shell/Startup.h"

#include "board/Board.h"
#include "common/GameNumbers.h"
#include "engine/EngineTable.h"
#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

namespace {

const std::string stubLibrary = TRELLWICK_STUB_ENGINE;
const std::string partialLibrary = TRELLWICK_PARTIAL_ENGINE;

// Main loops that raise an invalid operation.
void TrapInTheMainLoop()
{
    volatile double zero = 0.0;
    volatile double nan = zero / zero;
    (void)nan;
    std::_Exit(0); // not reached: the division traps
}

// The board on the fake engine, whose RndF hands a popping ore item a
// signalling NaN: the trap comes in FrontTable::DeadFrontBlock, under
// Board::Update, MoveOre and StepOre.
void TrapInTheBoardsUpdate()
{
    // The shutdown after the error calls the stub library's Free again.
    struct RestoreTable {
        EngineTable stub = engine;
        ~RestoreTable() { engine = stub; }
    } restore;
    FakeEngine fake;
    Board board;
    board.Init();
    // An item on bare floor pops when its first step ends.
    board.frontTable->GenFrontBlock(0, 0, OreID(0));
    fake.QueueRndF({std::numeric_limits<double>::signaling_NaN(), 0.5});
    for (int tick = 0; tick < 100; ++tick) {
        board.Update();
    }
    std::_Exit(0); // not reached: the pop traps
}

// Death tests fork, so the child's changed floating-point mode and signal
// handler never reach the other tests.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(StartupTest, AMissingEngineLibraryIsError3001AndANonZeroExit)
{
    EXPECT_EXIT(std::_Exit(RunStartup("/nonexistent/Data/Vostrel.qvd", [] {})),
                ::testing::ExitedWithCode(1),
                "^trellwick: run-time error 3001: cannot load the engine library "
                "/nonexistent/Data/Vostrel.qvd: .*No such file");
}

TEST_F(StartupTest, AnEngineLibraryWithoutOneFunctionIsError3001NamingIt)
{
    EXPECT_EXIT(std::_Exit(RunStartup(partialLibrary, [] { std::_Exit(0); })),
                ::testing::ExitedWithCode(1),
                "run-time error 3001: engine function MouseY not found in .*Vostrel.qvd");
}

TEST_F(StartupTest, TheGameRunsWithRoundingTowardZero)
{
    // The main loop is only reached with the whole table found; it leaves by
    // its own exit code when the mode is right.
    EXPECT_EXIT(std::_Exit(RunStartup(stubLibrary,
                                      [] {
                                          // 1/3 comes out the same either way; 1/10 is
                                          // where nearest rounding goes up (..9A) and
                                          // rounding toward zero does not (..99).
                                          volatile double one = 1.0;
                                          volatile double ten = 10.0;
                                          const double tenth = one / ten;
                                          const bool truncated = tenth < 0.1;
                                          std::_Exit(truncated && std::fegetround() == FE_TOWARDZERO
                                                         ? 42
                                                         : 43);
                                      })),
                ::testing::ExitedWithCode(42), "");
}

TEST_F(StartupTest, AnInvalidOperationInGameCodeEndsTheRunWithItsMessage)
{
    const std::pair<const char *, void (*)()> traps[] = {
        {"in the main loop", TrapInTheMainLoop},
        {"deep inside the board's update", TrapInTheBoardsUpdate},
    };
    for (const auto &[where, mainLoop] : traps) {
        SCOPED_TRACE(where);
        EXPECT_EXIT(std::_Exit(RunStartup(stubLibrary, mainLoop)), ::testing::ExitedWithCode(1),
                    "^trellwick: run-time error 3002: floating-point invalid operation at "
                    "0x[0-9a-f]+\n$");
    }
}

TEST_F(StartupTest, AnUnhandledErrorIsReportedToo)
{
    EXPECT_EXIT(std::_Exit(RunStartup(stubLibrary, [] { throw std::runtime_error("boom"); })),
                ::testing::ExitedWithCode(1), "^trellwick: unhandled error: boom");
}

} // namespace
