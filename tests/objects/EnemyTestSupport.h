// Stand-ins for the enemy tests: a recording arsenal with weapons that only count, a silent
// sound engine over the recording layer, and a rig that builds an enemy with given values.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objects/Enemy.h"
#include "objects/MountedWeapon.h"
#include "objects/ShipArsenal.h"
#include "platform/sound/RecordingSoundDevice.h"
#include "render/ParticleManager.h"
#include "shell/NameId.h"
#include "shell/SoundEngine.h"

// A weapon that records its updates; its cooldown and burst are scripted by the test.
class FakeWeapon : public MountedWeapon {
public:
    FakeWeapon(int id, int firingType) : id(id), firingType(firingType) {}
    void Update(float dt) override
    {
        cooldown += dt;
        ++updates;
    }
    int GetFiringType() const override { return firingType; }

    int id;
    int firingType;
    int updates = 0;
    float cooldown = 0.0f;
    float fireRate = 1.0f;
    bool burstPending = false;
    int shotCollisionType = -1;
    std::vector<Matrix44> shots;  // the mount of every successful firing
};

// Makes fake weapons for the names it knows, fires them by their cooldown and records it.
class FakeArsenal : public ShipArsenal {
public:
    void Know(const std::string& name, int firingType = MountedWeapon::kFiringSingle)
    {
        known[NameToId(name)] = firingType;
    }
    MountedWeapon* CreateWeapon(int weaponId) override
    {
        auto found = known.find(weaponId);
        if (found == known.end()) return nullptr;
        made.push_back(std::make_unique<FakeWeapon>(weaponId, found->second));
        return made.back().get();
    }
    void DeleteWeapon(MountedWeapon* weapon) override { deleted.push_back(weapon); }
    void SetShotCollisionType(MountedWeapon* weapon, int type) override
    {
        Of(weapon).shotCollisionType = type;
    }
    bool FireSingle(MountedWeapon* weapon, const Matrix44& mount) override
    {
        FakeWeapon& w = Of(weapon);
        if (w.cooldown < w.fireRate) return false;
        w.cooldown = 0.0f;
        w.shots.push_back(mount);
        return true;
    }
    bool BurstPending(MountedWeapon* weapon) override { return Of(weapon).burstPending; }
    float GetFireRate(MountedWeapon* weapon) override { return Of(weapon).fireRate; }
    float GetCooldownTimer(MountedWeapon* weapon) override { return Of(weapon).cooldown; }
    void SetCooldownTimer(MountedWeapon* weapon, float seconds) override { Of(weapon).cooldown = seconds; }

    static FakeWeapon& Of(MountedWeapon* weapon) { return *static_cast<FakeWeapon*>(weapon); }

    std::map<int, int> known;
    std::vector<std::unique_ptr<FakeWeapon>> made;
    std::vector<MountedWeapon*> deleted;
};

// A sound engine over the recording layer with named effects.
class SoundRig {
public:
    SoundRig()
    {
        auto device = std::make_unique<RecordingSoundDevice>();
        layer = device.get();
        engine.Initialize(std::move(device));
        engine.CreateChannelGroups();
    }
    int Add(const std::string& name, bool loop = false)
    {
        SoundEffectDesc desc;
        desc.id = NameToId(name);
        desc.path = name + ".wav";
        desc.loop = loop;
        desc.sound = layer->CreateSound(desc.path, loop, true);
        engine.library.effects[desc.id] = desc;
        return desc.id;
    }
    int Live() const { return engine.library.effectPool.live.count; }

    SoundEngine engine;
    RecordingSoundDevice* layer = nullptr;
};
