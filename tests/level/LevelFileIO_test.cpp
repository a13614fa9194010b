// The spawn points file (spawn points, waves, the wave enemies' placement) and the saved
// "SpawnPointData.xml" in both directions; the level directory, the load-data elements and
// the level file with its optional parts.
#include "level/LevelFileIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "level/EventEngine.h"
#include "level/LevelData.h"
#include "level/LevelTestSupport.h"
#include "shell/NameId.h"
#include "shell/XMLReader.h"

namespace {

// Reads a spawn points document held in memory, as the level reader does: only when the
// root has a SpawnPoint child.
void Parse(const std::string& text, LevelData& data, bool makeEnemies = true)
{
    // The reader must stand on the first SpawnPoint before ParseSpawnPoints is called; a text
    // without one leaves data as it was.
    XMLReader reader;
    reader.OpenFromText(text);
    if (reader.GoToChild("SpawnPoint")) LevelFileIO().ParseSpawnPoints(reader, data, makeEnemies);
}

// Despite its name it holds three spawn points, and the tests rely on their order: 0 is "east"
// (inactive, a Time wave of 2 and a Kill wave of 3), 1 is "west" (active, a Kill wave of 1), 2 is
// "south" (a Time wave of 0). With enemies made that gives 2 + 3 + 1 + 0 = 6 entities.
const char* const TwoPoints = R"(<SpawnPoints>
  <SpawnPoint id="east" orientation="1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1" radius="3">
    <Wave type="Time" enemy_type="Drone" number_of_enemies="2" time_until_next_wave="5" event_after_wave="eastDone"/>
    <Wave type="Kill" enemy_type="Bomber" number_of_enemies="3"/>
  </SpawnPoint>
  <SpawnPoint id="west" active="true">
    <Wave type="Kill" enemy_type="Drone" number_of_enemies="1"/>
  </SpawnPoint>
  <SpawnPoint id="south">
    <Wave type="Time" enemy_type="Drone" number_of_enemies="0" time_until_next_wave="1.5"/>
  </SpawnPoint>
</SpawnPoints>)";

}  // namespace

TEST(SpawnPointFile, RecordsAndWavesAsWritten)
{
    LevelData data;
    Parse(TwoPoints, data);
    // ASSERT rather than EXPECT, since the lines below index into the list and a shorter one must
    // end the test here.
    ASSERT_EQ(data.spawnPoints.count, 3);

    const SpawnPointData& east = data.spawnPoints[0];
    EXPECT_EQ(east.id, NameToId("east"));
    EXPECT_FALSE(east.active);
    EXPECT_EQ(east.current_wave, 0);
    EXPECT_EQ(east.elapsed_time_this_wave, 0.0f);
    EXPECT_EQ(east.nr_of_dead_enemies_this_wave, 0);
    ASSERT_EQ(east.waves.count, 2);
    // A wave without enemy_id gets one built from the spawn point's id, the word "wave" and the
    // wave's index, so the first wave of "east" becomes "eastwave0".
    EXPECT_EQ(east.waves[0].enemy_id, NameToId("eastwave0"));
    EXPECT_EQ(east.waves[0].time_until_next_wave, 5.0f);
    EXPECT_EQ(east.waves[0].number_of_enemies, 2);
    EXPECT_FALSE(east.waves[0].has_spawned);
    EXPECT_EQ(east.waves[0].event_after_wave, NameToId("eastDone"));
    EXPECT_EQ(east.waves[1].enemy_id, NameToId("eastwave1"));
    // A wave that is not a time wave carries -1 here, which keeps it apart from a time wave of 0
    // seconds; a missing event_after_wave gives -1 as well.
    EXPECT_EQ(east.waves[1].time_until_next_wave, -1.0f);
    EXPECT_EQ(east.waves[1].event_after_wave, -1);

    EXPECT_TRUE(data.spawnPoints[1].active);
    EXPECT_EQ(data.spawnPoints[2].waves[0].number_of_enemies, 0);

    // Wave enemies follow spawn point by spawn point, wave by wave; a wave of 0 has none.
    ASSERT_EQ(data.entities.count, 2 + 3 + 1);
    for (int i = 0; i < data.entities.count; ++i) {
        const EntityData& e = data.entities[i];
        // Entities 0 and 1 belong to the first wave of "east", 2 to 4 to its second and 5 to
        // "west". The shared enemy id is what ties an entity to its wave.
        const int expectedId = i < 2   ? NameToId("eastwave0")
                               : i < 5 ? NameToId("eastwave1")
                                       : NameToId("westwave0");
        EXPECT_EQ(e.id, expectedId) << i;
        EXPECT_EQ(e.kind, ENTITY_KIND_ENEMY);
        // nameId holds the enemy_type, not the wave: only the second wave of "east" is made of
        // Bombers.
        EXPECT_EQ(e.nameId, NameToId(i >= 2 && i < 5 ? "Bomber" : "Drone"));
        EXPECT_EQ(e.active, i == 5) << "an active spawn point's enemies enter the world at once";
        // Neither health nor an event can be given on a Wave, so both hold -1 in a made enemy.
        EXPECT_EQ(e.health, -1.0f);
        EXPECT_EQ(e.eventId, -1);
        EXPECT_TRUE(e.saved);
        // Rows 0 to 2 are the rotation with its zero last column. Row 3 holds the position, which
        // varies within the wave's cube and is tested on its own in PlacementStaysInTheWaveCube.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(e.orientation(r, c), r == c ? 1.0f : 0.0f) << "rotation stays identity";
        EXPECT_EQ(e.orientation(3, 3), 1.0f);
    }
}

