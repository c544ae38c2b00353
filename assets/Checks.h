// Reads the written textures back and checks what the game relies on: file
// sizes, a picture in every cut-out rectangle, clear middles where ore must
// show through, and the select panel's window.
#pragma once

#include <filesystem>

namespace assetgen {

// Prints each failed check to stderr; returns the number of failures.
int RunChecks(const std::filesystem::path &dataDir);

} // namespace assetgen
