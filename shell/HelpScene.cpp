/*
 * Shows the tutorial picture through PictureScene and returns when that scene ends.
 */
#include "shell/HelpScene.h"

#include "shell/PictureScene.h"

void HelpScene()
{
    PictureScene(u"tutorial_help.png.qvtex");
}
