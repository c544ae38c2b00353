#pragma once

// Shows how to play until a mouse button is released.
void HelpScene();
