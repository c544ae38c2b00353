// One drone port's store of a single ore kind, and its drone's flight.
#pragma once

#include "common/GameNumbers.h"

#include <cstdint>

struct DroneEntity {
    int64_t cargoID = 0;  // ore on board, kept after the sale
    int64_t cargoNum = 0;
    int64_t storeID = 0;  // the ore kind stored, 0 for an empty store
    int64_t storeNum = 0;
    int64_t state = droneDocked; // the flight: droneDocked to droneLanding
    double altitude = 0.0; // offset above the port centre, negative upward
    double x = 0.0;        // the port's tile centre
    double y = 0.0;
    int64_t time = 0; // ticks in the current state; still while docked
    bool used = false;

    // Not called by the game: the drone port makes its pool with every field
    // 0 and AttachDrone sets each field when it claims a record.
    void Init()
    {
        cargoID = -1;
        storeID = -1;
        cargoNum = 0;
        storeNum = 0;
        state = droneDocked;
        altitude = 1000.0;
    }
};
