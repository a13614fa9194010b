// Moving, ageing and drawing the particles of one texture pair.
#include "render/ParticleBatch.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "render/Effect.h"
#include "render/EffectManager.h"
#include "render/ParticleEmitterDescriptionPart.h"
#include "render/Texture.h"

namespace {

// Steps live particles on the CPU and draws them as points from one dynamic vertex buffer. Two
// arrays run in parallel, motion state in particles and drawn values in vertices; adding, removing
// and clearing change both, so that index i stays the same particle in each. Init comes first,
// with the effect manager and the textures already set, since it fetches the effect and builds the
// input layout and the buffer. After that AddParticle appends, Update moves, removes and uploads,
// and Render draws from the buffer.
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
    // Each turn works on the result of the one before, so the order X, Y, Z matters. Here a
    // quarter turn takes (1, 0, 0) to (0, 1, 0).
    if (c != 0.0f) {
        const float cs = std::cos(c), sn = std::sin(c);
        d = Vector3(d.x * cs - d.y * sn, d.x * sn + d.y * cs, d.z);
    }
    return d;
}

const std::vector<gpu::VertexElement>& VertexLayout()
{
    // The byte offsets follow the fields of ParticleVertex: 12 + 8 + 4 + 4 + 4 = 32, the size
    // asserted below. A changed field needs both updated.
    static const std::vector<gpu::VertexElement> elements = {
        {"POSITION", 0, gpu::Format::R32G32B32_FLOAT, 0, 0, false, 0},
        {"SIZE", 0, gpu::Format::R32G32_FLOAT, 12, 0, false, 0},
        {"ALPHA", 0, gpu::Format::R32_FLOAT, 20, 0, false, 0},
        {"COL_POS", 0, gpu::Format::R32_FLOAT, 24, 0, false, 0},
        {"ROTATION", 0, gpu::Format::R32_FLOAT, 28, 0, false, 0},
    };
    return elements;
}

}  // namespace

static_assert(sizeof(ParticleVertex) == 32, "the particle vertex is five elements in 32 bytes");

ParticleBatch::ParticleBatch()
{
    // This is array storage only: capacity stays 0 and there is no vertex buffer until Init.
    particles.Init(128);
    vertices.Init(128);
}

void ParticleBatch::Init(int n)
{
    // Only the first Init sets the growth step. After Init(100) a full batch goes to 200, then
    // 300, and the later calls leave step at 100.
    if (step == -1) step = n;
    capacity = n;
    particles.Reserve(n);
    vertices.Reserve(n);
    if (effects != nullptr) effect = effects->Get(ParticleEffectPath);
    CreateBuffers();
}

void ParticleBatch::AddParticle(const Particle& p)
{
    if (particles.count >= MostParticles) return;
    if (particles.count >= capacity) {
        // The sum is taken in 64 bits so that it cannot overflow before it is held to
        // MostParticles.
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
    // Storage, capacity and the vertex buffer stay, so refilling after a clear needs no new
    // allocation up to the old capacity.
    particles.count = 0;
    vertices.count = 0;
}

bool ParticleBatch::UpdateParticle(float dt, int i)
{
    Particle& p = particles.items[i];
    p.life -= dt;
    // A particle with 0.05 s left and steps of 0.02 s survives two updates and is removed in the
    // third, at -0.01.
    if (p.life <= 0.0f) return false;
    ParticleVertex& v = vertices.items[i];
    const ParticleEmitterDescriptionPart& t = *p.part;
    // The velocity changes before the position, so a step already moves with its own acceleration.
    // All deltas are rates per second.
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
        // The orbit turns the already moved position about the centre stored at emission. It
        // leaves the velocity alone, so the straight motion keeps its direction.
        const Vector3 d =
            Orbit(v.position - p.orbitCentre, p.orbitSpeed.x * dt, p.orbitSpeed.y * dt, p.orbitSpeed.z * dt);
        v.position = p.orbitCentre + d;
    }
    return true;
}

