// One projectile type as the data describes it: flight, damage, life time, homing, the
// look of the shot (model, technique, light colour) and the emitters it carries. The
// projectile pool keeps one record per type for the whole run; shots point at it.
#pragma once

#include <map>
#include <string>

#include "shell/Vector4.h"

class Model;
class ModelManager;
class ParticleEmitterDescription;
class ParticleManager;
class XMLReader;

class ProjectileData {
public:
    static constexpr int kBehaviourNormal = 0;
    static constexpr int kBehaviourHoming = 1;
    // The kind of the emitter that plays where a shot strikes; the only kind a file gives.
    static constexpr int kHitEmitter = 0;

    // Reads the type from the reader's element ("Data" of a projectile file): its
    // attributes, then its "ParticleEmitter" children; the cursor ends where it started.
    // The model comes from the manager's cache and the Hit emitter from the particle
    // library (either may be null: no model, no emitter). A missing required attribute is
    // reported on stderr under the file's name and read as empty or 0.
    void Load(XMLReader& reader, const std::string& file, ModelManager* models, ParticleManager* particles);

    // The effect technique of a "color" value (exact, case-sensitive): "red", "green" and
    // "blue" have their own, anything else the plain "RenderProjectile".
    static std::string ColourToTechnique(const std::string& colour);
    // The light colour that goes with the technique.
    void SetProjectileLightColour();

    std::string name;
    int behaviour = kBehaviourNormal;
    std::string technique = "RenderProjectile";
    int damage = 0;
    float speed = 0.0f;
    float lifeTime = 0.0f;
    float radius = 0.0f;  // read from the file, used by nothing: a spawned shot collides as a point
    float mass = 0.0f;
    float rotation = 100.0f;  // turn gain of a homing shot
    float acceleration = 0.0f;
    float maxSpeed = 0.0f;
    float inactiveTime = 0.0f;                     // seconds a homing shot flies straight after it is spawned
    Vector4 lightColour{1.0f, 0.58f, 1.0f, 1.0f};  // red, green, blue, intensity
    Model* model = nullptr;
    int modelId = -1;  // name id of the model's path, to find the model again
    bool piercing = false;
    std::map<int, ParticleEmitterDescription*> emitters;  // not owned: the library's
};
