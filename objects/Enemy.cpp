// The enemy's frame update, its AI (aggro, roaming, charging, flanking, turning away, the
// evasive manoeuvres, the limited-rate turns of the body and the weapon matrix, the death
// spin), its firing, its hits, its death and its effects.
#include "objects/Enemy.h"

#include <cmath>

#include "objects/MountedWeapon.h"
#include "objects/Projectile.h"
#include "objects/ProjectileData.h"
#include "objects/ShipArsenal.h"
#include "objects/ShipStat.h"
#include "platform/Random.h"
#include "render/Light.h"
#include "render/ParticleEmitter.h"
#include "render/ParticleManager.h"
#include "render/StreakTrail.h"
#include "shell/Message.h"
#include "shell/NameId.h"
#include "shell/SoundEffectInstance.h"
#include "shell/SoundEngine.h"

namespace {

// Drives one enemy through a frame: Move picks a behaviour that sets the current and desired
// directions, Steer turns the body and the weapon matrix part of the way and flies forward, and
// Shoot fires from mounts placed by the weapon matrix. Health at zero or below replaces this with
// the death spin until OnDeath runs and Update returns false. The pose is kept in matrix, position
// and the model's world matrix, which have to be brought together again each frame. The player's
// position should be set before Update, since aggro, steering and aiming read it.
Matrix33 RotationOf(const Matrix44& m)
{
    Matrix33 r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r(row, col) = m(row, col);
    return r;
}

void SetRotationOf(Matrix44& m, const Matrix33& r)
{
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) m(row, col) = r(row, col);
}

// Elements 12 to 14 hold the translation; the rotation is left as it is.
void SetTranslation(Matrix44& m, const Vector3& p)
{
    m.m[12] = p.x;
    m.m[13] = p.y;
    m.m[14] = p.z;
}

Vector3 TranslationOf(const Matrix44& m)
{
    return Vector3(m.m[12], m.m[13], m.m[14]);
}

// Read without normalising, and callers multiply it by a speed, so the rotation part must stay
// free of scale.
Vector3 ForwardOf(const Matrix44& m)
{
    return Vector3(m.m[8], m.m[9], m.m[10]);
}

// The angle between two unit directions; no number (and so no turn) when rounding has
// pushed their dot product outside [-1, 1].
float AngleBetween(const Vector3& a, const Vector3& b)
{
    return static_cast<float>(std::acos(static_cast<double>(a.Dot(b))));
}

// The rotation of theta about the axis, in the rows the turn rule uses.
Matrix33 AxisRotation(const Vector3& axis, float theta)
{
    // The axis must have unit length, otherwise the result also scales. A theta of 0 gives the
    // identity.
    const float c = std::cos(theta), s = std::sin(theta), t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    Matrix33 r;
    r(0, 0) = t * x * x + c;
    r(0, 1) = t * x * y - s * z;
    r(0, 2) = t * x * z + s * y;
    r(1, 0) = t * x * y + s * z;
    r(1, 1) = t * y * y + c;
    r(1, 2) = t * y * z - s * x;
    r(2, 0) = t * x * z - s * y;
    r(2, 1) = t * y * z + s * x;
    r(2, 2) = t * z * z + c;
    return r;
}

// The unit turn axis from one direction towards another. When the wanted direction is
// exactly opposite (or zero) the cross product vanishes; a zero axis would make the turn
// matrix cos(theta) times the identity and shrink the ship each frame, so any axis
// perpendicular to the current direction is taken: every such one turns it away alike.
Vector3 TurnAxis(const Vector3& towards, const Vector3& from)
{
    Vector3 axis = towards.Cross(from);
    if (axis.Dot(axis) == 0.0f) {
        // The coordinate axis with the smallest share in the direction is the furthest from
        // parallel to it. For (0, 0, 1) that is x, and the cross product gives the turn axis (0,
        // 1, 0).
        const float ax = std::fabs(from.x), ay = std::fabs(from.y), az = std::fabs(from.z);
        const Vector3 least =
            (ax <= ay && ax <= az) ? Vector3(1, 0, 0) : (ay <= az ? Vector3(0, 1, 0) : Vector3(0, 0, 1));
        axis = from.Cross(least);
        // Reached only when the current direction is itself zero; Normalize needs some length to
        // work on.
        if (axis.Dot(axis) == 0.0f) axis = Vector3(1, 0, 0);
    }
    axis.Normalize();
    return axis;
}

}  // namespace