TEST(SpawnPointFile, DefaultWaveIdsCountEveryWave)
{
    LevelData data;
    // The middle wave names its own enemy_id but still uses up a number, so the third wave is
    // "northwave2" and not "northwave1".
    Parse(R"(<R><SpawnPoint id="north">
      <Wave type="Kill" enemy_type="A" number_of_enemies="1"/>
      <Wave type="Kill" enemy_type="A" number_of_enemies="1" enemy_id="named"/>
      <Wave type="Kill" enemy_type="A" number_of_enemies="1"/>
    </SpawnPoint></R>)",
          data);
    ASSERT_EQ(data.spawnPoints.count, 1);
    ASSERT_EQ(data.spawnPoints[0].waves.count, 3);
    EXPECT_EQ(data.spawnPoints[0].waves[0].enemy_id, NameToId("northwave0"));
    EXPECT_EQ(data.spawnPoints[0].waves[1].enemy_id, NameToId("named"));
    EXPECT_EQ(data.spawnPoints[0].waves[2].enemy_id, NameToId("northwave2"));
}

TEST(SpawnPointFile, OnlyExactTimeIsATimeWave)
{
    LevelData data;
    // Lower case and upper case with a trailing space both fail the comparison, so those waves
    // drop their time_until_next_wave of 4 and get -1 like a Kill wave.
    Parse(R"(<R><SpawnPoint id="p">
      <Wave type="time" enemy_type="A" number_of_enemies="1" time_until_next_wave="4"/>
      <Wave type="Time" enemy_type="A" number_of_enemies="1" time_until_next_wave="4"/>
      <Wave type="TIME " enemy_type="A" number_of_enemies="1" time_until_next_wave="4"/>
    </SpawnPoint></R>)",
          data);
    ASSERT_EQ(data.spawnPoints[0].waves.count, 3);
    EXPECT_EQ(data.spawnPoints[0].waves[0].time_until_next_wave, -1.0f);
    EXPECT_EQ(data.spawnPoints[0].waves[1].time_until_next_wave, 4.0f);
    EXPECT_EQ(data.spawnPoints[0].waves[2].time_until_next_wave, -1.0f);
}

TEST(SpawnPointFile, PlacementStaysInTheWaveCube)
{
    // Each case puts attributes on the Wave that may override the spawn point's own. The point
    // itself states no radius, so 200 is the default, and an orientation on the Wave moves the
    // centre of the cube.
    struct Case {
        const char* attributes;  // on the Wave; the spawn point is at (10, 20, 30), radius 200
        // The expected centre and half the edge of the cube, after the Wave's attributes have been
        // applied.
        float cx, cy, cz, halfWidth;
    } cases[] = {
        {"", 10, 20, 30, 200.0f},
        {R"(radius="2.5")", 10, 20, 30, 2.5f},
        {R"(orientation="0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, -5, 0, 7, 1")", -5, 0, 7, 200.0f},
        {R"(radius="1" orientation="1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 100, 100, 1")", 100, 100, 100,
         1.0f},
    };
    // Sixty enemies are asked for in each case. The last case has only 2 x 2 x 2 = 8 places, so
    // placement has to finish, and still make all sixty, when no free place is left.
    for (const Case& c : cases) {
        LevelData data;
        Parse(
            std::string(
                R"(<R><SpawnPoint id="c" orientation="1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1">)") +
                R"(<Wave type="Kill" enemy_type="A" number_of_enemies="60" )" + c.attributes +
                "/></SpawnPoint></R>",
            data);
        ASSERT_EQ(data.entities.count, 60) << c.attributes;
        // Offsets of all three axes go into one set, 180 samples per case, as the same range
        // applies to each axis.
        std::set<float> offsets;
        for (const EntityData& e : data.entities) {
            const float centre[3] = {c.cx, c.cy, c.cz};
            for (int axis = 0; axis < 3; ++axis) {
                // Row 3 of the matrix is the translation, so this is the distance from the centre
                // along one world axis.
                const float offset = e.orientation(3, axis) - centre[axis];
                EXPECT_GE(offset, -c.halfWidth) << c.attributes;
                // The range is not symmetric: places start at -h and there are trunc(2h) of them,
                // one unit apart. For h = 200 the last is -200 + 400 - 1 = 199, for h = 2.5 it is
                // -2.5 + 5 - 1 = 1.5, and for h = 1 it is 0.
                EXPECT_LE(offset, -c.halfWidth + std::trunc(2 * c.halfWidth) - 1) << c.attributes;
                // Adding h back gives the step number, which must be a whole number. The values
                // used here are exact in a float, so an exact comparison works.
                EXPECT_EQ(offset + c.halfWidth, std::floor(offset + c.halfWidth)) << "whole steps from -h";
                offsets.insert(offset);
            }
        }
        // Only this cube is small enough, with five steps per axis, for the samples to be expected
        // to hit every step. With h = 200 there are 400 steps and only 180 samples.
        if (c.halfWidth == 2.5f) {
            EXPECT_EQ(offsets, (std::set<float>{-2.5f, -1.5f, -0.5f, 0.5f, 1.5f}));
        }
    }
}

TEST(SpawnPointFile, NoTwoEnemiesOfASpawnPointShareAPlace)
{
    // A cube of 2 x 2 x 2 places holds 8 enemies; the redraws spread them over it.
    LevelData data;
    // Neither wave has its own radius or orientation, so both fill the same cube, with offsets -1
    // and 0 on each axis. Places must therefore be kept apart across the waves and not just inside
    // one of them.
    Parse(R"(<R><SpawnPoint id="tight" radius="1">
      <Wave type="Kill" enemy_type="A" number_of_enemies="3"/>
      <Wave type="Kill" enemy_type="A" number_of_enemies="3"/>
    </SpawnPoint></R>)",
          data);
    ASSERT_EQ(data.entities.count, 6);
    // Places lie on whole steps, so two enemies in one place have exactly equal floats and
    // collapse into one entry of the set.
    std::set<std::tuple<float, float, float>> places;
    for (const EntityData& e : data.entities)
        places.insert({e.orientation(3, 0), e.orientation(3, 1), e.orientation(3, 2)});
    EXPECT_EQ(places.size(), 6u);
}

