// Stand-ins for the catalogue, prop, pick-up and factory tests: the engine services a
// catalogue makes its entities with (a model cache holding empty models, a sound engine
// over the recording layer, a particle manager without textures) and a scratch folder for
// data files written by the tests.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "objects/EntityServices.h"
#include "platform/sound/RecordingSoundDevice.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "render/ParticleManager.h"
#include "shell/NameId.h"
#include "shell/SoundEngine.h"

class TestServices {
public:
    TestServices() : models(nullptr, nullptr, nullptr)
    {
        auto device = std::make_unique<RecordingSoundDevice>();
        layer = device.get();
        sound.Initialize(std::move(device));
        sound.CreateChannelGroups();
    }

    EntityServices Get()
    {
        EntityServices s;
        s.models = &models;
        s.sounds = &sound;
        s.particles = &particles;
        return s;
    }

    // An empty model cached under the path, as if it had been loaded.
    Model* AddModel(const std::string& path)
    {
        Model* model = new Model();
        models.Insert(path, model);
        return model;
    }

    // A sound effect of the library under the name.
    int AddSound(const std::string& name)
    {
        SoundEffectDesc desc;
        desc.id = NameToId(name);
        desc.path = name + ".wav";
        desc.sound = layer->CreateSound(desc.path, false, true);
        sound.library.effects[desc.id] = desc;
        return desc.id;
    }

    // An emitter description of the library under the name; it emits nothing.
    ParticleEmitterDescription* AddEmitter(const std::string& name, float lifeTime = -1.0f,
                                           bool revivable = false)
    {
        ParticleEmitterDescription& d = particles.library[NameToId(name)];
        d.library = &particles;
        d.lifeTime = lifeTime;
        d.revivable = revivable;
        d.emissionRate = 0.0f;
        return &d;
    }

    int LiveEmitters() const { return particles.emitterPool.live.count; }
    int LiveSounds() const { return sound.library.effectPool.live.count; }

    ModelManager models;
    SoundEngine sound;
    RecordingSoundDevice* layer = nullptr;
    ParticleManager particles;
};

// A fresh folder under the system's temp folder, removed with its files at the end.
class ScratchFolder {
public:
    ScratchFolder()
    {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("starwake_catalogue_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }

    // Writes the text to the named file and gives its full path.
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path file = path / name;
        std::ofstream(file) << text;
        return file.string();
    }

    std::filesystem::path path;
};