Enemy::Enemy(Model* model, const EnemyServices& enemyServices) : Ship(model), services(enemyServices)
{
    // The trail type is filled in before the trail is created from its address. As a member it
    // outlives the trail, which the destructor body deletes.
    trailType.Load("", services.effects);
    trailType.colour = Vector3(1.0f, 0.25f, 0.0f);
    trailType.startAlpha = 1.0f;
    trail = new StreakTrail(&trailType);
    light = new Light(1);
    light->SetColour(Vector4(1.0f, 0.2f, 0.0f, 1.0f));
    light->SetRange(50.0f);
}

// The sound engine and the arsenal that services names must still exist here, because sounds and
// weapons go back through them. After an earlier Release, the steps they share find only nulls and
// an empty map.
Enemy::~Enemy()
{
    ReleaseSounds();
    delete trail;
    trail = nullptr;
    delete light;
    light = nullptr;
    DeleteWeapons();
    delete shield;
    shield = nullptr;
}

// Sets to null what it frees, so it can be followed by the destructor or by a second call.
void Enemy::Release()
{
    ReleaseSounds();
    delete trail;
    trail = nullptr;
    delete light;
    light = nullptr;
    DeleteWeapons();
}

void Enemy::DeleteWeapons()
{
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        if (!weapons[slot]) continue;
        // The arsenal created the weapon, so it is also the one to delete it.
        if (services.arsenal) services.arsenal->DeleteWeapon(weapons[slot]);
        weapons[slot] = nullptr;
    }
}

void Enemy::ReleaseSounds()
{
    for (auto& [kind, instance] : sounds) {
        if (services.sound) services.sound->ReleaseSound(instance);
    }
    sounds.clear();
}

Vector3 Enemy::Forward() const
{
    return ForwardOf(matrix);
}

// Left squared to spare the root; callers square their range before comparing.
float Enemy::PlayerDistanceSquared() const
{
    const Vector3 d = playerPosition - position;
    return d.Dot(d);
}

// Returns false in the frame the enemy is finished, after OnDeath has run. Until then a dying
// enemy still moves and keeps its light and shield updated, but no longer shoots or feeds its
// trail.
bool Enemy::Update(float dt)
{
    VisibleEntity::Update(dt);
    if (health <= 0.0f) {
        // dying is still false on the first frame without health, so the first explosion starts
        // once.
        if (!dying) StartDying();
        dying = true;
        // An enemy with no speed has nothing to spin along and dies at once, without waiting for
        // dyingTime.
        if (dyingElapsed > dyingTime || !(speed > 0.0f)) {
            OnDeath();
            return false;
        }
        dyingElapsed += dt;
        if (ParticleEmitter* deathTrail = GetEmitter(kEffectDeathTrail)) deathTrail->attachment = matrix;
    }
    if (recentlyHit) {
        hitElapsed += dt;
        if (hitElapsed > hitMemory) {
            hitElapsed = 0.0f;
            recentlyHit = false;
        }
    }
    Move(dt);
    // Comes after Move, so the mounts are built from this frame's weapon matrix.
    if (!dying) Shoot(dt);
    if (shield) shield->Update(dt);
    if (!dying && trail) {
        trail->head = position;
        // Only the rotation goes into the orientation; the place is already given by the head.
        trail->orientation = Matrix44();
        SetRotationOf(trail->orientation, RotationOf(matrix));
    }
    if (light) {
        light->SetPosition(position);
        light->UpdateDirection();
    }
    return true;
}

