// Placeholder until the SDL engine lands.
#include "Vostrel.h"