TEST(SpawnPointFile, WithoutMakeEnemiesOnlyTheRecords)
{
    LevelData data;
    // The same text as in the first test makes 6 entities when the flag is true. The
    // saved-progress tests below pass false as well, since they need just the records.
    Parse(TwoPoints, data, false);
    EXPECT_EQ(data.spawnPoints.count, 3);
    EXPECT_EQ(data.entities.count, 0);
}

TEST(SpawnPointFile, MalformedSpawnPoints)
{
    // Each case tells apart what is dropped and what is kept with a harmless value. A spawn point
    // without an id or without waves leaves no record, and a wave without enemy_type leaves no
    // wave, but a wave with a bad number_of_enemies stays in the list and makes 0 enemies.
    struct Case {
        const char* name;
        const char* body;  // children of the root
        int spawnPoints;
        // Compared only when a record is expected, and 0 in the cases without one.
        int waves;  // of the first record
        int entities;
    } cases[] = {
        {"no waves gives no record", R"(<SpawnPoint id="a"/>)", 0, 0, 0},
        {"no id is skipped",
         R"(<SpawnPoint><Wave type="Kill" enemy_type="A" number_of_enemies="2"/></SpawnPoint>)", 0, 0, 0},
        {"other elements between are passed over",
         R"(<Note/><SpawnPoint id="a"><Junk/><Wave type="Kill" enemy_type="A" number_of_enemies="1"/></SpawnPoint><Note/>)",
         1, 1, 1},
        {"wave without enemy_type is skipped",
         R"(<SpawnPoint id="a"><Wave type="Kill" number_of_enemies="2"/><Wave type="Kill" enemy_type="A" number_of_enemies="1"/></SpawnPoint>)",
         1, 1, 1},
        {"number_of_enemies missing or not a number",
         R"(<SpawnPoint id="a"><Wave enemy_type="A"/><Wave enemy_type="A" number_of_enemies="many"/></SpawnPoint>)",
         1, 2, 0},
        {"negative number_of_enemies",
         R"(<SpawnPoint id="a"><Wave enemy_type="A" number_of_enemies="-4"/></SpawnPoint>)", 1, 1, 0},
        {"huge number_of_enemies is cut",
         R"(<SpawnPoint id="a"><Wave enemy_type="A" number_of_enemies="2000000000"/></SpawnPoint>)", 1, 1,
         LevelFileIO::MaxEnemiesPerWave},
        {"radius below one half stands at the centre",
         R"(<SpawnPoint id="a" radius="0.2"><Wave enemy_type="A" number_of_enemies="2"/></SpawnPoint>)", 1, 1,
         2},
        {"negative and huge radii",
         R"(<SpawnPoint id="a" radius="-7"><Wave enemy_type="A" number_of_enemies="1"/><Wave enemy_type="A" number_of_enemies="1" radius="1e38"/></SpawnPoint>)",
         1, 2, 2},
        {"bad orientation numbers",
         R"(<SpawnPoint id="a" orientation="x y z"><Wave enemy_type="A" number_of_enemies="1"/></SpawnPoint>)",
         1, 1, 1},
    };
    for (const Case& c : cases) {
        LevelData data;
        Parse(std::string("<R>") + c.body + "</R>", data);
        EXPECT_EQ(data.spawnPoints.count, c.spawnPoints) << c.name;
        // Without a record there is no element 0 to look at.
        if (c.spawnPoints > 0) {
            EXPECT_EQ(data.spawnPoints[0].waves.count, c.waves) << c.name;
        }
        // The entity count is where the bounds show: -4 gives 0 enemies, and 2000000000 gives
        // MaxEnemiesPerWave instead of a list of that length.
        EXPECT_EQ(data.entities.count, c.entities) << c.name;
        // A radius of 1e38 or an orientation of "x y z" must not leak an infinity or a NaN into a
        // position.
        for (const EntityData& e : data.entities)
            for (int axis = 0; axis < 3; ++axis) EXPECT_TRUE(std::isfinite(e.orientation(3, axis))) << c.name;
    }

    LevelData data;
    Parse(
        R"(<R><SpawnPoint id="a"><Wave enemy_type="A" number_of_enemies="1"/><Wave enemy_type="A" number_of_enemies="1"/></SpawnPoint></R>)",
        data);
    // These waves have no type attribute at all, which does not stop them from being read or from
    // getting a default id.
    EXPECT_EQ(data.spawnPoints[0].waves[0].enemy_id, NameToId("awave0"));
    // With a radius of 0.2 the edge of 0.4 truncates to zero steps. No offset is added then, not
    // even -0.2, so the enemy stands exactly on the spawn point at (4, 5, 6).
    LevelData centred;
    Parse(
        R"(<R><SpawnPoint id="a" radius="0.2" orientation="1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1"><Wave enemy_type="A" number_of_enemies="1"/></SpawnPoint></R>)",
        centred);
    EXPECT_EQ(centred.entities[0].orientation(3, 0), 4.0f);
    EXPECT_EQ(centred.entities[0].orientation(3, 2), 6.0f);
    // A missing time reads as 0 and not as the -1 of other waves, so the wave still counts as a
    // time wave.
    LevelData timeless;
    Parse(
        R"(<R><SpawnPoint id="a"><Wave type="Time" enemy_type="A" number_of_enemies="1"/></SpawnPoint></R>)",
        timeless);
    EXPECT_EQ(timeless.spawnPoints[0].waves[0].time_until_next_wave, 0.0f)
        << "a time wave without its time is over at once";
}

