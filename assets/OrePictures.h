// The eight ore kinds. Each has its own colour and its own shape, so that
// players who cannot tell the colours apart can still tell the kinds apart.
#pragma once

#include "Paint.h"
#include "common/GameNumbers.h"

namespace assetgen {

// Draws ore kind `kind` (0 for OreID(0), 1100, up to oreKindCount - 1) filling a square cell of
// `size` pixels centred on (cx, cy).
void DrawOre(cairo_t *cr, int kind, double cx, double cy, double size);

// "ore.qvtex", each kind in its cell of oreCells (common/BoardSheets.h).
void WriteOreSheet(const Studio &studio);

} // namespace assetgen
