// Reading the pick-up directory and files, and making pick-ups of a type.
#include "objects/PickUpCatalogue.h"

#include <cmath>
#include <cstdio>

#include "objects/PickUp.h"
#include "render/ModelManager.h"
#include "render/ParticleEmitter.h"
#include "render/ParticleManager.h"
#include "shell/NameId.h"
#include "shell/NameRegistry.h"
#include "shell/SoundEngine.h"
#include "shell/XMLReader.h"

namespace {

void Report(const std::string& file, const std::string& what)
{
    std::fprintf(stderr, "pick-up file \"%s\": %s\n", file.c_str(), what.c_str());
}

// Rejects an attribute that is missing or unreadable, and also infinities and NaN, which would
// otherwise pass the radius test in ReadType because a comparison with NaN is false.
bool RequiredFloat(const XMLReader& reader, const std::string& file, const char* attribute, float& target)
{
    if (!reader.ReadAttribute(attribute, target) || !std::isfinite(target)) {
        Report(file, std::string("a PickUp needs a number in \"") + attribute + "\"; the type is left out");
        return false;
    }
    return true;
}

bool RequiredText(const XMLReader& reader, const std::string& file, const char* attribute,
                  std::string& target)
{
    target = reader.GetString(attribute);
    if (target.empty()) {
        Report(file, std::string("a PickUp needs \"") + attribute + "\"; the type is left out");
        return false;
    }
    return true;
}

}  // namespace

PickUpCatalogue::PickUpCatalogue(const EntityServices& entityServices) : services(entityServices) {}

int PickUpCatalogue::TypeFromName(const std::string& word)
{
    if (word == "Health") return PICK_UP_HEALTH;
    if (word == "Ammo") return PICK_UP_AMMO;
    if (word == "Resources" || word == "resources") return PICK_UP_RESOURCES;
    if (word == "Shield" || word == "shield") return PICK_UP_SHIELD;
    return -1;
}

void PickUpCatalogue::LoadDirectory(const std::string& path)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement()) {
        std::fprintf(stderr, "pick-up directory \"%s\" could not be read; no pick-up types\n", path.c_str());
        return;
    }
    if (!reader.GoToChild("PickUps")) return;
    do {
        const std::string file = reader.GetString("path");
        if (file.empty())
            std::fprintf(stderr, "pick-up directory \"%s\": a PickUps element without a \"path\"\n",
                         path.c_str());
        else
            LoadFile(file);
    } while (reader.GoToNextSibling("PickUps"));
}

// Fills the type attribute by attribute and stops at the first required one that fails; LoadFile
// then drops the half-filled record. Trouble with an emitter is reported but does not cost the
// type its place.
bool PickUpCatalogue::ReadType(XMLReader& reader, const std::string& file, PickUpData& type) const
{
    if (!RequiredFloat(reader, file, "pullRadius", type.pullRadius)) return false;
    if (!RequiredFloat(reader, file, "pickUpRadius", type.pickUpRadius)) return false;
    // The pull speed may be left out, which keeps the default of 20 from PickUpData. When it is
    // present it must be a finite number, or the whole type is rejected.
    if (reader.HasAttribute("pullSpeed") && !RequiredFloat(reader, file, "pullSpeed", type.pullSpeed))
        return false;
    std::string model;
    if (!RequiredText(reader, file, "model", model)) return false;
    type.modelId = NameToId(model);
    if (!RequiredText(reader, file, "name", type.name)) return false;
    std::string word;
    if (!RequiredText(reader, file, "type", word)) return false;
    type.type = TypeFromName(word);
    if (type.type < 0) {
        Report(file,
               "pick-up \"" + type.name + "\" has the unknown type \"" + word + "\"; the type is left out");
        return false;
    }
    if (!RequiredFloat(reader, file, "value", type.value)) return false;
    // Zero is accepted for both radii; only values below it are refused.
    if (type.pullRadius < 0.0f || type.pickUpRadius < 0.0f) {
        Report(file, "pick-up \"" + type.name + "\" has a negative radius; the type is left out");
        return false;
    }
    type.pickUpSoundId = NameToId(reader.GetString("pickUpSound"));

    // The reader now stands on a child element. It has to climb back with GoToParent afterwards,
    // because LoadFile looks for the next PickUp from the element it left the reader on.
    if (reader.GoToChild("ParticleEmitter")) {
        do {
            const std::string kindName = reader.GetString("type");
            int kind = -1;
            if (kindName == "Constant")
                kind = PICK_UP_EFFECT_CONSTANT;
            else if (kindName == "PickUp")
                kind = PICK_UP_EFFECT_PICK_UP;
            // In a do-while loop, continue jumps to the condition, so an element of another kind
            // is skipped and the reader still moves on to the next one.
            if (kind < 0) continue;
            const int id = NameToId(reader.GetString("name"));
            const ParticleEmitterDescription* description =
                services.particles && id != -1 ? services.particles->FindDescription(id) : nullptr;
            if (description) {
                type.emitters[kind] = description;
            } else {
                Report(file, "pick-up \"" + type.name + "\": no particle emitter \"" +
                                 reader.GetString("name") + "\"");
                // The last element of a kind decides. If a known Constant emitter is followed by
                // an unknown one, the earlier entry is removed and the type has no Constant
                // effect.
                type.emitters.erase(kind);
            }
        } while (reader.GoToNextSibling("ParticleEmitter"));
        reader.GoToParent();
    }
    return true;
}

