// Shared by the HUD instrument and marker tests: the overlay over a recording GPU device
// on a 1280 x 720 client, the sound engine over a recording layer with the HUD's sounds in
// its list, helpers that read back what a render queued, and readers on the game's HUD
// elements file or on a document written in the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/PlayerGauges.h"
#include "flow/ScreenFixture.h"
#include "shell/MessageHub.h"
#include "shell/NameId.h"
#include "shell/SoundEffectDesc.h"
#include "shell/XMLReader.h"

class InstrumentTest : public ::testing::Test {
protected:
    static constexpr const char* kElements = "Assets\\GUI\\HudElements.xml";

    void SetUp() override
    {
        MessageHub::Create();
        overlay = std::make_unique<OverlayServicesFixture>(1280, 720);
        for (const char* name : {"SolarFlareWarning", "SolarFlare", "ShieldShutdown", "MissileWarning"})
            AddSound(name);
    }
    void TearDown() override { overlay.reset(); }

    // An effect of that name in the sound list, playing a recorded sound.
    void AddSound(const std::string& name)
    {
        SoundEffectDesc desc;
        desc.id = NameToId(name);
        desc.path = "Assets\\Sounds\\Effects\\" + name + ".wav";
        desc.is3D = false;
        desc.sound = overlay->recorder->CreateSound(desc.path, false, false);
        overlay->sound.library.effects[desc.id] = desc;
    }
    // The frame's sound update: the names of the sounds it started.
    std::vector<std::string> Started(float dt = 0.016f) { return overlay->UpdateSound(dt); }

    void OpenElements(XMLReader& reader) { reader.Open(kElements); }

    void ClearFrame()
    {
        overlay->batch.Clear();
        overlay->texts.Clear();
    }
    int SpriteCount() const { return overlay->batch.instances.count; }
    const SpriteInstance& Queued(int i) const { return overlay->batch.instances[i]; }
    std::vector<Texture*> Drawn() const
    {
        std::vector<Texture*> drawn;
        for (int i = 0; i < overlay->batch.instances.count; ++i)
            drawn.push_back(overlay->batch.instances[i].texture);
        return drawn;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < overlay->texts.entries.count; ++i)
            texts.push_back(overlay->texts.entries[i].text);
        return texts;
    }
    Texture* TextureOf(const std::string& name)
    {
        return overlay->textures->Get("Assets\\Graphics\\Sprites\\GUI\\" + name, true);
    }

    static PlayerGauges Gauges(float health, float maxHealth, float shield = 0.0f, float maxShield = 100.0f,
                               bool hasShield = true, float resources = 0.0f)
    {
        PlayerGauges g;
        g.health = health;
        g.maxHealth = maxHealth;
        g.hasShield = hasShield;
        g.shield = hasShield ? shield : 0.0f;
        g.maxShield = hasShield ? maxShield : 0.0f;
        g.resources = resources;
        return g;
    }

    std::unique_ptr<OverlayServicesFixture> overlay;
};
