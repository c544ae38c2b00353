#include "board/SorterTable.h"

#include "board/RotateLeading.h"
#include "common/GameNumbers.h"
#include "common/MenuLayout.h"
#include "common/OpenInterval.h"
#include "engine/EngineTable.h"
#include "engine/EngineText.h"

#include <cstddef>
#include <utility>

namespace {

// Draws ore `oreID` centred in the cell at (col, row) of a grid of cells
// whose top-left corner is (left, top): the same sum in each of the menus.
void DrawOreInCell(BlockSprites &sprites, int64_t oreID, double left, double top, double cellW,
                   double cellH, double col, double row, double halfW, double halfH,
                   double viewX, double viewY)
{
    sprites.DrawBlock(oreLayer, oreID, 0, left + cellW * col + cellW * 0.5,
                      top + cellH * row + cellH * 0.5, halfW, halfH, viewX, viewY);
}

// Draws a list's ores (none when there is no list) in row `row` of such a
// grid, from its first cell on; an empty entry leaves its cell empty.
void DrawListInRow(BlockSprites &sprites, const Array<int64_t> *list, double left, double top,
                   double cellW, double cellH, double row, double halfW, double halfH,
                   double viewX, double viewY)
{
    if (list == nullptr) {
        return;
    }
    for (std::size_t c = 0; c < list->size(); ++c) {
        if ((*list)[c] != 0) {
            DrawOreInCell(sprites, (*list)[c], left, top, cellW, cellH, static_cast<double>(c), row,
                          halfW, halfH, viewX, viewY);
        }
    }
}

// Finds the cell of (x, y) in a grid of cols x rows cells whose top-left
// corner is (left, top); the area is half-open, so its right and bottom
// edges belong to the outside. Counting whole cells with Mod keeps the column
// exact at the cell edges.
bool HitCell(double x, double y, double left, double top, double cellW, double cellH,
             int64_t cols, int64_t rows, int64_t &col, int64_t &row)
{
    const double width = cellW * static_cast<double>(cols);
    const double height = cellH * static_cast<double>(rows);
    // The closed test turns NaN away without a trap; a point on the right or
    // bottom edge counts all cols (rows) cells and is turned away below.
    if (!IsInsideClosed(x, left, left + width) || !IsInsideClosed(y, top, top + height)) {
        return false;
    }
    const double dx = x - left;
    const double dy = y - top;
    const auto hitCol = static_cast<int64_t>((dx - engine.Mod(dx, cellW)) / cellW);
    const auto hitRow = static_cast<int64_t>((dy - engine.Mod(dy, cellH)) / cellH);
    if (hitCol < 0 || hitCol >= cols || hitRow < 0 || hitRow >= rows) {
        return false;
    }
    col = hitCol;
    row = hitRow;
    return true;
}

// Takes out the first slot equal to value and closes the gap; false when no
// slot holds it.
bool RemoveEntry(Array<int64_t> &list, int64_t value)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] != value) {
            continue;
        }
        list[i] = 0;
        for (std::size_t j = i; j + 1 < list.size(); ++j) {
            list[j] = list[j + 1];
        }
        list.back() = 0;
        return true;
    }
    return false;
}

String PosText(double posX, double posY)
{
    return u"PosX:" + FToS(posX) + u", PosY:" + FToS(posY);
}

} // namespace

void SorterTable::Init(int64_t sorterNum)
{
    // Room in every list for each ore kind once.
    listLen = oreKindCount;
    listNum = sorterListCount;

    oreNum = oreKindCount;
    // The ores the select menu offers, in grid order.
    selectList = Array<int64_t>(static_cast<std::size_t>(oreNum));
    for (int64_t k = 0; k < oreNum; ++k) {
        selectList[static_cast<std::size_t>(k)] = OreID(k);
    }
    sorterMenuW = sorterMenu.width;
    sorterMenuH = sorterMenu.height;
    sorterMenuX = sorterMenu.centreX;
    sorterMenuY = sorterMenu.centreY;
    sorterCellW = sorterMenu.cellSize;
    sorterCellH = sorterMenu.cellSize;
    sorterIconHalfW = sorterMenu.iconHalfSize;
    sorterIconHalfH = sorterMenu.iconHalfSize;
    sorterGridX = sorterMenuX - sorterMenuW * 0.5 + sorterMenu.gridInsetX;
    sorterGridY = sorterMenuY - sorterMenuH * 0.5 + sorterMenu.gridInsetY;
    selectMenuW = selectMenu.width;
    selectMenuH = selectMenu.height;
    selectMenuX = selectMenu.centreX;
    selectMenuY = selectMenu.centreY;
    selectCellW = selectMenu.cellSize;
    selectCellH = selectMenu.cellSize;
    selectIconHalfW = selectMenu.iconHalfSize;
    selectIconHalfH = selectMenu.iconHalfSize;
    selectCols = selectColumnCount;
    selectRows = selectRowCount;
    selectGridX = selectMenuX - selectMenuW * 0.5 + selectMenu.gridInsetX;
    selectGridY = selectMenuY - selectMenuH * 0.5 + selectMenu.gridInsetY;
    listBarX = selectGridX;
    listBarY = selectGridY + listBarOffset;
    listCellW = listCellSize;
    listCellH = listCellSize;
    listIconHalfW = listIconHalfSize;
    listIconHalfH = listIconHalfSize;

    this->sorterNum = sorterNum;

    entities = Array<SorterEntity>(static_cast<std::size_t>(sorterNum));
    for (SorterEntity &entity : entities) {
        entity.Init();
        entity.lists = Array<Array<int64_t>>(static_cast<std::size_t>(listNum),
                                             Array<int64_t>(static_cast<std::size_t>(listLen), 0));
    }

    menuState = menuClosed;
}