// Gives each test a scratch folder and a LevelFileIO that writes into it, so that a file written
// by one call can be read back or looked at as text.
class SpawnPointDataFile : public ::testing::Test {
protected:
    // Declared before io, whose initializer takes the prefix from it; members are initialized in
    // the order of declaration.
    ScratchFolder folder{"spawn_point_data"};
    LevelFileIO io{folder.Prefix()};
};

TEST_F(SpawnPointDataFile, WrittenAsTheSavedSetHoldsIt)
{
    LevelData data;
    Parse(TwoPoints, data, false);
    // These are the values that change during play and so the ones a save must hold. The first
    // spawn point gets a mix that differs from its starting values in every one but active.
    data.spawnPoints[0].current_wave = 1;
    data.spawnPoints[0].elapsed_time_this_wave = 2.75f;
    data.spawnPoints[0].nr_of_dead_enemies_this_wave = 2;
    data.spawnPoints[0].waves[0].has_spawned = true;
    // Large enough to show the number format: six significant digits, so 1234567 is written as
    // 1.23457e+06 and the last digits are lost.
    data.spawnPoints[1].elapsed_time_this_wave = 1234567.0f;

    ASSERT_TRUE(io.WriteSpawnPointData(data));
    // Writing also stores the file's path in the data, which is where ReadSpawnPointData later
    // looks for the file.
    EXPECT_EQ(data.spawnPointDataPath, folder.Prefix() + "SpawnPointData.xml");
    const std::string text = folder.Read("SpawnPointData.xml");
    // Pins the names, the order of the attributes and the spelling of the values: flags are
    // written as 0 or 1, and 2.75 without trailing zeros.
    EXPECT_NE(
        text.find(
            R"(<SpawnPoint id="east" current_wave="1" elapsed_time_this_wave="2.75" active="0" nr_of_dead_enemies_this_wave="2">)"),
        std::string::npos)
        << text;
    // A Wave carries nothing but its flag. Type, count and time are left to the spawn points file,
    // so a save is only useful together with that file.
    EXPECT_NE(text.find(R"(<Wave has_spawned="1"/>)"), std::string::npos);
    EXPECT_NE(text.find(R"(elapsed_time_this_wave="1.23457e+06" active="1")"), std::string::npos) << text;
    // The root starts at the first character, so nothing, not even an XML declaration, comes
    // before it.
    EXPECT_EQ(text.find("<SpawnPoints>"), 0u);
}

TEST_F(SpawnPointDataFile, SavedProgressReadsBack)
{
    // Saved after the second spawn point was activated and the first got into its second
    // wave; the checkpoint lists them in another order than the file.
    LevelData saved;
    Parse(TwoPoints, saved, false);
    saved.spawnPoints[0].current_wave = 1;
    saved.spawnPoints[0].elapsed_time_this_wave = 2.75f;
    saved.spawnPoints[0].nr_of_dead_enemies_this_wave = 1;
    saved.spawnPoints[0].waves[0].has_spawned = true;
    saved.spawnPoints[0].waves[1].has_spawned = true;
    // The level's file marks "west" as active, so this checks that a saved 0 can also switch a
    // spawn point off.
    saved.spawnPoints[1].active = false;
    saved.spawnPoints[2].active = true;
    // The saved order becomes south, west, east. Matching by position would give the progress of
    // "east" to "south", so the reader has to go by id.
    std::swap(saved.spawnPoints[0], saved.spawnPoints[2]);
    ASSERT_TRUE(io.WriteSpawnPointData(saved));

    LevelData loaded;
    // Loading takes two steps in this order: the spawn points file makes the records with their
    // waves, then the save is laid over them. The save alone could not make them.
    Parse(TwoPoints, loaded, false);
    loaded.spawnPointDataPath = saved.spawnPointDataPath;
    io.ReadSpawnPointData(loaded);

    const SpawnPointData& east = loaded.spawnPoints[0];
    EXPECT_EQ(east.current_wave, 1);
    EXPECT_EQ(east.elapsed_time_this_wave, 2.75f);
    EXPECT_EQ(east.nr_of_dead_enemies_this_wave, 1);
    EXPECT_TRUE(east.waves[0].has_spawned);
    EXPECT_TRUE(east.waves[1].has_spawned);
    EXPECT_FALSE(east.active);
    EXPECT_FALSE(loaded.spawnPoints[1].active);
    EXPECT_TRUE(loaded.spawnPoints[2].active);
    // "south" was saved as active but its wave had not spawned; the two flags are restored
    // independently.
    EXPECT_FALSE(loaded.spawnPoints[2].waves[0].has_spawned);
}

