// The level record of one spawn point: its waves and how far it has got through them.
// The level record keeps one per spawn point; the live SpawnPoint works on a copy and
// writes its progress back at every checkpoint.
#pragma once

#include "level/SpawnWave.h"
#include "shell/GrowingArray.h"

struct SpawnPointData {
    GrowingArray<SpawnWave> waves;
    int id = -1;
    float elapsed_time_this_wave = 0.0f;
    int nr_of_dead_enemies_this_wave = 0;
    int current_wave = 0;
    bool active = false;

    SpawnPointData() { waves.Init(2); }
};
