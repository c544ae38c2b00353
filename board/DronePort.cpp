/*
 * Hands out the entity pool sized in Init and steps each entity through docked, rising, away and
 * landing, with at most one state change per UpdateEntity. Init must come first, since it sets the
 * limits, the altitudes and the price table that the landing sale reads; Draw shows nothing until
 * LoadGraphics makes the sprites. Rising multiplies the altitude by riseFactor each tick and
 * landing divides it, so the drone climbs from groundAltitude and sinks back. TakeMoney and
 * TakeEarned hand over what landings added and reset it to 0.
 */
#include "board/DronePort.h"

#include "common/BoardSheets.h"
#include "common/GameNumbers.h"
#include "engine/EngineText.h"

void DronePort::Init()
{
    // As many entities as the board has tiles, so a new port always finds one.
    entities = Array<DroneEntity>(tileCount);
    loadMax = droneLoadMax;
    launchNum = droneLaunchNum;
    storeMax = droneStoreMax;
    riseFrames = droneRiseFrames;
    awayFrames = droneAwayFrames;
    landFrames = droneLandFrames;
    riseFactor = 1.2;
    topAltitude = -1000.0;
    // Each division by 1.2 brings the value nearer 0 (-1000, then -833.3, then -694.4 after two),
    // so the ground altitude ends small and negative, just above the port centre.
    groundAltitude = -1000.0;
    // Worked out at run time under the game's rounding: sixty steps down from the top.
    for (int64_t i = 0; i < landFrames; ++i) {
        groundAltitude = groundAltitude / riseFactor;
    }
    droneHalfW = droneHalfSize;
    droneHalfH = droneHalfSize;
    oreHalfW = droneHalfW * 0.6;
    oreHalfH = droneHalfH * 0.6;
    // The landing sale reads its sell prices from this table.
    prices = std::make_unique<PriceTable>();
    prices->Init();
}

void DronePort::LoadGraphics(double viewX, double viewY, double viewW, double viewH)
{
    blockSprites = std::make_unique<BlockSprites>();
    blockSprites->LoadGraphics(viewX, viewY, viewW, viewH);
    drone = std::make_unique<Drone>();
    drone->Init();
    drone->LoadGraphics(viewX, viewY, viewW, viewH);
}

int64_t DronePort::TakeMoney()
{
    lastMoney = money;
    money = 0;
    return lastMoney;
}

int64_t DronePort::TakeEarned()
{
    lastEarned = earned;
    earned = 0;
    return lastEarned;
}

int64_t DronePort::AttachDrone(double x, double y)
{
    for (int64_t i = 0; i < static_cast<int64_t>(entities.size()); ++i) {
        DroneEntity &entity = entities[i];
        if (entity.used) {
            continue;
        }
        DbgLog(u"AttachDrone");
        entity.x = x;
        entity.y = y;
        entity.time = 0;
        entity.state = droneDocked;
        entity.altitude = groundAltitude;
        // Store and cargo start at 0, which StoreOre reads as an empty store.
        entity.cargoID = 0;
        entity.storeID = 0;
        entity.cargoNum = 0;
        entity.storeNum = 0;
        entity.used = true;
        return i;
    }
    return -1;
}

void DronePort::DetachDrone(int64_t index)
{
    if (!InPool(index)) {
        return;
    }
    // Only the flag clears; Draw and UpdateEntity skip the entity, and the next AttachDrone resets
    // its fields.
    entities[index].used = false;
}

bool DronePort::StoreOre(int64_t index, int64_t oreID)
{
    if (!InPool(index)) {
        return false;
    }
    DroneEntity &entity = entities[index];
    // The first item sets the store's kind with a count of 1.
    if (entity.storeID == 0) {
        entity.storeID = oreID;
        entity.storeNum = 1;
        return true;
    }
    // A different kind, or a full store, is refused: with storeMax 3, a store holding 3 refuses
    // the next item.
    if (oreID == entity.storeID && entity.storeNum < storeMax) {
        entity.storeNum += 1;
        return true;
    }
    return false;
}

