// One frame of the level world: the scripting engines, the flare countdown, every active
// entity from the last to the first, the lock-on choice, the spawn points, the frustum and
// the collision pass, the HUD's weapon icons, the skybox and the scene.
#include <cmath>

#include "level/DialogueEngine.h"
#include "level/EventEngine.h"
#include "level/Level.h"
#include "level/LevelHud.h"
#include "level/SolarFlareHandler.h"
#include "level/SpawnPoint.h"
#include "objects/Enemy.h"
#include "objects/Entity.h"
#include "objects/Player.h"
#include "objects/Projectile.h"
#include "objects/Weapon.h"
#include "render/Camera.h"
#include "render/Skybox.h"
#include "render/StreakTrail.h"
#include "shell/Vector4.h"

namespace {

// How far (in normalised device units) from the screen centre an enemy may be to be locked.
constexpr float kLockCircle = 0.15f;

// Row 3 of the world matrix holds the translation, as in the other matrices read here.
Vector3 CameraPosition(const Camera* camera)
{
    return Vector3(camera->world(3, 0), camera->world(3, 1), camera->world(3, 2));
}

}  // namespace

void Level::AppendTrail(Entity* e)
{
    StreakTrail* trail = nullptr;
    if (Enemy* enemy = dynamic_cast<Enemy*>(e))
        trail = enemy->GetTrail();
    else if (Projectile* shot = dynamic_cast<Projectile*>(e))
        trail = shot->GetTrail();
    // The listed flag lets this be called every frame for the same entity without putting its
    // trail into the scene twice.
    if (!trail || trail->listed) return;
    trail->listed = true;
    scene.streakTrails.Add(trail);
}

// Returns false as soon as the player's own update reports it dead. The rest of the frame is then
// skipped: lock-on, spawn points, collision, HUD icons and scene.
bool Level::Update(float dt)
{
    if (engines.events) engines.events->Update(dt);
    if (engines.dialogues) engines.dialogues->Update(dt);
    if (solarFlares) solarFlares->Advance(dt);

    // IsEnemyInView lowers this bound each time it accepts an enemy, so the last one accepted is
    // the nearest to the screen centre. With enemies at 0.12, 0.05 and 0.09 in walk order, the
    // first two are accepted in turn, the third is refused, and the target is the one at 0.05.
    bestTargetDistance = kLockCircle;
    Entity* target = nullptr;

    // A destructor does the reset so that the early return on the player's death also leaves
    // walkIndex at -1 and the moved list empty.
    struct WalkGuard {
        Level& level;
        ~WalkGuard()
        {
            level.walkIndex = -1;
            level.movedAheadOfWalk.count = 0;
        }
    } walkGuard{*this};
    for (int i = activeEntities.count - 1; i >= 0; --i) {
        // Messages sent by the updates may have shortened the list behind the walk.
        if (i >= activeEntities.count) continue;
        walkIndex = i;
        Entity* e = activeEntities[i];
        // An entity on this list is passed over once and its entry used up, so a change of slot
        // during the walk does not bring it a second update in the same frame.
        if (movedAheadOfWalk.count > 0 && movedAheadOfWalk.Find(e) >= 0) {
            movedAheadOfWalk.RemoveCyclic(e);
            continue;
        }
        if (player) {
            // Read afresh: entities after the player in the walk see where it has moved.
            const Vector4 p = player->GetPosition();
            e->SetPlayerPosition(Vector3(p.x, p.y, p.z));
        }
        const bool alive = e->Update(dt);
        const int kind = e->GetSpawnRecord().kind;
        if (!alive) {
            if (e == player) {
                for (int slot = 0; slot < Ship::kWeaponSlots; ++slot)
                    if (Weapon* weapon = player->GetWeaponInSlot(slot)) weapon->GetLockTargets().count = 0;
                return false;
            }
            // An entity that reports itself visible but fails the cast falls through to the plain
            // removal below.
            if (e->IsVisible())
                if (VisibleEntity* visible = dynamic_cast<VisibleEntity*>(e)) {
                    RemoveDeadVisibleEntity(visible);
                    continue;
                }
            RemoveDeadEntity(e);
            continue;
        }
        if (kind == ENTITY_KIND_ENEMY) {
            if (IsEnemyInView(e)) target = e;
            if (Enemy* enemy = dynamic_cast<Enemy*>(e)) {
                Weapon* weapon = dynamic_cast<Weapon*>(enemy->GetWeapon(enemy->GetPrimaryIndex()));
                if (weapon && player) {
                    GrowingArray<Entity*>& locks = weapon->GetLockTargets();
                    // An enemy's primary weapon aims at the player by default: the player is added
                    // only while the list is empty or its first entry is null.
                    if (locks.count == 0 || !locks[0]) weapon->AddLockTarget(player);
                }
            }
            AppendTrail(e);
        } else if (kind == ENTITY_KIND_PROJECTILE) {
            AppendTrail(e);
        }
    }

    // Called every frame, with a null target when no enemy passed the test.
    if (player) player->UpdateLockOn(target, dt);

    for (int i = activeSpawnPoints.count - 1; i >= 0; --i) {
        if (i >= activeSpawnPoints.count) continue;
        SpawnPoint* point = activeSpawnPoints[i];
        if (!point->Update()) RemoveSpawnPoint(point->id);
    }

    if (camera) {
        Frustum& frustum = collisionTree.GetFrustum();
        frustum.orientation = camera->world;
        frustum.position = CameraPosition(camera);
        frustum.BuildPlanes();
    }

    collisionTree.Update();
    collisionTree.Collide();

    UpdateHudWeapons();

    // Only the translation row is copied, so the sky stays centred on the camera and keeps its own
    // rotation.
    if (skybox && camera)
        for (int c = 0; c < 4; ++c) skybox->world(3, c) = camera->world(3, c);

    scene.Update(dt);
    return true;
}

// More than a query: accepting an enemy narrows bestTargetDistance for the enemies tested after
// it. Update must reset that bound before each walk.
bool Level::IsEnemyInView(Entity* e)
{
    if (!e || e->IsDead() || !camera || !player) return false;
    const Matrix44& m = e->GetMatrix();
    const Vector3 p(m(3, 0), m(3, 1), m(3, 2));
    const Vector4 q = e->GetPosition();

    const Vector4 clip = Vector4(q.x, q.y, q.z, 1.0f)
                             .TransformByMatrix(camera->GetView())
                             .TransformByMatrix(camera->projection);
    // On the camera's plane the image has no place on the screen.
    if (clip.w == 0.0f) return false;
    // Dividing by w gives normalised device units with the screen centre at 0, so d is the
    // distance from the centre that kLockCircle limits.
    const float x = clip.x / clip.w;
    const float y = clip.y / clip.w;
    const float d = std::sqrt(x * x + y * y);

    const Vector3 toEnemy = p - CameraPosition(camera);
    const float distanceSquared = toEnemy.x * toEnemy.x + toEnemy.y * toEnemy.y + toEnemy.z * toEnemy.z;
    // Both tests are strict, and the range is compared squared, which saves a square root.
    if (d < bestTargetDistance && distanceSquared < player->GetLockRangeSquared()) {
        bestTargetDistance = d;
        return true;
    }
    return false;
}

void Level::UpdateHudWeapons()
{
    if (!gui || !player) return;
    const Weapon* primary = player->GetWeaponInSlot(player->GetPrimaryIndex());
    const Weapon* secondary = player->GetWeaponInSlot(player->GetSecondaryIndex());
    gui->SetWeaponIcons(primary ? primary->GetIcon() : nullptr, secondary ? secondary->GetIcon() : nullptr);
}