void ParticleBatch::Update(float dt)
{
    if (!updating) return;
    // Walking backwards makes the swap removal work: the last particle, copied into the gap, has
    // already been stepped. If 2 of 0 to 4 dies, 4 moves to slot 2 and the loop goes on with 1.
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

void ParticleBatch::CreateBuffers()
{
    gpu::Device* device = gpu::GetDevice();
    if (device == nullptr) return;
    device->DestroyBuffer(vertexBuffer);
    vertexBuffer = gpu::BufferHandle();
    if (effect != nullptr && effect->IsLoaded()) {
        std::string error;
        // Built against the technique this batch draws with: a GLSL compiler drops the
        // inputs a program does not use ("Render" has no use for the colour position), so
        // the two techniques' programs need not read the same attributes.
        gpu::FxTechnique technique = effect->GetTechniqueByName(TechniqueName());
        if (!technique.IsValid()) technique = effect->GetDefaultTechnique();
        const gpu::InputSignature signature = technique.GetPassByIndex(0).GetInputSignature();
        const gpu::LayoutHandle layout = device->CreateLayout(VertexLayout(), signature, &error);
        if (layout.IsValid()) {
            // The old layout is given up only once a new one exists; after a failure the batch
            // keeps the one it had.
            device->DestroyLayout(inputLayout);
            inputLayout = layout;
        } else {
            std::fprintf(stderr, "Particle batch: %s\n", error.c_str());
        }
    }
    gpu::BufferDesc desc;
    desc.kind = gpu::BufferKind::Vertex;
    desc.size = static_cast<size_t>(capacity) * sizeof(ParticleVertex);
    desc.dynamic = true;
    // The buffer starts with the current vertices, so growing in mid-run loses none. Its size
    // covers capacity elements, which is why Init reserves the array first.
    vertexBuffer = device->CreateBuffer(desc, vertices.items);
    vertexSlot = 0;
    bufferCount = 1;
    stride = sizeof(ParticleVertex);
    offset = 0;
}

void ParticleBatch::Upload()
{
    gpu::Device* device = gpu::GetDevice();
    if (device == nullptr || !vertexBuffer.IsValid()) return;
    // Only the live particles are drawn, so only their vertices are sent; the rest of the
    // buffer is never read.
    device->UpdateBuffer(vertexBuffer, 0, vertices.items,
                         static_cast<size_t>(vertices.count) * sizeof(ParticleVertex));
}

const char* ParticleBatch::TechniqueName() const
{
    return colourTexture != nullptr ? "RenderColoured" : "Render";
}

void ParticleBatch::Render()
{
    // The updating flag is not tested here: a frozen batch is still drawn, with the vertices it
    // last uploaded.
    if (particles.count == 0) return;
    gpu::Device* device = gpu::GetDevice();
    // A batch whose texture failed to load has nothing to draw with.
    if (device == nullptr || texture == nullptr || effect == nullptr || !effect->IsLoaded()) return;
    device->SetTopology(gpu::Topology::PointList);
    device->SetLayout(inputLayout);
    device->SetVertexBuffer(static_cast<int>(vertexSlot), vertexBuffer, static_cast<int>(stride),
                            static_cast<int>(offset));
    effect->GetVariableByName("DiffuseTexture").SetResource(texture->shaderResourceView);
    const auto size = texture->GetSize();
    const int textureSize[4] = {size.first, size.second, 0, 0};
    effect->GetTextureSizeVariable().SetIntVector(textureSize);
    if (colourTexture != nullptr)
        effect->GetVariableByName("ColourTexture").SetResource(colourTexture->shaderResourceView);
    gpu::FxTechnique technique = effect->GetTechniqueByName(TechniqueName());
    if (!technique.IsValid()) {
        MessageBox::Show("Technique invalid", "Error");
        technique = effect->GetTechniqueByName("Render");
    }
    effect->SetDefaultTechnique(technique);
    // Each pass draws all the particles again, so a technique with two passes costs two draws.
    for (int i = 0; i < technique.PassCount(); ++i) {
        technique.GetPassByIndex(i).Apply();
        device->Draw(particles.count, 0);
    }
}
