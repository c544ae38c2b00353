#include "shell/GameScene.h"

#include "board/PriceTable.h"
#include "engine/EngineTable.h"
#include "engine/Tex.h"
#include "shell/FrameCheck.h"
#include "shell/MouseInput.h"
#include "shell/PadInput.h"

#include <memory>

void GameScene()
{
    // Set-up, each object ready before the next is made.
    auto padInput = std::make_unique<PadInput>();
    padInput->Init();
    auto mouseInput = std::make_unique<MouseInput>();
    mouseInput->Init();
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

        // Drawing, back to front.
        background.DrawScale(0.0, 0.0, 1024.0, 1024.0, 0.0, 0.0, 1600.0, 900.0, 1.0, 1.0, 1.0,
                             1.0);

        // Frame-check hook, once the board and the money tray are in the scene:
        // if (frameCheck) {
        //     frameCheck->EndOfFrame(*board->backTable, *board->frontTable,
        //                            *board->sorterTable, moneyTray->GetMoney());
        // }
    }
}
