// The level's lists and the moves between them: adding entities, activation and
// deactivation by spawn id, dead entities leaving play, spawn points, and the level's
// set-up and tear-down.
#include "level/Level.h"

#include "level/DialogueEngine.h"
#include "level/EventEngine.h"
#include "level/LevelHud.h"
#include "level/SolarFlareHandler.h"
#include "level/SpawnPoint.h"
#include "objects/Enemy.h"
#include "objects/Entity.h"
#include "objects/Player.h"
#include "objects/ProjectilePool.h"
#include "objects/Prop.h"
#include "objects/VisibleEntity.h"
#include "objects/WaypointList.h"
#include "objects/Weapon.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/ModelInstance.h"
#include "render/Skybox.h"
#include "render/Texture.h"
#include "render/TextureManager.h"
#include "shell/MessageHub.h"
#include "shell/Vector3.h"

namespace {

// Init subscribes to this list and the destructor unsubscribes from it, so the two stay matched. A
// type added here also needs a case in Notify, which ignores types it does not know.
const int kLevelMessages[] = {MSG_ACTIVATE, MSG_INACTIVATE, MSG_ACTIVATE_SPAWN_POINT, MSG_MAKE_DESTRUCTIBLE,
                              MSG_MAKE_INDESTRUCTIBLE};

// Where the distance readout counts from, relative to the player's position.
const Vector3 kDistanceOrigin(6731.0f, 5731.0f, 3731.0f);

// The entity must not be null; callers test that first.
int KindOf(const Entity* entity)
{
    return entity->GetSpawnRecord().kind;
}

}  // namespace

Level::Engines Level::Engines::FromHub()
{
    // Without a hub the engines stay as the record was constructed, which is why the event engine,
    // dialogue engine and projectile pool are tested before use below.
    Engines found;
    if (MessageHub* hub = MessageHub::Get()) {
        found.events = hub->GetEventEngine();
        found.dialogues = hub->GetDialogueEngine();
        found.projectiles = hub->GetProjectilePool();
        found.particles = hub->GetParticleManager();
    }
    return found;
}

Level::Level() : Level(Engines::FromHub()) {}

Level::Level(const Engines& levelEngines) : engines(levelEngines)
{
    activeEntities.Init(16);
    activeSpawnPoints.Init(2);
    inactiveSpawnPoints.Init(2);
    deadEntities.Init(16);
    // Owned by the level and deleted in its destructor.
    waypoints = new WaypointList();
}

Level::~Level()
{
    // The player, the HUD, this level's props and its flare handler are still listening.
    Send(Message(MSG_INACTIVATE_SOLAR_FLARE));

    // The pool is let go only while it still serves this level, so tearing down an old level does
    // not disturb one that has since taken its place. The event engine is handled the same way
    // below.
    if (engines.projectiles && engines.projectiles->GetCurrentLevel() == this) {
        engines.projectiles->ReleaseAll();
        engines.projectiles->SetCurrentLevel(nullptr);
    }
    // Set at the end of the subscriptions in Init, so a level that was built but not initialised
    // unsubscribes from nothing.
    if (subscribed)
        for (int type : kLevelMessages) Unsubscribe(type);
    // Nothing that outlives the level may keep pointing at it.
    if (engines.events && engines.events->GetLevel() == this) engines.events->SetLevel(nullptr);
    if (gui) gui->SetLevel(nullptr);
    // The player's homing weapons and lock targets would otherwise point at enemies deleted below.
    if (player) player->ClearLockTargets();
    // The player outlives this level's tree: left pointing at one of its nodes, it would
    // be refused by the next level's tree (which files nothing twice) and so never collide
    // again after a retry, a continue or a new level.
    if (player) {
        collisionTree.Remove(player);
        player->SetTreeNode(nullptr);
    }

    // The player belongs to GameState and the shots to the pool, wherever they stand.
    auto owned = [this](Entity* e) { return e && e != player && !IsPooledProjectile(e); };

    // All owned entities of the list are released before the first is deleted, so a Release that
    // reaches another entity of the same list does not meet a freed one. The active list follows
    // the same two passes.
    for (Entity* e : deadEntities)
        if (owned(e)) e->Release();
    for (int i = deadEntities.count - 1; i >= 0; --i)
        if (owned(deadEntities[i])) delete deadEntities[i];
    deadEntities.count = 0;

    for (Entity* e : activeEntities)
        if (owned(e)) e->Release();
    for (int i = activeEntities.count - 1; i >= 0; --i)
        if (owned(activeEntities[i])) delete activeEntities[i];
    activeEntities.count = 0;

    for (auto& [id, e] : inactiveEntities) {
        if (!owned(e)) continue;
        e->Release();
        delete e;
    }
    inactiveEntities.clear();
    // This map holds second pointers to entities of the active list, already deleted above, so it
    // is only emptied.
    liveEntities.clear();

    for (int i = activeSpawnPoints.count - 1; i >= 0; --i) delete activeSpawnPoints[i];
    for (int i = inactiveSpawnPoints.count - 1; i >= 0; --i) delete inactiveSpawnPoints[i];
    activeSpawnPoints.count = 0;
    inactiveSpawnPoints.count = 0;

    delete solarFlares;
    solarFlares = nullptr;
    // The scene's pointer is cleared before the skybox goes, as is done for the directional light
    // below.
    scene.skybox = nullptr;
    delete skybox;
    skybox = nullptr;
    delete waypoints;
    waypoints = nullptr;

    // The sky's cube map is handed back to the texture manager it came with, not deleted here.
    if (sky.cubeMap && skyTextures) skyTextures->Remove(sky.cubeMap);
    sky.cubeMap = nullptr;
    scene.lightRaySource = nullptr;

    scene.directionalLight = nullptr;
    delete directionalLight;
    directionalLight = nullptr;
}

