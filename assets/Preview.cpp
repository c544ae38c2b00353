#include "Preview.h"

#include "HudPictures.h"
#include "common/BaseKind.h"
#include "common/BoardSheets.h"
#include "common/FullWidthUnits.h"
#include "common/GameNumbers.h"
#include "common/HudSheets.h"
#include "common/MenuLayout.h"
#include "common/PriceList.h"
#include "common/ScreenLayout.h"

#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

namespace {

class Picture {
public:
    explicit Picture(const std::filesystem::path &file)
        : surface(cairo_image_surface_create_from_png(file.c_str()))
    {
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            throw std::runtime_error("cannot read " + file.string());
        }
    }
    ~Picture() { cairo_surface_destroy(surface); }
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    cairo_surface_t *Surface() const { return surface; }
    int Width() const { return cairo_image_surface_get_width(surface); }
    int Height() const { return cairo_image_surface_get_height(surface); }

private:
    cairo_surface_t *surface;
};

// A number as the HUD writes it, in full-width digits and signs, as UTF-8.
std::string FullWidth(const std::string &number)
{
    std::string text;
    for (const char ascii : number) {
        char16_t unit = static_cast<char16_t>(ascii);
        for (std::size_t i = 0; i < digitAndSignUnits; ++i) {
            if (fullWidthUnits[i].from == unit) {
                unit = fullWidthUnits[i].to;
            }
        }
        if (unit < 0x80) {
            text += static_cast<char>(unit);
        } else {
            text += static_cast<char>(0xE0 | (unit >> 12));
            text += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return text;
}

// Cuts a source rectangle and stretches it over a destination rectangle with
// linear filtering, as the engine does.
void Blit(cairo_t *cr, const Picture &picture, double sx, double sy, double sw, double sh,
          double dx, double dy, double dw, double dh)
{
    Saved saved(cr);
    cairo_rectangle(cr, dx, dy, dw, dh);
    cairo_clip(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, dw / sw, dh / sh);
    cairo_set_source_surface(cr, picture.Surface(), -sx, -sy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
}

// The sprite drawn centred on (x, y) with a half size, as the game places it.
void Sprite(cairo_t *cr, const Picture &picture, double sx, double sy, double sw, double sh,
            double x, double y, double halfW, double halfH)
{
    Blit(cr, picture, sx, sy, sw, sh, x - halfW, y - halfH, halfW * 2.0, halfH * 2.0);
}

// The sprite of a texture cell drawn centred on (x, y) with a half size.
void Sprite(cairo_t *cr, const Picture &picture, const TextureCell &cell, double x, double y,
            double halfW, double halfH)
{
    Sprite(cr, picture, cell.x, cell.y, cell.w, cell.h, x, y, halfW, halfH);
}

// A machine's picture, or its top, at a machine's size on the board.
void Machine(cairo_t *cr, const Picture &picture, std::span<const TextureCell> cells,
             int64_t blockID, double x, double y)
{
    Sprite(cr, picture, CellOf(cells, blockID), x, y, machineHalfSize, machineHalfSize);
}

void Checkerboard(cairo_t *cr, int width, int height)
{
    constexpr int square = 16;
    for (int y = 0; y < height; y += square) {
        for (int x = 0; x < width; x += square) {
            const bool light = ((x + y) / square) % 2 == 0;
            SetColor(cr, light ? Hex(0x8A8F99) : Hex(0x6E737D));
            cairo_rectangle(cr, x, y, square, square);
            cairo_fill(cr);
        }
    }
}

void WriteOnChecker(const Studio &studio, const std::string &name,
                    const std::filesystem::path &outDir)
{
    const Picture picture(studio.dataDir / name);
    Canvas canvas(picture.Width(), picture.Height());
    Checkerboard(canvas.Cr(), picture.Width(), picture.Height());
    cairo_set_source_surface(canvas.Cr(), picture.Surface(), 0.0, 0.0);
    cairo_paint(canvas.Cr());
    canvas.Save(outDir / (name + ".png"));
}

void WriteCrop(const Canvas &source, int x, int y, int w, int h, const std::filesystem::path &file)
{
    Canvas crop(w, h);
    cairo_set_source_surface(crop.Cr(), source.Surface(), -x, -y);
    cairo_paint(crop.Cr());
    crop.Save(file);
}

// The picture as a window smaller than the drawing area shows it.
void WriteScaled(const Canvas &source, double scale, const std::filesystem::path &file)
{
    Canvas scaled(static_cast<int>(source.Width() * scale),
                  static_cast<int>(source.Height() * scale));
    cairo_scale(scaled.Cr(), scale, scale);
    cairo_set_source_surface(scaled.Cr(), source.Surface(), 0.0, 0.0);
    cairo_pattern_set_filter(cairo_get_source(scaled.Cr()), CAIRO_FILTER_BILINEAR);
    cairo_paint(scaled.Cr());
    scaled.Save(file);
}

// The floor as the game lays it out: the board with a rim of one tile, cut
// from the sheet, its corners in the corners, its edges along the sides and
// its centre on the board.
void Floor(cairo_t *cr, const Picture &tiles)
{
    constexpr TextureCell floor = CellOf(tileCells, floorTileID);
    // The piece's cell along one axis: before the floor's, the floor's or after it.
    auto sheetPos = [](int index, int last, double floorPos, double floorSize) {
        return index == 0 ? floorPos - floorSize
                          : (index == last ? floorPos + floorSize : floorPos);
    };
    constexpr int columns = static_cast<int>(boardColumns) + 2;
    constexpr int rows = static_cast<int>(boardRows) + 2;
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            Blit(cr, tiles, sheetPos(column, columns - 1, floor.x, floor.w),
                 sheetPos(row, rows - 1, floor.y, floor.h), floor.w, floor.h,
                 boardLeft - tileSize + column * tileSize, boardTop - tileSize + row * tileSize,
                 tileSize, tileSize);
        }
    }
}

struct Cell {
    double x;
    double y;
};

Cell TileCentre(int column, int row)
{
    return {boardLeft + column * tileSize + tileSize * 0.5,
            boardTop + row * tileSize + tileSize * 0.5};
}

// The sorter menus open over the game, placed exactly as the game places them:
// the sorter menu with some lists, then the select menu editing list `row`;
// each also at the size of a window on a 1366x768 screen.
void WriteMenuMock(const Studio &studio, const Canvas &game, const std::filesystem::path &outDir)
{
    constexpr double windowScale = 0.74;
    const Picture ore(studio.dataDir / "ore.qvtex");
    const Picture sorterMenuPicture(studio.dataDir / "sorter_menu.qvtex");
    const Picture selectMenuPicture(studio.dataDir / "select_menu.qvtex");
    auto oreAt = [&](cairo_t *cr, int kind, double x, double y, double half) {
        Sprite(cr, ore, CellOf(oreCells, OreID(kind)), x, y, half, half);
    };
    const std::vector<std::vector<int>> lists{{0, 2, 5}, {1}, {}, {3, 4, 6, 7}};
    for (int row = 0; row < 5; ++row) {
        Canvas canvas(static_cast<int>(areaWidth), static_cast<int>(areaHeight));
        cairo_t *cr = canvas.Cr();
        cairo_set_source_surface(cr, game.Surface(), 0, 0);
        cairo_paint(cr);
        Sprite(cr, sorterMenuPicture, 0, 0, sorterMenu.width, sorterMenu.height, sorterMenu.centreX,
               sorterMenu.centreY, sorterMenu.width * 0.5, sorterMenu.height * 0.5);
        for (std::size_t r = 0; r < lists.size(); ++r) {
            for (std::size_t c = 0; c < lists[r].size(); ++c) {
                oreAt(
                    cr, lists[r][c],
                    CellCentre(sorterMenu.GridLeft(), sorterMenu.cellSize, static_cast<int64_t>(c)),
                    CellCentre(sorterMenu.GridTop(), sorterMenu.cellSize, static_cast<int64_t>(r)),
                    sorterMenu.iconHalfSize);
            }
        }
        if (row < sorterListCount) {
            const TextureCell mark = SelectMenuCell(selectRowMarkID + 10 * row);
            Sprite(cr, selectMenuPicture, mark.x, mark.y, mark.w, mark.h, selectMenu.centreX,
                   selectMenu.centreY, selectMenu.width * 0.5, selectMenu.height * 0.5);
            Sprite(cr, selectMenuPicture, 0, 0, selectMenu.width, selectMenu.height,
                   selectMenu.centreX, selectMenu.centreY, selectMenu.width * 0.5,
                   selectMenu.height * 0.5);
            for (int kind = 0; kind < oreKindCount; ++kind) {
                oreAt(
                    cr, kind,
                    CellCentre(selectMenu.GridLeft(), selectMenu.cellSize,
                               kind % selectColumnCount),
                    CellCentre(selectMenu.GridTop(), selectMenu.cellSize, kind / selectColumnCount),
                    selectMenu.iconHalfSize);
            }
            const auto &list = lists[static_cast<std::size_t>(row)];
            for (std::size_t i = 0; i < list.size(); ++i) {
                oreAt(cr, list[i],
                      CellCentre(selectMenu.GridLeft(), listCellSize, static_cast<int64_t>(i)),
                      CellCentre(listBarTop, listCellSize, 0), listIconHalfSize);
            }
        }
        canvas.Save(outDir / ("mock_menu_" + std::to_string(row) + ".png"));
        WriteCrop(canvas, 480, 560, 1000, 140,
                  outDir / ("mock_menu_" + std::to_string(row) + "_bar.png"));
        WriteScaled(canvas, windowScale,
                    outDir / ("mock_menu_" + std::to_string(row) + "_window.png"));
    }
}

// The textures of what stands on the board, read back.
struct BoardPictures {
    explicit BoardPictures(const std::filesystem::path &dataDir)
        : conveyor(dataDir / "conveyor.qvtex"), miner(dataDir / "miner.qvtex"),
          ore(dataDir / "ore.qvtex"), sorter(dataDir / "sorter.qvtex"),
          port(dataDir / "droneport.qvtex"), drone(dataDir / "drone.qvtex")
    {
    }

    Picture conveyor;
    Picture miner;
    Picture ore;
    Picture sorter;
    Picture port;
    Picture drone;
};

// The game screen with a small factory: blocks at 90x90, ore at 60x60, tops
// over the ore, drone ports with their stores and drones.
void WriteGameMock(const Studio &studio, const BoardPictures &pictures,
                   const std::filesystem::path &outDir)
{
    const auto &[conveyor, miner, ore, sorter, port, drone] = pictures;
    Canvas canvas(static_cast<int>(areaWidth), static_cast<int>(areaHeight));
    cairo_t *cr = canvas.Cr();
    if (std::filesystem::exists(studio.dataDir / "background.png.qvtex")) {
        const Picture background(studio.dataDir / "background.png.qvtex");
        Blit(cr, background, 0, 0, 1024, 1024, 0, 0, areaWidth, areaHeight);
    }
    Floor(cr, Picture(studio.dataDir / "tile.qvtex"));

    auto conveyorAt = [&](int column, int row, int64_t variant) {
        const Cell c = TileCentre(column, row);
        Machine(cr, conveyor, conveyorCells, conveyorKind + variant, c.x, c.y);
    };
    auto oreAt = [&](int kind, double x, double y, double half) {
        Sprite(cr, ore, CellOf(oreCells, OreID(kind)), x, y, half, half);
    };
    // Miners passing up into a belt that runs right to a sorter.
    const std::vector<std::pair<int, int>> miners{{1, 5}, {3, 5}, {5, 5}, {7, 5}};
    for (auto [column, row] : miners) {
        const Cell c = TileCentre(column, row);
        Machine(cr, miner, minerCells, minerKind + variantUp, c.x, c.y);
    }
    for (int column = 1; column <= 8; ++column) {
        conveyorAt(column, 4, variantRight);
    }
    const Cell sorterCell = TileCentre(9, 4);
    Machine(cr, sorter, sorterCells, sorterKind, sorterCell.x, sorterCell.y);
    for (int row = 1; row <= 3; ++row) {
        conveyorAt(9, row, variantUp);
    }
    conveyorAt(10, 4, variantRight);
    conveyorAt(11, 4, variantRight);
    conveyorAt(9, 5, variantDown);
    conveyorAt(12, 1, variantLeft);
    conveyorAt(13, 1, variantLeft);
    // Bare pictures and the other variants in a row at the bottom: the cells
    // of each texture in order, the bare conveyor's left out.
    for (int i = 0; i < 4; ++i) {
        conveyorAt(i, 6, Variant(conveyorCells[i + 1].animeID));
        const Cell m = TileCentre(4 + i, 6);
        Machine(cr, miner, minerCells, minerCells[i].animeID, m.x, m.y);
        const Cell p = TileCentre(8 + i, 6);
        Machine(cr, port, dronePortCells, dronePortCells[i].animeID, p.x, p.y);
    }
    const Cell bareSorter = TileCentre(12, 6);
    Machine(cr, sorter, sorterCells, sorterKind, bareSorter.x, bareSorter.y);
    Machine(cr, sorter, sorterCells, sorterKind + topPicture, bareSorter.x, bareSorter.y);
    const Picture block(studio.dataDir / "block.qvtex");
    const Cell plain = TileCentre(13, 6);
    Machine(cr, block, blockCells, plainKind, plain.x, plain.y);

    // Ore on its way: on miners, on belts between tiles, on the sorter.
    int kind = 0;
    for (auto [column, row] : miners) {
        const Cell c = TileCentre(column, row);
        oreAt(kind++ % oreKindCount, c.x, c.y - 30.0, oreHalfSize);
    }
    for (int column = 1; column <= 7; column += 2) {
        const Cell c = TileCentre(column, 4);
        oreAt(kind++ % oreKindCount, c.x + 40.0, c.y, oreHalfSize);
    }
    oreAt(5, sorterCell.x, sorterCell.y, oreHalfSize);
    oreAt(6, TileCentre(9, 2).x, TileCentre(9, 2).y, oreHalfSize);
    oreAt(7, TileCentre(10, 4).x + 20.0, TileCentre(10, 4).y, oreHalfSize);
    oreAt(2, TileCentre(0, 6).x, TileCentre(0, 6).y, oreHalfSize);
    oreAt(4, TileCentre(5, 6).x, TileCentre(5, 6).y, oreHalfSize);
    // Tops over the ore.
    for (auto [column, row] : miners) {
        const Cell c = TileCentre(column, row);
        Machine(cr, miner, minerCells, minerKind + variantUp + topPicture, c.x, c.y);
    }
    for (int i = 0; i < 4; ++i) {
        const Cell m = TileCentre(4 + i, 6);
        Machine(cr, miner, minerCells, minerCells[i].animeID + topPicture, m.x, m.y);
    }
    Machine(cr, sorter, sorterCells, sorterKind + topPicture, sorterCell.x, sorterCell.y);
    // Drone ports: one docked with a store, one with its drone rising, one landing.
    // The store and the load at the drone port's size for them.
    const double storeHalf = droneHalfSize * 0.6;
    const Cell docked = TileCentre(12, 4);
    const Cell rising = TileCentre(9, 0);
    const Cell landing = TileCentre(11, 1);
    for (const Cell &c : {docked, rising, landing}) {
        Machine(cr, port, dronePortCells, dronePortKind + variantDown, c.x, c.y);
    }
    // The drone raised by its half size, then its pad on the point.
    auto droneAt = [&](int64_t picture, double x, double y) {
        Sprite(cr, drone, CellOf(droneCells, picture), x, y - droneHalfSize, droneHalfSize,
               droneHalfSize);
        Sprite(cr, drone, CellOf(droneCells, dronePadPicture), x, y, droneHalfSize, droneHalfSize);
    };
    oreAt(6, docked.x, docked.y, storeHalf);
    droneAt(droneDockedPicture, docked.x, docked.y);
    oreAt(5, rising.x, rising.y, storeHalf);
    const double altitude = -60.0;
    oreAt(1, rising.x, rising.y + altitude, storeHalf);
    droneAt(droneFlyingPicture, rising.x, rising.y + altitude);
    droneAt(droneFlyingPicture, landing.x, landing.y - 30.0);
    canvas.Save(outDir / "mock_game.png");
    WriteMenuMock(studio, canvas, outDir);
    WriteCrop(canvas, 850, 0, 700, 560, outDir / "mock_game_right.png");
    WriteCrop(canvas, 100, 400, 700, 420, outDir / "mock_game_left.png");
}

// The HUD over the game mock, placed as the game places it: the bar with
// the conveyor slot active, the money tray with its text and a change text,
// the pointer with the not-enough-money sign; then each help picture open.
void WriteHudMock(const Studio &studio, const BoardPictures &pictures,
                  const std::filesystem::path &outDir)
{
    const Picture game(outDir / "mock_game.png");
    const Picture bar(studio.dataDir / "inventory.qvtex");
    const Picture tray(studio.dataDir / "moneytray.qvtex");
    const Picture pointer(studio.dataDir / "cursor.qvtex");
    const Picture sign(studio.dataDir / "nomoney.qvtex");
    Canvas canvas(static_cast<int>(areaWidth), static_cast<int>(areaHeight));
    cairo_t *cr = canvas.Cr();
    cairo_set_source_surface(cr, game.Surface(), 0, 0);
    cairo_paint(cr);
    // Each bar machine's picture and its cell.
    struct SlotIcon {
        int64_t kind;
        const Picture &picture;
        TextureCell cell;
    };
    const SlotIcon icons[] = {
        {minerKind, pictures.miner, CellOf(minerCells, minerKind)},
        {conveyorKind, pictures.conveyor, CellOf(conveyorCells, conveyorKind + variantRight)},
        {sorterKind, pictures.sorter, CellOf(sorterCells, sorterKind)},
        {dronePortKind, pictures.port, CellOf(dronePortCells, dronePortKind)}};
    int64_t active = 0;
    for (int64_t slot = 0; slot < barSlotCount; ++slot) {
        const double x = BarSlotCentreX(slot);
        Sprite(cr, bar, CellOf(barCells, barSlotPicture), x, barCentreY, barSlotSize * 0.5,
               barSlotSize * 0.5);
        if (slot >= std::ssize(barSlotKinds)) {
            continue;
        }
        if (barSlotKinds[slot] == conveyorKind) {
            active = slot;
        }
        for (const SlotIcon &icon : icons) {
            if (icon.kind == barSlotKinds[slot]) {
                Sprite(cr, icon.picture, icon.cell, x, barCentreY, barIconSize * 0.5,
                       barIconSize * 0.5);
            }
        }
    }
    Sprite(cr, bar, CellOf(barCells, barActiveFramePicture), BarSlotCentreX(active), barCentreY,
           barActiveFrameSize * 0.5, barActiveFrameSize * 0.5);
    Sprite(cr, bar, CellOf(barCells, barModeFramePicture), BarSlotCentreX(active), barCentreY,
           barModeFrameSize * 0.5, barModeFrameSize * 0.5);
    Sprite(cr, tray, CellOf(moneyTrayCells, moneyTrayPicture), moneyTrayX, moneyTrayY,
           moneyTrayHalfW, moneyTrayHalfH);
    // The engine writes the money in full-width digits: a miner bought.
    const int64_t minerPrice = ListedPrices(minerKind).buyPlice;
    const std::string money = FullWidth(std::to_string(startMoney - minerPrice));
    const std::string change = FullWidth(std::to_string(-minerPrice));
    const double fontSize = static_cast<double>(hudFontSize);
    const double moneyRight = moneyTrayX + moneyTrayHalfW - moneyTextInset;
    const double baseline = 11.0; // below the text's top, at this size
    DrawText(cr, studio.font, {.size = fontSize, .color = palette::ink},
             moneyRight + moneyShadowOffset, moneyTrayY + moneyShadowOffset + baseline, money,
             Align::Right);
    DrawText(cr, studio.font, {.size = fontSize, .color = palette::paper}, moneyRight,
             moneyTrayY + baseline, money, Align::Right);
    // The cost's change text, part way down its sink.
    const double changeRight = moneyTrayX + moneyTrayHalfW;
    const double changeTop = moneyChangeTop + 23.0;
    const double changeBaseline = 27.0;
    DrawText(cr, studio.font, {.size = fontSize, .color = palette::ink, .alpha = 0.7},
             changeRight + moneyChangeShadowOffset,
             changeTop + moneyChangeShadowOffset + changeBaseline, change, Align::Right);
    DrawText(cr, studio.font, {.size = fontSize, .color = palette::paper, .alpha = 0.7},
             changeRight, changeTop + changeBaseline, change, Align::Right);
    Sprite(cr, pointer, 0, 0, 256, 256, 730, 530, 30, 30);
    Sprite(cr, sign, 0, 0, 256, 256, 730, 475, 25, 25);
    canvas.Save(outDir / "mock_hud.png");
    WriteCrop(canvas, 380, 760, 840, 140, outDir / "mock_hud_bar.png");
    WriteCrop(canvas, 1100, 0, 500, 140, outDir / "mock_hud_tray.png");
    WriteCrop(canvas, 640, 400, 200, 200, outDir / "mock_hud_pointer.png");

    for (const HelpSize &help : {conveyorHelp, minerHelp, sorterHelp, droneHelp}) {
        const Picture picture(studio.dataDir / help.file);
        Canvas open(static_cast<int>(areaWidth), static_cast<int>(areaHeight));
        cairo_set_source_surface(open.Cr(), canvas.Surface(), 0, 0);
        cairo_paint(open.Cr());
        Sprite(open.Cr(), picture, 0, 0, help.width, help.height, areaCentreX, areaCentreY,
               help.width * helpCardScale * 0.5, help.height * helpCardScale * 0.5);
        open.Save(outDir / ("mock_" + std::string(help.file) + ".png"));
    }
}

// Small pictures at the size the game and the desktop show them.
void WriteSmallSheet(const Studio &studio, const std::filesystem::path &outDir)
{
    const Picture icon(studio.dataDir / "icon.png");
    const Picture block(studio.dataDir / "block.qvtex");
    const Picture background(studio.dataDir / "background.png.qvtex");
    Canvas canvas(800, 300);
    cairo_t *cr = canvas.Cr();
    Blit(cr, background, 0, 0, 1024, 1024, 0, 0, 800, 300);
    Blit(cr, icon, 0, 0, icon.Width(), icon.Height(), 20, 20, 128, 128);
    Blit(cr, icon, 0, 0, icon.Width(), icon.Height(), 170, 20, 64, 64);
    Blit(cr, icon, 0, 0, icon.Width(), icon.Height(), 250, 20, 32, 32);
    Blit(cr, icon, 0, 0, icon.Width(), icon.Height(), 300, 20, 16, 16);
    const TextureCell &plain = blockCells[0];
    Blit(cr, block, plain.x, plain.y, plain.w, plain.h, 20, 180, 90, 90);
    Blit(cr, block, plain.x, plain.y, plain.w, plain.h, 130, 180, 60, 60);
    canvas.Save(outDir / "small.png");
}

} // namespace

void WritePreviews(const Studio &studio, const std::filesystem::path &outDir)
{
    std::filesystem::create_directories(outDir);
    for (const char *name :
         {"ore.qvtex", "block.qvtex", "conveyor.qvtex", "miner.qvtex", "sorter.qvtex",
          "droneport.qvtex", "drone.qvtex", "tile.qvtex", "font_128_64.qvtex", "sorter_menu.qvtex",
          "select_menu.qvtex", "icon.png", "inventory.qvtex", "moneytray.qvtex", "cursor.qvtex",
          "nomoney.qvtex"}) {
        WriteOnChecker(studio, name, outDir);
    }
    const BoardPictures pictures(studio.dataDir);
    WriteGameMock(studio, pictures, outDir);
    WriteHudMock(studio, pictures, outDir);
    WriteSmallSheet(studio, outDir);
}

} // namespace assetgen
