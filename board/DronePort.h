// Runs every drone port on the board. Each placed port claims one entity: a
// store of one ore kind and a drone that, once the store holds more than
// launchNum items, flies up to loadMax of them away and sells them on landing.
// Sales gather in two take-counters that the placed-block layer collects right
// after stepping each port.
#pragma once

#include "board/Drone.h"
#include "board/DroneEntity.h"
#include "board/PriceTable.h"
#include "engine/EngineAllocator.h"
#include "engine/EngineObject.h"
#include "sprites/BlockSprites.h"

#include <cstdint>
#include <memory>

class DronePort : public EngineObject {
public:
    void Init();
    void LoadGraphics(double viewX, double viewY, double viewW, double viewH);
    int64_t TakeMoney();
    int64_t TakeEarned();
    // Claims the lowest free entity for a port centred on (x, y); -1 when all
    // are taken.
    int64_t AttachDrone(double x, double y);
    // Ends the claim; whatever is stored or in flight is lost.
    void DetachDrone(int64_t index);
    // True when the store took the item: an empty store takes any kind, a
    // filled one more of its own kind up to storeMax.
    bool StoreOre(int64_t index, int64_t oreID);
    // One tick of the entity's flight.
    void UpdateEntity(int64_t index);
    void Draw(double viewX, double viewY);

    Array<DroneEntity> entities;
    int64_t loadMax = 0;
    int64_t launchNum = 0;
    int64_t storeMax = 0;
    int64_t riseFrames = 0;
    int64_t awayFrames = 0;
    int64_t landFrames = 0;
    double riseFactor = 0.0;
    double topAltitude = 0.0;
    double groundAltitude = 0.0;
    double droneHalfW = 0.0;
    double droneHalfH = 0.0;
    double oreHalfW = 0.0;
    double oreHalfH = 0.0;
    std::unique_ptr<Drone> drone;
    std::unique_ptr<BlockSprites> blockSprites;
    std::unique_ptr<PriceTable> prices;
    int64_t money = 0;
    int64_t lastMoney = 0;
    int64_t earned = 0;
    int64_t lastEarned = 0;

private:
    // Indexes come from AttachDrone through the placed-block layer; -1 (a
    // failed claim) or any other index outside the pool is ignored.
    bool InPool(int64_t index) const;
};
