/*
 * Defines the entity's Init, which sets nothing up.
 */
#include "board/SorterEntity.h"

void SorterEntity::Init()
{
}
