#include "shell/TitleScene.h"

#include "shell/PictureScene.h"

// Shows the title picture as a PictureScene until a mouse button is released.
void TitleScene()
{
    PictureScene(u"title.png.qvtex");
}