void SorterTable::LoadGraphics(double viewX, double viewY, double viewW, double viewH)
{
    blockSprites = std::make_unique<BlockSprites>();
    blockSprites->LoadGraphics(viewX, viewY, viewW, viewH);
    menuSprites = std::make_unique<SorterMenuSprites>();
    menuSprites->LoadGraphics(viewX, viewY, viewW, viewH);
}

int64_t SorterTable::SorterEntityAttach(double posX, double posY)
{
    for (std::size_t i = 0; i < entities.size(); ++i) {
        if (!entities[i].used) {
            entities[i].used = true;
            return static_cast<int64_t>(i);
        }
    }
    DbgLog(u"SorterEntityAttachError:EntityFull. " + PosText(posX, posY));
    return -1;
}

void SorterTable::SorterEntityDetach(int64_t entityIndex, double posX, double posY)
{
    // An index outside the pool is treated like a free entity.
    const bool inPool = entityIndex >= 0 && static_cast<std::size_t>(entityIndex) < entities.size();
    if (!inPool || !entities[static_cast<std::size_t>(entityIndex)].used) {
        DbgLog(u"SorterEntityDetachError:EntityNum NotFound. " + PosText(posX, posY));
        return;
    }
    SorterEntity &entity = entities[static_cast<std::size_t>(entityIndex)];
    entity.used = false;
    for (Array<int64_t> &list : entity.lists) {
        for (int64_t &slot : list) {
            slot = 0;
        }
    }
}

bool SorterTable::IsSorterMenuEnable() const
{
    return menuState != menuClosed;
}

void SorterTable::SetSorterMenu(int64_t entityIndex)
{
    menuState = sorterMenuOpen;
    curEntity = entityIndex;
}

void SorterTable::ResetSorterMenu()
{
    menuState = menuClosed;
    curEntity = -1;
}

int64_t SorterTable::ClickSorterMenu(double x, double y)
{
    if (menuState == sorterMenuOpen) {
        if (!HitCell(x, y, sorterGridX, sorterGridY, sorterCellW, sorterCellH, listLen, listNum,
                     sorterCol, sorterRow)) {
            return -1;
        }
        DbgLog(IToS(sorterCol) + u":" + IToS(sorterRow));
        menuState = selectMenuOpen;
        return 0;
    }
    if (menuState == selectMenuOpen) {
        int64_t listRow = 0;
        if (HitCell(x, y, selectGridX, selectGridY, selectCellW, selectCellH, selectCols,
                    selectRows, selectCol, selectRow)) {
            ToggleOre();
        } else if (HitCell(x, y, listBarX, listBarY, listCellW, listCellH, listLen, 1, selectCol,
                           listRow)) {
            RemoveFromListBar();
        }
    }
    return 0;
}

int64_t SorterTable::BackSorterMenu(double, double)
{
    if (menuState == sorterMenuOpen) {
        ResetSorterMenu();
    } else if (menuState == selectMenuOpen) {
        menuState = sorterMenuOpen;
    }
    return 0;
}

bool SorterTable::ChkUpList(int64_t entityIndex, int64_t oreID) const
{
    return ChkList(entityIndex, upList, oreID);
}

bool SorterTable::ChkDownList(int64_t entityIndex, int64_t oreID) const
{
    return ChkList(entityIndex, downList, oreID);
}

bool SorterTable::ChkRightList(int64_t entityIndex, int64_t oreID) const
{
    return ChkList(entityIndex, rightList, oreID);
}

bool SorterTable::ChkLeftList(int64_t entityIndex, int64_t oreID) const
{
    return ChkList(entityIndex, leftList, oreID);
}

