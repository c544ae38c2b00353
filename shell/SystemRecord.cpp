/*
 * Replaces the default window title with the game's own title.
 */
#include "shell/SystemRecord.h"

void SetWindowTitle(SystemRecord &system)
{
    system.title = u"Trellwick  Var.Alpha";
}
