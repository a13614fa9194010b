// Stepping an emitter: start delay, life, spin, emission (shapes, velocities, sizes) and
// the child emitters that follow it. Every random draw comes from the game's 15-bit
// generator, in a fixed order, so a seeded run is repeatable.
#include "render/ParticleEmitter.h"

#include <cmath>

#include "platform/Random.h"
#include "render/Particle.h"
#include "render/ParticleBatch.h"
#include "render/ParticleEmitterDescription.h"
#include "render/ParticleManager.h"
#include "shell/Vector4.h"

namespace {

// One step never spawns more than this, whatever the data says the rate is.
constexpr int MostParticlesPerStep = 1 << 16;

// Row vector times the rotation matrices about X, Y and Z (rows as in the rotation
// builders of the math library), without building the matrices.
Vector3 RotateX(const Vector3& v, float a)
{
    const float c = std::cos(a), s = std::sin(a);
    return Vector3(v.x, v.y * c - v.z * s, v.y * s + v.z * c);
}

Vector3 RotateY(const Vector3& v, float a)
{
    const float c = std::cos(a), s = std::sin(a);
    return Vector3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

Vector3 RotateZ(const Vector3& v, float a)
{
    const float c = std::cos(a), s = std::sin(a);
    return Vector3(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

Vector3 Row(const Matrix44& m, int r)
{
    return Vector3(m.m[4 * r], m.m[4 * r + 1], m.m[4 * r + 2]);
}

// Rows i and j of m become (c * row i + s * row j) and (-s * row i + c * row j): the
// rotation matrix multiplied onto m from the left, which turns m about its own axes.
void TurnRows(Matrix44& m, int i, int j, float c, float s)
{
    for (int k = 0; k < 4; ++k) {
        const float a = m.m[4 * i + k], b = m.m[4 * j + k];
        m.m[4 * i + k] = c * a + s * b;
        m.m[4 * j + k] = -s * a + c * b;
    }
}

// A point placed by a world matrix: the translation row of (translation p) x M.
Vector3 Place(const Vector3& p, const Matrix44& m)
{
    const Vector4 placed = Vector4(p.x, p.y, p.z, 1.0f).TransformByMatrix(m);
    return Vector3(placed.x, placed.y, placed.z);
}

Vector3 Between(const Vector3& min, const Vector3& max)
{
    const float x = Random::Between(min.x, max.x);
    const float y = Random::Between(min.y, max.y);
    const float z = Random::Between(min.z, max.z);
    return Vector3(x, y, z);
}

}  // namespace

ParticleEmitter::ParticleEmitter(bool kept) : kept(kept)
{
    world.Identity();
    local.Identity();
    attachment.Identity();
    children.Init(2);
}

void ParticleEmitter::Reset(bool keptFlag)
{
    description = nullptr;
    startTimer = 0.0f;
    age = 0.0f;
    emissionCarry = 0.0f;
    active = true;
    revivable = false;
    kept = keptFlag;
    world.Identity();
    local.Identity();
    attachment.Identity();
    spin = Vector3();
    children.count = 0;
}

void ParticleEmitter::Start(const ParticleEmitterDescription* d)
{
    description = d;
    age = 0.0f;
    Restart();
}

void ParticleEmitter::Restart()
{
    if (description == nullptr) return;
    local = description->orientation;
    active = description->active;
    revivable = description->revivable;
    startTimer = description->timer;
    RandomizeRotation();
    if (active) {
        // The counter is a float on purpose: its rounding decides how many passes run.
        for (float x = 0.0f; x < description->preWarmUp; x += 0.01f) Update(0.01f);
    }
    CreateChildren();
}

void ParticleEmitter::RandomizeRotation()
{
    spin = Between(description->minRotation, description->maxRotation);
}

void ParticleEmitter::CreateChildren()
{
    ParticleManager* library = description->library;
    int made = 0;
    for (int i = 0; i < description->children.count; ++i) {
        ParticleEmitter* child = nullptr;
        if (i < children.count) {
            child = children.items[i];
        } else {
            child = library != nullptr ? library->emitterPool.Acquire() : nullptr;
            if (child == nullptr) break;
            child->Reset(false);
            children.Add(child);
        }
        child->description = description->children.items[i];
        child->age = 0.0f;
        child->Restart();
        child->attachment = local;
        child->SetActive(active);
        ++made;
    }
    while (children.count > made) {
        ParticleEmitter* last = children.items[children.count - 1];
        if (library != nullptr) library->Release(last);
        --children.count;
    }
}

bool ParticleEmitter::Update(float dt)
{
    if (!active || description == nullptr) return true;
    world = local * attachment;
    if (startTimer > 0.0f) {
        startTimer -= dt;
        return true;
    }
    age += dt;
    if (description->lifeTime != -1.0f && age >= description->lifeTime) {
        if (!revivable) return false;
        active = false;
        age = 0.0f;
        return true;
    }
    Spin(dt);
    Emit(dt);
    for (int i = children.count - 1; i >= 0; --i) {
        ParticleEmitter* child = children.items[i];
        child->attachment = world;
        if (!child->Update(dt)) RemoveChild(i);
    }
    return true;
}

void ParticleEmitter::Spin(float dt)
{
    spin = spin + description->rotationDelta * dt;
    const float ax = spin.x * dt, ay = spin.y * dt, az = spin.z * dt;
    // Rx x local, then Ry x local, then Rz x local; the position row never changes.
    TurnRows(local, 1, 2, std::cos(ax), std::sin(ax));
    TurnRows(local, 2, 0, std::cos(ay), std::sin(ay));
    TurnRows(local, 0, 1, std::cos(az), std::sin(az));
}

void ParticleEmitter::Emit(float dt)
{
    emissionCarry += dt;
    const float rate = description->emissionRate + description->emissionRateDelta * age;
    if (rate == 0.0f) return;
    const float wanted = emissionCarry * rate;
    int n = 0;
    if (wanted >= static_cast<float>(MostParticlesPerStep)) {
        n = MostParticlesPerStep;
    } else if (wanted > -static_cast<float>(MostParticlesPerStep)) {
        n = static_cast<int>(wanted);
    } else {
        n = -MostParticlesPerStep;
    }
    emissionCarry -= static_cast<float>(n) / rate;
    if (n <= 0) return;
    // A description without particle types, or one that got no batch, has nothing to emit.
    const int partCount = description->particles.count;
    ParticleBatch* batch = description->batch;
    if (partCount == 0 || batch == nullptr) return;
    const int room = ParticleBatch::MostParticles - batch->particles.count;
    if (n > room) n = room;

    for (int k = 0; k < n; ++k) {
        Particle particle;
        const ParticleEmitterDescriptionPart& part = description->particles.items[Random::Choice(partCount)];
        particle.part = &part;
        particle.life = Random::Between(part.minLife, part.maxLife);
        particle.position = description->emissionRadius != -1.0f ? SpawnPositionSphere() : SpawnPositionBox();
        SpawnVelocity(particle, part);
        const Vector2 range = part.maxStartSize - part.minStartSize;
        if (range.x != 0.0f || range.y != 0.0f) {
            const float f = Random::Fraction();
            particle.size = part.minStartSize + range * f;
        } else {
            particle.size = part.minStartSize;
        }
        particle.alpha = Random::Between(part.minStartAlpha, part.maxStartAlpha);
        particle.colourPosition = Random::Between(part.minColourStart, part.maxColourStart);
        SpawnRotation(particle, part);
        batch->AddParticle(particle);
    }
}

Vector3 ParticleEmitter::SpawnPositionSphere() const
{
    const float r = description->emissionRadius;
    Vector3 p;
    if (description->emitOnEdge) {
        const float x = Random::Fraction() * 2.0f * r - r;
        const float y = Random::Fraction() * 2.0f * r - r;
        const float z = Random::Fraction() * 2.0f * r - r;
        const float length = std::sqrt(x * x + y * y + z * z);
        // A zero radius (or a drawn point at the very centre) cannot be scaled onto the
        // surface: the particle starts at the emission centre.
        if (length > 0.0f) {
            const float scale = 1.0f / length;
            p = Vector3(x * scale * r, y * scale * r, z * scale * r);
        }
    } else {
        const float a1 = Random::Fraction() * 6.28f;
        const float a2 = Random::Fraction() * 6.28f;
        const float a3 = Random::Fraction() * 6.28f;
        p = RotateZ(RotateY(RotateX(Vector3(0.0f, 0.0f, r), a1), a2), a3);
    }
    return Place(p + description->emissionOffset, world);
}

Vector3 ParticleEmitter::SpawnPositionBox() const
{
    const Vector3 e = description->emissionExtents;
    Vector3 p;
    if (e.x != 0.0f) p.x = Random::Between(-e.x, e.x);
    if (e.y != 0.0f) p.y = Random::Between(-e.y, e.y);
    if (e.z != 0.0f) p.z = Random::Between(-e.z, e.z);
    // With no extent at all there is no face to choose: the point stays at the centre.
    if (description->emitOnEdge && (e.x != 0.0f || e.y != 0.0f || e.z != 0.0f)) {
        for (;;) {
            const int face = Random::Choice(6);
            const float extent = face < 2 ? e.x : face < 4 ? e.y : e.z;
            if (extent == 0.0f) continue;
            const float value = (face % 2 == 0) ? extent : -extent;
            if (face < 2)
                p.x = value;
            else if (face < 4)
                p.y = value;
            else
                p.z = value;
            break;
        }
    }
    return Place(p + description->emissionOffset, world);
}

void ParticleEmitter::SpawnVelocity(Particle& particle, const ParticleEmitterDescriptionPart& part) const
{
    Vector3 velocity = Between(part.minVelocity, part.maxVelocity);
    particle.rotation = 0.0f;
    Vector3 angle = part.minVelocityRotation;
    const Vector3 range = part.maxVelocityRotation - part.minVelocityRotation;
    if (range.x != 0.0f || range.y != 0.0f || range.z != 0.0f) {
        angle.x = Random::Fraction() * range.x + part.minVelocityRotation.x;
        angle.y = Random::Fraction() * range.y + part.minVelocityRotation.y;
        angle.z = Random::Fraction() * range.z + part.minVelocityRotation.z;
    }
    if (angle.x != 0.0f || angle.y != 0.0f || angle.z != 0.0f) {
        velocity = RotateZ(RotateY(RotateX(velocity, angle.x), angle.y), angle.z);
        particle.rotation =
            static_cast<float>(static_cast<double>(std::atan2(velocity.y, velocity.x)) - 1.5707963267948966);
    }
    velocity = velocity + description->emissionVelocityDelta * age;
    // Only the emitter's own orientation turns velocities, not what it is attached to.
    particle.velocity = Row(local, 0) * velocity.x + Row(local, 1) * velocity.y + Row(local, 2) * velocity.z;
}

void ParticleEmitter::SpawnRotation(Particle& particle, const ParticleEmitterDescriptionPart& part) const
{
    particle.orbitCentre = Row(world, 3);
    particle.orbitSpeed = Between(part.minRotationAroundEmitter, part.maxRotationAroundEmitter);
    particle.rotation += Random::Between(part.minRotation, part.maxRotation);
}

void ParticleEmitter::SetActive(bool value)
{
    active = value;
    for (int i = 0; i < children.count; ++i) children.items[i]->SetActive(value);
}

void ParticleEmitter::SetBatchFlag(bool updating)
{
    if (description != nullptr && description->batch != nullptr) description->batch->updating = updating;
    for (int i = 0; i < children.count; ++i) children.items[i]->SetBatchFlag(updating);
}

void ParticleEmitter::ReleaseChildren()
{
    ParticleManager* library = description != nullptr ? description->library : nullptr;
    for (int i = children.count - 1; i >= 0; --i) {
        ParticleEmitter* child = children.items[i];
        child->ReleaseChildren();
        if (library != nullptr) library->Release(child);
        children.items[i] = children.items[children.count - 1];
        --children.count;
    }
}

void ParticleEmitter::RemoveChild(int index)
{
    ParticleEmitter* child = children.items[index];
    ParticleManager* library = description != nullptr ? description->library : nullptr;
    for (int i = child->children.count - 1; i >= 0; --i) child->RemoveChild(i);
    if (library != nullptr) library->Release(child);
    children.items[index] = children.items[children.count - 1];
    --children.count;
}
