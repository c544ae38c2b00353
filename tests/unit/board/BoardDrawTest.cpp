#include "tests/unit/board/BoardFixture.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

class BoardDrawTest : public BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        board->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
    }
};

struct Seen {
    std::string tex;
    double x, y; // centre, to the nearest pixel

    bool operator==(const Seen &) const = default;
};

void PrintTo(const Seen &s, std::ostream *os)
{
    *os << s.tex << " at " << s.x << ", " << s.y;
}

std::vector<Seen> Centres(const std::vector<DrawCall> &draws)
{
    std::vector<Seen> seen;
    for (const DrawCall &d : draws) {
        seen.push_back(
            {d.tex, std::round(d.dstX + d.dstW * 0.5), std::round(d.dstY + d.dstH * 0.5)});
    }
    return seen;
}

TEST_F(BoardDrawTest, LoadGraphicsLoadsEveryLayersPictures)
{
    for (const char *name : {"block.qvtex", "ore.qvtex", "sorter.qvtex", "drone.qvtex",
                             "sorter_menu.qvtex", "select_menu.qvtex"}) {
        EXPECT_NE(std::find(fake.loadedTextures.begin(), fake.loadedTextures.end(), name),
                  fake.loadedTextures.end())
            << name;
    }
    fake.draws.clear();
    board->Draw(0.0, 0.0);
    EXPECT_TRUE(fake.draws.empty()); // an empty board draws nothing
}

// Pins: tileSize boardLeft boardTop
TEST_F(BoardDrawTest, LayersAreDrawnBackToFront)
{
    Place(1, 1, 310); // miner, with a top
    Place(3, 1, 400); // sorter, with a top
    Spawn(1, 1, 1100); // standing on the miner
    const int64_t popping = Spawn(6, 3, 1200);
    AllowPops(1);
    board->frontTable->DeadFrontBlock(popping);
    ASSERT_TRUE(board->LeftClick(X(3), Y(1), 210, false)); // the sorter's menu

    fake.draws.clear();
    board->Draw(0.0, 0.0);
    const std::vector<Seen> expected{
        {"miner.qvtex", 250, 250},       {"sorter.qvtex", 450, 250}, // placed blocks
        {"ore.qvtex", 250, 250},                                      // items
        {"miner.qvtex", 250, 250},       {"sorter.qvtex", 450, 250}, // tops
        {"ore.qvtex", 750, 450},                                      // popping items
        {"sorter_menu.qvtex", 800, 450},                              // the menu
    };
    EXPECT_EQ(Centres(fake.draws), expected);
    // The tops are the machines' second pictures.
    ASSERT_EQ(fake.draws.size(), expected.size());
    EXPECT_NE(fake.draws[0].srcX, fake.draws[3].srcX);
}

// Pins: tileSize boardLeft boardTop
TEST_F(BoardDrawTest, DronePortsAndTheirStoresLieOverTheItems)
{
    Place(2, 2, 520);
    board->backTable->dronePort->StoreOre(BlockAt(2, 2).systemIndex, 1500);
    Spawn(2, 2, 1100);
    fake.draws.clear();
    board->Draw(0.0, 0.0);
    const std::vector<Seen> expected{
        {"droneport.qvtex", 350, 350}, {"ore.qvtex", 350, 350}, // the port, the item
        {"ore.qvtex", 350, 350},                                // the store
        {"drone.qvtex", 350, 305},     {"drone.qvtex", 350, 350},
    };
    EXPECT_EQ(Centres(fake.draws), expected);
}

} // namespace
