// The run-time's program-wide settings; the game sets the window title.
#pragma once

#include "engine/EngineAllocator.h"
#include "engine/EngineObject.h"

class SystemRecord : public EngineObject {
public:
    String title = u"Vostrel";
};

// The start-up hook: gives the window its title.
void SetWindowTitle(SystemRecord &system);