void Level::Init(Camera* levelCamera, LevelHud* hud, UpgradesManager* levelUpgrades, float levelSize)
{
    size = levelSize;
    camera = levelCamera;
    // Without a camera the tree is set up with planes at 2 and 20000.
    collisionTree.Init(size, camera ? camera->nearPlane : 2.0f, camera ? camera->farPlane : 20000.0f);

    gui = hud;
    if (gui) gui->Reset();
    upgrades = levelUpgrades;

    if (engines.dialogues) engines.dialogues->gui = gui;
    if (engines.events) engines.events->SetLevel(this);

    scene.lightRaySource = &sky;
    scene.camera = camera;
    scene.particleManager = engines.particles;

    // Entities already in play are filed now that the tree has its size and planes; later ones are
    // filed by PutInPlay.
    for (Entity* e : activeEntities) collisionTree.Add(e);

    for (int type : kLevelMessages) Subscribe(type);
    subscribed = true;

    if (gui) {
        gui->SetLevel(this);
        // A new level has no player yet; the camera then stands where the ship is.
        Vector3 from;
        if (player) {
            const Vector4 p = player->GetPosition();
            from = Vector3(p.x, p.y, p.z);
        } else if (camera) {
            from = Vector3(camera->world(3, 0), camera->world(3, 1), camera->world(3, 2));
        }
        // The readout gets the offset from the fixed origin: a ship at (6731, 5731, 3831) gives
        // (0, 0, 100).
        gui->ResetDistance(from - kDistanceOrigin);
        gui->Reset();
    }
}

// Decided by the entity's kind alone, without asking the pool. The destructor, RemoveDeadEntity
// and DeactivateEntity rely on it to keep shots out of what the level deletes.
bool Level::IsPooledProjectile(const Entity* entity) const
{
    return KindOf(entity) == ENTITY_KIND_PROJECTILE;
}

// Enters the entity in the active list, the collision tree, the id map and the scene's lights.
// TakeOutOfPlay undoes each of these, so a registration added here needs its removal there.
// Entities with spawn id -1 stay out of the id map and FindEntity cannot find them.
void Level::PutInPlay(Entity* e)
{
    activeEntities.Add(e);
    collisionTree.Add(e);
    if (e->GetSpawnId() != -1) liveEntities.emplace(e->GetSpawnId(), e);
    if (Light* light = e->GetLight()) scene.pointLights[light->GetId()] = light;
}

// A waiting entity gets no reflection map or model instance yet; ActivateEntity sends it through
// here again, and it then takes the skybox of that moment.
void Level::AddEntity(VisibleEntity* e, bool active)
{
    if (!e) return;
    e->SetActive(active);
    if (!active) {
        AddToInactiveMap(e);
        return;
    }
    gpu::TextureHandle reflection;
    if (skybox && skybox->cubeMap) reflection = skybox->cubeMap->shaderResourceView;
    e->SetReflectionCubeMap(reflection);
    if (ModelInstance* instance = e->GetModelInstance()) scene.modelInstances.Add(instance);
    PutInPlay(e);
    // The spawn effects start once the enemy is fully in play, and start again each time it is
    // activated from the waiting map.
    if (KindOf(e) == ENTITY_KIND_ENEMY)
        if (Enemy* enemy = dynamic_cast<Enemy*>(e)) enemy->StartSpawnEffects();
}

