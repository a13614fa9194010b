// Flight, homing, hits and death of a shot, and its trail's look.
#include "objects/Projectile.h"

#include <cmath>

#include "objects/ProjectileData.h"
#include "objects/Prop.h"
#include "objects/Ship.h"
#include "render/ParticleEmitter.h"
#include "render/ParticleManager.h"
#include "render/StreakTrail.h"

Projectile::Projectile(Model* model, EffectManager* effects) : VisibleEntity(model)
{
    record.kind = ENTITY_KIND_PROJECTILE;
    emitters.Init(1);
    trailType.Load("", effects);
    trailType.interval = kTrailInterval;
    trailType.intervalTimer = kTrailInterval;
    trailType.pointLifetime = kTrailPointLifetime;
    // Copied only after the three shot values are set, so that RestoreTrailType brings back 0.025
    // and 0.8 rather than StreakType's own defaults.
    constructedTrailType = trailType;
}

Projectile::~Projectile()
{
    if (target) target->RemoveIncomingMissile(this);
    delete trail;
}

void Projectile::Release() {}

void Projectile::SetTrail(StreakTrail* newTrail)
{
    if (trail != newTrail) delete trail;
    trail = newTrail;
}

// Forgets the target and the light without telling either, so ProjectilePool::SpawnSlot takes the
// shot off the old target's incoming list before calling this.
void Projectile::ResetForSpawn(Model* model)
{
    position = Vector3();
    matrix.Identity();
    velocity = Vector3();
    playerPosition = Vector3();
    light = nullptr;
    collisionObject.SetType(COLLISION_TYPE_NONE);
    collisionObject.SetRadius(0.0f);
    mass = 10.0f;
    treeNode = nullptr;
    spawnId = -1;
    deathEventId = -1;
    record = EntityData();
    record.kind = ENTITY_KIND_PROJECTILE;
    modelInstance = ModelInstance(model);

    data = nullptr;
    age = 0.0f;
    target = nullptr;
    speed = 0.0f;
    lockLost = false;
    inactiveTime = 0.0f;
    RestoreTrailType();
}

void Projectile::RestoreTrailType()
{
    // The effect, its path and the input layout stay: they are the same for every shot.
    trailType.interval = constructedTrailType.interval;
    trailType.intervalTimer = constructedTrailType.intervalTimer;
    trailType.maxPoints = constructedTrailType.maxPoints;
    trailType.startWidth = constructedTrailType.startWidth;
    trailType.pointLifetime = constructedTrailType.pointLifetime;
    trailType.startAlpha = constructedTrailType.startAlpha;
    trailType.colour = constructedTrailType.colour;
}

// Comes after ResetForSpawn, which would wipe the type and speed set here. Without a type the
// speed is 0, the mass stays as it was, and the first update ends the shot.
void Projectile::Init(const Matrix44& shotMatrix, ProjectileData* type)
{
    data = type;
    age = 0.0f;
    inactiveTime = 0.0f;
    speed = data ? data->speed : 0.0f;
    SetMatrix(shotMatrix);
    velocity = matrix.GetForward() * speed;
    if (data) mass = data->mass;
    modelInstance.SetWorld(matrix);
}

// Reads the collision type and the type record, so both must be set before the call. An enemy
// shot's look ignores piercing; a player's shot that is both homing and piercing gets lifetime 1
// and width 8.
void Projectile::ResetTrail()
{
    const bool enemyShot = collisionObject.GetType() == COLLISION_TYPE_ENEMY_SHOT;
    const bool homing = data && data->behaviour == ProjectileData::kBehaviourHoming;
    const bool piercing = data && data->piercing;
    const Vector3 enemyColour(1.0f, 0.0f, 0.0f), playerColour(1.0f, 0.58f, 1.0f);
    float lifetime = 0.0f, width = 2.0f, alpha = 1.0f;
    if (enemyShot) {
        lifetime = homing ? 2.0f : 0.1f;
        width = homing ? 2.0f : 0.4f;
    } else if (homing) {
        lifetime = piercing ? 1.0f : 2.0f;
        width = piercing ? 8.0f : 2.0f;
    } else if (piercing) {
        lifetime = 1.0f;
        width = 4.0f;
    } else {
        // No trail to speak of: a point lifetime of 0 removes every point at once.
        lifetime = 0.0f;
        alpha = 0.25f;
    }
    trailType.pointLifetime = lifetime;
    trailType.startWidth = width;
    trailType.startAlpha = alpha;
    trailType.colour = enemyShot ? enemyColour : playerColour;

    if (!trail) return;
    // The listed flag is left as the scene set it: a trail still in the scene's list (the
    // slot's last shot is still fading) stays there once rather than being listed twice;
    // the scene clears it when it drops the trail, and the pool when the level ends.
    trail->emitting = true;
    // Points left by the slot's last shot would stretch the ribbon from its old place to the new
    // one.
    trail->points.count = 0;
    trail->head = position;
    trail->AddPoint();
}

