// The machines: plain block, conveyor, miner, sorter, drone port and drone.
// Each Draw function paints one picture into a square of `size` pixels whose
// top-left corner is (x, y), so the sheets, the help screen and the title
// share one drawing.
#pragma once

#include "Paint.h"

namespace assetgen {

void DrawPlainBlock(cairo_t *cr, double x, double y, double size);
// A conveyor with no direction (Dir::None) is drawn heading up.
void DrawConveyor(cairo_t *cr, Dir dir, double x, double y, double size);
void DrawMiner(cairo_t *cr, Dir exit, double x, double y, double size);
// The part of the miner drawn above the ore: frame, drill bits, exit arrow.
void DrawMinerTop(cairo_t *cr, Dir exit, double x, double y, double size);
void DrawSorter(cairo_t *cr, double x, double y, double size);
// The part of the sorter drawn above the ore.
void DrawSorterTop(cairo_t *cr, double x, double y, double size);
void DrawDronePort(cairo_t *cr, Dir exit, double x, double y, double size);
// The drone body; the load it carries hangs at the bottom centre of the square.
void DrawDrone(cairo_t *cr, bool flying, double x, double y, double size);
// The drone's claws, centred on the load they hold.
void DrawDroneClaws(cairo_t *cr, double x, double y, double size);

// "block.qvtex", "conveyor.qvtex", "miner.qvtex", "sorter.qvtex",
// "droneport.qvtex" and "drone.qvtex", each picture in its cell as
// common/BoardSheets.h lists them.
void WriteMachineSheets(const Studio &studio);

} // namespace assetgen
