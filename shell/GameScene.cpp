#include "shell/GameScene.h"

#include "board/Board.h"
#include "board/PriceTable.h"
#include "board/TileMap.h"
#include "common/BaseKind.h"
#include "common/GameNumbers.h"
#include "common/ScreenLayout.h"
#include "engine/EngineTable.h"
#include "engine/Tex.h"
#include "hud/Cursor.h"
#include "hud/Inventory.h"
#include "hud/MoneyTray.h"
#include "hud/ScoreClock.h"
#include "shell/FrameCheck.h"
#include "shell/MouseInput.h"
#include "shell/PadInput.h"

#include <cstdint>
#include <iterator>
#include <memory>

namespace {

// A drawn object of the scene, set up and its pictures loaded.
template <typename Object>
std::unique_ptr<Object> MakeLoaded(double viewX, double viewY, double viewW, double viewH)
{
    auto object = std::make_unique<Object>();
    object->Init();
    object->LoadGraphics(viewX, viewY, viewW, viewH);
    return object;
}

} // namespace

void GameScene()
{
    // The view never moves.
    const double viewX = 0.0;
    const double viewY = 0.0;
    const double viewW = areaWidth;
    const double viewH = areaHeight;
    // The size handed to the cursor with the held block, a machine's; the
    // cursor keeps it and draws nothing of the held block.
    const double heldW = machineHalfSize * 2.0;
    const double heldH = machineHalfSize * 2.0;

    // Set-up, each object ready before the next is made.
    auto padInput = std::make_unique<PadInput>();
    padInput->Init();
    auto mouseInput = std::make_unique<MouseInput>();
    mouseInput->Init();
    auto tileMap = MakeLoaded<TileMap>(viewX, viewY, viewW, viewH);
    auto cursor = MakeLoaded<Cursor>(viewX, viewY, viewW, viewH);
    auto board = MakeLoaded<Board>(viewX, viewY, viewW, viewH);
    auto inventory = MakeLoaded<Inventory>(viewX, viewY, viewW, viewH);
    for (int64_t slot = 0; slot < std::ssize(barSlotKinds); ++slot) {
        inventory->SetShortCut(slot, barSlotKinds[slot]);
    }
    auto moneyTray = MakeLoaded<MoneyTray>(viewX, viewY, viewW, viewH);
    // The scene's own prices decide only whether a purchase may be tried;
    // the board's decide what it costs.
    auto priceTable = std::make_unique<PriceTable>();
    priceTable->Init();
    auto scoreClock = MakeLoaded<ScoreClock>(viewX, viewY, viewW, viewH);
    Tex background = Tex::Load(u"background.png.qvtex");
    // Null in the game; the checked test build's invariant pass.
    std::unique_ptr<FrameCheck> frameCheck = MakeFrameCheck();

    for (;;) {
        engine.Act();
        padInput->Update();
        mouseInput->Update();
        const double x = mouseInput->GetX();
        const double y = mouseInput->GetY();

        // A click goes to the bar first. On a free spot with no menu open it
        // is a purchase, tried only with the money for it; anything else
        // (a block there, a menu open) the board handles without buying.
        if (mouseInput->LeftReleased() && !inventory->LeftClick(x, y)) {
            if (board->IsEmptyPos(x, y) && !board->IsSorterMenuEnable()) {
                const int64_t money = moneyTray->GetMoney();
                const int64_t held = cursor->GetHeldBlockID();
                if (money >= priceTable->GetBuyPlice(BaseKind(held))) {
                    board->LeftClick(x, y, held, true);
                } else {
                    cursor->ShowNoMoney();
                }
            } else {
                board->LeftClick(x, y, cursor->GetHeldBlockID(), false);
            }
        }
        if (mouseInput->RightReleased() && !inventory->RightClick(x, y)) {
            board->RightClick(x, y);
        }
        if (padInput->Pressed14()) {
            inventory->SubMode();
        }
        if (padInput->Pressed15()) {
            inventory->AddMode();
        }
        if (padInput->Pressed13()) {
            inventory->AddActive();
        }
        if (padInput->Pressed12()) {
            inventory->SubActive();
        }
        // Clicks above used the block held before this frame's presses.
        cursor->SetHeldBlock(inventory->GetActiveBlockID(), heldW, heldH);

        board->Update();
        moneyTray->AddMoney(board->TakeMoney());
        moneyTray->Update();
        scoreClock->AddEarned(board->TakeEarned());
        scoreClock->Update();
        cursor->SetPos(x, y);

        // Drawing, back to front.
        background.DrawScale(0.0, 0.0, 1024.0, 1024.0, 0.0, 0.0, viewW, viewH, 1.0, 1.0, 1.0, 1.0);
        tileMap->Draw(viewX, viewY);
        board->Draw(viewX, viewY);
        inventory->Draw(viewX, viewY);
        moneyTray->Draw(viewX, viewY);
        scoreClock->Draw(viewX, viewY);
        cursor->Draw(viewX, viewY);

        // The checked build's rules, over the frame's final state.
        if (frameCheck) {
            frameCheck->EndOfFrame(*board->backTable, *board->frontTable, *board->sorterTable,
                                   moneyTray->GetMoney());
        }
    }
}
