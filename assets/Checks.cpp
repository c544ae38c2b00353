/*
 * Reads each texture written into the Data folder back through cairo and checks it, counting every
 * failure instead of stopping at the first. A Checker first opens a file. It returns nothing
 * unless the file is an ARGB32 PNG of the expected size, and callers skip every further test of
 * that file, so a wrong file reports once. It then runs rectangle tests on the picture: enough
 * solid pixels, fully clear, fully opaque, clear near a cell's centre, and a clear one-pixel rim.
 * The Check* functions take their rectangles from the shared sheet and layout tables, so the tests
 * follow the cells the game draws by. RunChecks runs all of them on one Checker and returns its
 * count.
 */
#include "Checks.h"

#include "HudPictures.h"
#include "Paint.h"
#include "ScreenPictures.h"
#include "TilePictures.h"
#include "common/BaseKind.h"
#include "common/BoardSheets.h"
#include "common/HudSheets.h"
#include "common/MenuLayout.h"
#include "common/ScreenLayout.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

namespace {

// A rectangle in whole texture pixels: x and y are its top-left corner, and the tests walk y from
// y to y + h and x from x to x + w, exclusive. Pixel does no bounds check, so any box a test
// receives must lie inside the image.
struct Box {
    int x;
    int y;
    int w;
    int h;
};

// A texture cell the game draws by, in whole texture pixels.
constexpr Box BoxOf(const TextureCell &cell)
{
    return {static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(cell.w),
            static_cast<int>(cell.h)};
}

// Owns one cairo image surface loaded from a PNG and destroys it once. Copying is deleted because
// a copy would destroy the same surface twice. A failed load still yields a surface in an error
// state, which Loaded reports and the destructor can still destroy.
class Image {
public:
    explicit Image(const std::filesystem::path &file)
        : surface(cairo_image_surface_create_from_png(file.c_str()))
    {
    }
    ~Image() { cairo_surface_destroy(surface); }
    Image(const Image &) = delete;
    Image &operator=(const Image &) = delete;

    bool Loaded() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    // A PNG without alpha loads as RGB24, so Open rejects it here before any alpha test reads a
    // byte that carries no alpha.
    bool HasAlpha() const { return cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32; }
    int Width() const { return cairo_image_surface_get_width(surface); }
    int Height() const { return cairo_image_surface_get_height(surface); }

    // cairo keeps an ARGB32 pixel as one native-endian 32-bit word, so alpha is always its top
    // byte, whatever the machine's byte order.
    int Alpha(int x, int y) const { return static_cast<int>(Pixel(x, y) >> 24); }

    // The colour of an opaque pixel (cairo keeps colours multiplied by alpha).
    Rgb Colour(int x, int y) const
    {
        // The channels are premultiplied, so they equal the true colour only where alpha is 255.
        // CheckCaptions uses this on the backdrop, which CheckScreens tests for opacity just
        // before.
        const std::uint32_t pixel = Pixel(x, y);
        auto channel = [pixel](int shift) { return ((pixel >> shift) & 0xFF) / 255.0; };
        return {channel(16), channel(8), channel(0)};
    }

private:
    // The row offset uses the stride, which may exceed 4 × width because of padding. For example,
    // with a stride of 4096, pixel (3, 2) starts at byte 2 × 4096 + 12 = 8204. Copying the four
    // bytes into a word keeps cairo's native order and avoids an unaligned read. Both x and y must
    // lie inside the image.
    std::uint32_t Pixel(int x, int y) const
    {
        const unsigned char *data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        std::uint32_t pixel = 0;
        const unsigned char *at = data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x;
        std::copy(at, at + 4, reinterpret_cast<unsigned char *>(&pixel));
        return pixel;
    }

    cairo_surface_t *surface;
};

// Holds the Data folder and a failure count. Every test reports through Fail, so Failures counts
// each failed test once.
class Checker {
public:
    explicit Checker(std::filesystem::path dataDir) : dataDir(std::move(dataDir)) {}

    int Failures() const { return failures; }

