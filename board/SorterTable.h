// The sorters of the board: a pool of routing entities, one claimed per
// placed sorter, the four routing tests the ore movement asks, and the
// two-level menu that edits a sorter's lists.
#pragma once

#include "board/SorterEntity.h"
#include "board/SorterMenuSprites.h"
#include "engine/EngineAllocator.h"
#include "engine/EngineObject.h"
#include "sprites/BlockSprites.h"

#include <cstdint>
#include <memory>

class SorterTable : public EngineObject {
public:
    std::unique_ptr<BlockSprites> blockSprites;
    std::unique_ptr<SorterMenuSprites> menuSprites;
    Array<SorterEntity> entities;
    int64_t sorterNum = 0;
    int64_t listLen = 0;
    Array<int64_t> selectList;
    int64_t oreNum = 0;
    int64_t listNum = 0;

    // SorterMenu panel: the open sorter's lists, one row per list.
    double sorterMenuX = 0.0;
    double sorterMenuY = 0.0;
    double sorterMenuW = 0.0;
    double sorterMenuH = 0.0;
    double sorterCellW = 0.0;
    double sorterCellH = 0.0;
    double sorterIconHalfW = 0.0;
    double sorterIconHalfH = 0.0;
    double sorterGridX = 0.0;
    double sorterGridY = 0.0;

    // SelectMenu panel: the ore grid and, under it, the list bar.
    double selectMenuX = 0.0;
    double selectMenuY = 0.0;
    double selectMenuW = 0.0;
    double selectMenuH = 0.0;
    double selectCellW = 0.0;
    double selectCellH = 0.0;
    double selectIconHalfW = 0.0;
    double selectIconHalfH = 0.0;
    double selectGridX = 0.0;
    double selectGridY = 0.0;
    double listBarX = 0.0;
    double listBarY = 0.0;
    double listCellW = 0.0;
    double listCellH = 0.0;
    double listIconHalfW = 0.0;
    double listIconHalfH = 0.0;
    int64_t selectCols = 0;
    int64_t selectRows = 0;

    // menuClosed, sorterMenuOpen (the SorterMenu of curEntity) or selectMenuOpen
    // (the SelectMenu for list sorterRow).
    int64_t menuState = 0;
    int64_t curEntity = 0;
    int64_t sorterCol = 0;
    int64_t sorterRow = 0;
    int64_t selectCol = 0;
    int64_t selectRow = 0;

    void Init(int64_t sorterNum);
    void LoadGraphics(double viewX, double viewY, double viewW, double viewH);
    // Either claims the lowest free entity, or reports the pool full with -1.
    int64_t SorterEntityAttach(double posX, double posY);
    // Frees the entity and empties its lists, so the next sorter starts clean.
    void SorterEntityDetach(int64_t entityIndex, double posX, double posY);
    bool IsSorterMenuEnable() const;
    void SetSorterMenu(int64_t entityIndex);
    void ResetSorterMenu();
    // A left click while a menu is open; -1 when the SorterMenu grid was missed.
    int64_t ClickSorterMenu(double x, double y);
    // A right click: the SelectMenu steps back to the SorterMenu, which closes.
    int64_t BackSorterMenu(double x, double y);
    bool ChkUpList(int64_t entityIndex, int64_t oreID) const;
    bool ChkDownList(int64_t entityIndex, int64_t oreID) const;
    bool ChkRightList(int64_t entityIndex, int64_t oreID) const;
    bool ChkLeftList(int64_t entityIndex, int64_t oreID) const;
    void Draw(double viewX, double viewY);

private:
    // The list, or null for an entity or list index outside the pool.
    Array<int64_t> *ListOf(int64_t entityIndex, int64_t listIndex);
    const Array<int64_t> *ListOf(int64_t entityIndex, int64_t listIndex) const;
    bool ChkList(int64_t entityIndex, int64_t listIndex, int64_t oreID) const;
    void ToggleOre();
    void RemoveFromListBar();
};