void Projectile::ReleaseEmitters()
{
    for (EmitterEntry& entry : emitters) {
        if (particles) particles->Release(entry.handle);
        entry.handle.Reset();
    }
    emitters.count = 0;
}

void Projectile::AddEmitter(int kind, ParticleEmitter* emitter)
{
    for (EmitterEntry& entry : emitters) {
        if (entry.kind != kind) continue;
        // One emitter per kind: the earlier one goes back.
        if (particles) particles->Release(entry.handle);
        entry.handle = ParticleEmitterHandle(emitter);
        return;
    }
    EmitterEntry entry;
    entry.kind = kind;
    entry.handle = ParticleEmitterHandle(emitter);
    emitters.Add(entry);
    // The new entry moves left past higher kinds: adding 1 to 0, 2, 5 swaps it with 5, then 2, and
    // stops at 0.
    for (int i = emitters.count - 1; i > 0 && emitters.items[i - 1].kind > kind; --i) {
        const EmitterEntry later = emitters.items[i - 1];
        emitters.items[i - 1] = emitters.items[i];
        emitters.items[i] = later;
    }
}

ParticleEmitter* Projectile::GetEmitter(int kind) const
{
    for (const EmitterEntry& entry : emitters) {
        if (entry.kind == kind) return entry.handle.Get();
    }
    return nullptr;
}

bool Projectile::Update(float dt)
{
    VisibleEntity::Update(dt);
    if (trail) {
        // Set before the step, so the head is where the shot stood before this frame's move.
        trail->head = position;
        if (!(data && data->piercing)) {
            for (int i = 0; i < 12; ++i) trail->orientation.m[i] = matrix.m[i];
        }
    }
    // HomingStep uses data unchecked, so a shot without a type must go to StraightStep, which ends
    // it.
    const bool alive =
        data && data->behaviour == ProjectileData::kBehaviourHoming ? HomingStep(dt) : StraightStep(dt);
    if (!alive) OnDeath();
    return alive;
}

bool Projectile::StraightStep(float dt)
{
    age += dt;
    // A shot that was never given a type has no life time.
    if (!data || age > data->lifeTime) return false;
    position = position + velocity * dt;
    // position and the matrix hold the same point and must change together: HomingStep aims from
    // the matrix.
    matrix.m[12] = position.x;
    matrix.m[13] = position.y;
    matrix.m[14] = position.z;
    modelInstance.SetWorld(matrix);
    return true;
}

bool Projectile::HomingStep(float dt)
{
    age += dt;
    if (age > data->lifeTime) return false;
    inactiveTime += dt;
    // With a type's inactiveTime of 0.5 and dt 0.25, the first update flies straight and the
    // second, at 0.5, can start homing.
    if (inactiveTime < data->inactiveTime || lockLost) {
        StraightStep(dt);
        return true;
    }
    // The pointer is followed here, so a ship must clear its shots' targets before it is deleted.
    // Once set, lockLost stays until the slot is reset.
    if (!target || target->IsDead()) {
        StraightStep(dt);
        lockLost = true;
        return true;
    }
    // Kept before velocity is overwritten: the test below needs the direction flown so far.
    const Vector3 n = velocity.GetNormalized();
    const Vector4 targetPosition = target->GetPosition();
    Vector3 toTarget = Vector3(targetPosition.x, targetPosition.y, targetPosition.z) -
                       Vector3(matrix.m[12], matrix.m[13], matrix.m[14]);
    toTarget.Normalize();
    velocity = toTarget;
    // velocity is a unit direction here, so the sign tells front from back. Flying along (0, 0,
    // 1), a target direction of (0.6, 0, -0.8) gives -0.8 and loses the lock; (0.8, 0, 0.6) gives
    // 0.6 and keeps it.
    if (velocity.Dot(n) < 0.0f) {
        // The target fell behind: fly on along the last direction at the type's speed.
        velocity = n * data->speed;
        lockLost = true;
        return true;
    }
    speed += data->acceleration * dt;
    if (speed > data->maxSpeed) speed = data->maxSpeed;
    TurnToward(toTarget, dt);
    velocity = matrix.GetForward() * speed;
    position = position + velocity * dt;
    matrix.m[12] = position.x;
    matrix.m[13] = position.y;
    matrix.m[14] = position.z;
    modelInstance.SetWorld(matrix);
    return true;
}

