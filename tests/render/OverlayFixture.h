// A recording device, the sprite effect and the overlay services on a 1280 x 720 client,
// for sprite and widget tests without a GPU.
#pragma once

#include <gtest/gtest.h>

#include "platform/gpu/NullDevice.h"
#include "render/EffectManager.h"
#include "render/OverlayServices.h"
#include "render/SpriteBatch.h"
#include "render/TextList.h"
#include "render/TextureManager.h"
#include "shell/ClientSize.h"

class OverlayFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        gpu::SetDevice(&device);
        clientSize.width = 1280;
        clientSize.height = 720;
        effects = std::make_unique<EffectManager>();
        textures = std::make_unique<TextureManager>(&device);
        Overlay() = {};
        Overlay().effects = effects.get();
        Overlay().textures = textures.get();
        Overlay().sprites = &batch;
        Overlay().texts = &texts;
    }
    void TearDown() override
    {
        Overlay() = {};
        textures.reset();
        effects.reset();
        gpu::SetDevice(nullptr);
    }

    gpu::NullDevice device;
    std::unique_ptr<EffectManager> effects;
    std::unique_ptr<TextureManager> textures;
    SpriteBatch batch;
    TextList texts;
};
