#pragma once

// Shows the title picture until a mouse button is released.
void TitleScene();