void Enemy::Move(float dt)
{
    if (dying) {
        if (spinAxesPending) {
            spinAxesPending = false;
            // Drawn once for each death, so the spin stays the same throughout; DeathSpin reads 0
            // as still, 2 as a positive turn and 1 as a negative one.
            for (int& axis : spinAxes) axis = Random::Choice(3);
        }
        DeathSpin(dt, spinSpeed);
        return;
    }
    CheckAggro();
    if (SoundEffectInstance* movement = GetSound(kSoundMovement)) {
        movement->position = TranslationOf(modelInstance.world);
        movement->Play();
    }
    // The first case that holds wins: with closestDistance 50 and the player 30 away, 2500 > 900
    // turns the enemy away even though it is engaged.
    const float d2 = PlayerDistanceSquared();
    if (evading) {
        // A result of 1 means the manoeuvre has already moved the enemy; going on to Steer would
        // move it twice in one frame.
        if (Manoeuvre(dt) == 1) return;
    } else if (closestDistance * closestDistance > d2) {
        CloseRange(dt);
    } else if (engaged || recentlyHit) {
        Attack(dt);
    } else {
        Roam(dt);
    }
    Steer(dt);
    // Steer writes the new place into the model's world matrix but not into matrix, which is
    // brought up to date here.
    matrix = modelInstance.world;
    position = modelInstance.position;
}

// Sends a message only when the state changes, so engaged and disengaged alternate. An enemy that
// dies while engaged reports it from OnDeath instead.
void Enemy::CheckAggro()
{
    const bool was = engaged;
    engaged = aggroRange * aggroRange > PlayerDistanceSquared();
    if (!was && engaged) Send(Message(MSG_ENEMY_ENGAGED));
    if (was && !engaged) Send(Message(MSG_ENEMY_DISENGAGED));
}

// Heads directly away from the player. Hits at close range also run the flee clock, and past
// fleeTime the evasion clock: with 2 s and 1 s an evasion starts after about 3 s. Attack and Roam
// zero the flee clock but not the evasion clock.
void Enemy::CloseRange(float dt)
{
    if (recentlyHit) {
        fleeElapsed += dt;
        if (fleeElapsed >= fleeTime) StartEvasion(dt);
    }
    // A zero centre tells Roam to take the position where the next roaming begins.
    roamCentre = Vector3();
    currentDirection = Forward();
    desiredDirection = (position - playerPosition).GetNormalized();
}

void Enemy::StartEvasion(float dt)
{
    if (evading) return;
    evasionElapsed += dt;
    if (evasionElapsed >= evasionTime) {
        evasionElapsed = 0.0f;
        evading = true;
        manoeuvre = Random::Choice(7);
        // The turning manoeuvres choose their heading once, on the first frame, and this flag
        // marks it.
        manoeuvreStarting = true;
    }
}

void Enemy::Attack(float dt)
{
    roamCentre = Vector3();
    fleeElapsed = 0.0f;
    if (attackBehaviour == 0) {
        currentDirection = Forward();
        desiredDirection = (playerPosition - position).GetNormalized();
    } else {
        Flank(dt, PlayerDistanceSquared());
        // Flank leaves the vector at full length, while the angle in Steer needs a unit direction.
        desiredDirection.Normalize();
    }
}

// Switches between two phases at random intervals. In the flanking phase the enemy backs off
// inside flankRadius and comes closer outside it: with radius 100 it retreats at distance 80 and
// approaches at 120. In the other phase it always approaches.
void Enemy::Flank(float dt, float squaredDistance)
{
    flankElapsed += dt;
    if (flankElapsed >= flankTime) {
        flanking = !flanking;
        flankElapsed = 0.0f;
        // Drawn even when the bounds are equal: the draws that follow depend on it.
        flankTime = Random::Fraction() * (maxFlankTimer - minFlankTimer) + minFlankTimer;
    }
    currentDirection = Forward();
    if (flanking && flankRadius * flankRadius > squaredDistance)
        desiredDirection = position - playerPosition;
    else
        desiredDirection = playerPosition - position;
}

void Enemy::Roam(float dt)
{
    fleeElapsed = 0.0f;
    // All zeros stands for no centre chosen yet.
    if (roamCentre.x == 0.0f && roamCentre.y == 0.0f && roamCentre.z == 0.0f) roamCentre = position;
    roamElapsed += dt;
    if (roamElapsed >= roamTimer) {
        roamElapsed = 0.0f;
        // With aggroRange 100 this gives 201 whole steps, 0 to 200, which the subtraction below
        // turns into -100 to 100 around the centre.
        const int n = static_cast<int>(aggroRange * 2.0f + 1.0f);
        roamTarget.x = static_cast<float>(Random::Choice(n)) + roamCentre.x - aggroRange;
        roamTarget.y = static_cast<float>(Random::Choice(n)) + roamCentre.y - aggroRange;
        roamTarget.z = static_cast<float>(Random::Choice(n)) + roamCentre.z - aggroRange;
    }
    currentDirection = Forward();
    desiredDirection = (roamTarget - position).GetNormalized();
}

