// One wave of a spawn point: which enemies it releases (by their shared spawn id), how it
// ends (after a time, or after a number of kills) and the event chain sent when it ends.
#pragma once

struct SpawnWave {
    int enemy_id = -1;
    // Seconds a time wave lasts; -1.0 marks a wave that ends by kills.
    float time_until_next_wave = -1.0f;
    int number_of_enemies = 0;
    bool has_spawned = false;
    int event_after_wave = -1;
};
