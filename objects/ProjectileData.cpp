// Reading a projectile type and deriving its technique and light colour.
#include "objects/ProjectileData.h"

#include <cstdio>

#include "render/ModelManager.h"
#include "render/ParticleManager.h"
#include "shell/NameId.h"
#include "shell/XMLReader.h"

namespace {

// Required attributes have no default: a file without one is reported, and the value
// read as the reader gives a missing attribute (empty, 0).
void Require(const XMLReader& reader, const char* attribute, const std::string& file)
{
    if (!reader.HasAttribute(attribute)) {
        std::fprintf(stderr, "Projectile file %s: the attribute \"%s\" is missing\n", file.c_str(),
                     attribute);
    }
}

}  // namespace

void ProjectileData::Load(XMLReader& reader, const std::string& file, ModelManager* models,
                          ParticleManager* particles)
{
    Require(reader, "name", file);
    name = reader.GetString("name");
    Require(reader, "behavior", file);
    const std::string behaviourName = reader.GetString("behavior");
    // Any spelling other than exactly "homing" gives a normal, straight shot.
    behaviour = behaviourName == "homing" ? kBehaviourHoming : kBehaviourNormal;
    reader.ReadAttribute("radius", radius);
    Require(reader, "mass", file);
    reader.ReadAttribute("mass", mass);
    Require(reader, "damage", file);
    reader.ReadAttribute("damage", damage);
    Require(reader, "speed", file);
    reader.ReadAttribute("speed", speed);
    Require(reader, "life_time", file);
    reader.ReadAttribute("life_time", lifeTime);
    // The fallback is written first and stands when the file gives no rotation.
    rotation = 100.0f;
    reader.ReadAttribute("rotation", rotation);
    // Both fallbacks need the speed read above. With speed 80 and neither attribute given,
    // acceleration and maxSpeed are 80, so the cap keeps a homing shot at 80.
    acceleration = speed;
    reader.ReadAttribute("acceleration", acceleration);
    maxSpeed = speed;
    reader.ReadAttribute("maxSpeed", maxSpeed);
    technique = ColourToTechnique(reader.GetString("color"));
    // Works from the technique, so it has to follow the line that sets it.
    SetProjectileLightColour();
    Require(reader, "model", file);
    const std::string modelPath = reader.GetString("model");
    // ProjectilePool::ReloadModels turns this id back into the path to find the model again.
    modelId = NameToId(modelPath);
    model = models != nullptr && !modelPath.empty() ? models->Get(modelPath) : nullptr;
    reader.ReadAttribute("inactiveTimer", inactiveTime);
    reader.ReadAttribute("piercing", piercing);

    // With no such child the cursor has not moved, so the GoToParent at the end must be skipped.
    if (!reader.GoToChild("ParticleEmitter")) return;
    do {
        // In a do-while, continue still runs the condition, so a skipped child moves the cursor on
        // to the next one.
        if (reader.GetString("type") != "Hit") continue;
        ParticleEmitterDescription* description =
            particles != nullptr ? particles->FindDescription(NameToId(reader.GetString("name"))) : nullptr;
        // With several Hit children the last one whose name is found wins; an unknown name leaves
        // the earlier choice.
        if (description != nullptr) emitters[kHitEmitter] = description;
    } while (reader.GoToNextSibling("ParticleEmitter"));
    reader.GoToParent();
}

std::string ProjectileData::ColourToTechnique(const std::string& colour)
{
    if (colour == "red") return "RenderProjectileRed";
    if (colour == "green") return "RenderProjectileGreen";
    if (colour == "blue") return "RenderProjectileBlue";
    return "RenderProjectile";
}

// Compares with the exact strings ColourToTechnique returns: a technique added there without a
// branch here gets the plain shot's colour.
void ProjectileData::SetProjectileLightColour()
{
    if (technique == "RenderProjectileRed") {
        lightColour = Vector4(1.0f, 0.1f, 0.2f, 1.0f);
    } else if (technique == "RenderProjectileGreen") {
        lightColour = Vector4(0.1f, 1.0f, 0.2f, 1.0f);
    } else if (technique == "RenderProjectileBlue") {
        lightColour = Vector4(0.2f, 0.1f, 1.0f, 1.0f);
    } else {
        lightColour = Vector4(1.0f, 0.58f, 1.0f, 1.0f);
    }
}