// Runs one frame of the chosen evasion. Returns 1 when it has moved the enemy itself, and 0 when
// Steer still has to do so.
int Enemy::Manoeuvre(float dt)
{
    manoeuvreElapsed += dt;
    const float t = manoeuvreElapsed;
    if (!(speed > 0.0f)) return 0;
    // The clock goes back to 0 here, so the next manoeuvre gets its full time.
    auto finish = [this]() {
        manoeuvreElapsed = 0.0f;
        evading = false;
    };
    switch (manoeuvre) {
        case 0:
            ManoeuvreLoop(dt, rotationSpeed * kTurnFactor);
            if (t >= 2.2f) finish();
            return 1;
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            // Both directions are set on the first frame only. Steer therefore sees the same angle
            // each frame and, while it exceeds angleOfAttack, keeps turning until the time is up.
            if (manoeuvreStarting) {
                // Manoeuvre 5 is turn 3 held for 1.5 s instead of 0.8 s.
                ManoeuvreTurn(manoeuvre == 5 ? 3 : manoeuvre, dt);
                manoeuvreStarting = false;
            }
            if (t >= (manoeuvre == 5 ? 1.5f : 0.8f)) finish();
            return 0;
        case 6:
            // Brakes for one second and speeds up for the next: starting from a speed of 100 it
            // falls to about 20 and returns.
            if (t < 1.0f)
                currentSpeed -= speed * 0.8f * dt;
            else if (t < 2.0f)
                currentSpeed += speed * 0.8f * dt;
            if (t >= 2.0f) {
                finish();
                // Set exactly, since the frame steps of the two halves rarely cancel out.
                currentSpeed = speed;
            }
            return 0;
        default:
            // Outside the seven manoeuvres: end it rather than evade for ever.
            finish();
            return 0;
    }
}

// Sets a heading one small step away from the present one and leaves the turning to Steer. Kinds 1
// and 2 turn about Y in opposite senses; 3 and 4 turn about X, or about Z when x is the largest
// component of the heading.
void Enemy::ManoeuvreTurn(int kind, float dt)
{
    const Vector3 forward = Forward();
    currentDirection = forward;
    const float a = turnRate * dt;
    const bool xLeads = forward.x > forward.y && forward.x > forward.z;
    Matrix33 r;
    switch (kind) {
        case 1:
            r = Matrix33::CreateRotateAroundY(a);
            break;
        case 2:
            r = Matrix33::CreateRotateAroundY(-a);
            break;
        case 3:
            r = xLeads ? Matrix33::CreateRotateAroundZ(a) : Matrix33::CreateRotateAroundX(a);
            break;
        case 4:
            r = xLeads ? Matrix33::CreateRotateAroundZ(-a) : Matrix33::CreateRotateAroundX(-a);
            break;
        default:
            break;
    }
    desiredDirection = forward * r;
}

void Enemy::ManoeuvreLoop(float dt, float angularRate)
{
    const float a = dt * angularRate;
    const Vector3 f = Forward();
    // Extreme means the largest or the smallest of the signed components: (-0.9, 0.1, 0.4) is
    // extreme in x.
    const bool xExtreme = (f.x > f.y && f.x > f.z) || (f.x < f.y && f.x < f.z);
    const bool yExtreme = (f.y > f.x && f.y > f.z) || (f.y < f.x && f.y < f.z);
    Matrix33 r;
    if (xExtreme)
        r = Matrix33::CreateRotateAroundZ(a) * Matrix33::CreateRotateAroundY(a);
    else if (yExtreme)
        r = Matrix33::CreateRotateAroundX(a) * Matrix33::CreateRotateAroundZ(a);
    else
        r = Matrix33::CreateRotateAroundX(a) * Matrix33::CreateRotateAroundY(a);
    // The loop's rotation is applied directly, without the gradual turn of Steer.
    if (speed > 0.0f) TurnAndFly(r, dt);
}