void PickUpCatalogue::LoadFile(const std::string& path)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement()) {
        Report(path, "could not be read");
        return;
    }
    if (!reader.GoToChild("PickUp")) return;
    do {
        PickUpData type;
        // Assigning to an existing key overwrites that record in place, so a pointer obtained
        // earlier from Find then shows the new values.
        if (ReadType(reader, path, type)) types[NameToId(type.name)] = type;
    } while (reader.GoToNextSibling("PickUp"));
}

// The pointer leads into the map itself: it stays valid while the entry is there, and the caller
// must not delete it.
const PickUpData* PickUpCatalogue::Find(int nameId) const
{
    auto found = types.find(nameId);
    return found == types.end() ? nullptr : &found->second;
}

PickUp* PickUpCatalogue::CreatePickUp(const PickUpData& type) const
{
    const std::string& modelName = NameRegistry::Get()[type.modelId];
    // Without a model manager, or with an empty model name, the pick-up is still made, with a null
    // model.
    Model* model = services.models && !modelName.empty() ? services.models->Get(modelName) : nullptr;
    PickUp* pickUp = new PickUp(model, services.particles);
    pickUp->SetType(type.type);
    pickUp->SetValue(type.value);
    pickUp->SetPullSpeed(type.pullSpeed);
    if (type.pickUpSoundId != -1 && services.sounds)
        pickUp->SetPickUpSound(services.sounds->CreateSoundEffect(type.pickUpSoundId));
    // The pull sphere is the entity's own collision object, while the pick-up sphere is a second
    // one that PickUp::Touch tests itself. That is how one contact can lead either to a drift or
    // to a collection.
    CollisionObject* pull = pickUp->GetCollisionObject();
    pull->SetRadius(type.pullRadius);
    pull->SetType(COLLISION_TYPE_TRIGGER);
    CollisionObject* collect = pickUp->GetPickUpSphere();
    collect->SetRadius(type.pickUpRadius);
    collect->SetType(COLLISION_TYPE_TRIGGER);
    if (services.particles) {
        for (const auto& [kind, description] : type.emitters) {
            ParticleEmitter* emitter = services.particles->Acquire(false);
            // When the manager has no emitter to give, the pick-up goes without that effect and is
            // otherwise complete.
            if (!emitter) continue;
            emitter->Start(description);
            // The PickUp effect waits, switched off, for the collection.
            if (kind != PICK_UP_EFFECT_CONSTANT) emitter->SetActive(false);
            pickUp->SetEmitter(kind, emitter);
        }
    }
    return pickUp;
}