    // Loads a texture and checks its size; nullptr (and a failure) when it is wrong.
    std::unique_ptr<Image> Open(const std::string &name, int width, int height,
                                bool atLeast = false)
    {
        // The checks come in this order: readable, then alpha, then size. Each failure returns
        // nullptr, so callers written as `if (auto image = ...)` run nothing more on that file.
        auto image = std::make_unique<Image>(dataDir / name);
        if (!image->Loaded()) {
            Fail(name, "cannot be read as a PNG file");
            return nullptr;
        }
        if (!image->HasAlpha()) {
            Fail(name, "has no alpha channel");
            return nullptr;
        }
        // With atLeast, a 1024x1024 file passes a 975x920 request. Without it, the size must match
        // exactly.
        const bool fits = atLeast ? (image->Width() >= width && image->Height() >= height)
                                  : (image->Width() == width && image->Height() == height);
        if (!fits) {
            Fail(name, "is " + std::to_string(image->Width()) + "x" +
                           std::to_string(image->Height()) + ", wanted " +
                           (atLeast ? "at least " : "") + std::to_string(width) + "x" +
                           std::to_string(height));
            return nullptr;
        }
        return image;
    }

    // Loads a texture drawn the size of its cells and checks its size.
    std::unique_ptr<Image> OpenSheet(const std::string &name, std::span<const TextureCell> cells)
    {
        // The expected size comes from the cell table itself, so moving a cell in the table
        // changes the file size the check demands.
        const SheetSize size = SheetSizeOf(cells);
        return Open(name, static_cast<int>(size.width), static_cast<int>(size.height));
    }

    // A cut-out rectangle holds a picture: a fair share of it is solid.
    void Drawn(const std::string &name, const Image &image, Box box, double share = 0.02)
    {
        // Counts the pixels with alpha of at least 128. With the default share of 0.02 over a
        // 256x256 box, solid must reach 1310.72, so at least 1311 pixels. A box with zero width or
        // height never fails.
        int solid = 0;
        for (int y = box.y; y < box.y + box.h; ++y) {
            for (int x = box.x; x < box.x + box.w; ++x) {
                solid += image.Alpha(x, y) >= 128 ? 1 : 0;
            }
        }
        if (solid < share * box.w * box.h) {
            Fail(name, "is (nearly) empty at " + Describe(box));
        }
    }

    // Stops at the first pixel that is not fully clear, so one call adds at most one failure.
    void Clear(const std::string &name, const Image &image, Box box, const std::string &why)
    {
        for (int y = box.y; y < box.y + box.h; ++y) {
            for (int x = box.x; x < box.x + box.w; ++x) {
                if (image.Alpha(x, y) != 0) {
                    Fail(name, "is not clear at (" + std::to_string(x) + ", " + std::to_string(y) +
                                   "): " + why);
                    return;
                }
            }
        }
    }

    // Any anti-aliased edge inside the box fails this test. That is why callers inset their boxes:
    // by 2 pixels for a belt, by 40 for a slot, and by 12 for a help card.
    void Opaque(const std::string &name, const Image &image, Box box, const std::string &why)
    {
        for (int y = box.y; y < box.y + box.h; ++y) {
            for (int x = box.x; x < box.x + box.w; ++x) {
                if (image.Alpha(x, y) != 255) {
                    Fail(name, "is see-through at (" + std::to_string(x) + ", " +
                                   std::to_string(y) + "): " + why);
                    return;
                }
            }
        }
    }

    // Every pixel within `radius` of the cell's centre is clear.
    void ClearMiddle(const std::string &name, const Image &image, Box cell, double radius,
                     const std::string &why)
    {
        // Distances are measured from pixel centres. In a 256-pixel cell with radius 64, pixel
        // (128, 128) lies about 0.71 from the centre (128, 128), so it must be clear. Only pixels
        // inside the cell are scanned, so a radius beyond half the cell changes nothing outside
        // it.
        const double cx = cell.x + cell.w / 2.0;
        const double cy = cell.y + cell.h / 2.0;
        for (int y = cell.y; y < cell.y + cell.h; ++y) {
            for (int x = cell.x; x < cell.x + cell.w; ++x) {
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius && image.Alpha(x, y) != 0) {
                    Fail(name, "covers the middle of " + Describe(cell) + ": " + why);
                    return;
                }
            }
        }
    }

