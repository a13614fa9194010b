// The player's ship: set-up from the player file, the per-frame update, the messages it
// answers, the flight model with its view effects, weapons, lock-on, damage, EMP and solar
// flares, and the save record.
#include "objects/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "objects/PickUp.h"
#include "objects/Projectile.h"
#include "objects/ProjectileData.h"
#include "objects/Prop.h"
#include "objects/ShipStat.h"
#include "objects/TriggerSpot.h"
#include "objects/Weapon.h"
#include "objects/WeaponData.h"
#include "objects/WeaponsDirectory.h"
#include "render/Camera.h"
#include "render/FrameRenderer.h"
#include "render/Light.h"
#include "render/ParticleEmitter.h"
#include "render/ParticleManager.h"
#include "shell/ClientSize.h"
#include "shell/Input.h"
#include "shell/NameId.h"
#include "shell/SoundEffectInstance.h"
#include "shell/SoundEngine.h"
#include "shell/XMLReader.h"

namespace {

// What the player asks of a weapon's shared record and of its lock state.
WeaponData& DataOf(Weapon* weapon)
{
    return *weapon->GetData();
}
// Hands out the weapon's own list by reference, so setting its count to 0 in LockOn or
// ClearLockTargets empties the weapon's locks directly.
GrowingArray<Entity*>& LocksOf(Weapon* weapon)
{
    return weapon->GetLockTargets();
}
float& LockTimeOf(Weapon* weapon)
{
    return weapon->GetLockTimer();
}

constexpr int kKeyW = 17, kKeyS = 31, kKeyA = 30, kKeyD = 32;
constexpr int kKeyLeftShift = 42, kKeySpace = 57, kKeyE = 18, kKeyQ = 16;
constexpr int kKey1 = 2, kKey2 = 3, kKeyLeftControl = 29;

// 0 for a zero divisor, so that a player file without speeds gives a ship that stays put
// instead of one that flies on infinities.
float SafeDivide(float a, float b)
{
    return b != 0.0f ? a / b : 0.0f;
}

// The rows of a rotation are the ship's own axes in world space: row 0 points right, row 1 up and
// row 2 forward, as Move uses them.
Vector3 Row(const Matrix33& m, int r)
{
    return Vector3(m(r, 0), m(r, 1), m(r, 2));
}

}  // namespace

Player::Player(Model* model, const PlayerServices& playerServices)
    : Ship(model), services(playerServices), input(playerServices.input)
{
    yawSamples.Init(5);
    defaultWeaponIds.Init(2);
    record.kind = ENTITY_KIND_PLAYER;
}

// The player owns its weapons, shield and light and deletes them here, while sounds and emitters
// go back to the services that made them. Those services must therefore outlive the player.
Player::~Player()
{
    DeleteWeapons();
    delete shield;
    shield = nullptr;
    ReleaseSound(lockSound);
    ReleaseSound(empSound);
    ReleaseSound(engineSound);
    ReleaseSound(boostSound);
    ReleaseSound(dodgeSound);
    ReleaseSound(dodgeFailSound);
    ReleaseEmitters();
    delete light;
    light = nullptr;
}

// Does nothing on purpose of the class's ownership: everything the player holds is given up in the
// destructor.
void Player::Release() {}

// The handles are reset even without a particle manager, so nothing later reaches an emitter
// through them.
void Player::ReleaseEmitters()
{
    if (services.particles) {
        services.particles->Release(engineEmitter);
        services.particles->Release(empEmitter);
    }
    engineEmitter.Reset();
    empEmitter.Reset();
}

ModelInstance* Player::GetModelInstance()
{
    return nullptr;
}

SoundEffectInstance* Player::CreateSound(const std::string& name)
{
    return services.sound ? services.sound->CreateSoundEffect(NameToId(name)) : nullptr;
}

// Takes the pointer by reference and nulls it, so the Load functions can call it before each new
// sound and the destructor once more without releasing an instance twice.
void Player::ReleaseSound(SoundEffectInstance*& instance)
{
    if (instance && services.sound) services.sound->ReleaseSound(instance);
    instance = nullptr;
}

void Player::SendAction(PlayerAction action)
{
    Send(Message(MSG_PLAYER_ACTION, static_cast<int>(action)));
}

Weapon* Player::GetWeaponInSlot(int slot) const
{
    // Every slot of the player holds a weapon it made itself.
    return static_cast<Weapon*>(GetWeapon(slot));
}

// Every slot is emptied as its weapon is deleted, because the rest of the class tells a usable
// slot from an empty one by testing for null.
void Player::DeleteWeapons()
{
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        delete static_cast<Weapon*>(GetWeapon(slot));
        SetWeapon(slot, nullptr);
    }
}

// ---------------------------------------------------------------------------------------
// Set-up

void Player::Load()
{
    XMLReader root;
    root.Open("Assets\\Root.xml");
    const std::string path = root.HasCurrentElement() ? root.ReadChildText("Player") : std::string();
    if (path.empty()) std::fprintf(stderr, "Player: Assets\\Root.xml names no player file\n");
    LoadFromFile(path);
}

