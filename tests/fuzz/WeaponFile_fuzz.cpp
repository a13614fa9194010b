// Feeds arbitrary bytes to the weapon loader as a weapon file, then fires every weapon
// class bound to what loaded, from one and two mounts, with lock targets, so that no
// weapon file can crash, hang or exhaust memory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FuzzScratch.h"
#include "objects/BurstWeapon.h"
#include "objects/OrbitalWeapon.h"
#include "objects/ShotSpawner.h"
#include "objects/TriggerSpot.h"
#include "objects/WeaponData.h"
#include "objects/WeaponsDirectory.h"
#include "shell/Matrix44.h"

namespace {

const std::filesystem::path& Folder()
{
    return fuzz::ScratchFolder("weapon_fuzz");
}

// Counts the shots and looks at every matrix it is given.
class CountingSpawner : public ShotSpawner {
public:
    void Spawn(int, int, const Matrix44& matrix) override { Take(matrix); }
    void SpawnHoming(int, int, const Matrix44& matrix, Entity*) override { Take(matrix); }
    void Take(const Matrix44& matrix)
    {
        ++shots;
        for (float v : matrix.m) sum += v;
    }
    long shots = 0;
    float sum = 0.0f;
};

void Exercise(Weapon& weapon, WeaponData* record, Entity& target)
{
    weapon.SetData(record);
    for (int i = 0; i < 4; ++i) weapon.AddLockTarget(i == 2 ? nullptr : &target);
    Matrix44 a, b;
    b(3, 0) = 6.0f;
    for (int frame = 0; frame < 8; ++frame) {
        weapon.Update(0.25f);
        weapon.FireSingle(a);
        weapon.FireDual(a, b);
        weapon.BurstPending();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file = (Folder() / "weapon.xml").string();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::unique_ptr<WeaponData> record(ReadWeaponFile(file));
    if (!record) return 0;

    CountingSpawner spawner;
    Weapon::SetShotSpawner(&spawner);
    EntityData spot;
    spot.kind = 4;
    spot.radius = 1.0f;
    spot.orientation(3, 2) = 100.0f;
    TriggerSpot target;
    target.InitFromSpawnRecord(spot);
    Weapon plain;
    BurstWeapon burst;
    OrbitalWeapon orbital;
    Exercise(plain, record.get(), target);
    Exercise(burst, record.get(), target);
    Exercise(orbital, record.get(), target);
    Weapon::SetShotSpawner(nullptr);
    return 0;
}
