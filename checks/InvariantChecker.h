// The rules the board's tables keep at the end of every frame, checked from
// outside: placed blocks and the tile grid agree, sorter and drone-port blocks
// and their entities claim each other one to one, every item mark names an
// item standing there, and the money the tray holds is what the purchases,
// refunds and drone sales seen so far add up to, counted here on its own.
#pragma once

#include "board/PriceTable.h"
#include "common/GameNumbers.h"
#include "engine/EngineAllocator.h"
#include "shell/FrameCheck.h"

#include <cstdint>
#include <memory>
#include <string>

class InvariantChecker : public FrameCheck {
public:
    InvariantChecker();
    // Ends the process with a clear line on the first broken rule.
    void EndOfFrame(const BackTable &back, const FrontTable &front, const SorterTable &sorters,
                    int64_t trayMoney) override;
    // The first broken rule of this frame, or empty; then takes the frame's
    // purchases, refunds and sales into account for the next one.
    std::string Check(const BackTable &back, const FrontTable &front, const SorterTable &sorters,
                      int64_t trayMoney);

    int64_t Purchases() const { return purchases; }
    int64_t Refunds() const { return refunds; }
    int64_t Sales() const { return sales; }

private:
    struct SeenBlock {
        bool used = false;
        int64_t blockID = 0;
        int64_t numX = 0;
        int64_t numY = 0;
    };
    struct SeenDrone {
        bool used = false;
        int64_t state = droneDocked;
    };

    static std::string CheckTiles(const BackTable &back);
    static std::string CheckSorters(const BackTable &back, const SorterTable &sorters);
    static std::string CheckDronePorts(const BackTable &back);
    static std::string CheckMarks(const FrontTable &front);
    // Purchases and refunds from the change of the placed blocks since the
    // last frame; the money due now.
    void CountBlockChanges(const BackTable &back);
    // Sales made this frame, which reach the tray one frame later.
    int64_t CountSales(const BackTable &back);

    std::unique_ptr<PriceTable> prices;
    Array<SeenBlock> seenBlocks;
    Array<SeenDrone> seenDrones;
    int64_t purchases = 0;
    int64_t refunds = 0;
    int64_t sales = 0;
    int64_t frame = 0;
};
