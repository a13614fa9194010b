// Reading the prop directory and type files, and making props of a type.
#include "objects/PropCatalogue.h"

#include <cmath>
#include <cstdio>

#include "objects/Prop.h"
#include "render/Light.h"
#include "render/ModelManager.h"
#include "render/ParticleEmitter.h"
#include "render/ParticleManager.h"
#include "shell/Message.h"
#include "shell/NameId.h"
#include "shell/NameRegistry.h"
#include "shell/SoundEngine.h"
#include "shell/Subscriber.h"
#include "shell/XMLReader.h"

namespace {

void Report(const std::string& file, const std::string& what)
{
    std::fprintf(stderr, "prop file \"%s\": %s\n", file.c_str(), what.c_str());
}

// A required float attribute; false (reported) when missing, not a number or not finite.
bool RequiredFloat(const XMLReader& reader, const std::string& file, const std::string& type,
                   const char* attribute, float& target)
{
    // The finite test matters beyond this attribute: a NaN radius or mass would slip through the
    // range check in ReadType, because comparisons with NaN are false.
    if (!reader.ReadAttribute(attribute, target) || !std::isfinite(target)) {
        Report(file, "prop \"" + type + "\" needs a number in \"" + attribute + "\"; the type is left out");
        return false;
    }
    return true;
}

// An optional bool attribute: false when missing; malformed text is reported and read as false.
bool OptionalBool(const XMLReader& reader, const std::string& file, const std::string& type,
                  const char* attribute)
{
    bool value = false;
    if (reader.HasAttribute(attribute) && !reader.ReadAttribute(attribute, value)) {
        Report(file, "prop \"" + type + "\": \"" + attribute + "\" is not a boolean; false is used");
        // The failed read may have touched the value, so it is set again.
        value = false;
    }
    return value;
}

// The match is exact, including case. Any other text gives -1, and ReadType skips that emitter
// without a report.
int EffectKind(const std::string& type)
{
    if (type == "Constant") return PROP_EFFECT_CONSTANT;
    if (type == "Hit") return PROP_EFFECT_HIT;
    if (type == "Explosion") return PROP_EFFECT_EXPLOSION;
    if (type == "SolarFlare") return PROP_EFFECT_SOLAR_FLARE;
    return -1;
}

}  // namespace

PropCatalogue::PropCatalogue(const EntityServices& entityServices) : services(entityServices) {}

void PropCatalogue::LoadDirectory(const std::string& path)
{
    XMLReader reader;
    reader.Open(path);
    // Whether the file could be read is judged by the reader having an element to stand on;
    // LoadFile makes the same test.
    if (!reader.HasCurrentElement()) {
        std::fprintf(stderr, "prop directory \"%s\" could not be read; no prop types\n", path.c_str());
        return;
    }
    if (!reader.GoToChild("Props")) return;
    do {
        const std::string file = reader.GetString("path");
        if (file.empty())
            std::fprintf(stderr, "prop directory \"%s\": a Props element without a \"path\"\n", path.c_str());
        else
            LoadFile(file);
        // Sent for an element without a path too, so the number of messages equals the number of
        // Props elements, whatever became of their files.
        Subscriber::Send(Message(MSG_LOADING_PROGRESS));
    } while (reader.GoToNextSibling("Props"));
}

