#include "shell/GameScene.h"

#include "board/Board.h"
#include "board/PriceTable.h"
#include "board/TileMap.h"
#include "engine/EngineTable.h"
#include "engine/Tex.h"
#include "shell/FrameCheck.h"
#include "shell/MouseInput.h"
#include "shell/PadInput.h"

#include <memory>

void GameScene()
{
    // The view never moves.
    const double viewX = 0.0;
    const double viewY = 0.0;
    const double viewW = 1600.0;
    const double viewH = 900.0;

    // Set-up, each object ready before the next is made.
    auto padInput = std::make_unique<PadInput>();
    padInput->Init();
    auto mouseInput = std::make_unique<MouseInput>();
    mouseInput->Init();
    auto tileMap = std::make_unique<TileMap>();
    tileMap->Init();
    tileMap->LoadGraphics(viewX, viewY, viewW, viewH);
    auto board = std::make_unique<Board>();
    board->Init();
    board->LoadGraphics(viewX, viewY, viewW, viewH);
    // The scene's own prices decide only whether a purchase may be tried.
    auto priceTable = std::make_unique<PriceTable>();
    priceTable->Init();
    Tex background = Tex::Load(u"background.png.qvtex");
    // Null in the game; the checked test build's invariant pass.
    std::unique_ptr<FrameCheck> frameCheck = MakeFrameCheck();

    for (;;) {
        engine.Act();
        padInput->Update();
        mouseInput->Update();

        board->Update();
        // The frame's money change and sales; nothing shows them yet.
        board->TakeMoney();
        board->TakeEarned();

        // Drawing, back to front.
        background.DrawScale(0.0, 0.0, 1024.0, 1024.0, 0.0, 0.0, 1600.0, 900.0, 1.0, 1.0, 1.0,
                             1.0);
        tileMap->Draw(viewX, viewY);
        board->Draw(viewX, viewY);

        // Frame-check hook, to be enabled with the money tray in the scene:
        // if (frameCheck) {
        //     frameCheck->EndOfFrame(*board->backTable, *board->frontTable,
        //                            *board->sorterTable, moneyTray->GetMoney());
        // }
    }
}
