// Spawn points file and saved spawn point progress; see LevelFileIO.h.
#include "level/LevelFileIO.h"

#include <cstdio>
#include <utility>

#include "level/LevelData.h"
#include "platform/Random.h"
#include "shell/NameId.h"
#include "shell/NameRegistry.h"
#include "shell/Vector3.h"
#include "shell/XMLReader.h"

namespace {

constexpr float DefaultSpawnRadius = 200.0f;
// A placement that lands on an earlier enemy of the same spawn point is drawn again, a few
// times at most: stacked enemies would sit inside each other's collision spheres.
constexpr int MaxPlacementRedraws = 8;

void Report(const std::string& text) { std::fprintf(stderr, "Spawn points: %s\n", text.c_str()); }

bool SamePosition(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The integer width of the placement cube: twice the half-width, truncated. Widths too
// large for an int are cut; the generator never reaches them anyway.
int PlacementWidth(float halfWidth)
{
    const float width = 2.0f * halfWidth;
    if (!(width < 1073741824.0f)) return 1073741824;
    if (!(width > 0.0f)) return 0;
    return static_cast<int>(width);
}

float DrawOffset(int width, float halfWidth) { return static_cast<float>(Random::Next() % width) - halfWidth; }

struct WaveEnemies {
    Vector4 centre;
    float halfWidth = 0.0f;
    int count = 0;
    int nameId = -1;
    int id = -1;
    bool active = false;
};

void MakeWaveEnemies(const WaveEnemies& wave, GrowingArray<Vector3>& placed, LevelData& data, const std::string& spawnId)
{
    EntityData record;
    record.kind = ENTITY_KIND_ENEMY;
    record.nameId = wave.nameId;
    record.id = wave.id;
    record.active = wave.active;
    record.health = -1.0f;
    record.eventId = -1;

    const int width = PlacementWidth(wave.halfWidth);
    if (width <= 0 && wave.count > 0)
        Report("spawn point \"" + spawnId + "\" has a radius below 0.5; its wave enemies stand at the centre");

    for (int i = 0; i < wave.count; ++i) {
        Vector3 position(wave.centre.x, wave.centre.y, wave.centre.z);
        if (width > 0) {
            for (int attempt = 0; attempt <= MaxPlacementRedraws; ++attempt) {
                position.x = wave.centre.x + DrawOffset(width, wave.halfWidth);
                position.y = wave.centre.y + DrawOffset(width, wave.halfWidth);
                position.z = wave.centre.z + DrawOffset(width, wave.halfWidth);
                bool taken = false;
                for (const Vector3& earlier : placed) taken = taken || SamePosition(earlier, position);
                if (!taken) break;
            }
        }
        record.orientation.m[12] = position.x;
        record.orientation.m[13] = position.y;
        record.orientation.m[14] = position.z;
        placed.Add(position);
        data.entities.Add(record);
    }
}

}  // namespace

LevelFileIO::LevelFileIO(std::string savedLevelFolder) : savedLevelFolder_(std::move(savedLevelFolder)) {}

void LevelFileIO::ParseSpawnPoints(XMLReader& reader, LevelData& data, bool makeEnemies)
{
    if (!reader.HasCurrentElement()) return;
    do {
        if (reader.GetElementName() != "SpawnPoint") continue;

        const std::string idText = reader.GetString("id");
        if (idText.empty()) {
            Report("a SpawnPoint without id is skipped");
            continue;
        }
        SpawnPointData record;
        record.id = NameToId(idText);
        const Matrix44 pointMatrix = reader.GetMatrix("orientation");
        float pointRadius = DefaultSpawnRadius;
        reader.ReadAttribute("radius", pointRadius);
        reader.ReadAttribute("active", record.active);

        GrowingArray<Vector3> placed;
        int waveCounter = 0;
        if (reader.GoToChild("Wave")) {
            do {
                const std::string waveName = idText + " wave " + std::to_string(waveCounter);
                std::string enemyIdText = reader.GetString("enemy_id");
                if (enemyIdText.empty()) enemyIdText = idText + "wave" + std::to_string(waveCounter);
                ++waveCounter;

                SpawnWave wave;
                wave.enemy_id = NameToId(enemyIdText);
                wave.event_after_wave = NameToId(reader.GetString("event_after_wave"));

                const std::string enemyType = reader.GetString("enemy_type");
                if (enemyType.empty()) {
                    Report(waveName + " has no enemy_type and is skipped");
                    continue;
                }
                if (!reader.ReadAttribute("number_of_enemies", wave.number_of_enemies))
                    Report(waveName + " has no number_of_enemies; it releases none");
                if (wave.number_of_enemies > MaxEnemiesPerWave) {
                    Report(waveName + " asks for more than " + std::to_string(MaxEnemiesPerWave) + " enemies; cut to that");
                    wave.number_of_enemies = MaxEnemiesPerWave;
                }
                if (reader.GetString("type") == "Time") {
                    wave.time_until_next_wave = 0.0f;
                    if (!reader.ReadAttribute("time_until_next_wave", wave.time_until_next_wave))
                        Report(waveName + " is a time wave without time_until_next_wave; it ends as it starts");
                } else {
                    wave.time_until_next_wave = -1.0f;
                }
                wave.has_spawned = false;
                record.waves.Add(wave);

                if (makeEnemies) {
                    WaveEnemies enemies;
                    enemies.centre = reader.HasAttribute("orientation") ? reader.GetMatrix("orientation").GetPosition()
                                                                        : pointMatrix.GetPosition();
                    enemies.halfWidth = pointRadius;
                    reader.ReadAttribute("radius", enemies.halfWidth);
                    enemies.count = wave.number_of_enemies;
                    enemies.nameId = NameToId(enemyType);
                    enemies.id = wave.enemy_id;
                    enemies.active = record.active;
                    MakeWaveEnemies(enemies, placed, data, idText);
                }
            } while (reader.GoToNextSibling("Wave"));
            reader.GoToParent();
        }
        if (record.waves.count > 0) data.spawnPoints.Add(record);
    } while (reader.GoToNextSibling("SpawnPoint"));
}

void LevelFileIO::ReadSpawnPointData(LevelData& data)
{
    XMLReader reader;
    reader.Open(data.spawnPointDataPath);
    if (!reader.HasCurrentElement()) {
        Report("the saved file \"" + data.spawnPointDataPath + "\" cannot be read; the waves start afresh");
        return;
    }
    if (!reader.GoToChild("SpawnPoint")) return;

    GrowingArray<bool> updated;
    updated.Init(data.spawnPoints.count);
    for (int i = 0; i < data.spawnPoints.count; ++i) updated.Add(false);

    do {
        const std::string idText = reader.GetString("id");
        const int id = NameToId(idText);
        int found = -1;
        for (int i = 0; i < data.spawnPoints.count && found < 0; ++i)
            if (!updated[i] && data.spawnPoints[i].id == id) found = i;
        if (found < 0) continue;
        updated[found] = true;
        SpawnPointData& record = data.spawnPoints[found];

        // Every value is read even when an earlier one is missing.
        int missing = 0;
        missing += !reader.ReadAttribute("current_wave", record.current_wave);
        missing += !reader.ReadAttribute("elapsed_time_this_wave", record.elapsed_time_this_wave);
        missing += !reader.ReadAttribute("active", record.active);
        missing += !reader.ReadAttribute("nr_of_dead_enemies_this_wave", record.nr_of_dead_enemies_this_wave);
        if (missing > 0) Report("saved spawn point \"" + idText + "\" lacks some of its values; those keep the level's");
        // The wave index is used to index the waves: one outside them would read past the
        // array. Past the last wave means every wave has ended.
        if (record.current_wave < 0 || record.current_wave > record.waves.count) {
            Report("saved spawn point \"" + idText + "\" names wave " + std::to_string(record.current_wave) +
                   ", which it does not have");
            record.current_wave = record.current_wave < 0 ? 0 : record.waves.count;
        }

        if (reader.GoToChild("Wave")) {
            bool spawned = false;
            bool more = true;
            for (int j = 0; j < record.waves.count; ++j) {
                if (more) {
                    reader.ReadAttribute("has_spawned", spawned);
                    more = reader.GoToNextSibling("Wave");
                }
                record.waves[j].has_spawned = spawned;
            }
            reader.GoToParent();
        }
    } while (reader.GoToNextSibling("SpawnPoint"));
}

bool LevelFileIO::WriteSpawnPointData(LevelData& data)
{
    data.spawnPointDataPath = savedLevelFolder_ + "SpawnPointData.xml";
    XMLReader writer;
    writer.Create(data.spawnPointDataPath, "SpawnPoints");
    writer.DeleteChildren();
    for (const SpawnPointData& record : data.spawnPoints) {
        writer.AddChild("SpawnPoint");
        writer.SetAttribute("id", NameRegistry::Get().Contains(record.id) ? NameRegistry::Get()[record.id] : "");
        writer.SetAttributeInt("current_wave", record.current_wave);
        writer.SetAttributeFloat("elapsed_time_this_wave", record.elapsed_time_this_wave);
        writer.SetAttributeBool("active", record.active);
        writer.SetAttributeInt("nr_of_dead_enemies_this_wave", record.nr_of_dead_enemies_this_wave);
        for (const SpawnWave& wave : record.waves) {
            writer.AddChild("Wave");
            writer.SetAttributeBool("has_spawned", wave.has_spawned);
            writer.GoToParent();
        }
        writer.GoToParent();
    }
    if (!writer.Save()) {
        Report("cannot write \"" + data.spawnPointDataPath + "\"");
        return false;
    }
    return true;
}
