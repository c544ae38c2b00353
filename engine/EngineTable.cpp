#include "engine/EngineTable.h"

EngineTable engine;
