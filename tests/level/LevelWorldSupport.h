// Stand-ins for the level world tests: a HUD that records what the level asks of it, and a
// visible entity of a chosen kind whose updates are logged and whose life the test decides.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "flow/GUISaveData.h"
#include "level/LevelHud.h"
#include "objects/VisibleEntity.h"

class Sprite;

namespace level_world {

class RecordingHud : public LevelHud {
public:
    bool SetDialogueLine(const DialogueLine* /*line*/) override { return true; }
    void Reset() override { calls.push_back("Reset"); }
    void FillSaveRecord() override
    {
        calls.push_back("FillSaveRecord");
        record = live;
    }
    const GUISaveData& GetSaveRecord() const override { return record; }
    void RestoreFromRecord(const GUISaveData& from) override
    {
        calls.push_back("RestoreFromRecord");
        if (!from.IsUnset()) live = from;
        record = live;
    }
    void ShowMission(Mission* mission) override
    {
        calls.push_back("ShowMission");
        shownMission = mission;
    }
    void SetLevel(Level* newLevel) override
    {
        calls.push_back(newLevel ? "SetLevel" : "SetLevel(null)");
        level = newLevel;
    }
    void ResetDistance(const Vector3& from) override
    {
        calls.push_back("ResetDistance");
        distanceReference = from;
    }
    void SetWeaponIcons(const Sprite* primary, const Sprite* secondary) override
    {
        primaryIcon = primary;
        secondaryIcon = secondary;
        ++iconUpdates;
    }

    std::vector<std::string> calls;
    GUISaveData live;    // what the HUD shows
    GUISaveData record;  // its own save record
    Mission* shownMission = nullptr;
    Level* level = nullptr;
    Vector3 distanceReference;
    const Sprite* primaryIcon = nullptr;
    const Sprite* secondaryIcon = nullptr;
    int iconUpdates = 0;
};

// A visible entity whose Update logs its name and answers `alive`; deleting it is counted.
class ScriptedEntity : public VisibleEntity {
public:
    ScriptedEntity(int kind, int spawnId, std::vector<std::string>* log, const std::string& name,
                   int* deletions = nullptr)
        : VisibleEntity(nullptr), log_(log), name_(name), deletions_(deletions)
    {
        EntityData data;
        data.kind = kind;
        data.id = spawnId;
        InitFromSpawnRecord(data);
        collisionObject.SetRadius(1.0f);
    }
    ~ScriptedEntity() override
    {
        if (deletions_) ++*deletions_;
    }
    void Release() override { ++releases; }
    bool Update(float dt) override
    {
        VisibleEntity::Update(dt);
        if (log_) log_->push_back(name_);
        ++updates;
        if (onUpdate) onUpdate();
        return alive;
    }
    bool IsDead() const override { return dead; }
    void SetActive(bool active) override { activeCalls.push_back(active); }
    void Collide(Entity* /*other*/) override {}
    void MoveTo(float x, float y, float z) { SetPosition(Vector4(x, y, z, 1.0f)); }
    void GiveLight(Light* l) { light = l; }

    bool alive = true;
    bool dead = false;
    std::function<void()> onUpdate;  // runs inside the update, as an entity's messages would
    int updates = 0;
    int releases = 0;
    std::vector<bool> activeCalls;

private:
    std::vector<std::string>* log_;
    std::string name_;
    int* deletions_;
};

}  // namespace level_world

// The mission tests name these unqualified.
using level_world::RecordingHud;
using level_world::ScriptedEntity;