// Combines one turn per drawn axis into a single rotation. If all three draws were 0 the rotation
// stays the identity and the wreck flies straight on.
void Enemy::DeathSpin(float dt, float spinRate)
{
    Matrix33 r;
    const float angle = dt * spinRate;
    for (int axis = 0; axis < 3; ++axis) {
        if (spinAxes[axis] == 0) continue;
        const float a = spinAxes[axis] == 2 ? angle : -angle;
        const Matrix33 turn = axis == 0   ? Matrix33::CreateRotateAroundX(a)
                              : axis == 1 ? Matrix33::CreateRotateAroundY(a)
                                          : Matrix33::CreateRotateAroundZ(a);
        r = r * turn;
    }
    if (speed > 0.0f) TurnAndFly(r, dt);
}

void Enemy::TurnAndFly(const Matrix33& rotation, float dt)
{
    // Turned before the move, so the flight follows the new heading. Multiplying on the right
    // turns the rows about the world's axes, as ManoeuvreTurn does with its heading.
    SetRotationOf(matrix, RotationOf(matrix) * rotation);
    const Vector3 forward = Forward();
    currentDirection = forward;
    position = position + forward * (currentSpeed * dt);
    velocity = forward * currentSpeed;
    SetTranslation(matrix, position);
    modelInstance.SetWorld(matrix);
}

void Enemy::Steer(float dt)
{
    const float d2 = PlayerDistanceSquared();
    // An enemy that cannot move turns its body only while the player is within fire range.
    if (speed > 0.0f || fireRange * fireRange > d2) {
        const float angle = AngleBetween(desiredDirection, currentDirection);
        // Small errors are ignored so the body does not keep correcting itself. An angle that is
        // not a number fails the comparison too, and the body keeps its heading.
        if (angle > angleOfAttack) {
            const Vector3 axis = TurnAxis(desiredDirection, currentDirection);
            // The step is a share of the angle that remains: if the factors multiply to 0.1, 40
            // degrees left turns 4 now and 3.6 in the next frame, so the turn slows as it closes
            // in.
            const float theta = angle * kTurnFactor * dt * rotationSpeed;
            SetRotationOf(matrix, RotationOf(matrix) * AxisRotation(axis, theta));
            modelInstance.SetWorld(matrix);
        }
    }
    // The weapon matrix turns towards the player at its own rate, whatever the body does, so the
    // aim goes on while the enemy flees or roams.
    weaponDirection = ForwardOf(weaponMatrix);
    const Vector3 aim = (playerPosition - position).GetNormalized();
    const float weaponAngle = AngleBetween(aim, weaponDirection);
    if (weaponAngle > 0.0f) {
        const Vector3 axis = TurnAxis(aim, weaponDirection);
        const float theta = weaponAngle * kTurnFactor * dt * weaponRotationSpeed;
        SetRotationOf(weaponMatrix, RotationOf(weaponMatrix) * AxisRotation(axis, theta));
    }
    const Vector3 forward = Forward();
    position = position + forward * (currentSpeed * dt);
    velocity = forward * currentSpeed;
    Matrix44 world = matrix;
    SetTranslation(world, position);
    modelInstance.SetWorld(world);
    // The weapon matrix turns by itself but has to travel with the body, because the mounts are
    // placed from it.
    SetTranslation(weaponMatrix, position);
}

const Matrix44& Enemy::GetMatrix() const
{
    return modelInstance.world;
}

bool Enemy::IsDead() const
{
    return dying;
}

// The model's world matrix and the weapon matrix take over the new place at the next Steer.
void Enemy::SetPosition(const Vector4& newPosition)
{
    position = Vector3(newPosition.x, newPosition.y, newPosition.z);
    SetTranslation(matrix, position);
}

// Stops the movement sound for either value of the flag; Move plays it again once the enemy is
// updated.
void Enemy::SetActive(bool /*active*/)
{
    if (SoundEffectInstance* movement = GetSound(kSoundMovement)) {
        if (services.sound) services.sound->StopSound(movement);
    }
}

void Enemy::SetMaxHealth(float value)
{
    maxHealth = value;
}

