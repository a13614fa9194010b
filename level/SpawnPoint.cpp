// Wave release of one spawn point; see SpawnPoint.h.
#include "level/SpawnPoint.h"

#include "shell/TimerManager.h"

// Walks through the waves one at a time: Update activates the current wave once, then ends it by
// time or by kills and moves the index on. Notify only counts deaths, so a kill takes effect at
// the next Update. SetData has to fill the waves first, and WriteData copies the progress back
// into the record.
SpawnPoint::SpawnPoint()
{
    waves.Init(4);
    Subscribe(MSG_ENTITY_DIED);
}

SpawnPoint::~SpawnPoint()
{
    Unsubscribe(MSG_ENTITY_DIED);
}

void SpawnPoint::SetData(const SpawnPointData& record)
{
    data = record;
    id = record.id;
    elapsed_time_this_wave = record.elapsed_time_this_wave;
    nr_of_dead_enemies_this_wave = record.nr_of_dead_enemies_this_wave;
    current_wave = record.current_wave;
    // Added behind whatever waves already holds, so the constructor's empty list is expected here.
    for (const SpawnWave& wave : record.waves) waves.Add(wave);
    // A negative index would read before the waves; start such a record at its first.
    if (current_wave < 0) current_wave = 0;
}

// Sends the wave's chain, if it has one, and moves the index. The progress counters are left to
// Update, which resets the one that ended the wave.
void SpawnPoint::EndWave(const SpawnWave& wave)
{
    if (wave.event_after_wave != -1) Send(Message(MSG_TRIGGER_EVENT, wave.event_after_wave));
    ++current_wave;
}

bool SpawnPoint::Update()
{
    if (current_wave >= waves.count) return false;
    SpawnWave& wave = waves[current_wave];

    if (wave.time_until_next_wave == -1.0f) {
        if (!wave.has_spawned) {
            wave.has_spawned = true;
            Send(Message(MSG_ACTIVATE, wave.enemy_id));
        }
        // A wave that asks for 0 enemies ends in the same call that activated it.
        if (nr_of_dead_enemies_this_wave >= wave.number_of_enemies) {
            EndWave(wave);
            nr_of_dead_enemies_this_wave = 0;
        }
        return true;
    }

    elapsed_time_this_wave += GetFrameTime();
    if (!wave.has_spawned) {
        wave.has_spawned = true;
        Send(Message(MSG_ACTIVATE, wave.enemy_id));
    }
    if (elapsed_time_this_wave >= wave.time_until_next_wave) {
        EndWave(wave);
        // Time past the limit is dropped: a 5 s wave that ends at 5.02 s starts the next one at 0.
        elapsed_time_this_wave = 0.0f;
    }
    return true;
}

void SpawnPoint::Notify(Message message)
{
    if (message.type != MSG_ENTITY_DIED) return;
    if (current_wave < 0 || current_wave >= waves.count) return;
    if (message.value == waves[current_wave].enemy_id) ++nr_of_dead_enemies_this_wave;
}

void SpawnPoint::WriteData()
{
    data.current_wave = current_wave;
    data.elapsed_time_this_wave = elapsed_time_this_wave;
    data.id = id;
    data.nr_of_dead_enemies_this_wave = nr_of_dead_enemies_this_wave;
    data.waves = waves;
}