void Level::AddNonVisibleEntity(Entity* e, bool active)
{
    if (!e) return;
    e->SetActive(active);
    // The player is remembered even when added inactive.
    if (KindOf(e) == ENTITY_KIND_PLAYER) player = dynamic_cast<Player*>(e);
    if (active)
        PutInPlay(e);
    else
        AddToInactiveMap(e);
}

// Several entities may wait under one id. Those with id -1 are kept too, but ActivateEntity
// refuses that id, so it cannot wake them.
void Level::AddToInactiveMap(Entity* e)
{
    if (e) inactiveEntities.emplace(e->GetSpawnId(), e);
}

void Level::RemoveFromIdMap(Entity* e)
{
    auto [first, last] = liveEntities.equal_range(e->GetSpawnId());
    for (auto it = first; it != last; ++it) {
        // Entities can share a spawn id, so the pointer decides which entry goes. Erasing
        // invalidates the iterator, hence the return.
        if (it->second == e) {
            liveEntities.erase(it);
            return;
        }
    }
}

// The index must be the entity's own place in the active list. This neither changes the active
// flag nor says where the entity goes next; both are left to the caller.
void Level::TakeOutOfPlay(Entity* e, int index)
{
    if (e->GetSpawnId() != -1) RemoveFromIdMap(e);
    if (Light* light = e->GetLight()) scene.RemovePointLight(light);
    if (e->IsVisible())
        if (ModelInstance* instance = e->GetModelInstance()) scene.modelInstances.RemoveCyclic(instance);
    collisionTree.Remove(e);
    const int last = activeEntities.count - 1;
    if (index != last) {
        // The last entity fills the gap, so the list does not keep its order. With five entities,
        // a walk at place 3 and a removal at place 1, the entity from place 4 moves to place 1,
        // crossing the walk's position, and is noted; the count becomes 4. A negative walkIndex
        // records nothing.
        if (walkIndex >= 0 && index < walkIndex) movedAheadOfWalk.Add(activeEntities[last]);
        activeEntities[index] = activeEntities[last];
    }
    --activeEntities.count;
}

void Level::RemoveDeadEntity(Entity* e)
{
    // An entity not in play is ignored, so a second call for the same death does not list it
    // twice.
    const int index = activeEntities.Find(e);
    if (index < 0) return;
    e->SetActive(false);
    TakeOutOfPlay(e, index);
    // The destructor deletes what is in this list, so pooled shots are left out.
    if (!IsPooledProjectile(e)) deadEntities.Add(e);
}

void Level::RemoveDeadVisibleEntity(VisibleEntity* e)
{
    RemoveDeadEntity(e);
}

// Takes the entity out without marking it inactive or filing it elsewhere: after true the level no
// longer lists it among its active entities, and the caller has to look after it.
bool Level::RemoveLiveEntity(Entity* e)
{
    const int index = e ? activeEntities.Find(e) : -1;
    if (index < 0) return false;
    TakeOutOfPlay(e, index);
    return true;
}

bool Level::MayHoldShot(const Entity* shot) const
{
    const Light* light = shot ? shot->GetLight() : nullptr;
    // A shot without a light has to be searched for in the whole active list; one with a light is
    // answered by a lookup, since PutInPlay registers the light. The const_cast only fits Find's
    // parameter type.
    if (!light) return activeEntities.Find(const_cast<Entity*>(shot)) >= 0;
    const auto it = scene.pointLights.find(light->GetId());
    // The pointer is compared as well because another light may be registered under the same id.
    return it != scene.pointLights.end() && it->second == light;
}