void Enemy::SetWeapons(const std::string& primaryName, const std::string& secondaryName)
{
    const std::string names[2] = {primaryName, secondaryName};
    const int slots[2] = {primaryIndex, secondaryIndex};
    for (int i = 0; i < 2; ++i) {
        // The old weapon is deleted before its slot is filled again, otherwise the only pointer to
        // it would be lost.
        if (weapons[slots[i]] && services.arsenal) services.arsenal->DeleteWeapon(weapons[slots[i]]);
        weapons[slots[i]] = nullptr;
        if (!services.arsenal) continue;
        // An empty name (a type without a secondary weapon) names no weapon.
        MountedWeapon* weapon =
            names[i].empty() ? nullptr : services.arsenal->CreateWeapon(NameToId(names[i]));
        // Shots of this type accept the player and type 7 props but no enemies, so enemies do not
        // hit each other with them.
        if (weapon) services.arsenal->SetShotCollisionType(weapon, COLLISION_TYPE_ENEMY_SHOT);
        weapons[slots[i]] = weapon;
    }
    SetMountOffsets();
}

// Adds the rotation to the present one rather than replacing it. All three matrices turn alike,
// which keeps the body, its model and the aim in step.
void Enemy::SetOrientation(const Matrix33& rotation)
{
    Matrix44 world = modelInstance.world;
    SetRotationOf(world, RotationOf(world) * rotation);
    modelInstance.SetWorld(world);
    SetRotationOf(matrix, RotationOf(matrix) * rotation);
    SetRotationOf(weaponMatrix, RotationOf(weaponMatrix) * rotation);
}

void Enemy::UpdateWeapons(float dt)
{
    // The local offset comes first in the product, so the muzzles follow the weapon's aim and not
    // the hull.
    worldMounts[0] = localMounts[0] * weaponMatrix;
    worldMounts[1] = localMounts[1] * weaponMatrix;
    if (MountedWeapon* primary = GetWeapon(primaryIndex)) primary->Update(dt);
    if (MountedWeapon* secondary = GetWeapon(secondaryIndex)) secondary->Update(dt);
}

void Enemy::Shoot(float dt)
{
    UpdateWeapons(dt);
    MountedWeapon* primary = GetWeapon(primaryIndex);
    if (!primary || !services.arsenal) return;
    ShipArsenal& arsenal = *services.arsenal;
    // A burst once begun is finished even if the player has left the range or the enemy is no
    // longer engaged.
    bool fire = arsenal.BurstPending(primary);
    if (!fire && engaged) {
        const Vector3 toPlayer = playerPosition - modelInstance.position;
        const bool inRange = fireRange * fireRange > toPlayer.Dot(toPlayer);
        const Vector3 aim = (playerPosition - position).GetNormalized();
        // A positive dot product means the player is less than 90 degrees off the nose.
        fire = inRange && Forward().Dot(aim) > 0.0f;
    }
    if (!fire) return;
    arsenal.SetShotCollisionType(primary, COLLISION_TYPE_ENEMY_SHOT);
    // The next firing comes half to a whole fire rate later. Only once the weapon has
    // restarted its cooldown, though: a burst weapon also answers true while it waits for
    // its first burst shot, and cutting its cooldown then would hold the burst back.
    const float fireRate = arsenal.GetFireRate(primary);
    // With a fire rate of 2 s, a draw of 0.5 starts the timer at 0.5 and leaves 1.5 s to wait.
    if (arsenal.FireSingle(primary, worldMounts[0]) && !arsenal.BurstPending(primary) &&
        arsenal.GetCooldownTimer(primary) < fireRate)
        arsenal.SetCooldownTimer(primary, Random::Fraction() * fireRate * 0.5f);
}

void Enemy::CollideWithProjectile(Projectile* projectile)
{
    const ProjectileData* data = projectile->GetData();
    // A projectile without data does no damage but still counts as a hit below. Update notices
    // spent health, not this method.
    ApplyDamage(data ? static_cast<float>(data->damage) : 0.0f);
    recentlyHit = true;
    // Each hit restarts the memory, so steady fire keeps recentlyHit set.
    hitElapsed = 0.0f;
    const Matrix44& at = projectile->GetMatrix();
    ParticleEmitter* hit = GetEmitter(kEffectHit);
    // Covers a hit effect that was set up but whose handle yields no emitter now: another is
    // acquired and started from the stored description. A kind that was never set stays without
    // effect.
    if (!hit && emitters.count(kEffectHit) && services.particles) {
        auto description = effectDescriptions.find(kEffectHit);
        if (description != effectDescriptions.end() && (hit = services.particles->Acquire(false))) {
            hit->Start(description->second);
            SetEmitter(kEffectHit, hit);
        }
    }
    if (hit) SwitchOn(hit, at);
    PlayAt(kSoundHit, TranslationOf(at));
    BounceSelf(projectile);
    Send(Message(MSG_PLAYER_HIT_TARGET));
}