void Player::ReadMovement(XMLReader& reader)
{
    Movement m;
    m.acceleration = reader.GetFloat("acceleration");
    m.boost = reader.GetFloat("boost");
    m.boostAcceleration = reader.GetFloat("boostAcceleration");
    m.boostSlowDown = reader.GetFloat("boostSlowDown");
    m.boostDelay = reader.GetFloat("boostDelay");
    m.brakeSpeed = reader.GetFloat("brakeSpeed");
    m.sideSpeed = reader.GetFloat("sideSpeed");
    m.sideAcceleration = reader.GetFloat("sideAcceleration");
    turnSpeed = reader.GetFloat("turnSpeed");
    m.turnSpeedBoostModifier = reader.GetFloat("turnSpeedBoostModifier");
    m.rollSpeed = reader.GetFloat("rollSpeed");
    m.rollAcceleration = reader.GetFloat("rollAcceleration");
    m.rollCollisionReduction = reader.GetFloat("rollCollisionReduction");
    m.maxForwardSpeed = reader.GetFloat("maxForwardSpeed");
    m.maxReverseSpeed = reader.GetFloat("maxReverseSpeed");
    m.backAcceleration = reader.GetFloat("backAcceleration");
    m.dodgeCooldown = reader.GetFloat("dodgeCD");
    m.dodgeSpeed = reader.GetFloat("dodgeSpeed");
    m.dodgeDuration = reader.GetFloat("dodgeDuration");
    // The squares let the per-frame code compare speeds without a square root, and the reciprocals
    // replace divisions. A maxForwardSpeed of 50 gives 2500 and 0.02; a speed of 0 gives a
    // reciprocal of 0 through SafeDivide.
    m.maxForwardSpeedSquared = m.maxForwardSpeed * m.maxForwardSpeed;
    m.maxForwardSpeedReciprocal = SafeDivide(1.0f, m.maxForwardSpeed);
    m.boostSquared = m.boost * m.boost;
    m.boostReciprocal = SafeDivide(1.0f, m.boost);
    m.maxReverseSpeedSquared = m.maxReverseSpeed * m.maxReverseSpeed;
    m.sideSpeedSquared = m.sideSpeed * m.sideSpeed;
    if (m.boost == 0.0f || m.maxForwardSpeed == 0.0f || m.boost == m.maxForwardSpeed)
        std::fprintf(stderr,
                     "Player: the Movement element needs boost and maxForwardSpeed, not 0 and not equal; "
                     "the view effects that depend on them stay at their minimum\n");
    // Keeps the speed from the file apart from the one in use, since a sensitivity message
    // multiplies this base value.
    baseTurnSpeed = turnSpeed;
    move = m;
}

void Player::LoadFromFile(const std::string& path)
{
    input = services.input;
    ReleaseSound(lockSound);
    ReleaseSound(empSound);
    lockSound = CreateSound("LockSound");
    empSound = CreateSound("EMPBlast");
    XMLReader reader;
    reader.Open(path);
    // An unreadable file ends the set-up here. The input and the two sounds above are already
    // renewed, while movement, weapons, shield and the rest stay as they were.
    if (!reader.HasCurrentElement()) {
        std::fprintf(stderr, "Player: cannot read the player file \"%s\"\n", path.c_str());
        return;
    }
    // Movement, Health, Collission and Weapons follow one another among the root's children.
    const bool hasMovement = reader.GoToChild("Movement");
    if (hasMovement)
        ReadMovement(reader);
    else
        std::fprintf(stderr, "Player: \"%s\" has no Movement element\n", path.c_str());

    // With Movement found, the reader stands on it and Health is sought among its following
    // siblings; without it, the search has to start from the root's children.
    const bool hasHealth = hasMovement ? reader.GoToNextSibling("Health") : reader.GoToChild("Health");
    float max = hasHealth ? reader.GetFloat("max") : 0.0f;
    SetMaxHealth(max);
    baseMaxHealth = max;
    currentAcceleration = move.acceleration;
    currentBackAcceleration = move.backAcceleration;
    currentSideAcceleration = move.sideAcceleration;

    // The chain goes on from element to element, so without Health the collision radius becomes 0
    // and no weapons are read, and without Collission there are no weapons either.
    const bool hasCollision = hasHealth && reader.GoToNextSibling("Collission");
    baseCollisionRadius = hasCollision ? reader.GetFloat("radius") : 0.0f;
    collisionObject.SetRadius(baseCollisionRadius);
    collisionObject.SetType(COLLISION_TYPE_PLAYER);

    DeleteWeapons();
    if (hasCollision && reader.GoToNextSibling("Weapons")) {
        int slot = 0;
        if (reader.GoToChild("Weapon")) {
            do {
                const std::string name = reader.GetString("name");
                if (slot >= kWeaponSlots) {
                    std::fprintf(stderr, "Player: more than %d weapons, \"%s\" is left out\n", kWeaponSlots,
                                 name.c_str());
                    continue;
                }
                Weapon* weapon = CreateWeapon(NameToId(name));
                if (!weapon) {
                    std::fprintf(stderr, "Player: unknown weapon \"%s\" is left out\n", name.c_str());
                    continue;
                }
                // The slot number advances only for a weapon that was really made, so the slots
                // fill without gaps. For a known, an unknown and another known name, the two
                // weapons land in slots 0 and 1.
                SetWeapon(slot++, weapon);
            } while (reader.GoToNextSibling("Weapon"));
            reader.GoToParent();
        }
    }
    // Ends the chain of siblings. The elements from here on are optional: each is looked up as a
    // child, and the reader returns to the parent after reading it.
    reader.GoToStart();

    delete shield;
    shield = nullptr;
    if (reader.GoToChild("Shield")) {
        shield = new ShipStat();
        shield->Load(reader);
        reader.GoToParent();
    }

    ReleaseEmitters();
    if (services.particles) {
        const std::string engineName = reader.ReadChildAttribute("ParticleEmitter", "name");
        const std::string empName = reader.ReadChildAttribute("EMPEmitter", "name");
        if (!engineName.empty())
            if (auto* description = services.particles->FindDescription(NameToId(engineName)))
                engineEmitter = ParticleEmitterHandle(services.particles->Spawn(description, true));
        if (!empName.empty())
            if (auto* description = services.particles->FindDescription(NameToId(empName)))
                empEmitter = ParticleEmitterHandle(services.particles->Spawn(description, true));
    }

    // This value does not come from the Shield element; it starts at 100 on each load, and
    // RestoreFromRecord replaces it with the saved maximum.
    maxShieldValue = 100.0f;

    ReleaseSound(dodgeSound);
    ReleaseSound(dodgeFailSound);
    if (reader.GoToChild("Dodge")) {
        if (reader.HasAttribute("sound")) dodgeSound = CreateSound(reader.GetString("sound"));
        if (reader.HasAttribute("failSound")) dodgeFailSound = CreateSound(reader.GetString("failSound"));
        reader.GoToParent();
    }

    for (int type :
         {MSG_PICK_UP_COLLECTED, MSG_SHIELD_FROM_FLARE, MSG_UNSHIELD_FROM_FLARE, MSG_SOLAR_FLARE_STRIKES,
          MSG_INACTIVATE_SOLAR_FLARE, MSG_SET_INVERT_Y, MSG_SET_SENSITIVITY})
        Subscribe(type);

    SetMountOffsets();

    defaultWeaponIds.count = 0;
    saveRecord.weaponIds.count = 0;
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        Weapon* weapon = GetWeaponInSlot(slot);
        if (!weapon) continue;
        defaultWeaponIds.Add(weapon->GetId());
        saveRecord.weaponIds.Add(weapon->GetId());
        // Weapon type 0 counts as primary, anything else as secondary, and the last slot of each
        // sort wins. Types 0, 1, 0 in slots 0 to 2 give a primary index of 2 and a secondary index
        // of 1. These go to the save record, not to the indices in use.
        if (weapon->GetWeaponType() != 0)
            saveRecord.secondaryIndex = slot;
        else
            saveRecord.primaryIndex = slot;
    }

    // The light is made once and used again by later loads; its colour, range and position are set
    // each time.
    if (!light) light = new Light(Light::kPoint);
    light->SetColour(Vector4(0.7f, 0.7f, 0.7f, 1.0f));
    light->SetRange(100.0f);
    light->SetPosition(position);

    LoadEffects(reader);
}

