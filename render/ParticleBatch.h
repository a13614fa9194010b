// Every live particle of the emitters whose descriptions share one pair of particle
// texture and colour texture: moved and aged here, and drawn in one point-list draw per
// effect pass with "Assets\Graphics\Shaders\Particle.fx".
#pragma once

#include "platform/gpu/Device.h"
#include "render/Particle.h"
#include "render/ParticleVertex.h"
#include "shell/GrowingArray.h"

class Effect;
class EffectManager;
class Texture;

class ParticleBatch {
public:
    // However the data asks for them, a batch keeps at most this many particles alive
    // (about 150 MB); emitters stop adding to a batch that holds them.
    static constexpr int MostParticles = 1 << 20;

    ParticleBatch();

    // Sizes both arrays and the vertex buffer for n particles, keeping what they hold.
    void Init(int n);
    void CreateBuffers();
    // Appends the particle and its vertex, growing the batch when it is full; ignored
    // when the batch already holds MostParticles.
    void AddParticle(const Particle& particle);
    // Ages and moves the particles, removes the dead ones and uploads the vertices.
    void Update(float dt);
    bool UpdateParticle(float dt, int i);
    void Render();
    // Drops every particle at once (a level change).
    void Clear();
    // The name of the technique the batch draws with: "RenderColoured" with a colour
    // texture, else "Render".
    const char* TechniqueName() const;

    GrowingArray<Particle> particles;
    GrowingArray<ParticleVertex> vertices;  // vertex i belongs to particle i
    gpu::BufferHandle vertexBuffer;         // room for capacity vertices
    unsigned vertexSlot = 0, bufferCount = 1, stride = sizeof(ParticleVertex), offset = 0;
    Texture* texture = nullptr;
    Effect* effect = nullptr;
    gpu::LayoutHandle inputLayout;
    Texture* colourTexture = nullptr;
    bool updating = true;              // false freezes the batch
    int step = -1;                     // growth when full; -1 until the first Init
    int capacity = 0;                  // particles the vertex buffer holds
    EffectManager* effects = nullptr;  // where the batch gets its effect from

private:
    void Upload();
};
