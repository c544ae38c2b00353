#include "shell/GameScene.h"

#include "board/PriceTable.h"
#include "engine/EngineTable.h"
#include "engine/Tex.h"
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

    for (;;) {
        engine.Act();
        padInput->Update();
        mouseInput->Update();

        // Drawing, back to front.
        background.DrawScale(0.0, 0.0, 1024.0, 1024.0, 0.0, 0.0, 1600.0, 900.0, 1.0, 1.0, 1.0,
                             1.0);
    }
}
