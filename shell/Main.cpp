/*
 * Sequences the scenes; the title and the help each return before the next starts.
 */
#include "shell/Main.h"

#include "shell/GameScene.h"
#include "shell/HelpScene.h"
#include "shell/TitleScene.h"

void Main()
{
    for (;;) {
        TitleScene();
        HelpScene();
        GameScene();
    }
}