TEST_F(SpawnPointDataFile, MalformedSavedFiles)
{
    // Expected state of "east" and "west" after the save has been applied to fresh records. The
    // saved wave index may run from 0 to the number of waves: for "east" with its 2 waves, 2 is
    // accepted as "all ended" and 7 is refused.
    struct Case {
        const char* name;
        const char* body;  // children of the root, applied to "east" (2 waves) and "west" (1 wave)
        int eastWave;
        float eastElapsed;
        bool eastActive;
        // A single Wave child sets both flags, while with several children each sets the flag at
        // its own index. Children 1, 0, 1 on "east" therefore give true and false, and the third
        // has no wave to go to.
        bool eastSpawned0, eastSpawned1;
        int westWave;
        // Left out in most cases, which makes them readable. An unknown id or a root without
        // SpawnPoint is not an error; a missing, unreadable or out-of-range value is.
        bool readable = true;  // false: the file is refused as a broken save
    } cases[] = {
        {"one Wave child gives every wave its value",
         R"(<SpawnPoint id="east" current_wave="1" elapsed_time_this_wave="0.5" active="true" nr_of_dead_enemies_this_wave="0"><Wave has_spawned="1"/></SpawnPoint>)",
         1, 0.5f, true, true, true, 0},
        {"extra Wave children are ignored",
         R"(<SpawnPoint id="east" current_wave="0" elapsed_time_this_wave="0" active="0" nr_of_dead_enemies_this_wave="0"><Wave has_spawned="1"/><Wave has_spawned="0"/><Wave has_spawned="1"/></SpawnPoint>)",
         0, 0.0f, false, true, false, 0},
        {"no Wave children keep the flags",
         R"(<SpawnPoint id="east" current_wave="1" elapsed_time_this_wave="0" active="0" nr_of_dead_enemies_this_wave="0"/>)",
         1, 0.0f, false, false, false, 0},
        {"unknown ids are skipped",
         R"(<SpawnPoint id="nowhere" current_wave="1" elapsed_time_this_wave="9" active="1" nr_of_dead_enemies_this_wave="1"/>)",
         0, 0.0f, false, false, false, 0},
        {"missing and unreadable values", R"(<SpawnPoint id="east" current_wave="x" active="maybe"/>)", 0,
         0.0f, false, false, false, 0, false},
        {"a wave past the one after the last",
         R"(<SpawnPoint id="east" current_wave="7" elapsed_time_this_wave="0" active="0" nr_of_dead_enemies_this_wave="0"/>)",
         0, 0.0f, false, false, false, 0, false},
        {"the wave after the last means every wave ended",
         R"(<SpawnPoint id="east" current_wave="2" elapsed_time_this_wave="0" active="0" nr_of_dead_enemies_this_wave="0"/>)",
         2, 0.0f, false, false, false, 0},
        {"a negative wave",
         R"(<SpawnPoint id="west" current_wave="-3" elapsed_time_this_wave="0" active="0" nr_of_dead_enemies_this_wave="0"/>)",
         0, 0.0f, false, false, false, 0, false},
        {"a negative time",
         R"(<SpawnPoint id="west" current_wave="0" elapsed_time_this_wave="-1" active="0" nr_of_dead_enemies_this_wave="0"/>)",
         0, 0.0f, false, false, false, 0, false},
        {"a time that is no finite number",
         R"(<SpawnPoint id="west" current_wave="0" elapsed_time_this_wave="nan" active="0" nr_of_dead_enemies_this_wave="0"/>)",
         0, 0.0f, false, false, false, 0, false},
        {"a negative count of the dead",
         R"(<SpawnPoint id="west" current_wave="0" elapsed_time_this_wave="0" active="0" nr_of_dead_enemies_this_wave="-2"/>)",
         0, 0.0f, false, false, false, 0, false},
        {"a Wave without its flag",
         R"(<SpawnPoint id="east" current_wave="0" elapsed_time_this_wave="0" active="0" nr_of_dead_enemies_this_wave="0"><Wave/></SpawnPoint>)",
         0, 0.0f, false, false, false, 0, false},
        {"the same id twice updates one record",
         R"(<SpawnPoint id="west" current_wave="1" elapsed_time_this_wave="0" active="0" nr_of_dead_enemies_this_wave="0"/>
          <SpawnPoint id="west" current_wave="0" elapsed_time_this_wave="0" active="0" nr_of_dead_enemies_this_wave="0"/>)",
         0, 0.0f, false, false, false, 1},
        {"a root without SpawnPoint changes nothing", R"(<Other current_wave="1"/>)", 0, 0.0f, false, false,
         false, 0},
    };
    // Each case starts from newly parsed records, so progress from one cannot show up in the next.
    for (const Case& c : cases) {
        LevelData data;
        Parse(TwoPoints, data, false);
        data.spawnPointDataPath =
            folder.Write("saved.xml", std::string("<SpawnPoints>") + c.body + "</SpawnPoints>");
        EXPECT_EQ(io.ReadSpawnPointData(data), c.readable) << c.name;
        // For a refused file just the return value is compared; the other expected values in those
        // rows are not used.
        if (!c.readable) continue;
        const SpawnPointData& east = data.spawnPoints[0];
        EXPECT_EQ(east.current_wave, c.eastWave) << c.name;
        EXPECT_EQ(east.elapsed_time_this_wave, c.eastElapsed) << c.name;
        EXPECT_EQ(east.active, c.eastActive) << c.name;
        EXPECT_EQ(east.waves[0].has_spawned, c.eastSpawned0) << c.name;
        EXPECT_EQ(east.waves[1].has_spawned, c.eastSpawned1) << c.name;
        // Matters most for the id given twice: the first element sets "west" to wave 1, and the
        // second finds no record left to update, so the value stays 1 and does not fall back to 0.
        EXPECT_EQ(data.spawnPoints[1].current_wave, c.westWave) << c.name;
    }

    // Two spawn points of one id: each saved element takes the first record not yet updated.
    LevelData twins;
    // Two records with equal ids can be told apart only by their order, so here, unlike with
    // distinct ids, the order in the save does count.
    Parse(R"(<R><SpawnPoint id="twin"><Wave enemy_type="A" number_of_enemies="1"/></SpawnPoint>
             <SpawnPoint id="twin"><Wave enemy_type="A" number_of_enemies="1"/></SpawnPoint></R>)",
          twins, false);
    twins.spawnPointDataPath = folder.Write("twins.xml", R"(<SpawnPoints>
      <SpawnPoint id="twin" current_wave="1" elapsed_time_this_wave="0" active="0" nr_of_dead_enemies_this_wave="0"/>
      <SpawnPoint id="twin" current_wave="0" elapsed_time_this_wave="0" active="1" nr_of_dead_enemies_this_wave="0"/></SpawnPoints>)");
    io.ReadSpawnPointData(twins);
    // The two saved elements differ in both values, so an element applied to the wrong twin, or
    // both applied to the first, would show.
    EXPECT_EQ(twins.spawnPoints[0].current_wave, 1);
    EXPECT_FALSE(twins.spawnPoints[0].active);
    EXPECT_TRUE(twins.spawnPoints[1].active);

    // A missing or broken file is a broken save and leaves the records as the spawn points
    // file made them.
    for (const char* broken : {"", "<SpawnPoints><SpawnPoint id=\"east\" current_wave=\"1\"", "not xml"}) {
        LevelData data;
        Parse(TwoPoints, data, false);
        data.spawnPointDataPath = folder.Write("broken.xml", broken);
        EXPECT_FALSE(io.ReadSpawnPointData(data)) << broken;
        EXPECT_EQ(data.spawnPoints[0].current_wave, 0) << broken;
    }
    LevelData missing;
    Parse(TwoPoints, missing, false);
    // The path is set but no file was ever written there, which is a failure and not the same as a
    // record that names no save.
    missing.spawnPointDataPath = folder.Prefix() + "absent.xml";
    EXPECT_FALSE(io.ReadSpawnPointData(missing));
    EXPECT_EQ(missing.spawnPoints[0].current_wave, 0);
}

