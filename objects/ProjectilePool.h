// Every projectile of the game and every projectile type. 2048 shots, each with its trail
// and its point light, are built once at start-up and used as a ring: every spawn takes
// the next slot, re-initialises its shot for the type and adds it to the level in play,
// so that firing allocates nothing. A slot is reused after 2047 further shots whether or
// not its shot has finished.
#pragma once

#include <map>
#include <string>

#include "shell/Matrix44.h"

class EffectManager;
class Light;
class ModelManager;
class ParticleManager;
class Projectile;
class ProjectileData;
class ProjectileLevel;
class Ship;

class ProjectilePool {
public:
    static constexpr int kSlots = 2048;
    static constexpr const char* kPlaceholderModel =
        "Assets\\Graphics\\Models\\Projectiles\\laserTest\\prettyPyramid.dae";
    static constexpr const char* kDirectory = "Assets\\Entities\\Projectiles\\ProjectilesDirectory.xml";

    // Builds the 2048 slots with the placeholder model (taken from the model cache, or
    // loaded into it; no model when there is none to load). The managers may be null:
    // no models, trails that draw nothing.
    ProjectilePool(ModelManager* models, EffectManager* effects);
    // Deletes the shots (with their trails), the lights and the type records. The pool of
    // the running game lives as long as the program and never gets here.
    ~ProjectilePool();
    ProjectilePool(const ProjectilePool&) = delete;
    ProjectilePool& operator=(const ProjectilePool&) = delete;

    // The emitter library the types take their Hit emitters from and the shots' emitters
    // come from; set before LoadDirectory.
    void SetParticleManager(ParticleManager* manager);
    // Reads the projectile directory and every file it names into the type map. A file
    // that cannot be read, or whose type has no name, is reported on stderr and left out.
    // True.
    bool LoadDirectory();
    bool LoadDirectory(const std::string& path);
    // Stores the type under the id; the pool owns it from now on, and an earlier type of
    // the same id is replaced and deleted.
    void Register(int typeId, ProjectileData* type);
    ProjectileData* FindType(int typeId) const;
    int GetTypeCount() const { return static_cast<int>(types.size()); }

    // One shot of the type along the matrix's forward axis, of the given collision type
    // (5 player shot, 6 enemy shot). An unknown type, or no level in play, fires nothing.
    void Spawn(int typeId, int collisionType, const Matrix44& matrix);
    // The same with a target for a homing type; a missing target, or one without health
    // left, gives a shot that loses its lock at its first homing step.
    void SpawnHoming(int typeId, int collisionType, const Matrix44& matrix, Ship* target);

    // Takes every shot out of the level in play and gives back its emitters; the shots
    // forget their targets and their trails' place in the level's scene, both of which go
    // with the level. The level in play is not changed.
    void ReleaseAll();
    // Gives every type its model again from the model cache (loading into it what is
    // missing), after the cache may have been emptied for a new level.
    void ReloadModels();

    void SetCurrentLevel(ProjectileLevel* level) { currentLevel = level; }
    ProjectileLevel* GetCurrentLevel() const { return currentLevel; }
    // The slot used by the last spawn.
    int GetRingIndex() const { return ringIndex; }
    Projectile* GetProjectile(int slot) const { return projectiles[slot]; }
    Light* GetLight(int slot) const { return lights[slot]; }

private:
    Projectile* SpawnSlot(int typeId, int collisionType, const Matrix44& matrix);

    int ringIndex = 0;
    Projectile* projectiles[kSlots] = {};
    Light* lights[kSlots] = {};
    std::map<int, ProjectileData*> types;
    ProjectileLevel* currentLevel = nullptr;
    ModelManager* models;
    ParticleManager* particles = nullptr;
};
