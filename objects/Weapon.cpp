// Firing, cooldown, spread and lock targets of the plain weapon, and what the burst and
// orbital weapons share with it.
#include "objects/Weapon.h"

#include "objects/ProjectilePool.h"
#include "objects/Ship.h"
#include "objects/ShotSpawner.h"
#include "objects/WeaponData.h"
#include "platform/Random.h"
#include "render/OverlayServices.h"
#include "render/Sprite.h"
#include "render/TextureManager.h"
#include "shell/MessageHub.h"
#include "shell/SoundEffectInstance.h"
#include "shell/SoundEngine.h"
#include "shell/SoundLibrary.h"

namespace {

ShotSpawner* gShotSpawner = nullptr;

// The shots of play go to the game context's pool. Lock targets are entities; only a ship
// can be a homing shot's target, so any other entity gives a shot without one.
class PoolShots : public ShotSpawner {
public:
    void Spawn(int projectileTypeId, int collisionType, const Matrix44& matrix) override
    {
        if (ProjectilePool* pool = Pool()) pool->Spawn(projectileTypeId, collisionType, matrix);
    }
    void SpawnHoming(int projectileTypeId, int collisionType, const Matrix44& matrix, Entity* target) override
    {
        if (ProjectilePool* pool = Pool())
            pool->SpawnHoming(projectileTypeId, collisionType, matrix, dynamic_cast<Ship*>(target));
    }

private:
    static ProjectilePool* Pool()
    {
        MessageHub* hub = MessageHub::Get();
        return hub ? hub->GetProjectilePool() : nullptr;
    }
};

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

void SetRotation(Matrix44& m, const Matrix33& r)
{
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) m(row, col) = r(row, col);
}

// A whole number of degrees between -(h - 1) and h - 1: the difference of two draws, the
// first drawn first.
float DrawAngle(int h)
{
    const float first = static_cast<float>(Random::Next() % h);
    const float second = static_cast<float>(Random::Next() % h);
    return (first - second) * kDegreesToRadians;
}

}  // namespace

Weapon::~Weapon()
{
    delete icon;
    if (fireSound && fireSound->owner) fireSound->owner->ReleaseSound(fireSound);
}

void Weapon::SetShotSpawner(ShotSpawner* spawner)
{
    gShotSpawner = spawner;
}

ShotSpawner* Weapon::GetShotSpawner()
{
    static PoolShots pool;
    return gShotSpawner ? gShotSpawner : &pool;
}

void Weapon::SetData(WeaponData* record)
{
    data = record;
    // A new record starts with an empty list of its own size.
    lockTargets.count = 0;
    lockTargets.Init(record ? record->projectilesFired : 0);
    if (fireSound && fireSound->owner) fireSound->owner->ReleaseSound(fireSound);
    fireSound = nullptr;
    SoundLibrary* sounds = Overlay().sounds;
    if (record && record->soundId != -1 && sounds) fireSound = sounds->CreateSoundEffect(record->soundId);
}

void Weapon::LoadIcon(const std::string& path)
{
    delete icon;
    icon = new Sprite();
    icon->Initialize();
    TextureManager* textures = Overlay().textures;
    icon->texture = textures ? textures->Get(path, true) : nullptr;
}

int Weapon::GetId() const
{
    return data->nameId;
}

int& Weapon::GetWeaponType()
{
    return data->weaponType;
}

int Weapon::GetFiringType() const
{
    return data->firingType;
}

bool Weapon::AddLockTarget(Entity* target)
{
    if (lockTargets.count < data->projectilesFired) lockTargets.Add(target);
    return true;
}

bool Weapon::BurstPending() const
{
    return data->burst && cooldownTimer > data->fireRate && burstShots > 0;
}

Matrix44 Weapon::Perturbed(const Matrix44& mount) const
{
    if (!data->hasSpread) return mount;
    // A draw never exceeds 32767, so any half-width above that turns shots as that one
    // does; capping it keeps an enormous spread from overflowing the integer.
    const float half = data->spread * 0.5f;
    const int h = half < 65536.0f ? static_cast<int>(half) : 65536;
    // A spread below 2 leaves no whole degree to turn by (and nothing to draw from).
    if (h <= 0) return mount;
    Matrix44 m = mount;
    const float pitch = DrawAngle(h);
    Matrix33 rotation = Matrix33::CreateRotateAroundX(pitch) * m.ToMatrix33();
    const float yaw = DrawAngle(h);
    rotation = Matrix33::CreateRotateAroundY(yaw) * rotation;
    SetRotation(m, rotation);
    return m;
}

void Weapon::Shoot(const Matrix44& matrix) const
{
    if (ShotSpawner* spawner = GetShotSpawner())
        spawner->Spawn(data->projectileTypeId, data->shotCollisionType, matrix);
}

void Weapon::ShootHoming(const Matrix44& matrix, Entity* target) const
{
    if (ShotSpawner* spawner = GetShotSpawner())
        spawner->SpawnHoming(data->projectileTypeId, data->shotCollisionType, matrix, target);
}

void Weapon::PlaySound(const Vector4& at) const
{
    if (!fireSound) return;
    fireSound->position = Vector3(at.x, at.y, at.z);
    fireSound->Play();
}

Vector4 Weapon::Midpoint(const Matrix44& a, const Matrix44& b)
{
    const Vector4 pa = a.GetPosition(), pb = b.GetPosition();
    return Vector4(pa.x + (pb.x - pa.x) * 0.5f, pa.y + (pb.y - pa.y) * 0.5f, pa.z + (pb.z - pa.z) * 0.5f,
                   1.0f);
}

bool Weapon::FireSingle(const Matrix44& mount)
{
    if (cooldownTimer < data->fireRate) return false;
    if (data->homing) {
        for (Entity* target : lockTargets) ShootHoming(Perturbed(mount), target);
    } else {
        for (int i = 0; i < data->projectilesFired; ++i) Shoot(Perturbed(mount));
    }
    cooldownTimer = 0.0f;
    PlaySound(mount.GetPosition());
    return true;
}

bool Weapon::FireDual(const Matrix44& mountA, const Matrix44& mountB)
{
    if (cooldownTimer < data->fireRate) return false;
    if (data->homing) {
        for (Entity* target : lockTargets) {
            ShootHoming(Perturbed(mountA), target);
            ShootHoming(Perturbed(mountB), target);
        }
    } else {
        for (int i = 0; i < data->projectilesFired; ++i) {
            Shoot(Perturbed(mountA));
            Shoot(Perturbed(mountB));
        }
    }
    cooldownTimer = 0.0f;
    PlaySound(Midpoint(mountA, mountB));
    return true;
}

void Weapon::Update(float dt)
{
    cooldownTimer += dt;
}

void Weapon::UpdateBurstTimers(float dt)
{
    cooldownTimer += dt;
    if (data->burst && cooldownTimer > data->fireRate) burstTimer += dt;
}