// Wakes all entities waiting under the id, not just one.
void Level::ActivateEntity(int spawnId)
{
    // -1 names no entity: entities made without an id can never be called into play.
    if (spawnId == -1) return;
    auto [first, last] = inactiveEntities.equal_range(spawnId);
    if (first == last) return;
    // Taken out of the map first: an activation may send messages that reach this map.
    GrowingArray<Entity*> waking;
    waking.Init(4);
    for (auto it = first; it != last; ++it) waking.Add(it->second);
    inactiveEntities.erase(first, last);
    for (Entity* e : waking) {
        // An entity that reports itself visible but is no VisibleEntity still comes into play, by
        // the other route.
        VisibleEntity* visible = e->IsVisible() ? dynamic_cast<VisibleEntity*>(e) : nullptr;
        if (visible)
            AddEntity(visible, true);
        else
            AddNonVisibleEntity(e, true);
        e->SetActive(true);
    }
}

void Level::DeactivateEntity(int spawnId)
{
    if (spawnId == -1) return;
    // Walks from the back because TakeOutOfPlay fills the gap with the last entity. Removing place
    // 2 of five brings in the entity from place 4, which was already checked; a forward walk would
    // skip it.
    for (int i = activeEntities.count - 1; i >= 0; --i) {
        Entity* e = activeEntities[i];
        // The pool's shots never wait in the level: the level would delete them.
        if (e->GetSpawnId() != spawnId || IsPooledProjectile(e)) continue;
        inactiveEntities.emplace(spawnId, e);
        TakeOutOfPlay(e, i);
        e->SetActive(false);
    }
}

Entity* Level::FindEntity(int spawnId, int index)
{
    if (index < 0) return nullptr;
    auto [first, last] = liveEntities.equal_range(spawnId);
    // The index counts down over live entities sharing the id: with two of them, index 1 gives the
    // second and index 2 gives null.
    for (auto it = first; it != last; ++it, --index)
        if (index == 0) return it->second;
    return nullptr;
}

// When several wait under the id, just one of them is returned.
Entity* Level::FindInactiveEntity(int spawnId)
{
    auto found = inactiveEntities.find(spawnId);
    return found == inactiveEntities.end() ? nullptr : found->second;
}

int Level::CountLiveEntities(int spawnId)
{
    return static_cast<int>(liveEntities.count(spawnId));
}

// Moves the first waiting point with this id and leaves its wave progress as it is; an unknown or
// already active id changes nothing. The return matters because the list being walked has just
// changed.
void Level::ActivateSpawnPoint(int id)
{
    for (int i = 0; i < inactiveSpawnPoints.count; ++i) {
        SpawnPoint* point = inactiveSpawnPoints[i];
        if (point->id != id) continue;
        activeSpawnPoints.Add(point);
        inactiveSpawnPoints.RemoveCyclic(point);
        return;
    }
}

// The point is not deleted but goes back to the waiting list. Its wave number, timer, kill count
// and spawn flags are reset, so a later activation begins again at wave 0.
void Level::RemoveSpawnPoint(int id)
{
    for (int i = 0; i < activeSpawnPoints.count; ++i) {
        SpawnPoint* point = activeSpawnPoints[i];
        if (point->id != id) continue;
        point->current_wave = 0;
        point->elapsed_time_this_wave = 0.0f;
        point->nr_of_dead_enemies_this_wave = 0;
        for (SpawnWave& wave : point->waves) wave.has_spawned = false;
        inactiveSpawnPoints.Add(point);
        activeSpawnPoints.RemoveCyclic(point);
        return;
    }
}

void Level::Notify(Message message)
{
    switch (message.type) {
        case MSG_ACTIVATE:
            ActivateEntity(message.value);
            break;
        case MSG_INACTIVATE:
            DeactivateEntity(message.value);
            break;
        case MSG_ACTIVATE_SPAWN_POINT:
            ActivateSpawnPoint(message.value);
            break;
        case MSG_MAKE_DESTRUCTIBLE:
        case MSG_MAKE_INDESTRUCTIBLE:
            // The cast gives null both when no live entity has the id and when it is no Prop, so
            // either case is ignored. Only the first entity with the id is changed.
            if (Prop* prop = dynamic_cast<Prop*>(FindEntity(message.value, 0)))
                prop->SetDamagable(message.type == MSG_MAKE_DESTRUCTIBLE);
            break;
        default:
            break;
    }
}

// The level takes ownership of the light and deletes the one it held; null just removes it.
void Level::SetDirectionalLight(Light* light)
{
    // Without this test, setting the same light again would delete it and then keep the dangling
    // pointer.
    if (light == directionalLight) return;
    if (scene.directionalLight == directionalLight) scene.directionalLight = nullptr;
    delete directionalLight;
    directionalLight = light;
    scene.directionalLight = light;
}