    // The outermost pixels of a cell are clear, so that a filtered draw of a
    // neighbouring cell picks nothing up from it.
    void ClearRim(const std::string &name, const Image &image, Box cell)
    {
        // These are four one-pixel strips along the cell's edges. Each Clear call stops at its
        // first hit, so one cell adds at most four failures.
        const std::string why = "a neighbouring cell would bleed";
        Clear(name, image, {cell.x, cell.y, cell.w, 1}, why);
        Clear(name, image, {cell.x, cell.y + cell.h - 1, cell.w, 1}, why);
        Clear(name, image, {cell.x, cell.y, 1, cell.h}, why);
        Clear(name, image, {cell.x + cell.w - 1, cell.y, 1, cell.h}, why);
    }

    // Fail is public so that free functions such as CheckCaptions and CheckScreens report into the
    // same count.
    void Fail(const std::string &name, const std::string &what)
    {
        std::cerr << "check failed: " << name << " " << what << "\n";
        ++failures;
    }

private:
    static std::string Describe(Box box)
    {
        return "(" + std::to_string(box.x) + ", " + std::to_string(box.y) + ", " +
               std::to_string(box.w) + ", " + std::to_string(box.h) + ")";
    }

    std::filesystem::path dataDir;
    int failures = 0;
};

// Relative luminance of an sRGB colour, as contrast ratios are reckoned.
double Luminance(Rgb colour)
{
    // Each sRGB channel is turned back into linear light before weighting. The green weight
    // dominates, so a green pixel reads far brighter than a blue one of the same value.
    auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double Contrast(double luminanceA, double luminanceB)
{
    // The result runs from 1 for equal luminances up to 21 for white against black: (1 + 0.05) /
    // (0 + 0.05) = 21. It does not depend on the order of the arguments.
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

// How a pixel of the background looks in the game: under the half see-through
// ground outside the board, the only place where the background shows.
double ShownLuminance(Rgb colour)
{
    // This composites palette::night at outerGroundAlpha over the background pixel, channel by
    // channel, before taking luminance.
    auto mix = [](double below, double over) {
        return below * (1.0 - outerGroundAlpha) + over * outerGroundAlpha;
    };
    return Luminance({mix(colour.r, palette::night.r), mix(colour.g, palette::night.g),
                      mix(colour.b, palette::night.b)});
}

// A place of the drawing area in the background's pixels, which the
// game stretches over it, widened by a pixel for the smoothing of the edges.
Box InBackground(const ScreenBox &box, int width, int height)
{
    // The scale takes drawing-area units to background pixels, and the edges are rounded outward
    // and widened by one pixel. For example, with a scale of 0.8, a box from 100 to 150 covers
    // columns floor(80) − 1 = 79 up to ceil(120) + 1 = 121. The clamps keep the result inside the
    // image.
    const double sx = width / areaWidth;
    const double sy = height / areaHeight;
    const int left = std::max(0, static_cast<int>(std::floor(box.x * sx)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(box.y * sy)) - 1);
    const int right = std::min(width, static_cast<int>(std::ceil((box.x + box.w) * sx)) + 1);
    const int bottom = std::min(height, static_cast<int>(std::ceil((box.y + box.h) * sy)) + 1);
    return {left, top, right - left, bottom - top};
}

bool Inside(const Box &box, int x, int y)
{
    return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
}

// The HUD's captions as the game shows them: each stands out from the
// backdrop around it (small text wants a contrast of 4.5), and nothing
// outside their places is nearly as bright, so none lies under a HUD text,
// the money tray or the board.
void CheckCaptions(Checker &check, const std::string &name, const Image &image)
{
    // The first pass measures each caption's place, requiring its brightest and darkest shown
    // pixels to differ by a ratio of 4.5. It also records the darkest pixel over all places. An
    // empty place leaves high 0 and low 1, a contrast of 21, so it passes.
    constexpr double readable = 4.5;
    constexpr double faint = 1.5;
    std::vector<Box> places;
    double darkest = 1.0;
    for (const HudCaption &caption : hudCaptions) {
        const Box place = InBackground(caption.box, image.Width(), image.Height());
        places.push_back(place);
        double low = 1.0;
        double high = 0.0;
        for (int y = place.y; y < place.y + place.h; ++y) {
            for (int x = place.x; x < place.x + place.w; ++x) {
                const double shown = ShownLuminance(image.Colour(x, y));
                low = std::min(low, shown);
                high = std::max(high, shown);
            }
        }
        darkest = std::min(darkest, low);
        if (Contrast(high, low) < readable) {
            check.Fail(name, std::string("caption \"") + caption.text +
                                 "\" is too faint: contrast " +
                                 std::to_string(Contrast(high, low)));
        }
    }
    // The second pass tests every other pixel against the darkest caption pixel. Anything reaching
    // a ratio of 1.5 counts as a mark, and only the first one found is reported. Each pixel is
    // tested against every place in turn.
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const bool inPlace =
                std::any_of(places.begin(), places.end(),
                            [x, y](const Box &place) { return Inside(place, x, y); });
            if (!inPlace && Contrast(ShownLuminance(image.Colour(x, y)), darkest) >= faint) {
                check.Fail(name, "has a bright mark outside the captions' places at (" +
                                     std::to_string(x) + ", " + std::to_string(y) + ")");
                return;
            }
        }
    }
}