void DronePort::UpdateEntity(int64_t index)
{
    if (!InPool(index)) {
        return;
    }
    DroneEntity &entity = entities[index];
    if (!entity.used) {
        return;
    }
    switch (entity.state) {
    case droneDocked:
        // With launchNum 3, the drone launches on the first update after the fourth item is
        // stored.
        if (entity.storeNum > launchNum) {
            entity.time = 0;
            entity.state = droneRising;
            entity.altitude = groundAltitude;
            entity.cargoID = entity.storeID;
            // At most loadMax board: with loadMax 5 and 7 stored, 5 board and 2 stay with the kind
            // kept; with 4 stored, all board and the store empties to kind 0.
            if (entity.storeNum > loadMax) {
                entity.cargoNum = loadMax;
                entity.storeNum = entity.storeNum - loadMax;
            } else {
                entity.cargoNum = entity.storeNum;
                entity.storeNum = 0;
                entity.storeID = 0;
            }
        }
        break;
    case droneRising:
        // The check comes before the step, so a rise multiplies the altitude riseFrames + 1 times
        // and then snaps to topAltitude.
        if (entity.time > riseFrames) {
            entity.time = 0;
            entity.state = droneAway;
            entity.altitude = topAltitude;
        } else {
            // Altitude is negative, so multiplying pushes the drone higher: -694.4 becomes -833.3.
            entity.altitude = entity.altitude * riseFactor;
            entity.time += 1;
        }
        break;
    case droneAway:
        if (entity.time > awayFrames) {
            entity.time = 0;
            // Landing starts from topAltitude, which the altitude has held since entering
            // droneAway.
            entity.state = droneLanding;
        } else {
            entity.time += 1;
        }
        break;
    case droneLanding:
        if (entity.time > landFrames) {
            entity.time = 0;
            entity.state = droneDocked;
            entity.altitude = groundAltitude;
            // Both take-counters gain cargoNum times the cargo's sell price: 5 items at 20 add 100
            // to each.
            money = money + entity.cargoNum * prices->GetSellPlice(entity.cargoID);
            earned = earned + entity.cargoNum * prices->GetSellPlice(entity.cargoID);
        } else {
            entity.altitude = entity.altitude / riseFactor;
            entity.time += 1;
        }
        break;
    default:
        break;
    }
}

void DronePort::Draw(double viewX, double viewY)
{
    if (!blockSprites || !drone) {
        return;
    }
    for (const DroneEntity &entity : entities) {
        if (!entity.used || entity.state < droneDocked || entity.state > droneLanding) {
            continue;
        }
        // The store first, so the drone lies over it.
        blockSprites->DrawBlock(oreLayer, entity.storeID, entity.time, entity.x, entity.y, oreHalfW,
                                oreHalfH, viewX, viewY);
        // Adding the negative altitude to the centre lifts the drawn drone above its port.
        const double flightY = entity.y + entity.altitude;
        switch (entity.state) {
        case droneDocked:
            drone->Draw(droneDockedPicture, entity.time, entity.x, entity.y, droneHalfW, droneHalfH,
                        viewX, viewY);
            break;
        case droneRising:
            // Cargo first, so the rising drone is drawn over its load.
            blockSprites->DrawBlock(oreLayer, entity.cargoID, entity.time, entity.x, flightY,
                                    oreHalfW, oreHalfH, viewX, viewY);
            drone->Draw(droneFlyingPicture, entity.time, entity.x, flightY, droneHalfW, droneHalfH,
                        viewX, viewY);
            break;
        case droneLanding:
            // A landing drone is drawn without its load.
            drone->Draw(droneFlyingPicture, entity.time, entity.x, flightY, droneHalfW, droneHalfH,
                        viewX, viewY);
            break;
        // droneAway falls here: only the store is drawn while the drone is away.
        default:
            break;
        }
    }
}

bool DronePort::InPool(int64_t index) const
{
    return index >= 0 && index < static_cast<int64_t>(entities.size());
}