void Player::LoadEffects(XMLReader& reader)
{
    // These values hold when the file has no FOV element. Normal and maximum are then equal, so
    // the slope below is 0 and the view angle stays at 90 degrees.
    normalFov = maxFov = 90.0f;
    fovDelta = 0.0f;
    if (reader.GoToChild("FOV")) {
        normalFov = reader.GetFloat("normalFOV");
        maxFov = reader.GetFloat("maxFOV");
        fovDelta = reader.GetFloat("FOVdelta");
        reader.GoToParent();
    }
    fov = targetFov = normalFov;
    // The view widens with the square of the speed and reaches maxFov at boost speed. From 90 to
    // 110 degrees with a boost of 100, the slope is 20 / 10000 = 0.002, so a speed of 50 adds 5
    // degrees.
    fovSlope = SafeDivide(maxFov - normalFov, move.boostSquared);

    // Blur and boost sound start at the top normal speed, not at rest. With speeds of 60 and 100
    // the range is 10000 - 3600 = 6400; blur from 0.2 to 1.0 then has a slope of 0.000125, and a
    // speed of 80 gives 0.2 + 2800 * 0.000125 = 0.55.
    const float boostRange = move.boostSquared - move.maxForwardSpeedSquared;
    radialBlurMinimum = radialBlurSlope = 0.0f;
    if (reader.GoToChild("RadialBlur")) {
        radialBlurMinimum = reader.GetFloat("minStrength");
        radialBlurSlope = SafeDivide(reader.GetFloat("maxStrength") - radialBlurMinimum, boostRange);
        reader.GoToParent();
    }

    ReleaseSound(engineSound);
    if (reader.GoToChild("EngineSound")) {
        engineSound = CreateSound(reader.GetString("id"));
        engineVolumeMinimum = reader.GetFloat("minVolume");
        // The engine is heard from standstill on, so its slopes divide by the full squared boost
        // speed, unlike those of the boost sound.
        engineVolumeSlope = SafeDivide(reader.GetFloat("maxVolume") - engineVolumeMinimum, move.boostSquared);
        enginePitchMinimum = reader.GetFloat("minPitch");
        enginePitchSlope = SafeDivide(reader.GetFloat("maxPitch") - enginePitchMinimum, move.boostSquared);
        reader.GoToParent();
    }
    ReleaseSound(boostSound);
    if (reader.GoToChild("BoostSound")) {
        boostSound = CreateSound(reader.GetString("id"));
        boostVolumeMinimum = reader.GetFloat("minVolume");
        boostVolumeSlope = SafeDivide(reader.GetFloat("maxVolume") - boostVolumeMinimum, boostRange);
        boostPitchMinimum = reader.GetFloat("minPitch");
        boostPitchSlope = SafeDivide(reader.GetFloat("maxPitch") - boostPitchMinimum, boostRange);
        reader.GoToParent();
    }
}

void Player::InitFromSpawnRecord(EntityData& spawn)
{
    VisibleEntity::InitFromSpawnRecord(spawn);
    // Runs after the base class has taken over the record, so a spawned player starts with full
    // shield and health.
    if (shield) shield->current = shield->max;
    health = maxHealth;
}

// ---------------------------------------------------------------------------------------
// The frame

bool Player::Update(float dt)
{
    // A dead player does nothing more: the engine sound is stopped and the false answer reports
    // the end. Damage taken later in a frame lets that frame finish and is noticed here at the
    // next one.
    if (health <= 0.0f) {
        if (engineSound && services.sound) services.sound->StopSound(engineSound);
        return false;
    }
    if (inFlare) ApplyFlareDamage(dt);
    if (shield) shield->Update(dt);
    Move(dt);
    Shoot(dt);
    UpdateViewEffects(dt);
    // Comes after Move and the view effects, so that the camera, the light and the engine emitter
    // take this frame's place and not the last one's.
    PlaceViewAndEngine();
    UpdateEmp(dt);
    return true;
}

void Player::SetPosition(const Vector4& newPosition)
{
    // A ship that is put somewhere from outside takes its camera, light and engine emitter along
    // at once, without waiting for the next Update.
    Ship::SetPosition(newPosition);
    PlaceViewAndEngine();
}

void Player::PlaceViewAndEngine()
{
    if (camera) {
        // The camera gets the matrix with the banking turn, while the engine emitter below follows
        // the plain flight matrix.
        camera->world = GetRenderMatrix();
        camera->position = Vector3(camera->world(3, 0), camera->world(3, 1), camera->world(3, 2));
    }
    if (light) {
        light->UpdateDirection();
        light->SetPosition(position);
    }
    if (ParticleEmitter* emitter = engineEmitter.Get()) emitter->attachment = matrix;
}

void Player::StopEngineEffects()
{
    if (services.sound) {
        if (engineSound) services.sound->StopSound(engineSound);
        if (boostSound) services.sound->StopSound(boostSound);
    }
    // The view angle jumps straight to normal here, whereas UpdateViewEffects approaches its
    // target step by step.
    fov = targetFov = normalFov;
}