void CheckScreens(Checker &check)
{
    // Both full-screen pictures must match the drawing area exactly and be opaque to the last
    // pixel.
    for (const char *name : {"title.png.qvtex", "tutorial_help.png.qvtex"}) {
        constexpr int screenW = static_cast<int>(areaWidth);
        constexpr int screenH = static_cast<int>(areaHeight);
        if (auto image = check.Open(name, screenW, screenH)) {
            check.Opaque(name, *image, {0, 0, screenW, screenH}, "a full-screen picture");
        }
    }
    // The backdrop has a fixed size, whatever the drawing area. InBackground maps caption places
    // into it.
    if (auto image = check.Open("background.png.qvtex", 1024, 1024)) {
        check.Opaque("background.png.qvtex", *image, {0, 0, 1024, 1024}, "the backdrop");
        CheckCaptions(check, "background.png.qvtex", *image);
    }
    if (auto image = check.Open("icon.png", 128, 128)) {
        check.Drawn("icon.png", *image, {0, 0, 128, 128}, 0.5);
    }
}

// A machine's texture: each picture keeps a clear rim, a top also a clear
// middle where the ore shows through.
void CheckMachineSheet(Checker &check, const std::string &name, std::span<const TextureCell> cells)
{
    if (auto image = check.OpenSheet(name, cells)) {
        for (const TextureCell &cell : cells) {
            // A cell counts as a top when Variant of its ID leaves topPicture modulo 10. A top is
            // mostly hollow, so it needs only 2% solid pixels, while the other pictures need half.
            const bool top = Variant(cell.animeID) % 10 == topPicture;
            check.Drawn(name, *image, BoxOf(cell), top ? 0.02 : 0.5);
            check.ClearRim(name, *image, BoxOf(cell));
            if (top) {
                // A quarter of the cell: 64 of the picture's 256 units.
                check.ClearMiddle(name, *image, BoxOf(cell), cell.w / 4.0,
                                  "ore shows through a top picture");
            }
        }
    }
}

void CheckMachines(Checker &check)
{
    if (auto image = check.OpenSheet("block.qvtex", blockCells)) {
        // Only the first block cell is tested for its picture.
        check.Drawn("block.qvtex", *image, BoxOf(blockCells[0]), 0.5);
    }
    if (auto image = check.OpenSheet("conveyor.qvtex", conveyorCells)) {
        for (const TextureCell &cell : conveyorCells) {
            const Box box = BoxOf(cell);
            // The box is inset by two pixels on every side, so the belt's anti-aliased edge is not
            // tested.
            check.Opaque("conveyor.qvtex", *image, {box.x + 2, box.y + 2, box.w - 4, box.h - 4},
                         "a belt fills its cell");
        }
    }
    CheckMachineSheet(check, "miner.qvtex", minerCells);
    CheckMachineSheet(check, "sorter.qvtex", sorterCells);
    CheckMachineSheet(check, "droneport.qvtex", dronePortCells);
    if (auto image = check.OpenSheet("drone.qvtex", droneCells)) {
        for (const TextureCell &cell : droneCells) {
            check.Drawn("drone.qvtex", *image, BoxOf(cell));
            check.ClearRim("drone.qvtex", *image, BoxOf(cell));
        }
        // 60 of the claw picture's 256 units.
        const TextureCell pad = CellOf(droneCells, dronePadPicture);
        // For a 256-pixel pad cell, the clear radius comes to 60 pixels.
        check.ClearMiddle("drone.qvtex", *image, BoxOf(pad), pad.w * 60.0 / 256.0,
                          "the claws hold the load, not hide it");
    }
}