void Enemy::StartDying()
{
    if (ParticleEmitter* first = GetEmitter(kEffectFirstExplosion)) SwitchOn(first, matrix);
    // Drops the handle without releasing the emitter, so the explosion is left to play. The death
    // trail keeps its handle, since Update moves it and OnDeath releases it.
    emitters.erase(kEffectFirstExplosion);
    PlayAt(kSoundFirstExplosion, position);
    if (ParticleEmitter* deathTrail = GetEmitter(kEffectDeathTrail)) deathTrail->SetActive(true);
}

void Enemy::OnDeath()
{
    Entity::OnDeath();
    for (Projectile* missile : incomingMissiles) {
        // Missiles that have since turned to another target keep it.
        if (missile && missile->GetTarget() == this) missile->SetTarget(nullptr);
    }
    // The shots no longer point here, so they will not take themselves off the list.
    incomingMissiles.count = 0;
    spinAxesPending = true;
    if (ParticleEmitter* last = GetEmitter(kEffectLastExplosion)) SwitchOn(last, matrix);
    emitters.erase(kEffectLastExplosion);
    PlayAt(kSoundLastExplosion, position);
    ReleaseEmitter(kEffectDeathTrail);
    ReleaseEmitter(kEffectHit);
    if (dropId != -1 && drop) {
        // Placed before the activation is sent, so the drop appears where the enemy died.
        drop->SetMatrix(matrix);
        Send(Message(MSG_ACTIVATE, dropId));
    }
    ReleaseEmitter(kEffectSpawn);
    if (engaged) Send(Message(MSG_ENGAGED_ENEMY_DIED));
    if (SoundEffectInstance* movement = GetSound(kSoundMovement)) {
        if (services.sound) services.sound->StopSound(movement);
    }
    ReleaseSounds();
    if (trail) trail->emitting = false;
}

// Uses the spawn emitter up: its handle is dropped after the first call, and a later call only
// plays the sound.
void Enemy::StartSpawnEffects()
{
    if (ParticleEmitter* spawn = GetEmitter(kEffectSpawn)) SwitchOn(spawn, matrix);
    emitters.erase(kEffectSpawn);
    PlayAt(kSoundSpawn, position);
}

// Null both for a kind that was never set and for a handle that has no emitter to give, so callers
// test the result.
ParticleEmitter* Enemy::GetEmitter(int kind) const
{
    auto found = emitters.find(kind);
    return found == emitters.end() ? nullptr : found->second.Get();
}

void Enemy::SetEffectDescription(int kind, const ParticleEmitterDescription* description)
{
    effectDescriptions[kind] = description;
}

void Enemy::SetEmitter(int kind, ParticleEmitter* emitter)
{
    emitters[kind] = ParticleEmitterHandle(emitter);
}

SoundEffectInstance* Enemy::GetSound(int kind) const
{
    auto found = sounds.find(kind);
    return found == sounds.end() ? nullptr : found->second;
}

// Takes charge of the instance, which ReleaseSounds gives back later. The one it replaces is
// released unless it is the same, and null empties the slot.
void Enemy::SetSound(int kind, SoundEffectInstance* instance)
{
    auto found = sounds.find(kind);
    if (found != sounds.end() && found->second != instance && services.sound)
        services.sound->ReleaseSound(found->second);
    if (instance)
        sounds[kind] = instance;
    else
        sounds.erase(kind);
}

void Enemy::SwitchOn(ParticleEmitter* emitter, const Matrix44& at)
{
    emitter->attachment = at;
    emitter->SetActive(true);
}

// Sets the place before playing; a kind without a sound is silently skipped.
void Enemy::PlayAt(int soundKind, const Vector3& at)
{
    if (SoundEffectInstance* instance = GetSound(soundKind)) {
        instance->position = at;
        instance->Play();
    }
}

// Gives the emitter back to the particle manager, unlike a plain erase, which only forgets it.
void Enemy::ReleaseEmitter(int kind)
{
    auto found = emitters.find(kind);
    if (found == emitters.end()) return;
    if (services.particles) services.particles->Release(found->second);
    emitters.erase(found);
}
