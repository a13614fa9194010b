// The live spawn point of a level: releases its waves one after another, by activating each
// wave's enemies through their shared spawn id, and moves on when a wave's time has passed
// or enough of its enemies have died. It only sends messages; the level activates the
// enemies and runs the wave's event chain.
#pragma once

#include "level/SpawnPointData.h"
#include "level/SpawnWave.h"
#include "shell/GrowingArray.h"
#include "shell/Subscriber.h"

class SpawnPoint : public Subscriber {
public:
    // The working copy of the waves, with their has_spawned flags.
    GrowingArray<SpawnWave> waves;
    int id = -1;
    float elapsed_time_this_wave = 0.0f;
    int nr_of_dead_enemies_this_wave = 0;
    // Equal to waves.count once every wave has ended.
    int current_wave = 0;
    SpawnPointData data;

    // Subscribes to MSG_ENTITY_DIED for the spawn point's whole life.
    SpawnPoint();
    ~SpawnPoint() override;
    SpawnPoint(const SpawnPoint&) = delete;
    SpawnPoint& operator=(const SpawnPoint&) = delete;

    // Takes the record and its progress (a saved record resumes where it was).
    void SetData(const SpawnPointData& record);

    // One step of the current wave: MSG_ACTIVATE when it starts, MSG_TRIGGER_EVENT with its
    // chain when it ends. Time waves count the game timer's frame time. False once every
    // wave has ended.
    bool Update();

    // Counts the deaths of the current wave's enemies.
    void Notify(Message message) override;

    // Copies the progress and the waves back into data for a checkpoint; data.active is
    // the level's to set.
    void WriteData();

private:
    void EndWave(const SpawnWave& wave);
};