void CheckTiles(Checker &check)
{
    const std::string name = "tile.qvtex";
    // Every test below measures against the floor cell, so nothing is tested when the sheet fails
    // to open.
    auto image = check.OpenSheet(name, tileCells);
    if (!image) {
        return;
    }
    // The floor is solid to the last pixel; each frame piece is solid along
    // the side or corner where it meets the floor, which also tells a piece
    // in the wrong cell.
    constexpr int band = 32;
    const Box floor = BoxOf(CellOf(tileCells, floorTileID));
    check.Opaque(name, *image, floor, "the board's floor");
    // Where a piece meets the floor along one axis: before it, along it or after it.
    auto meets = [band](int piece, int floorLow, int floorSize) {
        if (piece < floorLow) {
            return std::pair{floorLow - band, band};
        }
        return piece > floorLow ? std::pair{floorLow + floorSize, band}
                                : std::pair{floorLow, floorSize};
    };
    for (const TextureCell &cell : tileCells) {
        const Box piece = BoxOf(cell);
        if (cell.animeID == floorTileID) {
            continue;
        }
        check.Drawn(name, *image, piece, 0.5);
        const auto [x, w] = meets(piece.x, floor.x, floor.w);
        const auto [y, h] = meets(piece.y, floor.y, floor.h);
        check.Opaque(name, *image, {x, y, w, h}, "the rail round the board");
    }
}

void CheckOreAndFont(Checker &check)
{
    if (auto image = check.OpenSheet("ore.qvtex", oreCells)) {
        for (const TextureCell &cell : oreCells) {
            check.Drawn("ore.qvtex", *image, BoxOf(cell), 0.3);
            check.ClearRim("ore.qvtex", *image, BoxOf(cell));
        }
    }
    if (auto image = check.Open("font_128_64.qvtex", 1024, 768)) {
        // Cell index equals code − 32, with 16 cells to a row. For example, 'A' (65) is index 33,
        // so its box is (64, 256, 64, 128). A share of 0.002 of 8192 pixels needs at least 17
        // solid ones, so that thin glyphs such as '.' still pass.
        for (int index = 0; index < 96; ++index) {
            const Box cell{(index % 16) * 64, (index / 16) * 128, 64, 128};
            if (index == 0 || index == 95) {
                check.Clear("font_128_64.qvtex", *image, cell,
                            "the space and U+007F have no picture");
            } else {
                check.Drawn("font_128_64.qvtex", *image, cell, 0.002);
                check.ClearRim("font_128_64.qvtex", *image, cell);
            }
        }
    }
}

void CheckMenus(Checker &check)
{
    // The sorter menu file must be exactly the size of its first cell. Only its inner panel, inset
    // by 10, must be opaque.
    const Box sorterPanel = BoxOf(sorterMenuCells[0]);
    if (auto image = check.Open("sorter_menu.qvtex", sorterPanel.w, sorterPanel.h)) {
        check.Opaque("sorter_menu.qvtex", *image, {10, 10, 1004, 432}, "the panel");
    }
    const std::string select = "select_menu.qvtex";
    if (auto image = check.Open(select, 975, 920, true)) {
        check.Opaque(select, *image, {10, 10, 955, 350}, "the ore grid");
        check.Opaque(select, *image, {10, 371, 660, 80}, "the list bar");
        // The window right of the list bar, inside its frame.
        check.Clear(select, *image, {686, 377, 263, 68},
                    "the row picture shows through the window");
        // The window spans x 686 to 949 and y 377 to 445 of the 975x470 panel. It is mapped into
        // the 648x88 row picture, which is offset 3 pixels in x, rounding inward. That gives x
        // from 3 + 456 = 459 to 3 + 630 = 633, and y from row.y + 71 to row.y + 83: 174x12 pixels
        // that must be opaque in each of the five rows.
        for (int k = 0; k < 5; ++k) {
            const Box row = BoxOf(SelectMenuCell(selectRowMarkID + 10 * k));
            // The window, mapped into the row picture, which is stretched over the panel.
            const int left = 3 + static_cast<int>(std::ceil(686.0 * 648.0 / 975.0));
            const int right = 3 + static_cast<int>(std::floor(949.0 * 648.0 / 975.0));
            const int top = row.y + static_cast<int>(std::ceil(377.0 * 88.0 / 470.0));
            const int bottom = row.y + static_cast<int>(std::floor(445.0 * 88.0 / 470.0));
            check.Opaque(select, *image, {left, top, right - left, bottom - top},
                         "the window would show a hole");
            check.Drawn(select, *image, row, 0.03);
        }
        check.Drawn(select, *image, BoxOf(SelectMenuCell(selectPickedID)));
        // The check covers each button's cell and the cell whose ID is five above it.
        for (const int64_t button : selectButtonIDs) {
            check.Drawn(select, *image, BoxOf(SelectMenuCell(button)));
            check.Drawn(select, *image, BoxOf(SelectMenuCell(button + 5)));
        }
    }
}