void SorterTable::Draw(double viewX, double viewY)
{
    // Nothing is open, or the graphics were never loaded.
    if (menuState == menuClosed || !blockSprites || !menuSprites) {
        return;
    }
    menuSprites->Draw(100, 0, sorterMenuX, sorterMenuY, sorterMenuW * 0.5, sorterMenuH * 0.5,
                      viewX, viewY);
    for (int64_t r = 0; r < listNum; ++r) {
        DrawListInRow(*blockSprites, ListOf(curEntity, r), sorterGridX, sorterGridY, sorterCellW,
                      sorterCellH, static_cast<double>(r), sorterIconHalfW, sorterIconHalfH, viewX,
                      viewY);
    }
    if (menuState != selectMenuOpen) {
        return;
    }
    // The row mark lies under the panel and shows through it.
    menuSprites->Draw(selectRowMarkID + 10 * sorterRow, 0, selectMenuX, selectMenuY,
                      selectMenuW * 0.5, selectMenuH * 0.5, viewX, viewY);
    menuSprites->Draw(200, 0, selectMenuX, selectMenuY, selectMenuW * 0.5, selectMenuH * 0.5, viewX,
                      viewY);
    for (int64_t r = 0; r < selectRows; ++r) {
        for (int64_t c = 0; c < selectCols; ++c) {
            const int64_t index = r * selectCols + c;
            if (index >= oreNum || static_cast<std::size_t>(index) >= selectList.size()) {
                continue;
            }
            DrawOreInCell(*blockSprites, selectList[static_cast<std::size_t>(index)], selectGridX,
                          selectGridY, selectCellW, selectCellH, static_cast<double>(c),
                          static_cast<double>(r), selectIconHalfW, selectIconHalfH, viewX, viewY);
        }
    }
    DrawListInRow(*blockSprites, ListOf(curEntity, sorterRow), listBarX, listBarY, listCellW,
                  listCellH, 0.0, listIconHalfW, listIconHalfH, viewX, viewY);
}

Array<int64_t> *SorterTable::ListOf(int64_t entityIndex, int64_t listIndex)
{
    return const_cast<Array<int64_t> *>(std::as_const(*this).ListOf(entityIndex, listIndex));
}

const Array<int64_t> *SorterTable::ListOf(int64_t entityIndex, int64_t listIndex) const
{
    if (entityIndex < 0 || static_cast<std::size_t>(entityIndex) >= entities.size()) {
        return nullptr;
    }
    const SorterEntity &entity = entities[static_cast<std::size_t>(entityIndex)];
    if (listIndex < 0 || static_cast<std::size_t>(listIndex) >= entity.lists.size()) {
        return nullptr;
    }
    return &entity.lists[static_cast<std::size_t>(listIndex)];
}

bool SorterTable::ChkList(int64_t entityIndex, int64_t listIndex, int64_t oreID) const
{
    const Array<int64_t> *list = ListOf(entityIndex, listIndex);
    if (list == nullptr) {
        return false;
    }
    for (int64_t slot : *list) {
        if (slot == oreID) {
            return true;
        }
    }
    return false;
}

// Adds the ore of the clicked grid cell to the edited list, or takes it out
// if the list holds it; the list stays ascending and packed from slot 0.
void SorterTable::ToggleOre()
{
    const int64_t index = selectRow * selectCols + selectCol;
    if (index >= oreNum || static_cast<std::size_t>(index) >= selectList.size()) {
        DbgLog(u"SelectList Empty. " + IToS(sorterCol) + u":" + IToS(sorterRow));
        return;
    }
    Array<int64_t> *list = ListOf(curEntity, sorterRow);
    if (list == nullptr || list->empty()) {
        return;
    }
    const int64_t ore = selectList[static_cast<std::size_t>(index)];
    if (!RemoveEntry(*list, ore)) {
        for (int64_t &slot : *list) {
            if (slot == 0) {
                slot = ore;
                break;
            }
        }
    }
    // Sorting puts the empty slots first; they go back behind the IDs.
    engine.Sort(VostrelArray{list->data(), static_cast<int64_t>(list->size())}, sizeof(int64_t),
                engine.CmpInt, 0);
    if (list->back() != 0) {
        RotateLeading(*list, 0);
    }
}

// Takes the entry under the clicked list-bar cell out of the edited list; an
// empty cell of a packed list changes nothing.
void SorterTable::RemoveFromListBar()
{
    Array<int64_t> *list = ListOf(curEntity, sorterRow);
    if (list == nullptr || selectCol < 0 || static_cast<std::size_t>(selectCol) >= list->size()) {
        return;
    }
    const int64_t value = (*list)[static_cast<std::size_t>(selectCol)];
    RemoveEntry(*list, value);
}
