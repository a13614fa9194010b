// Moving, ageing and drawing the particles of one texture pair.
#include "render/ParticleBatch.h"

#include <cmath>

#include "render/ParticleEmitterDescriptionPart.h"

namespace {

const char* const ParticleEffectPath = "Assets\\Graphics\\Shaders\\Particle.fx";

// d x Rx(a) x Ry(b) x Rz(c), the rotation builders' row-vector rule written out. An axis
// without turn is skipped: most orbits turn about one axis, and sine and cosine dominate.
Vector3 Orbit(Vector3 d, float a, float b, float c)
{
    if (a != 0.0f) {
        const float cs = std::cos(a), sn = std::sin(a);
        d = Vector3(d.x, d.y * cs - d.z * sn, d.y * sn + d.z * cs);
    }
    if (b != 0.0f) {
        const float cs = std::cos(b), sn = std::sin(b);
        d = Vector3(d.x * cs + d.z * sn, d.y, -d.x * sn + d.z * cs);
    }
    if (c != 0.0f) {
        const float cs = std::cos(c), sn = std::sin(c);
        d = Vector3(d.x * cs - d.y * sn, d.x * sn + d.y * cs, d.z);
    }
    return d;
}

}  // namespace

ParticleBatch::ParticleBatch()
{
    particles.Init(128);
    vertices.Init(128);
}

void ParticleBatch::Init(int n)
{
    if (step == -1) step = n;
    capacity = n;
    particles.Reserve(n);
    vertices.Reserve(n);
    (void)ParticleEffectPath;
    CreateBuffers();
}

void ParticleBatch::AddParticle(const Particle& p)
{
    if (particles.count >= MostParticles) return;
    if (particles.count >= capacity) {
        const long long grown = static_cast<long long>(step) + capacity;
        Init(grown > MostParticles ? MostParticles : static_cast<int>(grown));
    }
    particles.Add(p);
    ParticleVertex v;
    v.position = p.position;
    v.size = p.size;
    v.alpha = p.alpha;
    v.colourPosition = p.colourPosition;
    v.rotation = p.rotation;
    vertices.Add(v);
}

void ParticleBatch::Clear()
{
    particles.count = 0;
    vertices.count = 0;
}

bool ParticleBatch::UpdateParticle(float dt, int i)
{
    Particle& p = particles.items[i];
    p.life -= dt;
    if (p.life <= 0.0f) return false;
    ParticleVertex& v = vertices.items[i];
    const ParticleEmitterDescriptionPart& t = *p.part;
    p.velocity.x += t.velocityDelta.x * dt;
    p.velocity.y += t.velocityDelta.y * dt;
    p.velocity.z += t.velocityDelta.z * dt;
    v.position.x += p.velocity.x * dt;
    v.position.y += p.velocity.y * dt;
    v.position.z += p.velocity.z * dt;
    v.size.x += t.sizeDelta.x * dt;
    v.size.y += t.sizeDelta.y * dt;
    v.alpha += t.alphaDelta * dt;
    v.colourPosition += t.colourDelta * dt;
    v.rotation += t.rotationDelta * dt;
    if (t.orbits) {
        const Vector3 d = Orbit(v.position - p.orbitCentre, p.orbitSpeed.x * dt, p.orbitSpeed.y * dt,
                                p.orbitSpeed.z * dt);
        v.position = p.orbitCentre + d;
    }
    return true;
}

void ParticleBatch::Update(float dt)
{
    if (!updating) return;
    for (int i = particles.count - 1; i >= 0; --i) {
        if (!UpdateParticle(dt, i)) {
            const int last = particles.count - 1;
            particles.items[i] = particles.items[last];
            vertices.items[i] = vertices.items[last];
            --particles.count;
            --vertices.count;
        }
    }
    if (particles.count > 0) Upload();
}

void ParticleBatch::CreateBuffers() {}
void ParticleBatch::Upload() {}
void ParticleBatch::Render() {}
