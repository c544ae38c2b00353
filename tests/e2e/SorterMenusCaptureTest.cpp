// End-to-end: the select menu drawn through the real engine, once for each
// list. The label of the edited list shows through the panel's window, and
// it stays sharp although its row picture is stretched over the whole panel.
#include "board/SorterTable.h"
#include "engine/EngineTable.h"
#include "tests/e2e/RealEngine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int listCount = 4;
const pid_t testPid = getpid();

// The window in the select menu, a little inside its frame, on the screen.
constexpr SDL_Rect window{1170, 592, 260, 68};

fs::path CaptureOf(int list)
{
    // Other checkouts on the machine may run the same test at once.
    return fs::temp_directory_path() / ("trellwick-select-menu-" + std::to_string(testPid) + "-" +
                                        std::to_string(list) + ".png");
}

// The game's side, run in a forked child: frame k + 1 shows the select menu of list k.
[[noreturn]] void DrawEachList(const std::string &library)
{
    std::string captures;
    for (int list = 0; list < listCount; ++list) {
        captures += (list == 0 ? "" : ",") + std::to_string(list + 1) + ":" + CaptureOf(list).string();
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("VOSTREL_UNPACED", "1", 1);
    setenv("VOSTREL_FRAMES", std::to_string(listCount + 2).c_str(), 1);
    setenv("VOSTREL_CAPTURE", captures.c_str(), 1);
    EngineLoader loader;
    StartRealEngine(loader, library, u"SorterMenus");
    auto sorters = std::make_unique<SorterTable>();
    sorters->Init(1);
    sorters->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
    const int64_t entity = sorters->SorterEntityAttach(150.0, 150.0);
    engine.Act();
    for (int list = 0; list < listCount; ++list) {
        sorters->ResetSorterMenu();
        sorters->SetSorterMenu(entity);
        // A cell of the list's row in the sorter menu opens its select menu.
        sorters->ClickSorterMenu(534.0, 300.0 + 100.0 * list);
        sorters->Draw(0.0, 0.0);
        engine.Act();
    }
    engine.Act();
    std::_Exit(3); // not reached
}

// What the window shows: where the light letters are, the yellow of the
// arrow, and how often a letter's side meets the dark ground within two
// pixels, which smeared letters never do.
struct WindowLook {
    std::vector<bool> light;
    int lightCount = 0;
    int yellowCount = 0;
    int sharpSides = 0;
};

bool Light(const Uint8 *pixel)
{
    return pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200;
}

bool Dark(const Uint8 *pixel)
{
    return pixel[0] < 60 && pixel[1] < 60 && pixel[2] < 60;
}

WindowLook Look(const fs::path &file)
{
    WindowLook look;
    SDL_Surface *loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        ADD_FAILURE() << file << ": " << IMG_GetError();
        return look;
    }
    SDL_Surface *picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (int y = window.y; y < window.y + window.h; ++y) {
        const auto *row = static_cast<const Uint8 *>(picture->pixels) + y * picture->pitch;
        for (int x = window.x; x < window.x + window.w; ++x) {
            const Uint8 *pixel = row + x * 4;
            look.light.push_back(Light(pixel));
            look.lightCount += Light(pixel) ? 1 : 0;
            look.yellowCount += pixel[0] > 180 && pixel[1] > 130 && pixel[2] < 120 ? 1 : 0;
            if (x + 2 < window.x + window.w) {
                const Uint8 *next = pixel + 8;
                look.sharpSides += (Dark(pixel) && Light(next)) || (Light(pixel) && Dark(next)) ? 1 : 0;
            }
        }
    }
    SDL_FreeSurface(picture);
    return look;
}

TEST(SorterMenusCaptureTest, TheEditedListsLabelShowsSharpInTheWindow)
{
    for (int list = 0; list < listCount; ++list) {
        fs::remove(CaptureOf(list));
    }
    const std::string library = std::string(TRELLWICK_BUILD_DIR) + "/Data/Vostrel.qvd";

    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        DrawEachList(library);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    std::array<WindowLook, listCount> looks;
    for (int list = 0; list < listCount; ++list) {
        looks[list] = Look(CaptureOf(list));
        const WindowLook &look = looks[list];
        // A word in white and an arrow in yellow.
        EXPECT_GT(look.lightCount, 1000) << "list " << list;
        EXPECT_GT(look.yellowCount, 300) << "list " << list;
        // The letters drawn squeezed and stretched back showed below 80
        // such sides; letters of whole source pixels show over 300.
        EXPECT_GT(look.sharpSides, 200) << "list " << list << ": the label is smeared";
        fs::remove(CaptureOf(list));
    }
    for (int a = 0; a < listCount; ++a) {
        for (int b = a + 1; b < listCount; ++b) {
            int differ = 0;
            for (size_t i = 0; i < looks[a].light.size() && i < looks[b].light.size(); ++i) {
                differ += looks[a].light[i] != looks[b].light[i] ? 1 : 0;
            }
            EXPECT_GT(differ, 500) << "lists " << a << " and " << b << " look alike";
        }
    }
}

} // namespace
