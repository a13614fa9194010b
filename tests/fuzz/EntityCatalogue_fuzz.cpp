// Feeds arbitrary bytes to the prop and pick-up catalogues as a type file, then makes an
// entity of every type that loaded and runs it through a few frames, its death or
// collection and its release, so that no type file can crash the game or leak an emitter.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzScratch.h"
#include "objects/PickUp.h"
#include "objects/PickUpCatalogue.h"
#include "objects/Prop.h"
#include "objects/PropCatalogue.h"
#include "render/ParticleManager.h"
#include "shell/MessageHub.h"

namespace {

const std::filesystem::path& Folder()
{
    return fuzz::ScratchFolder("catalogue_fuzz");
}

// A stand-in for the player that the pick-ups meet.
class Toucher : public Entity {
public:
    Toucher()
    {
        collisionObject.SetType(COLLISION_TYPE_PLAYER);
        collisionObject.SetRadius(1.0f);
    }
    void Release() override {}
    void Collide(Entity*) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MessageHub::Create();
    const std::string file = (Folder() / "types.xml").string();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    static ParticleManager particles;
    particles.library[1].library = &particles;
    particles.library[1].lifeTime = 0.1f;
    // No model cache: a name out of the input must never make the game open some file.
    EntityServices services;
    services.particles = &particles;

    PropCatalogue props(services);
    props.LoadFile(file);
    PickUpCatalogue pickUps(services);
    pickUps.LoadFile(file);

    Toucher toucher;
    for (const auto& [id, type] : props.types) {
        Prop* prop = props.CreateProp(type);
        EntityData record;
        record.kind = ENTITY_KIND_PROP;
        prop->InitFromSpawnRecord(record);
        prop->SetVelocity(Vector3(1.0f, 2.0f, 3.0f));
        prop->TakeHit(&toucher, 5);
        prop->Notify(Message(MSG_SOLAR_FLARE_STRIKES));
        for (int i = 0; i < 3; ++i) prop->Update(0.05f);
        prop->SetHealth(-1.0f);
        prop->SetDamagable(true);
        prop->Update(0.05f);
        prop->Release();
        delete prop;
    }
    for (const auto& [id, type] : pickUps.types) {
        PickUp* pickUp = pickUps.CreatePickUp(type);
        pickUp->Touch(&toucher);
        pickUp->Update(0.05f);
        pickUp->Touch(&toucher);
        pickUp->Update(0.05f);
        pickUp->Release();
        delete pickUp;
    }
    particles.Update(0.2f);
    particles.ReleaseAllButKept();
    particles.ClearBatches();
    return 0;
}
