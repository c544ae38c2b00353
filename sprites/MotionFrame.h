// One tick of a motion track: how far the sprite is moved, the point it turns
// about (from its destination's top-left corner) and its angle.
#pragma once

struct MotionFrame {
    double offsetX = 0, offsetY = 0;
    double centerX = 0, centerY = 0;
    double angle = 0;
};