void CheckHud(Checker &check)
{
    const std::string bar = "inventory.qvtex";
    if (auto image = check.OpenSheet(bar, barCells)) {
        for (const TextureCell &cell : barCells) {
            check.Drawn(bar, *image, BoxOf(cell));
            check.ClearRim(bar, *image, BoxOf(cell));
        }
        const Box slot = BoxOf(CellOf(barCells, barSlotPicture));
        // Only the slot's middle must be solid, inset by 40 on each side, where the icon sits.
        check.Opaque(bar, *image, {slot.x + 40, slot.y + 40, slot.w - 80, slot.h - 80},
                     "the slot behind an icon");
        // The frames lie over a slot and its 60x60 icon: they keep the icon's place clear.
        check.ClearMiddle(bar, *image, BoxOf(CellOf(barCells, barModeFramePicture)), 85.0,
                          "the mode frame would hide the icon");
        check.ClearMiddle(bar, *image, BoxOf(CellOf(barCells, barActiveFramePicture)), 100.0,
                          "the active frame would hide the icon");
    }
    if (auto image = check.OpenSheet("moneytray.qvtex", moneyTrayCells)) {
        // The tray must be 80% solid. Its opaque box runs from 150 pixels in to 34 pixels from the
        // right, inside the dark window where the digits are drawn.
        const Box tray = BoxOf(moneyTrayCells[0]);
        check.Drawn("moneytray.qvtex", *image, tray, 0.8);
        // Where the money is written (its right edge 77 texture pixels in).
        check.Opaque("moneytray.qvtex", *image,
                     {tray.x + 150, tray.y + 24, tray.w - 184, tray.h - 48},
                     "the money needs a solid ground");
    }
    if (auto image = check.Open("cursor.qvtex", 256, 256)) {
        check.Drawn("cursor.qvtex", *image, {0, 0, 256, 256});
        check.ClearRim("cursor.qvtex", *image, {0, 0, 256, 256});
        // Its top-left corner is the mouse position: the tip is there.
        check.Drawn("cursor.qvtex", *image, {4, 4, 16, 16}, 0.3);
        check.Clear("cursor.qvtex", *image, {200, 4, 52, 52}, "only the tip sits at the corner");
    }
    if (auto image = check.Open("nomoney.qvtex", 256, 256)) {
        check.Drawn("nomoney.qvtex", *image, {0, 0, 256, 256}, 0.5);
        check.ClearRim("nomoney.qvtex", *image, {0, 0, 256, 256});
    }
    // Every help card must be opaque within a 12-pixel inset, whatever its size.
    for (const HelpSize &help : {conveyorHelp, minerHelp, sorterHelp, droneHelp}) {
        if (auto image = check.Open(help.file, help.width, help.height)) {
            check.Opaque(help.file, *image, {12, 12, help.width - 24, help.height - 24},
                         "the card hides the board");
        }
    }
}

} // namespace

// Each group of checks is independent, so one failed file never stops the rest. The return value
// is the total number of failures.
int RunChecks(const std::filesystem::path &dataDir)
{
    Checker check(dataDir);
    CheckScreens(check);
    CheckMachines(check);
    CheckTiles(check);
    CheckOreAndFont(check);
    CheckMenus(check);
    CheckHud(check);
    return check.Failures();
}

} // namespace assetgen