TEST_F(SpawnPointDataFile, AFolderThatCannotBeWrittenIsAFailure)
{
    LevelData data;
    Parse(TwoPoints, data, false);
    // The prefix is put in front of the file name as it stands, so it has to end with the slash.
    LevelFileIO nowhere(folder.Prefix() + "no such folder/");
    EXPECT_FALSE(nowhere.WriteSpawnPointData(data));
    // The writer reports the failure and does not create the folder on its own.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "no such folder"));
}

// The level file and the load-data elements, read through small files in a scratch folder.
namespace {

// Builds a small but complete level 4 in a scratch folder. SetUp writes the files that every level
// element refers to; a test writes Level4.xml itself where it needs one, then loads through Load
// (an element of the load data) or through io.LoadLevelByNumber.
class LevelFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Done before any load, because the level's events file is read into this engine and the
        // record's event state is taken from it.
        io.SetEventEngine(&events);
        folder.Write("Events.xml", "<Events/>");
        folder.Write("Lights.xml", "<Lights/>");
        folder.Write("Dialogues.xml", "<Dialogues/>");
        folder.Write("Sky.dds", "sky");
        // Three entries, as the tests ask for missions 0 and 2.
        folder.Write("Missions.xml", "<Missions><Mission/><Mission/><Mission/></Missions>");
        // One inactive spawn point with a wave of two. A level that names no saved spawn point
        // data therefore gets two wave enemies.
        folder.Write(
            "SpawnPoints.xml",
            R"(<S><SpawnPoint id="p"><Wave type="Kill" enemy_type="Drone" number_of_enemies="2"/></SpawnPoint></S>)");
        // A props file whose only child is not a Prop, used to show that such a child adds no
        // entity.
        folder.Write("Empty.xml", "<Props><Enemy name=\"Misplaced\"/></Props>");
        // Level 4 is the only entry. Level4.xml does not exist yet at this point, and reading the
        // directory does not need it.
        folder.Write("Directory.xml", "<D><Level number=\"4\" path=\"" + P("Level4.xml") + "\"/></D>");
        io.ReadLevelDirectory(P("Directory.xml"));
    }
    std::string P(const std::string& name) const { return folder.Prefix() + name; }
    // A level element with the required children and whatever else is given.
    std::string LevelElement(const std::string& name, const std::string& attributes,
                             const std::string& more) const
    {
        // The attributes and the extra children come from the caller, so one helper serves both
        // for a level file and for an element of the load data.
        return "<" + name + " " + attributes + "><Events path=\"" + P("Events.xml") + "\"/><Lights path=\"" +
               P("Lights.xml") + "\"/><Dialogues path=\"" + P("Dialogues.xml") + "\"/><SpawnPoints path=\"" +
               P("SpawnPoints.xml") + "\"/><LevelSize size=\"500\"/><Skybox path=\"" + P("Sky.dds") +
               "\"/><Missions path=\"" + P("Missions.xml") + "\"/>" + more + "</" + name + ">";
    }
    // Returns nothing because ASSERT_TRUE needs a void function; the result goes into loaded
    // instead. The reader has to stand on the level's element, the first child of the root, when
    // LoadLevelRecord gets it.
    void Load(const std::string& element)
    {
        XMLReader reader;
        reader.OpenFromText("<LoadData>" + element + "</LoadData>");
        ASSERT_TRUE(reader.GoToFirstChild());
        loaded = io.LoadLevelRecord(record, reader);
    }

    ScratchFolder folder{"level_file_test"};
    EventEngine events;
    // Built from folder's prefix, so folder has to stay declared above it. It also keeps a pointer
    // to events, which is declared earlier and thus destroyed later.
    LevelFileIO io{folder.Prefix() + "Saved/"};
    LevelData record;
    bool loaded = false;
};