// Expects v at unit length. Turns by a share of the remaining angle, so the turn eases off as the
// shot lines up. With rotation 100 and dt 0.1 the share is about 0.175: at 90 degrees off, it
// turns about 15.7 degrees.
void Projectile::TurnToward(const Vector3& v, float dt)
{
    const Vector3 f = matrix.GetForward();
    float cosine = f.Dot(v);
    // Rounding can carry the dot product of two unit vectors just past 1.
    if (cosine > 1.0f) cosine = 1.0f;
    if (cosine < -1.0f) cosine = -1.0f;
    const float theta = std::acos(cosine);
    // Already lined up: the cross product would be zero and give no axis. The negated test also
    // stops a NaN angle.
    if (!(theta > 0.0f)) return;
    // The order is v cross f, not f cross v, because the matrix rows are multiplied from the left
    // of r, which reverses the sense of rotation; swapped, the shot would turn away from the
    // target.
    Vector3 axis = v.Cross(f);
    axis.Normalize();
    const float angle = theta * kTurnFactor * dt * data->rotation;
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    const float r[9] = {t * x * x + c,     t * x * y - s * z, t * x * z + s * y,  //
                        t * x * y + s * z, t * y * y + c,     t * y * z - s * x,  //
                        t * x * z - s * y, t * y * z + s * x, t * z * z + c};
    // Each new element needs the whole old row, so the results are collected before matrix is
    // written.
    float turned[9];
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            turned[3 * row + col] = matrix.m[4 * row] * r[col] + matrix.m[4 * row + 1] * r[3 + col] +
                                    matrix.m[4 * row + 2] * r[6 + col];
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) matrix.m[4 * row + col] = turned[3 * row + col];
    }
    modelInstance.SetWorld(matrix);
}

float Projectile::GetSpeed() const
{
    return data ? data->speed : Entity::GetSpeed();
}

void Projectile::CollideWithShip(Ship* ship)
{
    OnHit(ship);
}

void Projectile::CollideWithProp(Prop* prop)
{
    OnHit(prop);
}

void Projectile::Collide(Entity* other)
{
    other->CollideWithProjectile(this);
}

void Projectile::OnHit(Entity* other)
{
    // Death waits for the next step, so the shot stays usable for the rest of this collision. Age
    // 0.2 and life time 3 give 3.2, past the limit.
    if (data && !data->piercing) age += data->lifeTime;
    other->CollideWithProjectile(this);
    for (int i = 0; i < emitters.count; ++i) {
        if (emitters.items[i].kind != ProjectileData::kHitEmitter) continue;
        if (ParticleEmitter* hit = emitters.items[i].handle.Get()) {
            hit->active = true;
            for (ParticleEmitter* child : hit->children) child->SetActive(true);
            hit->attachment = matrix;
        }
        // Out of the list without going back: it plays out under the particle manager.
        for (int k = i; k + 1 < emitters.count; ++k) emitters.items[k] = emitters.items[k + 1];
        // Closing the gap keeps the kind order. Once out of the list, the emitter is passed over
        // by ReleaseEmitters at death, and a piercing shot's later hits find none to start.
        --emitters.count;
        break;
    }
}

void Projectile::OnDeath()
{
    ReleaseEmitters();
    // The trail object stays with the slot, and ResetTrail turns it on again for the next shot.
    if (trail) trail->emitting = false;
}

bool Projectile::IsPiercingShot() const
{
    return collisionObject.GetType() == COLLISION_TYPE_PLAYER_SHOT && data && data->piercing;
}
