// Wave release: kill waves and time waves, their events, the death count, restored
// progress and the checkpoint copy.
#include "level/SpawnPoint.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "level/LevelTestSupport.h"

namespace {

using Sent = std::vector<std::pair<int, int>>;

// Point, wave and event ids come from separate ranges, so a message sent with the wrong kind of id
// fails the comparison.
constexpr int PointId = 500;
constexpr int WaveA = 101, WaveB = 102, WaveC = 103;
constexpr int EventA = 201, EventB = 202;

// A time of -1 marks a wave that ends by its death count instead of by the clock. An event of -1
// means that the wave triggers nothing when it ends.
SpawnWave KillWave(int enemyId, int enemies, int event = -1)
{
    return {enemyId, -1.0f, enemies, false, event};
}
// The enemy count is still filled in, but the wave ends on time alone, however many have died.
SpawnWave TimeWave(int enemyId, float seconds, int enemies, int event = -1)
{
    return {enemyId, seconds, enemies, false, event};
}

// Leaves the progress fields at their defaults, which start at the first wave; tests of restored
// progress set them afterwards.
SpawnPointData Record(std::initializer_list<SpawnWave> waves)
{
    SpawnPointData record;
    record.id = PointId;
    for (const SpawnWave& wave : waves) record.waves.Add(wave);
    return record;
}

// All enemies of a wave share one id, so a wave of three is killed by sending the same message
// three times.
void Die(int id)
{
    Subscriber::Send(Message(MSG_ENTITY_DIED, id));
}

// Update takes its time step from the frame time, one second here unless a test sets another. The
// log hears what the point sends out, not the deaths sent to it.
class SpawnPointTest : public ::testing::Test {
protected:
    MessageLog log{MSG_ACTIVATE, MSG_TRIGGER_EVENT};
    FrameTime frame{1.0f};
    SpawnPoint point;
};

}  // namespace

TEST_F(SpawnPointTest, KillWaveEndsOnTheUpdateAfterItsLastDeath)
{
    point.SetData(Record({KillWave(WaveA, 3, EventA), KillWave(WaveB, 1)}));
    EXPECT_TRUE(point.Update());
    EXPECT_EQ(log.Take(), (Sent{{MSG_ACTIVATE, WaveA}}));
    EXPECT_TRUE(point.waves[0].has_spawned);

    // Two deaths of three: the update that follows must neither end the wave nor activate it a
    // second time.
    Die(WaveA);
    Die(WaveA);
    EXPECT_TRUE(point.Update());
    EXPECT_EQ(log.Take(), Sent{});
    Die(WaveA);
    EXPECT_EQ(point.nr_of_dead_enemies_this_wave, 3);

    // Deaths are only counted as they arrive; it is Update that ends the wave, sends its event,
    // moves on and clears the count. The next wave is activated one update later, not in this one.
    EXPECT_TRUE(point.Update());
    EXPECT_EQ(log.Take(), (Sent{{MSG_TRIGGER_EVENT, EventA}}));
    EXPECT_EQ(point.current_wave, 1);
    EXPECT_EQ(point.nr_of_dead_enemies_this_wave, 0);

    EXPECT_TRUE(point.Update());
    EXPECT_EQ(log.Take(), (Sent{{MSG_ACTIVATE, WaveB}}));
}

TEST_F(SpawnPointTest, TimeWaveEndsWhenTheFrameTimesReachItsTime)
{
    point.SetData(Record({TimeWave(WaveA, 5.0f, 4, EventA), KillWave(WaveB, 1)}));
    // Three frames of 1.25 s make 3.75 s and the fourth makes exactly 5.0, which is enough to end
    // the wave.
    frame.Set(1.25f);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(point.Update());
    EXPECT_EQ(log.Take(), (Sent{{MSG_ACTIVATE, WaveA}})) << "the spawning frame already counts";
    EXPECT_FLOAT_EQ(point.elapsed_time_this_wave, 3.75f);
    EXPECT_TRUE(point.Update());
    EXPECT_EQ(log.Take(), (Sent{{MSG_TRIGGER_EVENT, EventA}})) << "ends at 5.0 with its enemies alive";
    EXPECT_EQ(point.elapsed_time_this_wave, 0.0f);
    EXPECT_EQ(point.current_wave, 1);
}

TEST_F(SpawnPointTest, DeathsOfATimeWaveCountTowardTheNextWave)
{
    // Both waves use the same enemy id, so survivors of the first can die during the second and
    // count there. Two deaths are carried over and one more makes the three that the kill wave
    // needs.
    point.SetData(Record({TimeWave(WaveA, 2.0f, 2), KillWave(WaveA, 3, EventB)}));
    point.Update();
    Die(WaveA);
    Die(WaveA);
    point.Update();  // 2.0 s: the time wave ends, the two deaths stay counted
    EXPECT_EQ(point.current_wave, 1);
    EXPECT_EQ(point.nr_of_dead_enemies_this_wave, 2);
    log.Take();
    point.Update();
    EXPECT_EQ(log.Take(), (Sent{{MSG_ACTIVATE, WaveA}}));
    Die(WaveA);
    point.Update();
    EXPECT_EQ(log.Take(), (Sent{{MSG_TRIGGER_EVENT, EventB}}));
}

