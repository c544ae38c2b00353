// One tick of the board at full load: all 98 tiles built as a working factory
// (miners feeding sorters with edited lists, conveyors up to drone ports),
// measured after a warm-up that fills the item pool and sends drones off.
// Runs on the fake engine under the game's floating-point mode; the debug log
// discards its texts as the game's build does. Reports the items on the board
// and the engine allocations and debug-log texts per tick beside the time.
#include "board/Board.h"
#include "engine/EngineTable.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int64_t warmUpTicks = 6000;

// A fixed random sequence, so every run builds the same traffic.
uint64_t rndState = 1;

uint64_t NextRandom()
{
    rndState = rndState * 6364136223846793005ULL + 1442695040888963407ULL;
    return rndState >> 33;
}

int64_t Rnd(int64_t min, int64_t max)
{
    return min + static_cast<int64_t>(NextRandom() % static_cast<uint64_t>(max - min + 1));
}

double RndF()
{
    return static_cast<double>(NextRandom()) / 2147483648.0;
}

int64_t logCalls = 0;

void DiscardLog(VostrelStr)
{
    ++logCalls;
}

double X(int64_t numX)
{
    return 150.0 + 100.0 * static_cast<double>(numX);
}

double Y(int64_t numY)
{
    return 150.0 + 100.0 * static_cast<double>(numY);
}

void Place(Board &board, int64_t numX, int64_t numY, int64_t blockID)
{
    board.LeftClick(X(numX), Y(numY), blockID, true);
}

// A sorter's lists, by menu row: 0 up, 1 right, 2 left, 3 down.
void SetLists(Board &board, int64_t numX, int64_t numY, const std::vector<int64_t> &up,
              const std::vector<int64_t> &right)
{
    const int64_t entity = board.backTable->GetSystemIndexFromTileNum(numX, numY);
    Array<Array<int64_t>> &lists = board.sorterTable->entities[entity].lists;
    std::copy(up.begin(), up.end(), lists[0].begin());
    std::copy(right.begin(), right.end(), lists[1].begin());
}

// Fourteen miners along the bottom row feed a belt that snakes up through
// rows 5 to 1; sorters turn it at the ends and, along row 1, send some ores
// up into the drone ports of the top row.
void BuildFactory(Board &board)
{
    const std::vector<int64_t> allOres{1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800};
    for (int64_t x = 0; x < 14; ++x) {
        Place(board, x, 6, 310);
        Place(board, x, 0, 520);
    }
    for (int64_t y = 1; y <= 5; ++y) {
        const bool right = y % 2 == 1;
        for (int64_t x = 0; x < 14; ++x) {
            const bool turn = right ? x == 13 : x == 0;
            const bool sideTrack = y == 1 && x % 2 == 1 && x < 13;
            if (turn || sideTrack) {
                Place(board, x, y, 400);
            } else {
                Place(board, x, y, right ? 230 : 240);
            }
        }
        SetLists(board, right ? 13 : 0, y, allOres, {});
    }
    const std::vector<int64_t> diverted[] = {
        {1100}, {1200}, {1300}, {1400, 1500}, {1600}, {1700, 1800}};
    for (int64_t i = 0; i < 6; ++i) {
        SetLists(board, 2 * i + 1, 1, diverted[i], allOres);
    }
}

int64_t AliveItems(const Board &board)
{
    return std::count_if(board.frontTable->blocks.begin(), board.frontTable->blocks.end(),
                         [](const FrontBlock &item) { return item.alive; });
}

void BM_BoardUpdateFullFactory(benchmark::State &state)
{
    FakeEngine fake;
    GameFloatMode mode;
    engine.Rnd = Rnd;
    engine.RndF = RndF;
    engine.DbgLog = DiscardLog;
    rndState = 1;

    auto board = std::make_unique<Board>();
    board->Init();
    BuildFactory(*board);
    for (int64_t tick = 0; tick < warmUpTicks; ++tick) {
        board->Update();
        board->TakeMoney();
        board->TakeEarned();
    }

    int64_t ticks = 0;
    const int64_t allocBefore = fake.allocCalls;
    const int64_t logsBefore = logCalls;
    for (auto _ : state) {
        board->Update();
        benchmark::DoNotOptimize(board->TakeMoney());
        benchmark::DoNotOptimize(board->TakeEarned());
        ++ticks;
    }
    const int64_t allocs = fake.allocCalls - allocBefore;
    const int64_t logs = logCalls - logsBefore;

    // The load the ticks ran under, sampled over as many ticks again, untimed.
    int64_t items = 0;
    int64_t itemsMin = 980;
    int64_t itemsMax = 0;
    for (int64_t tick = 0; tick < ticks; ++tick) {
        board->Update();
        const int64_t alive = AliveItems(*board);
        items += alive;
        itemsMin = std::min(itemsMin, alive);
        itemsMax = std::max(itemsMax, alive);
    }
    const double perTick = 1.0 / static_cast<double>(std::max<int64_t>(ticks, 1));
    state.counters["items"] = static_cast<double>(items) * perTick;
    state.counters["itemsMin"] = static_cast<double>(itemsMin);
    state.counters["itemsMax"] = static_cast<double>(itemsMax);
    // Every allocation of play should come from a diagnostic text.
    state.counters["allocsPerTick"] = static_cast<double>(allocs) * perTick;
    state.counters["logsPerTick"] = static_cast<double>(logs) * perTick;
}

double Min(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

double Max(const std::vector<double> &v)
{
    return *std::max_element(v.begin(), v.end());
}

BENCHMARK(BM_BoardUpdateFullFactory)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000)
    ->Repetitions(7)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max);

} // namespace

BENCHMARK_MAIN();
