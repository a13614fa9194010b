// An emitter file, loaded: what one emitter runs, the particle types it emits and its
// child emitters. Descriptions are read once at start-up and never changed afterwards.
#pragma once

#include <string>

#include "render/ParticleEmitterDescriptionPart.h"
#include "shell/GrowingArray.h"
#include "shell/Matrix44.h"
#include "shell/Vector3.h"

class ParticleBatch;
class ParticleManager;
class Texture;
class XMLReader;

class ParticleEmitterDescription {
public:
    // Every field holds an inert value: an emitter started from a description that no
    // file filled ends in its first step and emits nothing.
    ParticleEmitterDescription();

    // Loads the root element of an emitter file. False when the file cannot be read or
    // its root element lacks what an emitter needs (reported on stderr).
    bool LoadFile(const std::string& path, ParticleManager* manager);
    // Reads the emitter element the reader stands on, its particle types and, recursively,
    // its child emitters. False when the element is unusable; the reader is left on it.
    bool Load(XMLReader& reader, ParticleManager* manager);
    // Appends the particle type the reader stands on; raises longestLife to its maximum life.
    bool LoadParticle(XMLReader& reader, float& longestLife);

    int id = -1;
    GrowingArray<ParticleEmitterDescriptionPart> particles;
    GrowingArray<ParticleEmitterDescription*> children;  // made while loading, live until exit
    ParticleBatch* batch = nullptr;
    ParticleManager* library = nullptr;
    float lifeTime = 0.0f;  // -1 = endless
    int maxParticles = 0;
    Texture* texture = nullptr;
    Texture* colourTexture = nullptr;
    Matrix44 orientation;
    bool revivable = false;
    bool active = true;
    float timer = 0.0f;
    float emissionRate = 0.0f;
    float emissionRateDelta = 0.0f;
    Vector3 emissionExtents;
    float emissionRadius = -1.0f;  // -1 = box
    bool emitOnEdge = false;
    Vector3 emissionVelocityDelta;
    Vector3 minRotation;  // radians per second
    Vector3 maxRotation;
    Vector3 rotationDelta;
    float preWarmUp = 0.0f;
    Vector3 emissionOffset;

private:
    std::string source;  // file being read, for reports
};
