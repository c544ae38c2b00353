#include "shell/PictureScene.h"

#include "common/ScreenLayout.h"
#include "engine/EngineTable.h"
#include "engine/Tex.h"
#include "shell/MouseInput.h"

#include <memory>

void PictureScene(const String &file)
{
    auto mouseInput = std::make_unique<MouseInput>();
    mouseInput->Init();
    Tex picture = Tex::Load(file);
    for (;;) {
        engine.Act();
        mouseInput->Update();
        // The end test comes first: the frame of the release draws nothing.
        if (mouseInput->LeftReleased() || mouseInput->RightReleased()) {
            return;
        }
        picture.Draw(0.0, 0.0, areaWidth, areaHeight, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0);
    }
}