TEST_F(LevelFileTest, WhereTheLevelIsReadFrom)
{
    // The player's x is 9 in this file and 1 in the element passed to Load below, so the position
    // tells which of the two was read.
    folder.Write("Level4.xml",
                 LevelElement("Level", "", R"(<Player orientation="1 0 0 0 0 1 0 0 0 0 1 0 9 0 0 1"/>)"));
    struct Case {
        const char* what;
        const char* attributes;
        bool fromDirectory;
    };
    // Only "false" and "0" make the reader use the element itself. A missing or empty attribute
    // counts as true.
    const Case cases[] = {
        {"no loadWholeLevel", R"(level="4" mission="2")", true},
        {"true", R"(level="4" mission="2" loadWholeLevel="true")", true},
        {"an integer", R"(level="4" mission="2" loadWholeLevel="1")", true},
        {"empty text", R"(level="4" mission="2" loadWholeLevel="")", true},
        {"false", R"(level="4" mission="2" loadWholeLevel="false")", false},
        {"zero", R"(level="4" mission="2" loadWholeLevel="0")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is shared by all rounds; without the reset entities[0] could still be the
        // player of the round before.
        record.Reset();
        // The element itself places the player elsewhere than the directory's file.
        Load(
            LevelElement("Load", c.attributes, R"(<Player orientation="1 0 0 0 0 1 0 0 0 0 1 0 1 0 0 1"/>)"));
        EXPECT_EQ(record.level, 4);
        EXPECT_EQ(record.mission, 2);
        EXPECT_EQ(record.levelFilePath, P("Level4.xml"))
            << "the solar flares always come from the directory's file";
        ASSERT_GT(record.entities.count, 0);
        EXPECT_EQ(record.entities[0].kind, ENTITY_KIND_PLAYER);
        // m[12] is row 3, column 0, the x of the position. The numbers are separated by spaces
        // here and by commas in other tests, and both forms are read.
        EXPECT_EQ(record.entities[0].orientation.m[12], c.fromDirectory ? 9.0f : 1.0f);
    }
}

TEST_F(LevelFileTest, ASavedLevelPastTheLastOneLeavesTheDirectoryAlone)
{
    // After the last level the game saves the number of the level after it.
    Load(LevelElement("Load", R"(level="9" mission="0" loadWholeLevel="false")", ""));
    // The number itself is kept, although no file belongs to it.
    EXPECT_EQ(record.level, 9);
    EXPECT_TRUE(record.levelFilePath.empty());
    EXPECT_FALSE(io.HasLevel(9)) << "so the game starts no level from it";
    // Looking up 9 must not add an empty entry, which would make HasLevel true from then on.
    EXPECT_EQ(io.GetLevelDirectory().size(), 1u);
}

TEST_F(LevelFileTest, MissingOptionalPartsAddNothing)
{
    // The root's name is not checked, so "AnyName" loads like "Level".
    folder.Write("Level4.xml", LevelElement("AnyName", "", "<Props path=\"" + P("Empty.xml") + "\"/>"));
    // Level and mission are inputs of LoadLevelByNumber and have to be set on the record before
    // the call.
    record.level = 4;
    record.mission = 0;
    ASSERT_TRUE(io.LoadLevelByNumber(record));
    EXPECT_EQ(record.size, 500.0f);
    EXPECT_EQ(record.skyboxPath, P("Sky.dds"));
    // An empty path marks a part that the level does not name, so there is no saved state to
    // apply.
    EXPECT_TRUE(record.engineSavesPath.empty());
    EXPECT_TRUE(record.playerDataPath.empty());
    EXPECT_TRUE(record.guiDataPath.empty());
    EXPECT_TRUE(record.spawnPointDataPath.empty());
    EXPECT_EQ(record.normalMusic, nullptr);
    // The player at the identity, no props from a file without Prop, then two wave enemies.
    ASSERT_EQ(record.entities.count, 3);
    // The player comes first even when the level has no Player element; it then stands at the
    // origin without rotation.
    EXPECT_EQ(record.entities[0].kind, ENTITY_KIND_PLAYER);
    EXPECT_EQ(record.entities[0].orientation.m[12], 0.0f);
    EXPECT_EQ(record.entities[0].orientation.m[0], 1.0f);
    EXPECT_EQ(record.entities[1].kind, ENTITY_KIND_ENEMY);
    EXPECT_EQ(record.spawnPoints.count, 1);

    // A level the directory lacks reads nothing and stays out of the directory.
    record.Reset();
    // Reset has cleared the record, so a count of 0 below means that the failed load added
    // nothing.
    record.level = 5;
    EXPECT_FALSE(io.LoadLevelByNumber(record));
    EXPECT_FALSE(io.HasLevel(5));
    EXPECT_EQ(record.entities.count, 0);
}

TEST_F(LevelFileTest, ALevelFileMayNameSavedStates)
{
    // The wave of "p" is its only one, so a current_wave of 1 is the accepted value just past the
    // last.
    folder.Write(
        "SpawnPointData.xml",
        R"(<SpawnPoints><SpawnPoint id="p" current_wave="1" elapsed_time_this_wave="0" active="1" nr_of_dead_enemies_this_wave="0"/></SpawnPoints>)");
    folder.Write(
        "PlayerData.xml",
        R"(<PlayerData><Data max_health="80" resources="1" max_shield="2" current_shield="3" primary_weapon="0" secondary_weapon="1"/><Weapons/></PlayerData>)");
    folder.Write(
        "GUIData.xml",
        R"(<GUIData><Dialogue current_position="1, 2" current_time="0" is_scrolling="0" is_going_up="0" current_image_sprite="0" current_dialogue_text="x"/>)"
        R"(<Upgrades current_position="0, 0" current_time="0" is_going_up="0" is_scrolling="0" number_of_active_fonts="0" current_display_time="0"/>)"
        R"(<SolarFlares start_up="0" is_active="0" current_count_down="0" current_pulse_time="0"/>)"
        R"(<Resources current_max_value="100" last_max_value="0"/></GUIData>)");
    folder.Write(
        "EngineSaves.xml",
        R"(<EngineSaves><EventEngine><Data current_event="-1" current_id="99"/><EventQueue><Event id="6"/></EventQueue>)"
        R"(<ActiveTimerEvents/><StateEvents/><LerpingEntities/><RotatingEntities/><Sounds/></EventEngine>)"
        R"(<DialogueEngine><Data current_dialogue="-1"/><DialogueQueue/><Dialogues/></DialogueEngine>)"
        R"(<UpgradesManager><Data current_upgrade="3"/></UpgradesManager></EngineSaves>)");
    // Saved parts are named by elements of the level file, just like the fixed parts. The Player's
    // numbers mix spaces and commas on purpose of the same parser: the position is (4, 5, 6).
    folder.Write("Level4.xml",
                 LevelElement("Level", "",
                              "<SpawnPointData path=\"" + P("SpawnPointData.xml") +
                                  "\"/><PlayerData path=\"" + P("PlayerData.xml") + "\"/><GUIData path=\"" +
                                  P("GUIData.xml") + "\"/><EngineSaves path=\"" + P("EngineSaves.xml") +
                                  "\"/>" + R"(<Player orientation="1 0 0 0 0 1 0 0 0 0 1 0 4, 5, 6, 1"/>)"));
    record.level = 4;
    record.mission = 0;
    ASSERT_TRUE(io.LoadLevelByNumber(record));
    EXPECT_EQ(record.eventState.current_id, 99) << "the saved event state replaces the fresh one";
    EXPECT_EQ(record.currentUpgrade, 3) << "read with the level, once";
    EXPECT_TRUE(record.dialogueStatePending);
    ASSERT_EQ(record.eventState.EventQueue.count, 1);
    EXPECT_EQ(record.player.maxHealth, 80.0f);
    EXPECT_EQ(record.gui.boxText, "x");
    EXPECT_FALSE(record.gui.IsUnset());
    // The waves' progress comes from the saved file, and no wave enemies are made.
    ASSERT_EQ(record.entities.count, 1);
    // m[13] is the y of the position, so the one entity left is the player from the level file.
    EXPECT_EQ(record.entities[0].orientation.m[13], 5.0f);
    ASSERT_EQ(record.spawnPoints.count, 1);
    EXPECT_EQ(record.spawnPoints[0].current_wave, 1);
    // The spawn points file does not set active for "p"; the true comes from the save.
    EXPECT_TRUE(record.spawnPoints[0].active);
}

// The engine keeps every chain it has read and runs on across a change of level; a level read
// from its files must still start with the event state its events file defines: nothing
// running, and each of the file's STATE records counting from zero, also one that fired in
// the game played before (a new game after leaving play, or the next level).
TEST_F(LevelFileTest, ALevelReadFromItsFilesStartsWithTheEventStateOfItsEventsFile)
{
    // Two STATE events stand around a Start event, so the test sees that only the STATE ones get a
    // counter and that the counters keep the order of the file.
    folder.Write("Events.xml", R"(<Events>
      <Event trigger="STATE" id="Kills" count="3"><Event type="Activate" target_id="A"/></Event>
      <Event trigger="Start" id="Run"><Event type="Activate" target_id="B"/></Event>
      <Event trigger="STATE" id="Gates" count="2"><Event type="Activate" target_id="C"/></Event>
    </Events>)");
    folder.Write("Level4.xml", LevelElement("Level", "", ""));
    record.level = 4;
    record.mission = 0;
    ASSERT_TRUE(io.LoadLevelByNumber(record));
    const std::vector<std::pair<int, float>> fresh = {{NameToId("Kills"), 0.0f}, {NameToId("Gates"), 0.0f}};
    // Turns the counters into plain pairs of id and count, so that one vector comparison covers
    // the number, the order and the values.
    auto states = [](const EventEngineSnapshot& s) {
        std::vector<std::pair<int, float>> out;
        for (const StateEventCount& c : s.StateEvents) out.emplace_back(c.id, c.states);
        return out;
    };
    EXPECT_EQ(states(record.eventState), fresh);

    // The game goes on: "Kills" fires, "Gates" counts once, a chain runs, one waits, a timer runs.
    const int run = NameToId("Run");
    EventEngineSnapshot played;
    // Taken over from the engine, so that the restored state differs from the current one only in
    // what is running and counted.
    played.current_id = events.GetSnapshot().current_id;
    played.current_event = run;
    played.EventQueue.Add(run);
    played.ActiveTimerEvents.Add(run);
    // "Kills" is left out, as an event that has fired no longer has a counter. The next load has
    // to bring it back and not merely set the remaining ones to zero.
    played.StateEvents.Add({NameToId("Gates"), 1.0f});
    events.RestoreState(played);

    // This clears the record but not the engine, which still holds the state restored above when
    // the second load begins.
    record.Reset();
    record.level = 4;
    record.mission = 0;
    ASSERT_TRUE(io.LoadLevelByNumber(record));
    // -1 stands for no running chain.
    EXPECT_EQ(record.eventState.current_event, -1);
    EXPECT_EQ(record.eventState.EventQueue.count, 0);
    EXPECT_EQ(record.eventState.ActiveTimerEvents.count, 0);
    EXPECT_EQ(record.eventState.LerpingEntities.count, 0);
    EXPECT_EQ(record.eventState.RotatingEntities.count, 0);
    EXPECT_EQ(states(record.eventState), fresh);
    EXPECT_NE(record.eventState.current_id, -1) << "a filled snapshot";
}

}  // namespace
