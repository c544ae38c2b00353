// Draws every texture file the game loads into the Data folder given as the
// first argument. The font must already be there: all text goes through it.
#include "FontAtlas.h"
#include "MachinePictures.h"
#include "MenuPictures.h"
#include "OrePictures.h"
#include "Paint.h"
#include "Preview.h"
#include "ScreenPictures.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 2 && !(argc == 4 && std::string_view(argv[2]) == "--preview")) {
        std::cerr << "usage: trellwick_assetgen <Data dir> [--preview <check picture dir>]\n";
        return 2;
    }
    try {
        const std::filesystem::path dataDir = argv[1];
        const assetgen::TextFace font(dataDir / "tandrisk.ttf");
        const assetgen::Studio studio{dataDir, font};
        assetgen::WriteOreSheet(studio);
        assetgen::WriteMachineSheets(studio);
        assetgen::WriteFontAtlas(studio);
        assetgen::WriteScreens(studio);
        assetgen::WriteMenus(studio);
        if (argc == 4) {
            assetgen::WritePreviews(studio, argv[3]);
        }
    } catch (const std::exception& error) {
        std::cerr << "trellwick_assetgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