void Player::Notify(Message message)
{
    switch (message.type) {
        case MSG_PICK_UP_COLLECTED: {
            const float amount = message.GetFloatData();
            // The value is the pick-up type: 0 health, 2 resources, 3 shield. Ammunition, type 1,
            // changes nothing in this method. Health stops at its maximum: 90 plus 25 with a
            // maximum of 100 gives 100.
            if (message.value == 0) {
                health += amount;
                if (health > maxHealth) health = maxHealth;
            } else if (message.value == 2) {
                resources += amount;
            } else if (message.value == 3 && shield) {
                shield->current += amount;
            }
            break;
        }
        case MSG_SET_INVERT_Y:
            invertY = message.value == 1;
            break;
        case MSG_SET_SENSITIVITY:
            // Multiplying the base speed keeps repeated messages from building on each other: with
            // a base of 2, a factor of 0.5 gives 1, and a later factor of 1.5 gives 3.
            turnSpeed = baseTurnSpeed * message.GetFloatData();
            break;
        case MSG_SHIELD_FROM_FLARE:
            // Shelter and flare are two separate flags, so they may change in either order;
            // ApplyFlareDamage and the boost shake look at both together.
            sheltered = true;
            break;
        case MSG_UNSHIELD_FROM_FLARE:
            sheltered = false;
            break;
        case MSG_INACTIVATE_SOLAR_FLARE:
            inFlare = false;
            break;
        case MSG_SOLAR_FLARE_STRIKES:
            flareDamagePerSecond = message.GetFloatData();
            inFlare = true;
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------
// Save record

void Player::FillSaveRecord()
{
    saveRecord.maxHealth = maxHealth;
    saveRecord.resources = resources;
    saveRecord.maxShield = shield ? shield->max : 0.0f;
    saveRecord.currentShield = shield ? shield->current : 0.0f;
    saveRecord.primaryIndex = primaryIndex;
    saveRecord.secondaryIndex = secondaryIndex;
    // The ids are packed and an empty slot leaves no mark, while the two indices above are slot
    // numbers. They fit together on restoring as long as the slots are filled from 0 without gaps.
    saveRecord.weaponIds.count = 0;
    for (int slot = 0; slot < kWeaponSlots; ++slot)
        if (Weapon* weapon = GetWeaponInSlot(slot)) saveRecord.weaponIds.Add(weapon->GetId());
}

void Player::RestoreFromRecord(const PlayerSaveData& saved)
{
    // A maximum health of -1 marks a record that holds no saved state. The player then keeps what
    // it has, and only its own save record is refreshed.
    if (saved.maxHealth != -1.0f) {
        if (shield) {
            shield->current = saved.currentShield;
            shield->max = saved.maxShield;
        }
        // The shield bonuses add onto this value; it must go back with the shield.
        maxShieldValue = saved.maxShield;
        SetMaxHealth(saved.maxHealth);
        baseMaxHealth = saved.maxHealth;
        resources = saved.resources;
        primaryIndex = saved.primaryIndex;
        secondaryIndex = saved.secondaryIndex;
        // The record may be our own save record: copy the ids before the slots change.
        const GrowingArray<int> ids = saved.weaponIds.count > 0 ? saved.weaponIds : defaultWeaponIds;
        DeleteWeapons();
        int slot = 0;
        for (int i = 0; i < ids.count && slot < kWeaponSlots; ++i)
            if (Weapon* weapon = CreateWeapon(ids[i])) SetWeapon(slot++, weapon);
        // Current health is not taken from the record: a restored player starts at full health,
        // although its shield returns at the saved level.
        health = maxHealth;
    }
    FillSaveRecord();
}

// ---------------------------------------------------------------------------------------
// Flight

Matrix33 Player::AxisRotation(const Vector3& axis, float angle)
{
    // Builds the rotation about any axis from its unit vector, so the caller's axis need not have
    // length 1. For the z axis and a quarter turn, c is 0 and s is 1, which gives r(0, 1) = -1 and
    // r(1, 0) = 1.
    const Vector3 f = axis.GetNormalized();
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    const float x = f.x, y = f.y, z = f.z;
    Matrix33 r;
    r(0, 0) = c + t * x * x;
    r(0, 1) = t * x * y - s * z;
    r(0, 2) = t * x * z + s * y;
    r(1, 0) = t * x * y + s * z;
    r(1, 1) = c + t * y * y;
    r(1, 2) = t * y * z - s * x;
    r(2, 0) = t * x * z - s * y;
    r(2, 1) = t * y * z + s * x;
    r(2, 2) = c + t * z * z;
    return r;
}

// Multiplying from the left turns the ship about its own axes, since those are the matrix rows.
// Yaw and pitch come from the fields Move has just set. Move applies the same turns to the
// unshaken rotation, so steering during a shake is not lost when the shake ends.
Matrix33 Player::Steer(const Matrix33& rotation, float rollAngle) const
{
    Matrix33 r = rotation;
    if (mouseX != 0.0f) r = Matrix33::CreateRotateAroundY(yaw) * r;
    if (mouseY != 0.0f) r = Matrix33::CreateRotateAroundX(pitch) * r;
    if (rollRate != 0.0f) r = Matrix33::CreateRotateAroundZ(rollAngle) * r;
    return r;
}

void Player::Move(float dt)
{
    // The step uses the velocity left by the previous frame; this frame's thrust is collected in a
    // and joins the velocity near the end, once the ship has turned.
    position = position + velocity * dt;
    matrix(3, 0) = position.x;
    matrix(3, 1) = position.y;
    matrix(3, 2) = position.z;

    Matrix33 rotation = matrix.ToMatrix33();
    const Vector3 right = Row(rotation, 0), up = Row(rotation, 1), forward = Row(rotation, 2);
    // The velocity split along the ship's axes. The thrust limits are tested on these parts, so
    // sideways speed does not use up the forward limit.
    const Vector3 local(velocity.Dot(right), velocity.Dot(up), velocity.Dot(forward));
    Vector3 a;

    if (input && input->IsKeyDown(kKeyW)) {
        SendAction(PlayerAction::Forward);
        // Time at top speed, which the boost needs, grows only while W is held and the forward
        // limit is reached. Letting go of W sets it back to 0.
        if (move.maxForwardSpeed > local.z)
            a.z = currentAcceleration * dt;
        else
            timeAtTopSpeed += dt;
    } else {
        timeAtTopSpeed = 0.0f;
    }
    if (input && input->IsKeyDown(kKeyS) && move.maxReverseSpeed > -local.z)
        a.z -= currentBackAcceleration * dt;
    if (input && input->IsKeyDown(kKeyA)) {
        if (local.x > -move.sideSpeed) a.x = -currentSideAcceleration * dt;
        SendAction(PlayerAction::Turn);
    }
    // Adds to what A has set, so with both keys held and neither limit reached the two thrusts
    // cancel out.
    if (input && input->IsKeyDown(kKeyD)) {
        if (move.sideSpeed > local.x) a.x += currentSideAcceleration * dt;
        SendAction(PlayerAction::Turn);
    }

    Dodge(dt);

    // A boost starts only above the normal top speed and after boostDelay seconds there. It ends
    // once the key is up and the forward speed has fallen below 1.1 times the top speed, for
    // example below 55 with a limit of 50, so the state does not flicker around the limit.
    if (input && input->IsKeyDown(kKeyLeftShift)) {
        if (local.z > move.maxForwardSpeed) {
            SendAction(PlayerAction::Boost);
            if (timeAtTopSpeed > move.boostDelay) {
                if (move.boost > local.z) a.z += move.boostAcceleration * dt;
                boosting = true;
            }
        }
    } else if (local.z < 1.1f * move.maxForwardSpeed) {
        boosting = false;
    }

    const float speedSquared = velocity.Dot(velocity);
    if (boosting) {
        // The shake grows with the squared speed up to 0.3 at boost speed; at half of it the
        // amplitude is 0.3 * 0.25 = 0.075. It is held back in a flare without shelter.
        if ((sheltered || !inFlare) && !shaking)
            StartShake(SafeDivide(0.3f * speedSquared, move.boostSquared), 4);
    }
    // Drag takes a share of the velocity and leaves its direction alone. With a boostSlowDown of
    // 30, a top speed of 60 and a dt of 0.1 the share is 0.05, so a speed of 80 loses 4.
    if (boosting || speedSquared > move.maxForwardSpeedSquared)
        velocity = velocity - velocity * (move.boostSlowDown * dt * move.maxForwardSpeedReciprocal);

    if (input && input->IsKeyDown(kKeySpace)) {
        SendAction(PlayerAction::Brake);
        // Measured again because the drag above may have changed the velocity. The test for more
        // than 1 also keeps the division by the length away from zero.
        const float vv = velocity.Dot(velocity);
        if (vv > 1.0f) {
            const Vector3 b = velocity * (move.brakeSpeed * dt / std::sqrt(vv));
            // The braking step has the length brakeSpeed * dt. When that exceeds the speed left,
            // the ship stops dead; subtracting it would send the ship backwards.
            if (b.Dot(b) > vv)
                velocity = Vector3();
            else
                velocity = velocity - b;
        }
    }

    mouseX = input ? input->motionX : 0.0f;
    mouseY = input ? input->motionY : 0.0f;
    const float k = boosting ? move.turnSpeedBoostModifier : 1.0f;
    // The turn follows the mouse motion directly and is not multiplied by dt, unlike the roll,
    // which is a rate per second.
    yaw = mouseX * turnSpeed * k;
    pitch = mouseY * turnSpeed * k;
    if (invertY) pitch = -pitch;

    if (input && input->IsKeyDown(kKeyE)) {
        if (rollRate < move.rollSpeed) rollRate += move.rollAcceleration * dt;
        // Without the key the roll runs down at the same rate at which it built up and is held at
        // 0, so it does not swing over to the other side. The Q branch below mirrors this.
        SendAction(PlayerAction::Roll);
    } else if (rollRate > 0.0f) {
        rollRate -= move.rollAcceleration * dt;
        if (rollRate < 0.0f) rollRate = 0.0f;
    }
    if (input && input->IsKeyDown(kKeyQ)) {
        if (rollRate > -move.rollSpeed) rollRate -= move.rollAcceleration * dt;
        SendAction(PlayerAction::Roll);
    } else if (rollRate < 0.0f) {
        rollRate += move.rollAcceleration * dt;
        if (rollRate > 0.0f) rollRate = 0.0f;
    }

    const float rollAngle = -rollRate * dt;
    rotation = Steer(rotation, rollAngle);
    // The smaller radius lasts while there is any roll rate, including the time it runs down after
    // the key is released. A radius of 4 with a reduction of 0.5 becomes 2.
    collisionObject.SetRadius(rollRate != 0.0f ? baseCollisionRadius * move.rollCollisionReduction
                                               : baseCollisionRadius);
    Entity::SetRotation(rotation);
    if (shaking) unshakenRotation = Steer(unshakenRotation, rollAngle);

    // Shake and banking come after steering and before the matrix is read again, so the thrust
    // below acts along the axes the ship ends the frame with.
    UpdateShake(dt);
    UpdateBanking(dt);

    const Matrix33 now = matrix.ToMatrix33();
    // The parts of a already contain dt, so they are added as changes of velocity without scaling
    // them again.
    velocity = velocity + Row(now, 0) * a.x + Row(now, 1) * a.y + Row(now, 2) * a.z;
    speed = velocity.Length();

    if (ParticleEmitter* emitter = engineEmitter.Get()) {
        const bool on = velocity.Dot(velocity) > 1.0f;
        emitter->SetActive(on);
        emitter->SetBatchFlag(on);
    }
}

// Counts the timers down, carries on a dodge in progress and starts a new one on a double tap. The
// dodge shifts the position and leaves the velocity alone, so it does not count against the speed
// limits.
void Player::Dodge(float dt)
{
    leftDodgeTimer -= dt;
    rightDodgeTimer -= dt;
    dodgeTimeLeft -= dt;
    if (dodgeTimeLeft < 0.0f)
        dodgeVelocity = Vector3();
    else
        position = position + dodgeVelocity * dt;

    // Both keys are asked every frame so that their taps are tracked while boosting too.
    const bool right = input && input->IsKeyDoubleTapped(kKeyD);
    const bool left = input && input->IsKeyDoubleTapped(kKeyA);
    if (boosting) return;
    const Vector3 r = Row(matrix.ToMatrix33(), 0);
    auto start = [&](float& timer, float sign) {
        // Each side has its own cooldown, so a dodge to the right does not hold up one to the
        // left. A tap during the cooldown plays the fail sound and changes nothing.
        if (timer < 0.0f) {
            SendAction(PlayerAction::Dodge);
            dodgeVelocity = r * (sign * move.dodgeSpeed);
            if (dodgeSound) dodgeSound->Play();
            dodgeTimeLeft = move.dodgeDuration;
            timer = move.dodgeCooldown;
        } else if (dodgeFailSound) {
            dodgeFailSound->Play();
        }
    };
    if (right) start(rightDodgeTimer, 1.0f);
    if (left) start(leftDodgeTimer, -1.0f);
}

void Player::StartShake(float amplitude, int swings)
{
    // A running shake is not disturbed. Until UpdateShake has taken up a request, though, a later
    // call in the same frame replaces its strength and its number of swings.
    if (shaking) return;
    shakeAmplitude = amplitude;
    shakeSwings = swings;
    swingCounter = 0;
    shakeRequested = true;
}

void Player::UpdateShake(float dt)
{
    if (shakeRequested && !shaking) {
        // The rotation is kept at the moment the shake begins, after this frame's steering; Move
        // steers this copy only from the next frame on, so no turn is applied twice.
        unshakenRotation = matrix.ToMatrix33();
        shaking = true;
        shakeRequested = false;
        shakePhase = shakeHalfPeriod * 0.5f;
    }
    if (!shaking) return;
    shakePhase += dt;
    if (shakePhase > shakeHalfPeriod) {
        shakeAmplitude = -shakeAmplitude;
        ++swingCounter;
        shakePhase = 0.0f;
        // The first and last swings last half as long as the others, so that the turns balance.
        // With 4 swings the signed lengths are +0.5, -1, +1, -1 and +0.5, which add up to 0.
        if (swingCounter == shakeSwings) shakePhase = shakeHalfPeriod * 0.5f;
    }
    Matrix33 r = matrix.ToMatrix33();
    r = r * AxisRotation(Row(r, 2), shakeAmplitude * dt);
    Entity::SetRotation(r);
    if (swingCounter > shakeSwings) {
        // Frame times do not divide the swings evenly, so a small roll may remain. Setting the
        // steered but unshaken rotation removes it.
        Entity::SetRotation(unshakenRotation);
        shaking = false;
        swingCounter = 0;
        shakePhase = shakeHalfPeriod * 0.5f;
    }
}

void Player::UpdateBanking(float dt)
{
    float sum = 0.0f;
    // No banking until six yaw samples are there. One sample is then dropped before the new one is
    // added, so the count stays at 6. At 60 frames a second the divisor is 1: six yaws of 0.05
    // give 6 * 0.05 * 0.2 = 0.06 radians.
    if (yawSamples.count >= 6) {
        // A frame time of 0 has no rate to bank by; the samples still rotate.
        if (dt > 0.0f)
            for (int i = 0; i < yawSamples.count; ++i) sum += yawSamples[i] * 0.2f / (dt * 60.0f);
        yawSamples[yawSampleSlot] = yawSamples[yawSamples.count - 1];
        --yawSamples.count;
        yawSampleSlot = (yawSampleSlot + 1) % 6;
    }
    yawSamples.Add(yaw);
    banking = false;
    if (sum == 0.0f) return;
    banking = true;
    // The tilt is kept apart from the flight matrix. GetRenderMatrix adds it for the view, so
    // steering and thrust do not feel it.
    bankingRotation = AxisRotation(GetMatrix().GetForward(), sum);
}

Matrix44 Player::GetRenderMatrix() const
{
    Matrix44 out = matrix;
    if (!banking) return out;
    // Only the three rotation rows are replaced; the position comes over with the copy of the
    // matrix.
    const Matrix33 r = matrix.ToMatrix33() * bankingRotation;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out(row, col) = r(row, col);
    return out;
}

void Player::UpdateViewEffects(float dt)
{
    const float s = velocity.Dot(velocity);
    const float aboveCruise = s - move.maxForwardSpeedSquared;
    if (boosting) {
        // With the slopes from LoadEffects, the effects are straight lines over the squared speed:
        // the view angle counts from rest, the blur and the boost sound from the normal top speed.
        targetFov = fovSlope * s + normalFov;
        if (services.frameRenderer)
            services.frameRenderer->radialBlurStrength = radialBlurSlope * aboveCruise + radialBlurMinimum;
        if (boostSound) {
            boostSound->Play();
            boostSound->pitch = boostPitchSlope * aboveCruise + boostPitchMinimum;
            boostSound->volume = boostVolumeSlope * aboveCruise + boostVolumeMinimum;
        }
    } else {
        if (boostSound && services.sound) services.sound->StopSound(boostSound);
        targetFov = normalFov;
        if (services.frameRenderer) services.frameRenderer->radialBlurStrength = 0.0f;
    }

    // fovDelta is in degrees per second, so a value of 60 and a dt of 0.05 move the angle by 3.
    // The tests after each step stop it exactly at the target instead of letting it swing around
    // it.
    const float step = fovDelta * dt;
    if (fov < targetFov) {
        fov += step;
        if (fov > targetFov) fov = targetFov;
    } else if (fov > targetFov) {
        fov -= step;
        if (fov < targetFov) fov = targetFov;
    }

    if (camera && services.clientSize)
        camera->SetPerspective(fov * 3.141592653589793f / 180.0f, services.clientSize->width,
                               services.clientSize->height);

    if (engineSound) {
        engineSound->Play();
        engineSound->pitch = enginePitchSlope * s + enginePitchMinimum;
        engineSound->volume = engineVolumeSlope * s + engineVolumeMinimum;
    }
}

// ---------------------------------------------------------------------------------------
// Combat

void Player::FireWeapon(Weapon* weapon, int button, int firstMount, PlayerAction action)
{
    WeaponData& data = DataOf(weapon);
    // Both button queries run every frame so that the release edge is always tracked.
    const bool held = input && input->IsButtonDown(static_cast<uint8_t>(button));
    const bool released = input && input->IsButtonReleased(static_cast<uint8_t>(button));
    // A homing weapon gathers locks while the button is held and fires on its release; other
    // weapons fire while it is held. A burst that has begun goes on without the button.
    const bool trigger = (data.homing ? released : held) || weapon->BurstPending();
    if (!trigger) return;
    // Set before firing so that the shots count as the player's. The record is shared, so the
    // value is written again each time.
    data.shotCollisionType = COLLISION_TYPE_PLAYER_SHOT;
    bool fired = false;
    if (data.firingType == 0)
        fired = weapon->FireSingle(worldMounts[firstMount]);
    else if (data.firingType == 1)
        fired = weapon->FireDual(worldMounts[firstMount], worldMounts[firstMount + 1]);
    if (fired) SendAction(action);
}

void Player::Shoot(float dt)
{
    UpdateWeapons(dt);
    // Weapons are switched before the triggers are read, so the newly chosen weapon can answer in
    // this same frame. The primary uses mounts 0 and 1, the secondary 2 and 3.
    ChangeWeapons();
    if (Weapon* primary = GetWeaponInSlot(primaryIndex))
        FireWeapon(primary, 0, 0, PlayerAction::ShootPrimary);
    if (Weapon* secondary = GetWeaponInSlot(secondaryIndex))
        FireWeapon(secondary, 1, 2, PlayerAction::ShootSecondary);
}

// Searches the slots after from, then wraps round from 0 up to wrapTo. If slots 0 and 2 hold the
// wanted type, a search from 2 finds 0. A wrapTo equal to from lets the search end on the current
// slot; from - 1 leaves it out.
int Player::FindWeaponSlot(int from, int weaponType, int wrapTo) const
{
    for (int slot = from + 1; slot < kWeaponSlots; ++slot)
        if (Weapon* weapon = GetWeaponInSlot(slot); weapon && weapon->GetWeaponType() == weaponType)
            return slot;
    for (int slot = 0; slot <= wrapTo && slot < kWeaponSlots; ++slot)
        if (Weapon* weapon = GetWeaponInSlot(slot); weapon && weapon->GetWeaponType() == weaponType)
            return slot;
    return -1;
}

void Player::ChangeWeapons()
{
    const bool primaryKey = input && input->IsKeyPressed(kKey1);
    const bool secondaryKey = input && input->IsKeyPressed(kKey2);
    // The lock target belongs to the weapon that took it; a weapon switched in that does not
    // home would never clear it again.
    if (primaryKey) {
        const int slot = FindWeaponSlot(primaryIndex, 0, primaryIndex);
        if (slot >= 0 && slot != primaryIndex) {
            primaryIndex = slot;
            primaryLockTarget = nullptr;
        }
        SendAction(PlayerAction::ChangePrimary);
    }
    if (secondaryKey) {
        const int slot = FindWeaponSlot(secondaryIndex, 1, secondaryIndex);
        if (slot >= 0 && slot != secondaryIndex) {
            secondaryIndex = slot;
            secondaryLockTarget = nullptr;
        }
        SendAction(PlayerAction::ChangeSecondary);
    }
}

// Clears the locks of every weapon carried, not just the two selected ones, so that a weapon
// switched in later brings no old targets with it.
void Player::ClearLockTargets()
{
    primaryLockTarget = nullptr;
    secondaryLockTarget = nullptr;
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        if (Weapon* weapon = GetWeaponInSlot(slot)) {
            LocksOf(weapon).count = 0;
            LockTimeOf(weapon) = 0.0f;
        }
    }
}

// Looks ahead without switching. The wrap stops one slot before the current one, so the answer is
// null when no other primary weapon is carried.
Weapon* Player::NextPrimaryWeapon() const
{
    const int slot = FindWeaponSlot(primaryIndex, 0, primaryIndex - 1);
    return slot >= 0 ? GetWeaponInSlot(slot) : nullptr;
}

Weapon* Player::NextSecondaryWeapon() const
{
    const int slot = FindWeaponSlot(secondaryIndex, 1, secondaryIndex - 1);
    return slot >= 0 ? GetWeaponInSlot(slot) : nullptr;
}

void Player::LockOn(Weapon* weapon, int button, Entity*& target, Entity* candidate, float dt)
{
    if (!weapon) return;
    WeaponData& data = DataOf(weapon);
    // While a burst is pending the locks are left alone, even with the button up, because the
    // burst still takes its targets from that list.
    if (!data.homing || weapon->BurstPending()) return;
    GrowingArray<Entity*>& locks = LocksOf(weapon);
    float& lockTime = LockTimeOf(weapon);
    if (input && input->IsButtonDown(static_cast<uint8_t>(button))) {
        lockTime += dt;
        target = candidate;
        if (candidate && locks.count < data.projectilesFired) lockSoundPending = true;
        // Lock time also runs without a candidate, so a target that comes into view after the wait
        // is locked at once. With a lockTimer of 0.5, holding on to a target then adds a lock each
        // time more than half a second has passed.
        if (lockTime > data.lockTimer && candidate) {
            if (lockSoundPending) {
                if (lockSound) lockSound->Play();
                lockSoundPending = false;
            }
            weapon->AddLockTarget(target);
            lockTime = 0.0f;
        }
    } else {
        target = nullptr;
        lockTime = 0.0f;
        // Letting go empties the list. On the frame of the release Shoot therefore has to come
        // before UpdateLockOn, or the homing weapon would find no targets.
        locks.count = 0;
    }
}

void Player::UpdateLockOn(Entity* candidate, float dt)
{
    Weapon* primary = GetWeaponInSlot(primaryIndex);
    Weapon* secondary = GetWeaponInSlot(secondaryIndex);
    LockOn(primary, 0, primaryLockTarget, candidate, dt);
    // The same weapon must not be handled twice: with only the first button held, the second call
    // would clear the locks the first has just gathered.
    if (secondary != primary) LockOn(secondary, 1, secondaryLockTarget, candidate, dt);
}

int Player::CountLocks(const Entity* target) const
{
    Weapon* primary = GetWeaponInSlot(primaryIndex);
    Weapon* secondary = GetWeaponInSlot(secondaryIndex);
    int locks = 0;
    auto count = [&](Weapon* weapon) {
        const GrowingArray<Entity*>& list = LocksOf(weapon);
        // A target may stand in the list several times, and each entry counts as one lock.
        for (int i = 0; i < list.count; ++i)
            if (list[i] == target) ++locks;
    };
    if (primary) count(primary);
    // One weapon in both slots holds its locks once.
    if (secondary && secondary != primary) count(secondary);
    return locks;
}

void Player::ReplaceWeapon(int newId, int replacedId, int slot)
{
    int target = -1;
    // A replacedId of -1 means that the slot argument decides. Otherwise the first slot with that
    // weapon id is taken, and without a match nothing changes.
    if (replacedId == -1) {
        target = slot;
    } else {
        for (int i = 0; i < kWeaponSlots && target < 0; ++i)
            if (Weapon* weapon = GetWeaponInSlot(i); weapon && weapon->GetId() == replacedId) target = i;
    }
    if (target < 0 || target >= kWeaponSlots) return;
    auto* old = static_cast<Weapon*>(GetWeapon(target));
    // The slot gets its new content before the old weapon is deleted, so it does not point at a
    // deleted weapon in between.
    SetWeapon(target, CreateWeapon(newId));
    delete old;
}

void Player::AddIncomingMissile(Projectile* missile)
{
    Ship::AddIncomingMissile(missile);
    Send(Message(MSG_MISSILE_WARNING));
}

void Player::CollideWithProjectile(Projectile* shot)
{
    // Shots of other types pass without effect, including missiles that EmpBlast has turned into
    // player shots.
    if (shot->GetCollisionObject()->GetType() != COLLISION_TYPE_ENEMY_SHOT) return;
    if (ProjectileData* data = shot->GetData()) ApplyDamage(static_cast<float>(data->damage));
    Bounce(shot);
    Send(Message(MSG_PLAYER_DAMAGED));
}

void Player::RamProp(Entity* prop)
{
    BounceAndSeparate(prop);
    // The lighter of the two masses counts: a speed of 50 with masses of 20 and 80 gives 50 * 20 *
    // 0.01 = 10. Above 30 the damage is cut off, and the same number serves as the strength of the
    // shake.
    float damage = speed * std::min(GetMass(), prop->GetMass()) * 0.01f;
    if (damage > 30.0f) damage = 30.0f;
    if (!shaking) StartShake(damage, 4);
    ApplyDamage(damage);
    Send(Message(MSG_PLAYER_DAMAGED));
}

void Player::TouchEntity(Entity* other)
{
    other->Touch(this);
}

void Player::CollideWithTriggerSpot(TriggerSpot* spot)
{
    TouchEntity(spot);
}

void Player::CollideWithPickUp(PickUp* pickUp)
{
    // PickUp::Collide leads here, and Touch then decides between a drift toward the player and the
    // collection.
    TouchEntity(pickUp);
}

void Player::CollideWithProp(Prop* prop)
{
    RamProp(prop);
}

void Player::UpdateEmp(float dt)
{
    empTimer += dt;
    const bool pressed = input && input->IsKeyPressed(kKeyLeftControl);
    // The timer counts up from the last blast, so it must pass the cooldown. A press that comes
    // too early is not remembered.
    if (pressed && empTimer > empCooldown) {
        empTimer = 0.0f;
        EmpBlast();
    }
}

void Player::EmpBlast()
{
    if (ParticleEmitter* emitter = empEmitter.Get()) {
        emitter->attachment = matrix;
        emitter->SetActive(true);
    }
    if (empSound) empSound->Play();
    Weapon* secondary = GetWeaponInSlot(secondaryIndex);
    Entity* redirect = nullptr;
    if (secondary && LocksOf(secondary).count > 0) redirect = LocksOf(secondary)[0];
    // The cast gives null both when the secondary weapon has no lock and when its first target is
    // not a ship; the missiles then lose their target without getting a new one.
    Ship* newTarget = dynamic_cast<Ship*>(redirect);
    for (int i = 0; i < incomingMissiles.count;) {
        Projectile* missile = incomingMissiles[i];
        const Vector4 p = GetPosition(), m = missile->GetPosition();
        const Vector3 d(p.x - m.x, p.y - m.y, p.z - m.z);
        // Compares squared distances, so empRadiusSquared must hold the square of the radius: a
        // reach of 100 is 10000.
        if (!(empRadiusSquared > d.Dot(d))) {
            ++i;
            continue;
        }
        missile->SetTarget(nullptr);
        missile->GetTrailType().colour = Vector3(1.0f, 1.0f, 0.0f);
        if (newTarget) {
            missile->SetTarget(newTarget);
            // The type changes together with the target, so the missile no longer harms the
            // player. It also joins the new target's list of incoming missiles.
            missile->GetCollisionObject()->SetType(COLLISION_TYPE_PLAYER_SHOT);
            newTarget->AddIncomingMissile(missile);
            missile->GetTrailType().colour = Vector3(1.0f, 0.58f, 1.0f);
        }
        // The last missile fills the gap and the index stays put, so the one moved in is examined
        // next. With A, B, C and A in range, C moves to place 0 and is tested before B.
        incomingMissiles[i] = incomingMissiles[incomingMissiles.count - 1];
        --incomingMissiles.count;
    }
    SendAction(PlayerAction::EMP);
}

void Player::ApplyFlareDamage(float dt)
{
    // In shelter the flare only shakes the ship, and a new shake starts as soon as the previous
    // one is over.
    if (sheltered) {
        if (!shaking) StartShake(0.1231853f, 8);
        return;
    }
    // The rate is per second: 10 with a dt of 0.05 costs 0.5 in this frame. The message goes out
    // in every such frame.
    ApplyDamage(flareDamagePerSecond * dt);
    Send(Message(MSG_PLAYER_FLARE_DAMAGE));
}