// Fills the type from the element the reader stands on. Every rejection returns before the reader
// descends to the child elements, and the success path climbs back up, so the reader is on the
// same Prop element afterwards. LoadFile relies on that to find the next sibling.
bool PropCatalogue::ReadType(XMLReader& reader, const std::string& file, PropData& type) const
{
    if (!reader.ReadAttribute("name", type.name) || type.name.empty()) {
        Report(file, "a Prop without a \"name\" is left out");
        return false;
    }
    // The light is optional, but once it is given its range is required: a Prop with a light and
    // no lightRange is rejected as a whole.
    if (reader.HasAttribute("light")) {
        type.light = true;
        type.lightColour = reader.GetVector4("light");
        if (!RequiredFloat(reader, file, type.name, "lightRange", type.lightRange)) return false;
    }
    if (!RequiredFloat(reader, file, type.name, "radius", type.radius)) return false;
    if (!RequiredFloat(reader, file, type.name, "mass", type.mass)) return false;
    type.isDamagable = OptionalBool(reader, file, type.name, "isDamagable");
    type.isMovable = OptionalBool(reader, file, type.name, "isMovable");
    // Required even when the type is not damagable.
    if (!RequiredFloat(reader, file, type.name, "health", type.health)) return false;
    // The bounce responses divide by the sum of two masses.
    if (type.radius < 0.0f || type.mass <= 0.0f) {
        Report(file, "prop \"" + type.name +
                         "\" needs a radius of at least 0 and a mass above 0; the type is left out");
        return false;
    }
    const std::string model = reader.GetString("model");
    if (model.empty()) {
        Report(file, "prop \"" + type.name + "\" names no \"model\"; the type is left out");
        return false;
    }
    // Only the id of the path is kept; CreateProp turns it back into text through the name
    // registry.
    type.model = NameToId(model);
    type.dropPickUp = NameToId(reader.GetString("dropPickUp"));
    const int hitSound = NameToId(reader.GetString("hitSound"));
    // Only real ids are stored, so CreateProp can request an instance for each entry without
    // checking.
    if (hitSound != -1) type.sounds[PROP_SOUND_HIT] = hitSound;
    const int explosionSound = NameToId(reader.GetString("explosionSound"));
    if (explosionSound != -1) type.sounds[PROP_SOUND_EXPLOSION] = explosionSound;

    if (reader.GoToChild("ParticleEmitter")) {
        do {
            const int kind = EffectKind(reader.GetString("type"));
            // In a do-while loop, continue jumps to the condition, so this still moves on to the
            // next ParticleEmitter.
            if (kind < 0) continue;
            const int id = NameToId(reader.GetString("name"));
            const ParticleEmitterDescription* description =
                services.particles && id != -1 ? services.particles->FindDescription(id) : nullptr;
            if (!description)
                Report(file, "prop \"" + type.name + "\": no particle emitter \"" + reader.GetString("name") +
                                 "\"");
            // A null is stored when the emitter is unknown, and CreateProp skips it. Two emitters
            // of the same kind share one entry, so the later one wins, even when it is null.
            // Descriptions are looked up now, so the particle library must be filled before the
            // prop files are read.
            type.effects[kind] = description;
        } while (reader.GoToNextSibling("ParticleEmitter"));
        // Returns from the emitters to the Prop element, which the caller's search for siblings
        // needs.
        reader.GoToParent();
    }
    return true;
}

void PropCatalogue::LoadFile(const std::string& path)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement()) {
        Report(path, "could not be read");
        return;
    }
    if (!reader.GoToChild("Prop")) return;
    do {
        // A fresh record for each element, so no light, sound or effect carries over from the type
        // before.
        PropData type;
        if (ReadType(reader, path, type)) types[NameToId(type.name)] = type;
    } while (reader.GoToNextSibling("Prop"));
}

// The pointer leads into the map. Adding other types leaves it valid, while reading a type of the
// same name again overwrites the record it points to.
const PropData* PropCatalogue::Find(int nameId) const
{
    auto found = types.find(nameId);
    return found == types.end() ? nullptr : &found->second;
}

// Each service may be null, and the prop then simply lacks that part: no model, no effects or no
// sounds. The emitters and sounds acquired here are given back by the prop's OnDeath and Release.
Prop* PropCatalogue::CreateProp(const PropData& type) const
{
    const std::string& modelName = NameRegistry::Get()[type.model];
    Model* model = services.models && !modelName.empty() ? services.models->Get(modelName) : nullptr;
    Prop* prop = new Prop(model, services.particles);
    if (type.light) {
        Light* light = new Light(Light::kPoint);
        light->SetColour(type.lightColour);
        light->SetRange(type.lightRange);
        // The prop owns the light from here and deletes it in Release or in its destructor.
        prop->SetLight(light);
    }
    prop->SetHealth(type.health);
    prop->SetDamagable(type.isDamagable);
    // Kept in the spawn record because Prop::Update reads it there to choose between drifting and
    // standing still.
    prop->GetSpawnRecord().isMovable = type.isMovable;
    CollisionObject* sphere = prop->GetCollisionObject();
    sphere->SetRadius(type.radius);
    sphere->SetType(COLLISION_TYPE_PROP);
    prop->SetMass(type.mass);
    // This is still the name id of a pick-up type. It must be replaced by the id of a created drop
    // before the prop dies, since OnDeath sends it as the id to activate.
    prop->SetDropPickUpId(type.dropPickUp);
    if (services.particles) {
        for (const auto& [kind, description] : type.effects) {
            if (!description) continue;
            ParticleEmitter* emitter = services.particles->Acquire(false);
            // When no emitter is to be had, the prop is made without this effect; its lookups then
            // find nothing and skip it.
            if (!emitter) continue;
            emitter->Start(description);
            // Only the Constant effect runs from the start; the others wait, switched off,
            // for the hit, the death or the flare that shows them.
            if (kind != PROP_EFFECT_CONSTANT) emitter->SetActive(false);
            prop->SetEmitter(kind, emitter);
        }
    }
    if (services.sounds)
        for (const auto& [kind, id] : type.sounds)
            prop->SetSound(kind, services.sounds->CreateSoundEffect(id));
    auto flare = type.effects.find(PROP_EFFECT_SOLAR_FLARE);
    // Props without a usable flare effect do not subscribe, as Notify would have nothing to switch
    // for them.
    if (flare != type.effects.end() && flare->second) prop->ListenToSolarFlares();
    return prop;
}
