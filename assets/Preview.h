// Check pictures for the artist, never loaded by the game: each texture on a
// checkerboard, and mock game screens that cut and scale the sprites the way
// the game draws them.
#pragma once

#include "Paint.h"

#include <filesystem>

namespace assetgen {

// Reads the textures from studio.dataDir and writes the check pictures into outDir.
void WritePreviews(const Studio &studio, const std::filesystem::path &outDir);

} // namespace assetgen
