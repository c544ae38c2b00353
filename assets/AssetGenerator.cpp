// Draws every texture file the game loads into the Data folder given as the
// first argument, and the character atlas of TexFont's atlas mode, which the
// game never uses. The font must already be there: all text goes through it.
//
//   trellwick_assetgen <Data dir>                      draw the textures
//   trellwick_assetgen <Data dir> --check              check the drawn textures
//   trellwick_assetgen <Data dir> --preview <dir>      draw, then write check pictures into <dir>
#include "Checks.h"
#include "FontAtlas.h"
#include "HudPictures.h"
#include "MachinePictures.h"
#include "MenuPictures.h"
#include "OrePictures.h"
#include "Paint.h"
#include "Preview.h"
#include "ScreenPictures.h"
#include "TilePictures.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

namespace {

void DrawAll(const assetgen::Studio &studio)
{
    assetgen::WriteScreens(studio);
    assetgen::WriteMachineSheets(studio);
    assetgen::WriteTileSheet(studio);
    assetgen::WriteOreSheet(studio);
    assetgen::WriteFontAtlas(studio);
    assetgen::WriteMenus(studio);
    assetgen::WriteHud(studio);
}

} // namespace

int main(int argc, char **argv)
{
    const bool check = argc == 3 && std::string_view(argv[2]) == "--check";
    const bool preview = argc == 4 && std::string_view(argv[2]) == "--preview";
    if (argc != 2 && !check && !preview) {
        std::cerr << "usage: trellwick_assetgen <Data dir> [--check | --preview <dir>]\n";
        return 2;
    }
    try {
        const std::filesystem::path dataDir = argv[1];
        if (check) {
            const int failures = assetgen::RunChecks(dataDir);
            if (failures > 0) {
                std::cerr << "trellwick_assetgen: " << failures << " check(s) failed\n";
                return 1;
            }
            return 0;
        }
        const assetgen::TextFace font(dataDir / "tandrisk.ttf");
        const assetgen::Studio studio{dataDir, font};
        DrawAll(studio);
        if (preview) {
            assetgen::WritePreviews(studio, argv[3]);
        }
    } catch (const std::exception &error) {
        std::cerr << "trellwick_assetgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
