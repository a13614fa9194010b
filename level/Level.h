// The world of one level while it is played: the entities of the level in lists by
// activation state and by spawn id, the spawn points, the collision tree with the view
// frustum, the level's scene, skybox, sky and solar flares. The scripting's activation
// messages become moves between those lists; Update is one frame of the world and
// SaveCheckpoint writes the running level into the level record.
//
// The level owns every entity it holds except the player's ship (GameState's) and the
// pooled projectiles (the projectile pool's). GameState creates one Level per level start
// and per retry, calls Init, and has the level builder fill it.
#pragma once

#include <map>

#include "level/EventLevel.h"
#include "level/MissionLevel.h"
#include "objects/CollisionTree.h"
#include "objects/ProjectileLevel.h"
#include "render/LightRaySource.h"
#include "render/Scene.h"
#include "shell/GrowingArray.h"
#include "shell/Subscriber.h"

class Camera;
class DialogueEngine;
class Entity;
class EventEngine;
class LevelHud;
class Light;
class MissionHandler;
class Player;
class ProjectilePool;
class Skybox;
class SolarFlareHandler;
class SpawnPoint;
class TextureManager;
class UpgradesManager;
class VisibleEntity;
class WaypointList;
struct LevelData;

class Level : public Subscriber, public EventLevel, public ProjectileLevel, public MissionLevel {
public:
    // The engines and the pool the level works with: the message hub's by default (none
    // for each that does not exist); tests may hand in their own.
    struct Engines {
        EventEngine* events = nullptr;
        DialogueEngine* dialogues = nullptr;
        ProjectilePool* projectiles = nullptr;
        ParticleManager* particles = nullptr;
        static Engines FromHub();
    };

    Level();
    explicit Level(const Engines& engines);
    // Tells everyone the flare is over, hands the pool's shots back, empties the player's
    // lock lists and deletes what the level owns (see the .cpp for the order). The player
    // is never deleted, and must outlive the level.
    ~Level() override;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Right after construction, before the builder: the collision tree for the size, the
    // HUD and the engines pointed at this level, the scene's camera, sky and particles,
    // and the subscriptions to 17, 18, 19, 33 and 34.
    void Init(Camera* camera, LevelHud* hud, UpgradesManager* upgrades, float size);

    // One frame of the world; false as soon as the player's update reports it dead (the
    // rest of the frame is then skipped).
    bool Update(float dt);
    // Writes the running level into the record (see LevelCheckpoint.cpp).
    void SaveCheckpoint(LevelData& record);

    // An entity with a model instance: active it is drawn, lit, filed in the collision
    // tree and indexed by spawn id; inactive it waits in the inactive entities.
    void AddEntity(VisibleEntity* entity, bool active) override;
    // The same for an entity without a model instance (the player, trigger spots). An
    // entity of kind 0 becomes the level's player.
    void AddNonVisibleEntity(Entity* entity, bool active);
    void AddToInactiveMap(Entity* entity) override;
    // Erases the one (spawn id, entity) entry of the live index.
    void RemoveFromIdMap(Entity* entity);
    // Out of play for good: into the dead entities (a projectile only leaves the level).
    void RemoveDeadEntity(Entity* entity);
    void RemoveDeadVisibleEntity(VisibleEntity* entity);
    // Taken out by the projectile pool: out of play, neither kept nor deleted.
    bool RemoveLiveEntity(Entity* entity) override;
    // A shot in play has its light in the scene (every pooled shot is given one); a
    // finished shot's light left the scene with it.
    bool MayHoldShot(const Entity* shot) const override;

    // MSG_ACTIVATE: every inactive entity of the id comes into play.
    void ActivateEntity(int spawnId);
    // MSG_INACTIVATE: every active entity of the id leaves play, keeping its state.
    void DeactivateEntity(int spawnId);
    // The index-th live entity of the id in the index's order, or null.
    Entity* FindEntity(int spawnId, int index) override;
    Entity* FindInactiveEntity(int spawnId) override;
    int CountLiveEntities(int spawnId) override;
    int GetLevelNumber() const override { return levelNumber; }

    void ActivateSpawnPoint(int id);
    // After a spawn point's last wave: reset to its first wave and back to the inactive ones.
    void RemoveSpawnPoint(int id);

    // Whether the enemy is the best lock-on candidate of this frame so far (it then is).
    bool IsEnemyInView(Entity* enemy);
    // The HUD shows the icons of the player's current weapons.
    void UpdateHudWeapons();

    void Notify(Message message) override;

    // The lights file's light, which the scene uses as its directional light; the level
    // deletes it with itself.
    void SetDirectionalLight(Light* light);
    // The texture manager that holds the sky's cube map; the level takes the texture out of
    // it and deletes it with itself.
    void SetSkyTextures(TextureManager* textures) { skyTextures = textures; }

    Scene scene;
    // What the scene's sky pass reads: the light-ray source position and the sky cube map.
    LightRaySource sky;
    GrowingArray<Entity*> activeEntities;
    std::multimap<int, Entity*> inactiveEntities;
    // The active entities by spawn id; ids of -1 are never entered.
    std::multimap<int, Entity*> liveEntities;
    GrowingArray<SpawnPoint*> activeSpawnPoints;
    GrowingArray<SpawnPoint*> inactiveSpawnPoints;
    GrowingArray<Entity*> deadEntities;
    LevelHud* gui = nullptr;
    CollisionTree collisionTree;
    float size = 0.0f;
    float bestTargetDistance = 0.15f;
    int levelNumber = -1;
    Player* player = nullptr;  // GameState's; set when an entity of kind 0 is added
    Camera* camera = nullptr;
    Skybox* skybox = nullptr;  // owned
    MissionHandler* missionHandler = nullptr;
    UpgradesManager* upgrades = nullptr;
    SolarFlareHandler* solarFlares = nullptr;  // owned; none without flares
    WaypointList* waypoints = nullptr;         // owned with its waypoints; created empty

private:
    // The common part of taking an active entity out of play: the live index, the scene's
    // light and model instance, the collision tree and the active list (index i).
    void TakeOutOfPlay(Entity* entity, int index);
    // The entity comes into play (active list, tree, index, light).
    void PutInPlay(Entity* entity);
    void AppendTrail(Entity* entity);
    bool IsPooledProjectile(const Entity* entity) const;

    // While the frame's walk of the active list runs: the index it has reached, and the
    // entities that a removal moved from the walked part into a gap ahead of it; they have
    // had their update (or came into play this frame) and are passed over. -1 and empty
    // outside the walk.
    int walkIndex = -1;
    GrowingArray<Entity*> movedAheadOfWalk;

    Engines engines;
    Light* directionalLight = nullptr;  // owned
    TextureManager* skyTextures = nullptr;
    bool subscribed = false;
};
