// Shared by the weapon tests: a recorder in place of the projectile pool, the sound engine
// over a recording sound layer with the game's sound lists, and weapon records built in
// place.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "objects/Entity.h"
#include "objects/ShotSpawner.h"
#include "objects/Weapon.h"
#include "objects/WeaponData.h"
#include "platform/sound/RecordingSoundDevice.h"
#include "render/OverlayServices.h"
#include "shell/Matrix44.h"
#include "shell/NameId.h"
#include "shell/SoundEffectInstance.h"
#include "shell/SoundEngine.h"

struct Shot {
    int type;
    int collisionType;
    Matrix44 matrix;
    bool homing;
    Entity* target;
    Vector3 Position() const { return {matrix(3, 0), matrix(3, 1), matrix(3, 2)}; }
    Vector3 Forward() const { return matrix.GetForward(); }
};

// Takes the weapons' shots while it lives.
class ShotRecorder : public ShotSpawner {
public:
    ShotRecorder() { Weapon::SetShotSpawner(this); }
    ~ShotRecorder() override { Weapon::SetShotSpawner(nullptr); }
    void Spawn(int type, int collisionType, const Matrix44& matrix) override
    {
        shots.push_back({type, collisionType, matrix, false, nullptr});
    }
    void SpawnHoming(int type, int collisionType, const Matrix44& matrix, Entity* target) override
    {
        shots.push_back({type, collisionType, matrix, true, target});
    }
    std::vector<Entity*> Targets() const
    {
        std::vector<Entity*> out;
        for (const Shot& s : shots) out.push_back(s.target);
        return out;
    }

    std::vector<Shot> shots;
};

// The sound engine the weapons take their fire sounds from, over a recording layer.
class WeaponSound {
public:
    WeaponSound()
    {
        auto layer = std::make_unique<RecordingSoundDevice>(64);
        sound.Initialize(std::move(layer));
        sound.CreateChannelGroups();
        sound.LoadSoundList("Assets\\Root.xml");
        Overlay() = {};
        Overlay().sounds = &sound.library;
    }
    ~WeaponSound() { Overlay() = {}; }
    int LiveInstances() const { return sound.library.effectPool.live.count; }

    SoundEngine sound;
};

// A plain single-mount weapon type with no spread, no sound and a fire rate of 0.5 s.
inline WeaponData MakeRecord(int projectilesFired = 1)
{
    WeaponData record;
    record.nameId = NameToId("TestWeapon");
    record.projectileTypeId = NameToId("PlayerLaser");
    record.fireRate = 0.5f;
    record.projectilesFired = projectilesFired;
    record.shotCollisionType = 5;
    return record;
}

inline Matrix44 MountAt(float x, float y, float z)
{
    Matrix44 m;
    m(3, 0) = x;
    m(3, 1) = y;
    m(3, 2) = z;
    return m;
}

// The angle between two directions, in degrees.
inline float DegreesBetween(const Vector3& a, const Vector3& b)
{
    const float c = a.Dot(b) / (a.Length() * b.Length());
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * 180.0f / 3.1415927f;
}