TEST_F(SpawnPointTest, WavesWithoutEventsAndEmptyWaves)
{
    // The first wave needs no deaths, and the second needs 1.0 s, which its spawning frame already
    // supplies. Each is therefore activated and ended within a single update.
    point.SetData(Record({KillWave(WaveA, 0), TimeWave(WaveB, 1.0f, 1), KillWave(WaveC, 1, EventA)}));
    EXPECT_TRUE(point.Update());
    EXPECT_EQ(log.Take(), (Sent{{MSG_ACTIVATE, WaveA}})) << "a wave of none ends as it spawns, no event";
    EXPECT_EQ(point.current_wave, 1);
    EXPECT_TRUE(point.Update());
    EXPECT_EQ(log.Take(), (Sent{{MSG_ACTIVATE, WaveB}}));
    EXPECT_EQ(point.current_wave, 2);
    EXPECT_TRUE(point.Update());
    Die(WaveC);
    EXPECT_TRUE(point.Update());
    EXPECT_EQ(log.Take(), (Sent{{MSG_ACTIVATE, WaveC}, {MSG_TRIGGER_EVENT, EventA}}));

    // Every wave has ended.
    EXPECT_FALSE(point.Update());
    // No wave is current any more, so even the id of the last wave must match nothing and leave
    // the count at 0.
    Die(WaveC);
    Die(WaveA);
    EXPECT_EQ(point.nr_of_dead_enemies_this_wave, 0);
    EXPECT_FALSE(point.Update());
    EXPECT_EQ(log.Take(), Sent{});
}

TEST_F(SpawnPointTest, OnlyDeathsOfTheCurrentWaveCount)
{
    point.SetData(Record({KillWave(WaveA, 1), KillWave(WaveB, 1)}));
    Die(WaveB);
    Die(-1);
    // These two carry the right id but are not deaths, so the message type has to be checked as
    // well as the id. The second is handed straight to the point, whether or not it subscribes to
    // that type.
    Subscriber::Send(Message(MSG_INACTIVATE, WaveA));
    point.Notify(Message(MSG_ACTIVATE, WaveA));
    EXPECT_EQ(point.nr_of_dead_enemies_this_wave, 0);
    Die(WaveA);
    EXPECT_EQ(point.nr_of_dead_enemies_this_wave, 1) << "counted before the wave spawned, and while inactive";
}

TEST_F(SpawnPointTest, RestoredProgressResumesWithoutRespawning)
{
    SpawnPointData saved = Record({KillWave(WaveA, 1), TimeWave(WaveB, 3.0f, 2, EventA), KillWave(WaveC, 1)});
    // Wave 1 resumes at 2.5 s of its 3.0, so a single frame of 0.5 s finishes it. Its has_spawned
    // flag is what holds back a second activation.
    saved.current_wave = 1;
    saved.elapsed_time_this_wave = 2.5f;
    saved.nr_of_dead_enemies_this_wave = 1;
    saved.waves[0].has_spawned = true;
    saved.waves[1].has_spawned = true;
    point.SetData(saved);
    EXPECT_EQ(point.id, PointId);
    EXPECT_EQ(point.waves.count, 3);

    frame.Set(0.5f);
    point.Update();
    EXPECT_EQ(log.Take(), (Sent{{MSG_TRIGGER_EVENT, EventA}})) << "wave 1 is not activated again";
    EXPECT_EQ(point.current_wave, 2);
    // The restored death survives because a wave that ends by time does not clear the count.
    EXPECT_EQ(point.nr_of_dead_enemies_this_wave, 1);

    // A negative wave index in the record is raised to 0, since it would otherwise index in front
    // of the wave list.
    SpawnPoint negative;
    SpawnPointData bad = Record({KillWave(WaveA, 1)});
    bad.current_wave = -2;
    negative.SetData(bad);
    EXPECT_EQ(negative.current_wave, 0);
}

TEST_F(SpawnPointTest, WriteDataCopiesTheProgressButNotActive)
{
    // WriteData brings the progress in the point's data up to date: wave index, death count and
    // spawn flags. The active flag stays as SetData received it.
    SpawnPointData record = Record({KillWave(WaveA, 2), KillWave(WaveB, 1)});
    record.active = true;
    point.SetData(record);
    point.Update();
    Die(WaveA);
    point.WriteData();
    EXPECT_EQ(point.data.id, PointId);
    EXPECT_EQ(point.data.current_wave, 0);
    EXPECT_EQ(point.data.nr_of_dead_enemies_this_wave, 1);
    ASSERT_EQ(point.data.waves.count, 2);
    EXPECT_TRUE(point.data.waves[0].has_spawned);
    EXPECT_FALSE(point.data.waves[1].has_spawned);
    EXPECT_TRUE(point.data.active);

    // The copy is the spawn point's own: later waves leave the written record alone.
    Die(WaveA);
    // The second death ends wave 0 in the running point, while the data still holds index 0 until
    // WriteData is called again.
    point.Update();
    EXPECT_EQ(point.data.current_wave, 0);
}

TEST_F(SpawnPointTest, ADestroyedSpawnPointHearsNothing)
{
    // Allocated by hand so that it can be deleted before the next death is sent. The destructor
    // must unsubscribe it, or that message would reach freed memory.
    auto* other = new SpawnPoint;
    other->SetData(Record({KillWave(WaveA, 1)}));
    EXPECT_TRUE(other->IsSubscribed(MSG_ENTITY_DIED));
    delete other;
    // Five enemies are asked for so that one death cannot end the wave and the count stays
    // readable.
    point.SetData(Record({KillWave(WaveA, 5)}));
    Die(WaveA);
    EXPECT_EQ(point.nr_of_dead_enemies_this_wave, 1);
}
